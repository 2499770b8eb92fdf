/*
 * Turns a list of file names, a current index and thumb pixels into playback choices: scans that
 * step over names failing the index test, linear maps from thumb places to volume and seek time,
 * and two toggling state holders.
 */
#include "media/play_rules.h"

#include <algorithm>
#include <cmath>

#include "browser/file_list/media_kinds.h"

namespace orvane::play_rules {
namespace {

int Count(const std::vector<std::string>& names) { return static_cast<int>(names.size()); }

// Indexes without a bounds check; every caller has already kept `index` within 0..Count(names) -
// 1.
bool Takes(const std::vector<std::string>& names, int index) {
  return IsMediaFileName(names[static_cast<std::size_t>(index)]);
}

}  // namespace

std::optional<int> NextPlaylistItem(const std::vector<std::string>& names, int current) {
  if (current < 0 || current >= Count(names)) return std::nullopt;
  for (int next = current + 1; next < Count(names); ++next)
    if (Takes(names, next)) return next;
  return std::nullopt;
}

WheelStep WheelTarget(const std::vector<std::string>& names, int current, bool towardsUser) {
  using Kind = WheelStep::Kind;
  // An index outside the list, or a step past either end, gives kNothing; kStop comes only when
  // the scan finds no passing item.
  if (current < 0 || current >= Count(names)) return {};
  if (towardsUser) {
    if (current >= Count(names) - 1) return {};
    for (int i = current + 1; i < Count(names); ++i)
      if (Takes(names, i)) return {Kind::kPlay, i};
  } else {
    if (current <= 0) return {};
    for (int i = current - 1; i >= 0; --i)
      if (Takes(names, i)) return {Kind::kPlay, i};
  }
  return {Kind::kStop, -1};
}

int VolumeFromThumb(int thumbX) {
  // Equals (thumbX - 120) * 10000 / 60: thumbX 150 gives 5000, and 100 gives a negative value that
  // is clamped to 0.
  const double volume = std::nearbyint((thumbX * 10000.0 - 1200000.0) / 60.0);
  return static_cast<int>(std::clamp(volume, 0.0, 10000.0));
}

std::optional<int> ThumbOffsetForPosition(std::int64_t position, std::int64_t maximum) {
  if (maximum <= 0 || position < 0) return std::nullopt;
  const auto offset = static_cast<int>(std::nearbyint(static_cast<double>(position) / static_cast<double>(maximum) * 105.0));
  // A position slightly past `maximum` can still round to 105 and be accepted; 1002 of 1000 gives
  // 105.
  if (offset > 105) return std::nullopt;
  return offset;
}

std::optional<std::int64_t> SeekTargetMs(int thumbX, std::int64_t durationMs) {
  const int offset = std::max(0, thumbX - 108);
  const std::int64_t maximum = durationMs / 10;
  if (offset > 105 || maximum <= 0) return std::nullopt;
  // Whole track units, as the track bar counts them.
  const std::int64_t units = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(maximum) * offset / 105.0));
  return durationMs * units / maximum;
}

void PlayModes::ToggleRepeat() {
  repeat = !repeat;
  // Switching a mode off leaves the other unchanged, so both can be off.
  if (repeat) playlist = false;
}

void PlayModes::TogglePlaylist() {
  playlist = !playlist;
  if (playlist) repeat = false;
}

int MuteState::Toggle(int currentVolume) {
  muted_ = !muted_;
  if (muted_) {
    // A volume of 0 stores 100, so unmuting never restores silence. Unmuting with nothing stored
    // also gives 100.
    stored_ = currentVolume == 0 ? 100 : currentVolume;
    return 0;
  }
  const int back = stored_.value_or(100);
  stored_.reset();
  return back;
}

}  // namespace orvane::play_rules
