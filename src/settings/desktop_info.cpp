/*
 * Encodes, decodes, reads and writes the 31-byte "DesktopInfo" record under the app layout
 * section. Encode and decode walk the same offsets: seven single bytes at 0 to 6, then six
 * little-endian 32-bit integers at 7, 11, 15, 19, 23 and 27. Reading falls back to the defaults
 * built from the thumbnail geometry and reports that it did.
 */
#include "settings/desktop_info.h"

#include "common/byte_reader.h"
#include "settings/settings_access.h"

namespace orvane {
namespace {

void PutInt32(std::uint8_t* out, std::int32_t value) {
  // The value is cast to unsigned so the shifts are well defined for negatives. Bytes come out low
  // first on any host, so 250 gives FA 00 00 00 and -1 gives FF FF FF FF.
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

}  // namespace

DesktopInfo DefaultDesktopInfo(const ThumbGeometry& geometry) {
  DesktopInfo info;
  // With a cell width of 120 the pane is 2 * 120 + 16 = 256 pixels wide.
  info.thumbnailWidth = 2 * geometry.CellWidth + kThumbScrollBarWidth;
  info.thumbnailHeight = 2 * geometry.CellHeight;
  return info;
}

std::array<std::uint8_t, kDesktopInfoSize> EncodeDesktopInfo(const DesktopInfo& info) {
  std::array<std::uint8_t, kDesktopInfoSize> out{};
  out[0] = info.reserved0;
  out[1] = info.folderAlignment;
  out[2] = info.previewAlignment;
  out[3] = info.thumbnailAlignment;
  out[4] = info.folderShown;
  out[5] = info.previewShown;
  out[6] = info.thumbnailShown;
  PutInt32(&out[7], info.folderWidth);
  PutInt32(&out[11], info.folderHeight);
  PutInt32(&out[15], info.reserved15);
  PutInt32(&out[19], info.reserved19);
  PutInt32(&out[23], info.thumbnailWidth);
  PutInt32(&out[27], info.thumbnailHeight);
  return out;
}

std::optional<DesktopInfo> DecodeDesktopInfo(std::span<const std::uint8_t> bytes) {
  // The length is checked first, so every read below stays within the 31 bytes.
  if (bytes.size() != kDesktopInfoSize) return std::nullopt;
  ByteReader reader(bytes);
  DesktopInfo info;
  info.reserved0 = reader.u8();
  info.folderAlignment = reader.u8();
  info.previewAlignment = reader.u8();
  info.thumbnailAlignment = reader.u8();
  info.folderShown = reader.u8();
  info.previewShown = reader.u8();
  info.thumbnailShown = reader.u8();
  info.folderWidth = reader.i32le();
  info.folderHeight = reader.i32le();
  info.reserved15 = reader.i32le();
  info.reserved19 = reader.i32le();
  info.thumbnailWidth = reader.i32le();
  info.thumbnailHeight = reader.i32le();
  return info;
}

StoredDesktopInfo ReadDesktopInfo(SettingsStore& store, const ThumbGeometry& geometry) {
  const std::optional<SettingValue> stored = ReadSettingRaw(store, kSectionAppLayout, "DesktopInfo");
  if (stored && IsBinary(*stored)) {
    if (auto info = DecodeDesktopInfo(std::get<SettingBytes>(*stored))) return {*info, false};
  }
  // A stored value reaches here only if it is not binary or does not decode, and then it is
  // removed so the defaults take its place.
  if (stored) DeleteSetting(store, kSectionAppLayout, "DesktopInfo");
  return {DefaultDesktopInfo(geometry), true};
}

void WriteDesktopInfo(SettingsStore& store, const DesktopInfo& info) {
  DeleteSetting(store, kSectionAppLayout, "DesktopInfo");
  const auto bytes = EncodeDesktopInfo(info);
  WriteSettingValue(store, kSectionAppLayout, "DesktopInfo", std::span<const std::uint8_t>(bytes));
}

}  // namespace orvane
