#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "imaging/fit_size.h"
#include "imaging/imaging_error.h"

namespace orvane::cli {

// "WxH" with both sides positive.
std::optional<PictureSize> ParseSize(std::string_view text);
// A whole number within [low, high].
std::optional<int> ParseNumber(std::string_view text, int low, int high);

// True for the extensions the picture writers take (.bmp .png .jpg .gif .pcx .tif).
bool IsWritableName(const std::string& path);
bool IsGifName(const std::string& path);

// Prints "orvane-cli: <path>: <reason>" and gives the no-picture exit code.
int ReportFailure(std::ostream& err, const std::string& path, ImagingError error);

}  // namespace orvane::cli
