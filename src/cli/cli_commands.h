#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace orvane::cli {

// Exit codes of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitNoPicture = 1;  // the input gave no result
inline constexpr int kExitUsage = 2;

// One sub-command: `orvane-cli <name> args...`.
struct Command {
  std::string_view name;
  std::string_view usage;    // arguments, shown by `help`
  std::string_view summary;  // one line, shown by `help`
  int (*run)(std::span<char* const> args, std::ostream& out, std::ostream& err);
};

// Every sub-command, in the order `help` lists them.
std::span<const Command> Commands();

// Runs a whole command line (argv without the program name).
int RunCommandLine(std::span<char* const> args, std::ostream& out, std::ostream& err);

}  // namespace orvane::cli
