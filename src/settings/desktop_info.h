#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/settings_file/settings_store.h"
#include "settings/thumb_geometry.h"

namespace orvane {

// Alignment codes of the panes as the layout record stores them.
enum class PaneAlignment : std::uint8_t { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4, Client = 5 };

// Width of the thumbnail pane's scroll bar.
inline constexpr int kThumbScrollBarWidth = 16;

// "DesktopInfo": which panes show, how they align and how large the
// thumbnail pane is. 31 bytes, packed, little-endian.
struct DesktopInfo {
  std::uint8_t reserved0 = 0;
  std::uint8_t folderAlignment = 3;     // written, never applied
  std::uint8_t previewAlignment = 5;    // written, never applied
  std::uint8_t thumbnailAlignment = 2;  // 2 bottom (horizontal layout), 4 right (vertical)
  std::uint8_t folderShown = 1;
  std::uint8_t previewShown = 1;
  std::uint8_t thumbnailShown = 1;
  std::int32_t folderWidth = 250;  // written back as read, never applied
  std::int32_t folderHeight = -1;  // written back as read, never applied
  std::int32_t reserved15 = -1;
  std::int32_t reserved19 = -1;
  std::int32_t thumbnailWidth = 0;   // in the vertical layout
  std::int32_t thumbnailHeight = 0;  // in the horizontal layout
  friend bool operator==(const DesktopInfo&, const DesktopInfo&) = default;
};

inline constexpr std::size_t kDesktopInfoSize = 31;

// The record's defaults: thumbnail pane two cells (and the scroll bar) wide,
// two cells high.
DesktopInfo DefaultDesktopInfo(const ThumbGeometry& geometry);

std::array<std::uint8_t, kDesktopInfoSize> EncodeDesktopInfo(const DesktopInfo& info);
// Exactly 31 bytes, else nothing.
std::optional<DesktopInfo> DecodeDesktopInfo(std::span<const std::uint8_t> bytes);

struct StoredDesktopInfo {
  DesktopInfo info;
  bool usedDefaults = false;  // then the layout is horizontal, whatever "DesktopItem" says
};

// The stored record; a missing one gives the defaults, one that is not
// binary or not 31 bytes is deleted and gives the defaults.
StoredDesktopInfo ReadDesktopInfo(SettingsStore& store, const ThumbGeometry& geometry);
// Replaces the stored record.
void WriteDesktopInfo(SettingsStore& store, const DesktopInfo& info);

}  // namespace orvane
