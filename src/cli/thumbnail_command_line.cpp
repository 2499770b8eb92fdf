/*
 * Holds the command table of the thumbnail program, where thumbs and cache-list carry their runs.
 * It dispatches through the same RunCommands as orvane-cli, so help and --version work there too.
 */
#include <vector>

#include "cli/thumbnail_commands.h"

namespace orvane::cli {

std::span<const Command> ThumbnailCommands() {
  static const std::vector<Command> commands = {ThumbsCommand(), CacheListCommand()};
  return commands;
}

int RunThumbnailCommandLine(std::span<char* const> args, std::ostream& out, std::ostream& err) {
  return RunCommands(ThumbnailCommands(), args, out, err);
}

}  // namespace orvane::cli
