/*
 * Builds the orvane-cli command table once, in the order help lists the commands, and passes each
 * command line to RunCommands with that table. The two thumbnail entries carry a program name and
 * no run, so RunCommands hands them off to that program instead of running them here.
 */
#include "cli/cli_commands.h"

#include <vector>

#include "cli/picture_commands.h"
#include "cli/storage_list_command.h"
#include "cli/thumbnail_commands.h"

namespace orvane::cli {

std::span<const Command> Commands() {
  // Sub-commands, one line each, as the subsystems they drive arrive.
  static const std::vector<Command> commands = {
      InfoCommand(),
      DecodeCommand(),
      ConvertCommand(),
      {"storage-list", "FILE", "list every stream of a compound file with its size", RunStorageList},
      WithProgram(kThumbsCommand, kThumbnailProgram),
      WithProgram(kCacheListCommand, kThumbnailProgram),
  };
  return commands;
}

int RunCommandLine(std::span<char* const> args, std::ostream& out, std::ostream& err) {
  return RunCommands(Commands(), args, out, err);
}

}  // namespace orvane::cli
