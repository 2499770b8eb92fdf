#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// One line of the media kinds table: an extension without dot and whether
// files of that kind are listed.
struct MediaKind {
  std::string extension;
  bool listed = true;
  friend bool operator==(const MediaKind&, const MediaKind&) = default;
};

// The ordered table of listed extensions, stored as "FilterMedia" (lines of
// "ext=1" or "ext=0"). Table order is the order the scan searches the kinds.
using MediaKinds = std::vector<MediaKind>;

// Pictures of today's phones and cameras, listed after the older picture kinds.
// Tables stored before they existed gain them at start (AddMissingMediaKinds).
inline constexpr std::array<std::string_view, 13> kTodaysPictureKinds = {
    "heic", "heif", "avif", "webp", "jxl", "cr2", "cr3", "nef", "arw", "dng", "orf", "raf", "rw2"};

// Video and sound of today's phones, cameras and the web, listed after the
// older media kinds and gained by stored tables the same way.
inline constexpr std::array<std::string_view, 5> kTodaysMediaKinds = {"mp4", "m4v", "mkv", "webm", "m4a"};

// The 45 kinds a fresh profile lists, all on.
const MediaKinds& DefaultMediaKinds();

// Reads the stored lines ("jpg=1" ...); lines without "=" or with an empty
// extension are skipped, any value other than "1" means not listed.
MediaKinds ParseMediaKinds(const std::vector<std::string>& lines);
std::vector<std::string> MediaKindLines(const MediaKinds& kinds);

// What decides that a file is sound or video rather than a picture. An
// extension counts when it occurs anywhere in the list text, so ".mp" is a
// media extension too.
inline constexpr std::string_view MediaFileExtensions =
    ".3gp.avi.asf.dat.mov.mpg.mpeg.mpv.mp3.wav.wmv.vob.mp4.m4v.mkv.webm.m4a";
// What is played rather than previewed when it becomes the current item.
inline constexpr std::string_view PlaybackExtensions =
    ".3gp.avi.asf.asx.dat.mp3.mpv.mpg.mpeg.mov.ogg.wav.wma.wmv.vob.mp4.m4v.mkv.webm.m4a";

// The extension of a file name with its dot, lower-cased ("" when none).
std::string LowerExtension(std::string_view fileName);

// Substring tests of a file name's extension against the lists above; a name
// without extension is neither.
bool IsMediaFileName(std::string_view fileName);
bool IsPlaybackFileName(std::string_view fileName);

}  // namespace orvane
