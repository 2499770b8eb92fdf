#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The decisions of playback that need no window: which list item plays next,
// what the wheel over the video steps to, how the panel's thumbs become a
// volume or a seek target, and the repeat and playlist modes. Which files
// play at all is the name test (IsPlaybackFileName) and which files the
// playlist, the wheel and "Play in new Window" take is the index test
// (IsMediaFileName), both in browser/file_list/media_kinds.h.
namespace orvane::play_rules {

// The item the playlist plays after `current` at the end of a file: the
// first item after it that passes the index test. Nothing at the end of the
// list (the playlist does not wrap) or when no such item follows.
std::optional<int> NextPlaylistItem(const std::vector<std::string>& names, int current);

// What one wheel notch over the video does.
struct WheelStep {
  enum class Kind { kNothing, kStop, kPlay } kind = Kind::kNothing;
  int index = -1;  // the item to select and play (kPlay)
};
// Towards the user steps forward to the next item passing the index test,
// away from the user backward; nothing past the list's ends, a stop when no
// such item lies that way.
WheelStep WheelTarget(const std::vector<std::string>& names, int current, bool towardsUser);

// The player's 0..10000 volume for a volume thumb's left edge: 120 is
// silent, 180 full. Thumb places outside give the nearest end.
int VolumeFromThumb(int thumbX);

// The position thumb's offset 0..105 for a playback position; nothing for a
// position outside the duration or without a duration. Both in units of the
// track (10 ms).
std::optional<int> ThumbOffsetForPosition(std::int64_t position, std::int64_t maximum);

// The playback position (ms) a release of the position thumb at `thumbX`
// seeks to in a file of `durationMs`: the offset on the track's 105 steps,
// rounded to the track's 10 ms units. Nothing beyond the track's end or
// without a duration.
std::optional<std::int64_t> SeekTargetMs(int thumbX, std::int64_t durationMs);

// Repeat and playlist mode: at most one is on.
struct PlayModes {
  bool repeat = false;
  bool playlist = true;
  // Inverts one mode; when it comes on the other goes off.
  void ToggleRepeat();
  void TogglePlaylist();
};

// The mute button: muting keeps the volume to come back to.
class MuteState {
 public:
  // Returns the volume to set now.
  int Toggle(int currentVolume);
  bool muted() const { return muted_; }

 private:
  bool muted_ = false;
  std::optional<int> stored_;
};

}  // namespace orvane::play_rules
