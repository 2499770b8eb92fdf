/*
 * Implements thumbs. It parses the options into a BrowsingSettings, scans the folder, and when the
 * scan finds files runs a ThumbnailWorker over them with the cache opener the settings choose. It
 * then prints the worker's counts and the elapsed time. Any unknown option, a second folder, or no
 * folder at all ends in the usage message.
 */
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "browser/browsing_settings.h"
#include "browser/file_list/folder_scan.h"
#include "browser/thumbnail_worker/thumbnail_worker.h"
#include "browser/thumbnail_cache/thumbnail_cache_store.h"
#include "browser/thumbnail_worker/thumbnail_maker.h"
#include "cli/thumbnail_commands.h"
#include "settings/thumb_geometry.h"

namespace orvane::cli {
namespace {

bool ParseSize(std::string_view text, int& width, int& height) {
  // sscanf stops after the second number, so trailing text, as in "64x48z", is ignored. Both sides
  // must be positive.
  return std::sscanf(std::string(text).c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

int RunThumbs(std::span<char* const> args, std::ostream& out, std::ostream& err) {
  BrowsingSettings settings;
  settings.CacheFolder = DefaultCacheFolder();
  std::string folder;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool hasValue = i + 1 < args.size();
    // A --size with a bad value fails this test and falls through the chain. Because it starts
    // with "--", it ends in the usage message.
    if (arg == "--size" && hasValue && ParseSize(args[i + 1], settings.ThumbWidth, settings.ThumbHeight)) {
      ++i;
    } else if (arg == "--cache-dir" && hasValue) {
      settings.CacheFolder = args[++i];
    } else if (arg == "--jobs" && hasValue && std::atoi(args[i + 1]) > 0) {
      settings.ThumbJobs = std::atoi(args[++i]);
    } else if (arg == "--per-folder") {
      settings.UnifiedCache = false;
    } else if (arg == "--no-cache") {
      settings.UseCache = false;
    } else if (arg == "--no-exif-thumbs") {
      settings.ExifThumbnails = false;
    } else if (folder.empty() && !arg.starts_with("--")) {
      folder = arg;
    } else {
      err << "usage: orvane-cli thumbs FOLDER [--size WxH] [--cache-dir DIR] [--per-folder] [--no-cache] [--no-exif-thumbs]\n"
              "       [--jobs N]\n";
      return kExitUsage;
    }
  }
  if (folder.empty()) {
    err << "usage: orvane-cli thumbs FOLDER [--size WxH] [--cache-dir DIR] [--per-folder] [--no-cache] [--no-exif-thumbs]\n"
              "       [--jobs N]\n";
    return kExitUsage;
  }
  // The unified cache is keyed by the folder's path: the same one the tree gives.
  folder = std::filesystem::absolute(folder).lexically_normal().string();
  // A trailing slash is dropped, except for the root "/", which must stay as it is.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  BoundThumbSize(settings.ThumbWidth, settings.ThumbHeight);

  // Timing starts before the scan, so the printed seconds include listing the folder as well as
  // making the thumbnails.
  const auto start = std::chrono::steady_clock::now();
  FileList list;
  const ScanResult scan = ScanFolder(folder, settings.Kinds, FilterState{}, list);
  ThumbRunCounts counts;
  // For an empty folder the worker never runs, and counts stay default-constructed.
  if (scan.count > 0) {
    ThumbnailBuffer buffer(list.size());
    const PictureThumbnailMaker maker(
        {settings.ThumbWidth, settings.ThumbHeight, settings.HighQualityThumbs, settings.ExifThumbnails});
    ThumbnailRequest request;
    request.Folder = folder;
    request.UseCache = settings.UseCache;
    request.Jobs = settings.ThumbJobs;
    ThumbnailWorker jet(request, list, buffer, maker, FolderCacheOpener({settings.UnifiedCache, settings.CacheFolder}));
    jet.WaitFor();
    // Counts are read only after WaitFor has returned.
    counts = jet.counts();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  char line[160];
  // snprintf truncates rather than overruns if the line exceeds the 160-byte buffer.
  std::snprintf(line, sizeof line, "%d files, %d made, %d from cache, %d not stored, %d errors, %.3f s\n",
                scan.count, counts.made, counts.fromCache, counts.notStored, counts.errors, seconds);
  out << line;
  return kExitOk;
}

}  // namespace

Command ThumbsCommand() { return WithRun(kThumbsCommand, RunThumbs); }

}  // namespace orvane::cli
