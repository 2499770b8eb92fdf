#pragma once

#include <string>

#include "browser/file_list/media_kinds.h"
#include "platform/program_folders.h"  // DefaultCacheFolder

namespace orvane {

// The settings the browsing model works with, filled by the shell from the
// settings store (and by orvane-cli from defaults and its options).
struct BrowsingSettings {
  int ThumbWidth = 96;
  int ThumbHeight = 72;
  bool UseCache = true;           // "CacheActivate"
  bool UnifiedCache = true;       // "CacheMode" 1: one cache file per folder in CacheFolder
  bool HighQualityThumbs = true;  // "RenderQuality"
  bool ExifThumbnails = true;     // "ExifThumbs"
  std::string CacheFolder;        // with a trailing separator
  MediaKinds Kinds = DefaultMediaKinds();
  int ThumbJobs = 0;              // threads making thumbnails; 0: one per core
};

}  // namespace orvane
