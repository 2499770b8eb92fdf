#pragma once

#include <vector>

namespace orvane {

// The part of the list a worker does first: [start, end), and the screenful
// whose completion the grid waits for, [start, start + screenful).
struct ThumbRange {
  int start = 0;
  int end = 0;
  int screenful = 0;
  friend bool operator==(const ThumbRange&, const ThumbRange&) = default;
};

// Brings a requested range into the list of `count` files: out-of-list
// bounds fall back to the whole list, an end closer than 10 files to the end
// of the list becomes the end, the range covers at least a screenful, and
// the screenful does not reach past the list.
ThumbRange NormaliseThumbRange(int count, int start, int end, int screenful);

// The order in which a worker handles list positions, and after how many of
// them the first range is complete (0: no message for it).
struct ThumbPlan {
  std::vector<int> order;
  int firstRangeLength = 0;
};

enum class ThumbRunKind {
  NewStorage,  // the cache storage was just created: every file in list order
  Cached,      // [start, end), then [0, start), then [end, count)
  Uncached,    // the same order, thumbnails made in memory only
};

// The first range of a cached run gets its own message only when the list
// continues on both sides of it.
ThumbPlan PlanThumbOrder(int count, const ThumbRange& range, ThumbRunKind kind);

}  // namespace orvane
