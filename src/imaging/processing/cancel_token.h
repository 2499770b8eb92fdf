#pragma once

#include <atomic>
#include <cstdint>

namespace orvane {

// Lets a long operation running for one request be given up once a newer
// request has come: the requester counts its requests, and the operation,
// started for request `mine`, looks between bands of rows whether the count
// has moved on. The default token never cancels.
class CancelToken {
 public:
  // Rows done between two looks: a few milliseconds of work on a large picture.
  static constexpr std::int32_t kBandRows = 64;

  CancelToken() = default;
  CancelToken(const std::atomic<std::uint64_t>& latest, std::uint64_t mine) : latest_(&latest), mine_(mine) {}

  bool cancelled() const { return latest_ != nullptr && latest_->load(std::memory_order_acquire) != mine_; }
  // Looks only at the first row of each band, so a loop can ask on every row.
  bool cancelledAt(std::int32_t row) const { return row % kBandRows == 0 && cancelled(); }

 private:
  const std::atomic<std::uint64_t>* latest_ = nullptr;
  std::uint64_t mine_ = 0;
};

}  // namespace orvane
