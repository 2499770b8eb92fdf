/*
 * Binds the SANE C interface at run time through dlopen and dlsym, lists devices and runs one
 * colour scan. The constructor loads the library, binds all ten entries and calls sane_init;
 * Loaded reports whether all of that succeeded, and each public call returns nothing without it.
 * ScanColour opens a device and asks for colour mode and 8-bit depth where offered. It then
 * repeats start, get parameters and read until EOF for each frame up to the last one, handing
 * every frame's bytes to ScanAssembler.
 */
#include "platform/sane/sane_library.h"

#include <dlfcn.h>
#include <sane/sane.h>
#include <sane/saneopts.h>

#include <cstring>
#include <vector>

#include "platform/sane/sane_frame.h"

namespace orvane {

// Holds the library handle and the bound entry points. Each pointer is typed from the SANE
// header's declaration, so calls are checked against those signatures.
struct SaneLibrary::Api {
  void* handle = nullptr;
  bool initialised = false;
  decltype(&sane_init) init = nullptr;
  decltype(&sane_get_devices) getDevices = nullptr;
  decltype(&sane_open) open = nullptr;
  decltype(&sane_close) close = nullptr;
  decltype(&sane_get_option_descriptor) optionDescriptor = nullptr;
  decltype(&sane_control_option) controlOption = nullptr;
  decltype(&sane_start) start = nullptr;
  decltype(&sane_get_parameters) getParameters = nullptr;
  decltype(&sane_read) read = nullptr;
  decltype(&sane_cancel) cancel = nullptr;

