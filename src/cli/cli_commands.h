#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace orvane::cli {

// Exit codes of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitNoPicture = 1;  // the input gave no result
inline constexpr int kExitUsage = 2;

using CommandRun = int (*)(std::span<char* const> args, std::ostream& out, std::ostream& err);

// One sub-command: `orvane-cli <name> args...`.
struct Command {
  std::string_view name;
  std::string_view usage;    // arguments, shown by `help`
  std::string_view summary;  // one line, shown by `help`
  CommandRun run = nullptr;  // null: run by the program below
  // The program beside this one that runs the command, when it is not this
  // one: the thumbnail commands need the browsing model and Qt Core, which
  // the picture commands should not pay for at start.
  std::string_view program = {};
};

// Every sub-command of `orvane-cli`, in the order `help` lists them.
std::span<const Command> Commands();

// Runs a whole command line (argv without the program name).
int RunCommandLine(std::span<char* const> args, std::ostream& out, std::ostream& err);

// `--version`, `help` and the dispatch over `commands`, shared by the programs
// behind `orvane-cli`.
int RunCommands(std::span<const Command> commands, std::span<char* const> args, std::ostream& out,
                std::ostream& err);

}  // namespace orvane::cli
