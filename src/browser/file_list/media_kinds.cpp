/*
 * Holds the default media kinds table and converts tables to and from their stored "ext=1"/"ext=0"
 * lines. It also tests a file name's lower-cased extension against fixed media and playback lists
 * by substring search.
 */
#include "browser/file_list/media_kinds.h"

#include <cctype>

namespace orvane {

const MediaKinds& DefaultMediaKinds() {
  // Built once, on the first call: 16 older picture kinds, today's pictures, 11 older media kinds,
  // then today's media.
  static const MediaKinds kinds = [] {
    MediaKinds table;
    for (const char* ext : {"3gp", "jpg", "jpeg", "jfif", "gif", "bmp", "ico", "pcd", "pcx",
                            "png", "psd", "fpx", "tga", "tif", "eps", "xar"})
      table.push_back({ext, true});
    for (std::string_view ext : kTodaysPictureKinds) table.push_back({std::string(ext), true});
    for (const char* ext : {"avi", "asf", "dat", "mov", "mpg", "mpeg", "mpv", "mp3", "wav", "wmv", "vob"})
      table.push_back({ext, true});
    for (std::string_view ext : kTodaysMediaKinds) table.push_back({std::string(ext), true});
    return table;
  }();
  return kinds;
}

MediaKinds ParseMediaKinds(const std::vector<std::string>& lines) {
  MediaKinds kinds;
  for (const std::string& line : lines) {
    const auto eq = line.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    // Splits at the first '='; the value must be exactly "1", so "jpg=1 " or "jpg=yes" is stored
    // as not listed.
    kinds.push_back({line.substr(0, eq), line.substr(eq + 1) == "1"});
  }
  return kinds;
}

std::vector<std::string> MediaKindLines(const MediaKinds& kinds) {
  std::vector<std::string> lines;
  lines.reserve(kinds.size());
  for (const MediaKind& kind : kinds) lines.push_back(kind.extension + (kind.listed ? "=1" : "=0"));
  return lines;
}

std::string LowerExtension(std::string_view fileName) {
  const auto dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return {};
  // Takes the last dot and keeps it: "Photo.Tar.JPG" gives ".jpg".
  std::string ext(fileName.substr(dot));
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

namespace {

bool ExtensionInList(std::string_view fileName, std::string_view list) {
  const std::string ext = LowerExtension(fileName);
  // The size check rules out a name ending in a bare dot, whose "." would be found in every list.
  return ext.size() > 1 && list.find(ext) != std::string_view::npos;
}

}  // namespace

bool IsMediaFileName(std::string_view fileName) { return ExtensionInList(fileName, MediaFileExtensions); }

bool IsPlaybackFileName(std::string_view fileName) { return ExtensionInList(fileName, PlaybackExtensions); }

}  // namespace orvane
