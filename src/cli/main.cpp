/*
 * Entry point of orvane-cli: it passes the arguments after the program name, with standard output
 * and error, to RunCommandLine and exits with its code.
 */
#include <iostream>
#include <span>

#include "cli/cli_commands.h"

int main(int argc, char* argv[]) {
  return orvane::cli::RunCommandLine(std::span<char* const>(argv + 1, static_cast<std::size_t>(argc - 1)),
                                     std::cout, std::cerr);
}
