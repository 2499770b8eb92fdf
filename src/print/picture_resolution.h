#pragma once

#include <cstdint>

#include "imaging/fit_size.h"
#include "print/print_units.h"

namespace orvane {

// A picture is kept no larger than this many pixels (16 MB as 32-bit
// pixels): 36 photos on a page then stay well under a gigabyte. A picture
// printed larger than it keeps is read again at its full need while printing.
inline constexpr std::int64_t kKeptPixelBudget = 4'000'000;

// The printer pixels a picture of `bounds` (preview pixels) covers at dpiX x dpiY.
PictureSize PrintedSize(const LayoutRect& bounds, int dpiX, int dpiY);

// The reduction (1, 2, 4 or 8) at which a picture of `natural` pixels still
// covers `need`; with a budget, the reduction grows until the reduced
// picture fits the budget.
int ReductionFor(PictureSize natural, PictureSize need, std::int64_t budget = 0);

}  // namespace orvane
