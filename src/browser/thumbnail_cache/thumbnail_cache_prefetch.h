#pragma once

#include <memory>
#include <string>
#include <thread>

#include "browser/thumbnail_cache/thumbnail_cache_session.h"

namespace orvane {

// Opens a folder's existing cache file on a thread of its own while the
// folder is being listed, so that a worker run starts with it instead of
// opening it after the listing: loading a large cache file's tables takes
// about as long as listing its folder. Nothing is created here; when there
// was nothing to open, the run opens (or creates) its cache itself.
class CachePrefetch {
 public:
  // `openExisting` opens without creating or replacing anything.
  CachePrefetch(ThumbnailCacheOpener openExisting, std::string folder);
  ~CachePrefetch();
  CachePrefetch(const CachePrefetch&) = delete;
  CachePrefetch& operator=(const CachePrefetch&) = delete;

  // The opened cache, once; null when nothing could be opened.
  std::unique_ptr<ThumbnailCacheSession> Take();

  // An opener for the worker: the prefetched cache when there is one,
  // otherwise `fallback`.
  static ThumbnailCacheOpener OpenerFor(std::shared_ptr<CachePrefetch> prefetch, ThumbnailCacheOpener fallback);

 private:
  std::unique_ptr<ThumbnailCacheSession> session_;
  std::thread thread_;
};

}  // namespace orvane
