/*
 * Sums the sampled pointer x values and hides the pointer when the ninth sample's sum divides
 * evenly by the count.
 */
#include "viewer/idle_pointer.h"

namespace orvane {
namespace {

constexpr int kSamples = 8;

}  // namespace

bool IdlePointer::Sample(int pointerX) {
  if (hidden_) return false;
  ++count_;
  sum_ += pointerX;
  if (count_ <= kSamples) return false;
  hidden_ = sum_ % count_ == 0;
  count_ = 0;
  sum_ = 0;
  return hidden_;
}

}  // namespace orvane
