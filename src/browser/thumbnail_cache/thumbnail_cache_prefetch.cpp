/*
 * Opens a folder's cache on a background thread started at construction. Take joins that thread
 * and hands the session out once. OpenerFor wraps a prefetch and a fallback into one opener for
 * the worker.
 */
#include "browser/thumbnail_cache/thumbnail_cache_prefetch.h"

namespace orvane {

// session_ is declared before thread_, so it already exists when the thread starts writing it.
CachePrefetch::CachePrefetch(ThumbnailCacheOpener openExisting, std::string folder)
    : thread_([this, open = std::move(openExisting), folder = std::move(folder)] {
        if (open) session_ = open(folder);
      }) {}

// Joins so the thread never outlives the object whose session_ it writes.
CachePrefetch::~CachePrefetch() {
  if (thread_.joinable()) thread_.join();
}

std::unique_ptr<ThumbnailCacheSession> CachePrefetch::Take() {
  // Blocks until the open has finished; later calls return the moved-from null session.
  if (thread_.joinable()) thread_.join();
  return std::move(session_);
}

ThumbnailCacheOpener CachePrefetch::OpenerFor(std::shared_ptr<CachePrefetch> prefetch, ThumbnailCacheOpener fallback) {
  return [prefetch = std::move(prefetch), fallback = std::move(fallback)](const std::string& folder) {
    // A second call of this opener gets null from Take and so uses the fallback.
    std::unique_ptr<ThumbnailCacheSession> session = prefetch ? prefetch->Take() : nullptr;
    if (!session && fallback) session = fallback(folder);
    return session;
  };
}

}  // namespace orvane
