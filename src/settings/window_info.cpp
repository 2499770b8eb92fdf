/*
 * Stores the main window's state and bounds as a 20-byte little-endian record and turns that
 * record into a placement. Reading deletes any record that does not decode and returns the
 * default, maximised state. Writing deletes the old record before it writes. PlaceWindow maps the
 * state to how the window opens.
 */
#include "settings/window_info.h"

#include <algorithm>

#include "common/byte_reader.h"
#include "settings/settings_access.h"

namespace orvane {

std::array<std::uint8_t, kWindowInfoSize> EncodeWindowInfo(const WindowInfo& info) {
  std::array<std::uint8_t, kWindowInfoSize> out{};
  const std::int32_t fields[] = {info.state, info.left, info.top, info.right, info.bottom};
  // The fields are written in the order state, left, top, right, bottom, each low byte first;
  // DecodeWindowInfo reads them back in the same order.
  for (std::size_t f = 0; f < 5; ++f) {
    const auto bits = static_cast<std::uint32_t>(fields[f]);
    for (std::size_t i = 0; i < 4; ++i) out[4 * f + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
  return out;
}

std::optional<WindowInfo> DecodeWindowInfo(std::span<const std::uint8_t> bytes) {
  // Any other length, shorter or longer, is rejected before the reader is used.
  if (bytes.size() != kWindowInfoSize) return std::nullopt;
  ByteReader reader(bytes);
  WindowInfo info;
  info.state = reader.i32le();
  info.left = reader.i32le();
  info.top = reader.i32le();
  info.right = reader.i32le();
  info.bottom = reader.i32le();
  return info;
}

WindowInfo ReadWindowInfo(SettingsStore& store) {
  const std::optional<SettingValue> stored = ReadSettingRaw(store, kSectionAppLayout, "WindowInfo");
  if (stored && IsBinary(*stored)) {
    if (auto info = DecodeWindowInfo(std::get<SettingBytes>(*stored))) return *info;
  }
  // The bad record is removed and the default that is returned opens the window maximised.
  DeleteSetting(store, kSectionAppLayout, "WindowInfo");
  return WindowInfo{};
}

void WriteWindowInfo(SettingsStore& store, const WindowInfo& info) {
  DeleteSetting(store, kSectionAppLayout, "WindowInfo");
  const auto bytes = EncodeWindowInfo(info);
  WriteSettingValue(store, kSectionAppLayout, "WindowInfo", std::span<const std::uint8_t>(bytes));
}

WindowPlacement PlaceWindow(const WindowInfo& info, const ScreenArea& primaryScreen) {
  // A window closed while minimised opens as a normal window at its stored bounds.
  const std::int32_t state = info.state == WindowInfo::Minimised ? WindowInfo::Normal : info.state;
  WindowPlacement placement;
  if (state == WindowInfo::Normal) {
    placement.kind = WindowPlacement::Normal;
    // The differences are taken in 64 bits so extreme stored edges cannot overflow, then clamped
    // to 0..1048576; a right edge left of the left edge gives a width of 0.
    const std::int64_t width = std::int64_t{info.right} - info.left;
    const std::int64_t height = std::int64_t{info.bottom} - info.top;
    placement.bounds = {info.left, info.top, static_cast<int>(std::clamp<std::int64_t>(width, 0, 1 << 20)),
                        static_cast<int>(std::clamp<std::int64_t>(height, 0, 1 << 20))};
  } else if (state == WindowInfo::Maximised) {
    placement.kind = WindowPlacement::Maximised;
    // On a 1920 × 1080 primary screen at 0,0, the restore size sits at 560,240.
    placement.bounds = {primaryScreen.left + (primaryScreen.width - 800) / 2,
                        primaryScreen.top + (primaryScreen.height - 600) / 2, 800, 600};
  }
  // For any other state, the placement keeps its Unchanged kind and zero bounds.
  return placement;
}

}  // namespace orvane
