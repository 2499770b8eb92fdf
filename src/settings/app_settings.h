#pragma once

#include <cstdint>
#include <string>

#include "settings/thumb_geometry.h"

namespace orvane {

// The settings as loaded: what the browser, the worker, the grid, the
// preview and the viewer read. Passed to whoever needs them.
struct AppSettings {
  std::string CacheFolder;  // "CacheStorage", ending in '/'
  bool UseCache = true;            // "CacheActivate" = 1
  bool UnifiedCache = true;        // "CacheMode" = 1
  bool HighQualityThumbs = true;   // "RenderQuality" = 1
  bool ExifThumbnails = true;      // "ExifThumbs" != 0: thumbnails of camera JPEGs from their EXIF thumbnail
  bool ShowFrames = true;          // "ThumbShowFrames"
  CaptionLines Captions;
  ThumbGeometry Geometry;
  std::int32_t ColorPreview = 0;
  int ViewerMonitor = 1;           // 1 primary, 2 secondary
  int MosaicSize = 3;              // n × n pictures, 1..6
  bool MosaicHighQuality = true;
  int TransitionEffect = 0;
  bool VerticalLayout = true;      // "DesktopItem": thumbnails right of the preview
  bool VideoMixingRenderer = true; // "MediaMode" and the renderer is there
  bool DeleteToTrash = true;       // "DeleteToTrash": deleted files go to the desktop's Trash
  int FilterDateMode = -1;         // "FilterDate0"
  int FilterSizeMode = -1;         // "FilterSize0"
  int FilterSize1 = 0;
  int FilterSize2 = 0;
};

// What the loader needs from the machine and the window around it.
struct SettingsEnvironment {
  std::string defaultCacheFolder;  // used when "CacheStorage" is missing
  int letterHeight = kDefaultCaptionLetterHeight;
  int monitorCount = 1;
  bool videoMixingRendererAvailable = true;
};

}  // namespace orvane
