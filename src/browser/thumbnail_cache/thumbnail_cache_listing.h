#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "browser/thumbnail_cache/thumbnail_stream_header.h"
#include "browser/thumbnail_cache/thumbnail_cache_store.h"
#include "common/result.h"
#include "platform/storage/compound_file.h"

namespace orvane {

// One stream of a cache file's thumbnail storage, as stored.
struct ThumbStreamEntry {
  std::string Name;
  std::uint64_t StreamSize = 0;
  std::optional<ThumbnailStreamHeader> Header;  // none for placeholders and short streams
  std::size_t ThumbnailBytes = 0;
};

// Every stream of the thumbnail storage of an open cache file, in the
// storage's name order.
Result<std::vector<ThumbStreamEntry>, ThumbCacheError> ListThumbStreams(const storage::CompoundFile& file);

}  // namespace orvane