  // Looks `name` up in the loaded library; a missing symbol leaves the entry null and returns
  // false.
  template <typename F>
  bool Bind(F& entry, const char* name) {
    entry = reinterpret_cast<F>(dlsym(handle, name));
    return entry != nullptr;
  }
};

namespace {

// Size of the buffer passed to each sane_read call.
constexpr SANE_Int kReadChunk = 64 * 1024;

// Sets a string option such as "mode" to the first of `wanted` it offers.
void SetStringOption(SaneLibrary::Api& api, SANE_Handle device, const char* option,
                     std::initializer_list<const char*> wanted) {
  // Option 0 holds the option count in SANE, so the search starts at 1 and ends at the first index
  // without a descriptor.
  for (SANE_Int i = 1;; ++i) {
    const SANE_Option_Descriptor* descriptor = api.optionDescriptor(device, i);
    if (!descriptor) return;
    if (!descriptor->name || std::strcmp(descriptor->name, option) != 0) continue;
    // Stops at the first option with the name. Unless it is a settable string with a list of
    // allowed values, nothing is set.
    if (descriptor->type != SANE_TYPE_STRING || !SANE_OPTION_IS_SETTABLE(descriptor->cap)) return;
    if (descriptor->constraint_type != SANE_CONSTRAINT_STRING_LIST) return;
    // The order of `wanted` decides the preference: with {"Color", "Colour"}, "Color" is taken
    // when both are offered.
    for (const char* value : wanted) {
      for (const SANE_String_Const* offered = descriptor->constraint.string_list; *offered; ++offered) {
        if (std::strcmp(*offered, value) != 0) continue;
        // The buffer has the option's declared size, at least 1, and is zero-filled, so strncpy
        // leaves a terminator and a longer value is cut to fit.
        std::vector<char> buffer(static_cast<std::size_t>(std::max<SANE_Int>(descriptor->size, 1)), '\0');
        std::strncpy(buffer.data(), value, buffer.size() - 1);
        // The status is not checked; when setting fails, the device keeps its current mode.
        api.controlOption(device, i, SANE_ACTION_SET_VALUE, buffer.data(), nullptr);
        return;
      }
    }
    return;
  }
}

void SetIntOption(SaneLibrary::Api& api, SANE_Handle device, const char* option, SANE_Int value) {
  for (SANE_Int i = 1;; ++i) {
    const SANE_Option_Descriptor* descriptor = api.optionDescriptor(device, i);
    if (!descriptor) return;
    if (!descriptor->name || std::strcmp(descriptor->name, option) != 0) continue;
    // Only a settable single-word integer is set; an integer array option under the same name is
    // left alone.
    if (descriptor->type == SANE_TYPE_INT && descriptor->size == sizeof(SANE_Word) &&
        SANE_OPTION_IS_SETTABLE(descriptor->cap)) {
      api.controlOption(device, i, SANE_ACTION_SET_VALUE, &value, nullptr);
    }
    return;
  }
}

// Any other frame type, including SANE_FRAME_RGB, maps to Rgb.
ScanFrameFormat::Kind KindOf(SANE_Frame frame) {
  switch (frame) {
    case SANE_FRAME_GRAY: return ScanFrameFormat::Kind::Gray;
    case SANE_FRAME_RED: return ScanFrameFormat::Kind::Red;
    case SANE_FRAME_GREEN: return ScanFrameFormat::Kind::Green;
    case SANE_FRAME_BLUE: return ScanFrameFormat::Kind::Blue;
    default: return ScanFrameFormat::Kind::Rgb;
  }
}

}  // namespace

SaneLibrary::SaneLibrary() : api_(std::make_unique<Api>()) {
  // RTLD_LOCAL keeps the library's symbols out of the global namespace; they are reached only
  // through the bound pointers.
  api_->handle = dlopen("libsane.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!api_->handle) return;
  Api& a = *api_;
  // The && chain stops at the first missing entry, and sane_init is called only once every entry
  // is bound.
  const bool bound = a.Bind(a.init, "sane_init") &&
                     a.Bind(a.getDevices, "sane_get_devices") && a.Bind(a.open, "sane_open") &&
                     a.Bind(a.close, "sane_close") && a.Bind(a.optionDescriptor, "sane_get_option_descriptor") &&
                     a.Bind(a.controlOption, "sane_control_option") && a.Bind(a.start, "sane_start") &&
                     a.Bind(a.getParameters, "sane_get_parameters") && a.Bind(a.read, "sane_read") &&
                     a.Bind(a.cancel, "sane_cancel");
  SANE_Int version = 0;
  a.initialised = bound && a.init(&version, nullptr) == SANE_STATUS_GOOD;
}

SaneLibrary::~SaneLibrary() = default;

SaneLibrary& SaneLibrary::Instance() {
  // Allocated and never deleted, so the library is never exited or unloaded at program end; the
  // local static is built on the first call.
  static SaneLibrary* const instance = new SaneLibrary();
  return *instance;
}

bool SaneLibrary::Loaded() const { return api_->initialised; }

std::vector<SaneLibrary::Device> SaneLibrary::Devices() {
  std::vector<Device> devices;
  if (!Loaded()) return devices;
  const SANE_Device** list = nullptr;
  // SANE_FALSE lists network devices as well as local ones; the list belongs to the SANE library
  // and is only read here.
  if (api_->getDevices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list) return devices;
  for (const SANE_Device** d = list; *d; ++d) {
    const QString name = QString::fromUtf8((*d)->name);
    // Gives labels such as "vendor model (name)", keeping the device name visible.
    const QString label = QStringLiteral("%1 %2 (%3)")
                              .arg(QString::fromUtf8((*d)->vendor), QString::fromUtf8((*d)->model), name);
    devices.push_back(Device{name, label});
  }
  return devices;
}

std::optional<QImage> SaneLibrary::ScanColour(const QString& device) {
  if (!Loaded()) return std::nullopt;
  Api& a = *api_;
  SANE_Handle handle = nullptr;
  // The temporary UTF-8 array lives until the end of the full expression, so it outlives the open
  // call.
  if (a.open(device.toUtf8().constData(), &handle) != SANE_STATUS_GOOD) return std::nullopt;
  SetStringOption(a, handle, SANE_NAME_SCAN_MODE, {SANE_VALUE_SCAN_MODE_COLOR, "Colour"});
  SetIntOption(a, handle, SANE_NAME_BIT_DEPTH, 8);
  ScanAssembler assembler;
  bool ok = true;
  // Runs one pass per frame until the device reports its last frame or a step fails.
  for (bool last = false; ok && !last;) {
    SANE_Parameters parameters{};
    // Each frame needs sane_start before its parameters can be read.
    ok = a.start(handle) == SANE_STATUS_GOOD && a.getParameters(handle, &parameters) == SANE_STATUS_GOOD;
    if (!ok) break;
    last = parameters.last_frame;
    std::vector<std::uint8_t> bytes;
    std::vector<SANE_Byte> chunk(kReadChunk);
    for (;;) {
      SANE_Int got = 0;
      const SANE_Status status = a.read(handle, chunk.data(), kReadChunk, &got);
      if (status == SANE_STATUS_EOF) break;
      // got is checked against the chunk size before any bytes are copied.
      if (status != SANE_STATUS_GOOD || got < 0 || got > kReadChunk) {
        ok = false;
        break;
      }
      // Bounds one frame's bytes by the same limit ScanAssembler uses for the picture.
      if (static_cast<std::int64_t>(bytes.size()) + got > kMaxScanBytes) {
        ok = false;
        break;
      }
      bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    }
    const ScanFrameFormat format{KindOf(parameters.format), parameters.bytes_per_line, parameters.pixels_per_line,
                                 parameters.lines, parameters.depth};
    // After a failed read, AddFrame is skipped by the short-circuit.
    ok = ok && assembler.AddFrame(format, bytes);
  }
  // Reached on every path after a successful open, success included, so the device is always
  // cancelled and closed.
  a.cancel(handle);
  a.close(handle);
  if (!ok) return std::nullopt;
  // Nothing when the frames did not fill all three channels.
  return assembler.Picture();
}

}  // namespace orvane
