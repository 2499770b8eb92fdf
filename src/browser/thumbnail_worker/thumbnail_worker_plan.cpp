/*
 * Decides which list positions a thumbnail run handles first and in what order.
 */
#include "browser/thumbnail_worker/thumbnail_worker_plan.h"

namespace orvane {

ThumbRange NormaliseThumbRange(int count, int start, int end, int screenful) {
  ThumbRange r{start, end, screenful < count ? screenful : count};
  if (r.screenful < 0) r.screenful = 0;
  const int n = count;
  if (r.start < 0 || r.start > n) r.start = 0;
  if (r.end <= 0 || r.end > n) r.end = n;
  // With 100 files, any end from 91 on becomes 100.
  if (n - r.end < 10) r.end = n;
  if (r.end < r.start) r.start = 0;
  // Example: 100 files, start 95, end 0, screenful 30. The end becomes 100, is raised to 125 and
  // capped back to 100, and the screenful is cut to 5.
  if (r.end - r.start < r.screenful) {
    r.end = r.start + r.screenful;
    if (r.end > n) r.end = n;
  }
  if (r.start + r.screenful > n) r.screenful = n - r.start;
  return r;
}

ThumbPlan PlanThumbOrder(int count, const ThumbRange& range, ThumbRunKind kind) {
  ThumbPlan plan;
  plan.order.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  if (kind == ThumbRunKind::NewStorage) {
    for (int p = 0; p < count; ++p) plan.order.push_back(p);
    return plan;
  }
  for (int p = range.start; p < range.end; ++p) plan.order.push_back(p);
  // Uncached runs, and ranges touching either end of the list, get no first-range message.
  if (kind == ThumbRunKind::Cached && range.start > 0 && range.end < count)
    plan.firstRangeLength = range.end - range.start;
  for (int p = 0; p < range.start; ++p) plan.order.push_back(p);
  for (int p = range.end; p < count; ++p) plan.order.push_back(p);
  return plan;
}

}  // namespace orvane
