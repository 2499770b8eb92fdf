#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/settings_file/settings_store.h"

namespace orvane {

// "WindowInfo": the main window's state and bounds, 20 bytes little-endian.
struct WindowInfo {
  enum State : std::int32_t { Normal = 0, Minimised = 1, Maximised = 2 };
  std::int32_t state = Maximised;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;  // exclusive, as left + width
  std::int32_t bottom = 0;
  friend bool operator==(const WindowInfo&, const WindowInfo&) = default;
};

inline constexpr std::size_t kWindowInfoSize = 20;

std::array<std::uint8_t, kWindowInfoSize> EncodeWindowInfo(const WindowInfo& info);
std::optional<WindowInfo> DecodeWindowInfo(std::span<const std::uint8_t> bytes);

// The stored record; one that is missing, not binary or not 20 bytes is
// deleted and reads as maximised.
WindowInfo ReadWindowInfo(SettingsStore& store);
// Replaces the stored record.
void WriteWindowInfo(SettingsStore& store, const WindowInfo& info);

struct ScreenArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Where and how the window opens.
struct WindowPlacement {
  enum Kind { Normal, Maximised, Unchanged };
  Kind kind = Unchanged;
  ScreenArea bounds;  // normal bounds; under a maximised window, its restore size
};

// Normal (also for a window closed while minimised): the stored bounds.
// Maximised: maximised over an 800 × 600 restore size centred on the primary
// screen. Any other state leaves the window as it is.
WindowPlacement PlaceWindow(const WindowInfo& info, const ScreenArea& primaryScreen);

}  // namespace orvane
