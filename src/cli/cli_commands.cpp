#include "cli/cli_commands.h"

#include <string>
#include <vector>

#include "cli/storage_list_command.h"
#include "cli/picture_commands.h"
#include "common/version.h"

namespace orvane::cli {
namespace {

int PrintHelp(std::ostream& out) {
  out << "orvane-cli " << kVersionText << " - Orvane1000 pictures from the command line\n\n"
      << "usage: orvane-cli <command> [arguments]\n\n"
      << "  --version               print the version\n"
      << "  help                    print this help\n";
  for (const Command& command : Commands()) {
    std::string head = std::string(command.name) + " " + std::string(command.usage);
    if (head.size() < 24) head.resize(24, ' ');
    out << "  " << head << " " << command.summary << "\n";
  }
  return kExitOk;
}

}  // namespace

std::span<const Command> Commands() {
  // Sub-commands, one line each, as the subsystems they drive arrive.
  static const std::vector<Command> commands = {
      InfoCommand(),
      DecodeCommand(),
      ConvertCommand(),
      {"storage-list", "FILE", "list every stream of a compound file with its size", RunStorageList},
  };
  return commands;
}

int RunCommandLine(std::span<char* const> args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    PrintHelp(err);
    return kExitUsage;
  }
  const std::string_view name = args[0];
  if (name == "--version") {
    out << "orvane-cli " << kVersionText << "\n";
    return kExitOk;
  }
  if (name == "help" || name == "--help" || name == "-h") return PrintHelp(out);
  for (const Command& command : Commands()) {
    if (command.name == name) return command.run(args.subspan(1), out, err);
  }
  err << "orvane-cli: unknown command '" << name << "' (try 'orvane-cli help')\n";
  return kExitUsage;
}

}  // namespace orvane::cli
