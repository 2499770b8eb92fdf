/*
 * Adapts libtiff's client I/O procedures to byte buffers. A read-only reader works over a caller's
 * span and is opened with a cap on any single allocation; a writer grows a vector as libtiff
 * writes into it. Both keep their own position and share one seek calculation, and both refuse
 * memory mapping. Each entry point switches off libtiff's messages before it opens a TIFF.
 */
#include "imaging/codec/tiff_memory_io.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace orvane {
namespace {

// The handle libtiff passes back to the read procedures. After a successful open, CloseMemory
// deletes it when the TiffHandle is closed.
struct MemoryReader {
  std::span<const std::uint8_t> bytes;
  std::uint64_t position = 0;
};

// Copies at most the bytes left after `position` and advances it. At or past the end it returns 0,
// which libtiff takes as a short read.
tmsize_t ReadMemory(thandle_t handle, void* out, tmsize_t size) {
  auto* reader = static_cast<MemoryReader*>(handle);
  if (size <= 0 || reader->position >= reader->bytes.size()) return 0;
  const auto count = std::min<std::uint64_t>(static_cast<std::uint64_t>(size), reader->bytes.size() - reader->position);
  std::memcpy(out, reader->bytes.data() + reader->position, count);
  reader->position += count;
  return static_cast<tmsize_t>(count);
}

// Writing is refused with -1 because the reader is opened with mode "r".
tmsize_t RefuseWrite(thandle_t, void*, tmsize_t) { return -1; }

// SEEK_SET leaves the base at 0. A seek past the end is allowed: reads there return 0, and a
// writer grows the vector when libtiff writes at that point.
toff_t SeekTo(std::uint64_t* position, std::uint64_t size, toff_t offset, int whence) {
  std::uint64_t base = 0;
  if (whence == SEEK_CUR) base = *position;
  if (whence == SEEK_END) base = size;
  const std::uint64_t target = base + offset;
  // The sum wrapped past 2^64, for example SEEK_CUR from position 10 with an offset near
  // UINT64_MAX, so the seek fails and the position stays as it was.
  if (target < base) return static_cast<toff_t>(-1);
  *position = target;
  return target;
}

toff_t SeekMemory(thandle_t handle, toff_t offset, int whence) {
  auto* reader = static_cast<MemoryReader*>(handle);
  return SeekTo(&reader->position, reader->bytes.size(), offset, whence);
}

int CloseMemory(thandle_t handle) {
  delete static_cast<MemoryReader*>(handle);
  return 0;
}

toff_t SizeMemory(thandle_t handle) { return static_cast<MemoryReader*>(handle)->bytes.size(); }

// Returning 0 tells libtiff that no mapping exists, so all data goes through ReadMemory or
// ReadWriter.
int NoMap(thandle_t, void**, toff_t*) { return 0; }
void NoUnmap(thandle_t, void*, toff_t) {}

// Lets libtiff read back bytes it has already written, with the same clipping as ReadMemory.
tmsize_t ReadWriter(thandle_t handle, void* out, tmsize_t size) {
  auto* writer = static_cast<TiffMemoryWriter*>(handle);
  if (size <= 0 || writer->position >= writer->bytes.size()) return 0;
  const auto count = std::min<std::uint64_t>(static_cast<std::uint64_t>(size), writer->bytes.size() - writer->position);
  std::memcpy(out, writer->bytes.data() + writer->position, count);
  writer->position += count;
  return static_cast<tmsize_t>(count);
}

tmsize_t WriteWriter(thandle_t handle, void* data, tmsize_t size) {
  auto* writer = static_cast<TiffMemoryWriter*>(handle);
  if (size < 0) return -1;
  const std::uint64_t end = writer->position + static_cast<std::uint64_t>(size);
  // libtiff is C: nothing may throw through it.
  try {
    // resize fills any gap left by a seek past the end with zeros before the copy.
    if (end > writer->bytes.size()) writer->bytes.resize(end);
  } catch (...) {
    writer->failed = true;
    return -1;
  }
  std::memcpy(writer->bytes.data() + writer->position, data, static_cast<std::size_t>(size));
  writer->position = end;
  return size;
}

toff_t SeekWriter(thandle_t handle, toff_t offset, int whence) {
  auto* writer = static_cast<TiffMemoryWriter*>(handle);
  return SeekTo(&writer->position, writer->bytes.size(), offset, whence);
}

// The writer object is the handle and is owned by its caller, so there is nothing to free here.
int CloseWriter(thandle_t) { return 0; }
toff_t SizeWriter(thandle_t handle) { return static_cast<TiffMemoryWriter*>(handle)->bytes.size(); }

}  // namespace

void SilenceTiffMessages() {
  static std::once_flag once;
  // call_once sets the handlers a single time, even when several threads open TIFFs at once.
  std::call_once(once, [] {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
  });
}

TiffHandle OpenTiffMemory(std::span<const std::uint8_t> bytes, std::int64_t maxAllocation) {
  SilenceTiffMessages();
  auto* reader = new MemoryReader{bytes, 0};
  std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(TIFFOpenOptionsAlloc(), TIFFOpenOptionsFree);
  if (!options) {
    delete reader;
    return TiffHandle();
  }
  // libtiff refuses any single allocation above this size while it reads the file.
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), static_cast<tmsize_t>(maxAllocation));
  // "m": no memory mapping; libtiff then reads everything through the procedures.
  TIFF* tiff = TIFFClientOpenExt("memory", "rm", reader, ReadMemory, RefuseWrite, SeekMemory, CloseMemory,
                                 SizeMemory, NoMap, NoUnmap, options.get());
  if (!tiff) delete reader;  // libtiff does not call close when opening fails
  return TiffHandle(tiff);
}

TiffMemoryWriter::TiffMemoryWriter() {
  SilenceTiffMessages();
  // `this` is the client handle, so the procedures above reach `bytes`, `position` and `failed`
  // directly.
  tiff_.reset(TIFFClientOpen("memory", "w", this, ReadWriter, WriteWriter, SeekWriter, CloseWriter, SizeWriter,
                             NoMap, NoUnmap));
}

bool TiffMemoryWriter::Finish(std::vector<std::uint8_t>* out) {
  if (!tiff_) return false;
  const bool flushed = TIFFFlush(tiff_.get()) == 1;
  // Resetting closes the TIFF through TiffCloser before the bytes are moved out.
  tiff_.reset();
  // TIFFFlush can report success even after WriteWriter has failed, so `failed` is also checked
  // before any bytes are handed out.
  if (!flushed || failed) return false;
  *out = std::move(bytes);
  return true;
}

}  // namespace orvane
