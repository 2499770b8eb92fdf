#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "browser/file_list/media_kinds.h"
#include "platform/settings_file/settings_store.h"
#include "settings/thumb_geometry.h"

namespace orvane {

// Ranges of the dialog's controls.
inline constexpr int kThumbSizeMin = 48;
inline constexpr int kThumbSizeMax = 180;
inline constexpr int kThumbSizeStep = 12;
inline constexpr int kFrameSizeMin = 2;
inline constexpr int kFrameSizeMax = 20;
inline constexpr int kMosaicSizeMin = 2;
inline constexpr int kMosaicSizeMax = 6;
inline constexpr int kTransitionCount = 6;

// The size bar and the orientation for a stored thumbnail size: the longer
// side on the bar, "Landscape" when the height is the smaller one.
struct ThumbSizeChoice {
  int bar = 96;
  bool landscape = true;
  friend bool operator==(const ThumbSizeChoice&, const ThumbSizeChoice&) = default;
};
ThumbSizeChoice ThumbSizeChoiceFor(std::int32_t storedWidth, std::int32_t storedHeight);

// Width and height of a choice: the bar's value and three quarters of it.
struct ThumbSize {
  int width = 96;
  int height = 72;
  friend bool operator==(const ThumbSize&, const ThumbSize&) = default;
};
ThumbSize ThumbSizeOf(const ThumbSizeChoice& choice);

// Everything the Options dialog edits, as it opens and as it is applied.
struct OptionsValues {
  int previewMonitor = 1;  // 1 primary, 2 secondary
  ThumbSizeChoice thumbSize;
  bool cacheThumbs = true;
  std::string cacheFolder;
  bool unifiedCache = true;
  bool highQualityThumbs = true;
  bool exifThumbs = true;  // a camera JPEG's own thumbnail when it is large enough
  int frameSize = 6;
  CaptionLines captions;
  bool showFrames = true;
  std::int32_t colorThumbBack = 0;
  std::int32_t colorThumbText = 0;
  std::int32_t colorPreview = 0;
  int transitionEffect = 0;  // index in the effect list
  int mosaicSize = 3;        // n × n
  bool mosaicHighQuality = true;
  bool videoRenderer = true;  // "VMR9 Video rendering"
  MediaKinds kinds;
};

// What the stored values are read with.
struct OptionsContext {
  int monitorCount = 1;
  bool videoRenderer = true;  // the main window's renderer flag
  std::string defaultCacheFolder;
  MediaKinds kinds;  // the run's table, which the dialog edits
};

// Reads the stored values as the dialog opens; values out of range are held
// in range (the size as the loader bounds it, frame 2..20, mosaic 2..6,
// effect 0..5).
OptionsValues ReadOptions(SettingsStore& store, const OptionsContext& context);

// Writes every value in the order "&Apply" stores them. The cache folder is
// written only with `writeCacheFolder` (it was accepted).
void WriteOptions(SettingsStore& store, const OptionsValues& values, bool writeCacheFolder);

}  // namespace orvane
