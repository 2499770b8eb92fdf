#pragma once

namespace orvane {

// Tells when a resting pointer should go: the pointer's x is sampled once
// a tick, and after nine samples whose sum the count divides (a pointer
// that has not moved always passes) it is hidden until it moves again.
class IdlePointer {
 public:
  // One tick; true when the pointer is to be hidden now.
  bool Sample(int pointerX);
  // The pointer moved: it is shown and sampling starts again.
  void Moved() { hidden_ = false; }
  bool hidden() const { return hidden_; }

 private:
  int count_ = 0;
  long long sum_ = 0;
  bool hidden_ = false;
};

}  // namespace orvane
