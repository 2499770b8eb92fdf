/*
 * Lists a thumbnail cache file. It opens the file as a read-only compound file, asks
 * ListThumbStreams for its thumbnail streams, and prints one tab-separated line per stream.
 * Failures in opening or listing are reported on err and return the no-picture code; a wrong
 * argument count returns the usage code.
 */
#include "browser/thumbnail_cache/thumbnail_cache_listing.h"
#include "cli/thumbnail_commands.h"

namespace orvane::cli {
namespace {

int RunCacheList(std::span<char* const> args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) {
    err << "usage: orvane-cli cache-list CACHEFILE\n";
    return kExitUsage;
  }
  auto file = storage::CompoundFile::Open(args[0], storage::OpenMode::kRead);
  if (!file) {
    err << "orvane-cli: " << args[0] << ": " << storage::StorageErrorText(file.error()) << "\n";
    return kExitNoPicture;
  }
  auto entries = ListThumbStreams(*file);
  if (!entries) {
    err << "orvane-cli: " << args[0] << ": " << ThumbCacheErrorText(entries.error()) << "\n";
    return kExitNoPicture;
  }
  for (const ThumbStreamEntry& e : *entries) {
    out << e.Name;
    if (e.Header) {
      out << "\t" << e.Header->Key << "\t" << e.Header->TypeName << "\t" << e.Header->Width << "\t"
          << e.Header->Height << "\t" << e.Header->BitsPerPixel << "\t" << e.ThumbnailBytes << "\n";
    } else {
      // An entry without a header still prints seven columns: "placeholder" in the key column, an
      // empty type and zeros. Every line therefore splits into the same fields.
      out << "\tplaceholder\t\t0\t0\t0\t0\n";
    }
  }
  return kExitOk;
}

}  // namespace

Command CacheListCommand() { return WithRun(kCacheListCommand, RunCacheList); }

}  // namespace orvane::cli
