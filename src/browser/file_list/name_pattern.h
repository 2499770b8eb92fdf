#pragma once

#include <string_view>

namespace orvane {

// Whether a file name matches a pattern in which "*" stands for any run of
// characters and "?" for any one character, without regard to letter case,
// as the name filter has always matched names.
bool MatchesNamePattern(std::string_view pattern, std::string_view name);

}  // namespace orvane
