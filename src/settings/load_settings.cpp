/*
 * Builds AppSettings from the settings store inside one batch. Each key is read with its default,
 * and the raw values are then turned into flags, the thumbnail geometry, the viewer monitor, the
 * mosaic size and a cache folder path ending in '/'. The cache folder is also created on disk.
 */
#include "settings/load_settings.h"

#include <filesystem>

#include "settings/settings_access.h"
#include "settings/settings_defaults.h"

namespace orvane {

namespace d = setting_defaults;

// One monitor always gives 1. A stored 3 with 2 monitors becomes 2 - 1 = 1. A stored 2 with 2
// monitors stays 2. Any result below 2 becomes 1.
int ViewerMonitorFor(int stored, int monitorCount) {
  int monitor = stored;
  if (monitorCount == 1) monitor = 1;
  if (monitorCount < monitor) monitor = monitorCount - 1;
  return monitor < 2 ? 1 : monitor;
}

int MosaicSizeFor(int stored) {
  // Values of 0 or below give 3, and anything above 6, such as 9, gives 6.
  if (stored < 1) return 3;
  return stored > 6 ? 6 : stored;
}

AppSettings LoadSettings(SettingsStore& store, const SettingsEnvironment& environment) {
  SettingsStore::Batch batch(store);
  AppSettings s;
  // Reads an integer from the renderer section, falling back to the given default.
  const auto renderer = [&](std::string_view name, std::int32_t value) {
    return ReadSettingInteger(store, kSectionAppRenderer, name, value);
  };

  s.CacheFolder = ReadSettingString(store, kSectionAppRenderer, "CacheStorage", environment.defaultCacheFolder);
  std::error_code ignored;
  // The error code keeps a failed creation from throwing; loading goes on whether or not the
  // folder exists.
  if (!s.CacheFolder.empty()) std::filesystem::create_directories(s.CacheFolder, ignored);

  const std::int32_t cacheActivate = renderer("CacheActivate", d::kCacheActivate);
  const std::int32_t renderQuality = renderer("RenderQuality", d::kRenderQuality);
  const std::int32_t cacheMode = renderer("CacheMode", d::kCacheMode);
  const std::int32_t thumbWidth = renderer("ThumbSizeWidth", d::kThumbSizeWidth);
  const std::int32_t thumbHeight = renderer("ThumbSizeHeight", d::kThumbSizeHeight);
  const std::int32_t frame = renderer("ThumbFrameW", d::kThumbFrameW);
  // These flags count any nonzero value as on. "CacheActivate", "RenderQuality" and "CacheMode"
  // are on only when they are exactly 1.
  s.ShowFrames = renderer("ThumbShowFrames", d::kThumbShowFrames) != 0;
  s.Captions.fileName = renderer("ThumbShowFileName", d::kThumbShowFileName) != 0;
  s.Captions.fileSize = renderer("ThumbShowFileSize", d::kThumbShowFileSize) != 0;
  s.Captions.fileDate = renderer("ThumbShowFileDate", d::kThumbShowFileDate) != 0;
  s.Captions.fileProperties = renderer("ThumbShowFileProp", d::kThumbShowFileProp) != 0;
  const std::int32_t previewMon = renderer("PreviewMon", d::kPreviewMon);
  // Only exactly 1 selects the vertical layout.
  s.VerticalLayout = ReadSettingInteger(store, kSectionAppLayout, "DesktopItem", d::kDesktopItem) == 1;
  s.ColorPreview = renderer("ColorPreview", d::kColorPreview);
  const std::int32_t thumbBack = renderer("ColorThumbBack", d::kColorThumbBack);
  const std::int32_t thumbText = renderer("ColorThumbText", d::kColorThumbText);
  const std::int32_t mosaics = renderer("PreviewMosaics", d::kPreviewMosaics);
  s.MosaicHighQuality = renderer("PreviewMosaicsQty", d::kPreviewMosaicsQty) != 0;
  s.TransitionEffect = renderer("PreviewEffects", d::kPreviewEffects);
  s.DeleteToTrash = renderer("DeleteToTrash", d::kDeleteToTrash) != 0;
  s.ExifThumbnails = renderer("ExifThumbs", d::kExifThumbs) != 0;
  s.FilterDateMode = ReadSettingInteger(store, kSectionStartUp, "FilterDate0", d::kFilterDate0);
  s.FilterSizeMode = ReadSettingInteger(store, kSectionStartUp, "FilterSize0", d::kFilterSize0);
  s.FilterSize1 = ReadSettingInteger(store, kSectionStartUp, "FilterSize1", d::kFilterSize1);
  s.FilterSize2 = ReadSettingInteger(store, kSectionStartUp, "FilterSize2", d::kFilterSize2);

  // The slash is added after the folder is created; an empty path stays empty.
  if (!s.CacheFolder.empty() && s.CacheFolder.back() != '/') s.CacheFolder += '/';
  s.UseCache = cacheActivate == 1;
  s.HighQualityThumbs = renderQuality == 1;
  s.UnifiedCache = cacheMode == 1;
  // The geometry depends on the caption flags, so it is computed after they are read.
  s.Geometry = ComputeThumbGeometry(thumbWidth, thumbHeight, frame, s.Captions, environment.letterHeight, thumbBack,
                                    thumbText);
  s.ViewerMonitor = ViewerMonitorFor(previewMon, environment.monitorCount);
  s.MosaicSize = MosaicSizeFor(mosaics);
  // The renderer is used only when "MediaMode" is nonzero and the environment reports the renderer
  // as available.
  s.VideoMixingRenderer = ReadSettingInteger(store, kSectionMultimedia, "MediaMode", d::kMediaMode) != 0 &&
                          environment.videoMixingRendererAvailable;
  return s;
}

}  // namespace orvane
