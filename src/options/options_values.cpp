/*
 * Converts between the stored renderer settings and the OptionsValues the dialog edits.
 * ReadOptions brings each stored integer into the range its control accepts, and WriteOptions
 * stores the values back in the same keys. The thumbnail size is kept as one slider value and an
 * orientation flag, and the stored width and height are derived from them with a 4:3 ratio.
 */
#include "options/options_values.h"

#include <algorithm>
#include <cstdlib>

#include "common/rounding.h"
#include "settings/media_kinds_setting.h"
#include "settings/settings_access.h"
#include "settings/settings_defaults.h"

namespace orvane {

namespace d = setting_defaults;

ThumbSizeChoice ThumbSizeChoiceFor(std::int32_t storedWidth, std::int32_t storedHeight) {
  int width = storedWidth, height = storedHeight;
  // BoundThumbSize may adjust the pair before the orientation is decided. Equal sides count as
  // portrait.
  BoundThumbSize(width, height);
  ThumbSizeChoice choice;
  choice.landscape = height < width;
  // The slider takes the longer side in either orientation, clamped to its range. For example, 160
  // by 120 gives landscape with bar 160.
  choice.bar = std::clamp(choice.landscape ? width : height, kThumbSizeMin, kThumbSizeMax);
  return choice;
}

ThumbSize ThumbSizeOf(const ThumbSizeChoice& choice) {
  // The shorter side is three quarters of the bar, rounded half to even. For example, bar 120
  // gives 90, and bar 130 gives 97.5, which rounds to 98.
  const int shorter = RoundHalfEven(0.75 * choice.bar);
  return choice.landscape ? ThumbSize{choice.bar, shorter} : ThumbSize{shorter, choice.bar};
}

OptionsValues ReadOptions(SettingsStore& store, const OptionsContext& context) {
  SettingsStore::Batch batch(store);
  const auto renderer = [&](std::string_view name, std::int32_t value) {
    return ReadSettingInteger(store, kSectionAppRenderer, name, value);
  };
  OptionsValues v;
  // Stays at 1 unless there are two or more monitors and the stored value exceeds 1.
  v.previewMonitor = context.monitorCount >= 2 && renderer("PreviewMon", d::kPreviewMon) > 1 ? 2 : 1;
  v.captions.fileName = renderer("ThumbShowFileName", d::kThumbShowFileName) != 0;
  v.captions.fileSize = renderer("ThumbShowFileSize", d::kThumbShowFileSize) != 0;
  v.captions.fileDate = renderer("ThumbShowFileDate", d::kThumbShowFileDate) != 0;
  v.captions.fileProperties = renderer("ThumbShowFileProp", d::kThumbShowFileProp) != 0;
  // Unlike the caption flags, which accept any non-zero value, these three count as on only when
  // the stored value is exactly 1.
  v.showFrames = renderer("ThumbShowFrames", d::kThumbShowFrames) == 1;
  v.cacheThumbs = renderer("CacheActivate", d::kCacheActivate) == 1;
  v.highQualityThumbs = renderer("RenderQuality", d::kRenderQuality) == 1;
  v.exifThumbs = renderer("ExifThumbs", d::kExifThumbs) != 0;
  v.colorThumbBack = renderer("ColorThumbBack", d::kColorThumbBack);
  v.colorThumbText = renderer("ColorThumbText", d::kColorThumbText);
  v.colorPreview = renderer("ColorPreview", d::kColorPreview);
  // A negative stored width is taken by its size before clamping.
  v.frameSize = std::clamp(std::abs(renderer("ThumbFrameW", d::kThumbFrameW)), kFrameSizeMin, kFrameSizeMax);
  v.thumbSize =
      ThumbSizeChoiceFor(renderer("ThumbSizeWidth", d::kThumbSizeWidth), renderer("ThumbSizeHeight", d::kThumbSizeHeight));
  v.cacheFolder = ReadSettingString(store, kSectionAppRenderer, "CacheStorage", context.defaultCacheFolder);
  v.unifiedCache = renderer("CacheMode", d::kCacheMode) == 1;
  v.transitionEffect = std::clamp(renderer("PreviewEffects", d::kPreviewEffects), 0, kTransitionCount - 1);
  v.mosaicSize = std::clamp(renderer("PreviewMosaics", d::kPreviewMosaics), kMosaicSizeMin, kMosaicSizeMax);
  v.mosaicHighQuality = renderer("PreviewMosaicsQty", d::kPreviewMosaicsQty) != 0;
  // The renderer flag and the kinds come from the running host, not from this section.
  v.videoRenderer = context.videoRenderer;
  v.kinds = context.kinds;
  return v;
}

void WriteOptions(SettingsStore& store, const OptionsValues& v, bool writeCacheFolder) {
  SettingsStore::Batch batch(store);
  const auto write = [&](std::string_view name, std::int32_t value) {
    WriteSettingInteger(store, kSectionAppRenderer, name, value);
  };
  write("PreviewMon", v.previewMonitor);
  const ThumbSize size = ThumbSizeOf(v.thumbSize);
  write("ThumbSizeWidth", size.width);
  write("ThumbSizeHeight", size.height);
  write("CacheActivate", v.cacheThumbs ? 1 : 0);
  // The folder is written only when ApplyOptions has accepted a change, and never as an empty
  // string.
  if (writeCacheFolder && !v.cacheFolder.empty())
    WriteSettingValue(store, kSectionAppRenderer, "CacheStorage", std::string_view(v.cacheFolder));
  write("CacheMode", v.unifiedCache ? 1 : 0);
  write("RenderQuality", v.highQualityThumbs ? 1 : 0);
  write("ExifThumbs", v.exifThumbs ? 1 : 0);
  // Frames are square, so the one slider value is stored as both width and height.
  write("ThumbFrameW", v.frameSize);
  write("ThumbFrameH", v.frameSize);
  write("ThumbShowFileName", v.captions.fileName ? 1 : 0);
  write("ThumbShowFileSize", v.captions.fileSize ? 1 : 0);
  write("ThumbShowFileDate", v.captions.fileDate ? 1 : 0);
  write("ThumbShowFileProp", v.captions.fileProperties ? 1 : 0);
  write("ThumbShowFrames", v.showFrames ? 1 : 0);
  write("ColorThumbBack", v.colorThumbBack);
  write("ColorThumbText", v.colorThumbText);
  write("ColorPreview", v.colorPreview);
  write("PreviewEffects", v.transitionEffect);
  write("PreviewMosaics", v.mosaicSize);
  write("PreviewMosaicsQty", v.mosaicHighQuality ? 1 : 0);
  WriteSettingInteger(store, kSectionMultimedia, "MediaMode", v.videoRenderer ? 1 : 0);
  SaveMediaKinds(store, MediaKindLines(v.kinds));
}

}  // namespace orvane
