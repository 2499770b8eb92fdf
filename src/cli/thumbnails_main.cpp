#include <iostream>
#include <span>

#include "cli/thumbnail_commands.h"

// `orvane-cli thumbs` and `orvane-cli cache-list` run here.
int main(int argc, char* argv[]) {
  return orvane::cli::RunThumbnailCommandLine(
      std::span<char* const>(argv + 1, static_cast<std::size_t>(argc - 1)), std::cout, std::cerr);
}
