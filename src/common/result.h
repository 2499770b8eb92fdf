#pragma once

#include <cassert>
#include <utility>
#include <variant>

namespace orvane {

// The error side of a Result; wraps the subsystem's error enum so that
// Result<T, E> can be built from either side unambiguously.
template <typename E>
struct Failure {
  E error;
};

template <typename E>
Failure<E> Fail(E error) {
  return Failure<E>{error};
}

// A value or the reason there is none. Each subsystem has one error enum with
// a to-text function; failures leave the caller's outputs untouched.
template <typename T, typename E>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure<E> failure) : state_(std::in_place_index<1>, failure.error) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & {
    assert(ok());
    return std::get<0>(state_);
  }
  const T& value() const& {
    assert(ok());
    return std::get<0>(state_);
  }
  // A temporary hands its value out by value, so `for (x : *MakeResult())`
  // cannot dangle.
  T value() && {
    assert(ok());
    return std::get<0>(std::move(state_));
  }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T operator*() && { return std::move(*this).value(); }

  E error() const {
    assert(!ok());
    return std::get<1>(state_);
  }

 private:
  std::variant<T, E> state_;
};

// Result of an operation that yields nothing but success or an error.
template <typename E>
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Failure<E> failure) : failed_(true), error_(failure.error) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  E error() const {
    assert(failed_);
    return error_;
  }

 private:
  bool failed_ = false;
  E error_{};
};

}  // namespace orvane
