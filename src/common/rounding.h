#pragma once

#include <cstdint>

namespace orvane {

// Real to integer the way the whole program rounds: to nearest, ties to even.
// Values outside the 32-bit range saturate.
std::int32_t RoundHalfEven(double value);

// number * numerator / denominator with a 64-bit intermediate, rounded to the
// nearest integer (halves away from zero). A zero denominator or a result that
// does not fit 32 bits gives -1, which callers treat as "no size".
std::int32_t MulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator);

}  // namespace orvane
