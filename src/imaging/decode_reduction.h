#pragma once

#include <cstdint>

#include "imaging/fit_size.h"

namespace orvane {

// The largest of 8, 4, 2 and 1 by which a width x height picture can be
// divided while decoding and still cover `target` once fitted into it.
int ChooseDecodeReduction(std::int32_t width, std::int32_t height, PictureSize target);

}  // namespace orvane
