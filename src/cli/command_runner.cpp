/*
 * Dispatches a command line over a command table. No argument prints help to err; --version and
 * help are answered here. A matching command with no program runs in this process; one with a
 * program replaces this process through execv, using the program of that name in this executable's
 * folder. An unknown name returns the usage code.
 */
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_commands.h"
#include "common/version.h"

namespace orvane::cli {
namespace {

int PrintHelp(std::span<const Command> commands, std::ostream& out) {
  out << "orvane-cli " << kVersionText << " - Orvane1000 pictures from the command line\n\n"
      << "usage: orvane-cli <command> [arguments]\n\n"
      << "  --version               print the version\n"
      << "  help                    print this help\n";
  for (const Command& command : commands) {
    std::string head = std::string(command.name) + " " + std::string(command.usage);
    // Heads shorter than 24 characters are padded so the summaries line up in one column. A longer
    // head is not cut; it pushes its summary to the right.
    if (head.size() < 24) head.resize(24, ' ');
    out << "  " << head << " " << command.summary << "\n";
  }
  return kExitOk;
}

// Replaces this process with the program beside it, passing the command line
// on unchanged; returns only when that program cannot be started.
int HandOff(const Command& command, std::span<char* const> args, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without our own folder the bare name would be looked up in the working
  // folder, where anything could stand under it.
  if (ec || self.parent_path().empty()) {
    err << "orvane-cli: " << command.name << ": cannot find the folder of this program\n";
    return kExitNoPicture;
  }
  const std::string program = (self.parent_path() / command.program).string();
  // argv[0] is the full path of the program, and the whole command line follows it, command name
  // included, so the receiving program dispatches on the same name. The const_cast only meets
  // execv's parameter type.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back(nullptr);
  // Flushed first because execv replaces the process image, and anything still buffered in these
  // streams would be lost.
  out.flush();
  err.flush();
  ::execv(program.c_str(), argv.data());
  // Reached only when execv failed, so errno still holds its reason.
  err << "orvane-cli: " << command.name << ": cannot start " << program << ": " << std::strerror(errno) << "\n";
  return kExitNoPicture;
}

}  // namespace

int RunCommands(std::span<const Command> commands, std::span<char* const> args, std::ostream& out,
                std::ostream& err) {
  if (args.empty()) {
    // Help goes to err here because running with no command is a usage error.
    PrintHelp(commands, err);
    return kExitUsage;
  }
  const std::string_view name = args[0];
  if (name == "--version") {
    out << "orvane-cli " << kVersionText << "\n";
    return kExitOk;
  }
  if (name == "help" || name == "--help" || name == "-h") return PrintHelp(commands, out);
  for (const Command& command : commands) {
    if (command.name != name) continue;
    if (!command.program.empty()) return HandOff(command, args, out, err);
    // A command run here gets only the arguments after its name.
    return command.run(args.subspan(1), out, err);
  }
  err << "orvane-cli: unknown command '" << name << "' (try 'orvane-cli help')\n";
  return kExitUsage;
}

}  // namespace orvane::cli
