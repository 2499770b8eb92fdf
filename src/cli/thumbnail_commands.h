#pragma once

#include "cli/cli_commands.h"

namespace orvane::cli {

// The program beside `orvane-cli` that runs the thumbnail commands.
inline constexpr std::string_view kThumbnailProgram = "orvane-cli-thumbnails";

// `thumbs FOLDER [--size WxH] [--cache-dir DIR] [--per-folder] [--no-cache] [--jobs N]`:
// lists the folder and makes its thumbnails as the browser does, then prints
// "<n> files, <m> made, <c> from cache, <f> not stored, <e> errors, <s> s":
// <f> thumbnails the cache failed to keep, <e> files whose making threw.
inline constexpr Command kThumbsCommand{
    "thumbs", "FOLDER [--size WxH] [--cache-dir DIR] [--per-folder] [--no-cache] [--jobs N]",
    "make the thumbnails of a folder as the browser does"};
// `cache-list CACHEFILE`: one line per thumbnail stream, tab-separated:
// name, key, type, width, height, bits, thumbnail bytes.
inline constexpr Command kCacheListCommand{"cache-list", "CACHEFILE", "list the thumbnails stored in a cache file"};

constexpr Command WithRun(Command command, CommandRun run) {
  command.run = run;
  return command;
}
constexpr Command WithProgram(Command command, std::string_view program) {
  command.program = program;
  return command;
}

// The commands with their runs, in `orvane-cli-thumbnails` only.
Command ThumbsCommand();
Command CacheListCommand();

// The commands of `orvane-cli-thumbnails`, and its whole command line.
std::span<const Command> ThumbnailCommands();
int RunThumbnailCommandLine(std::span<char* const> args, std::ostream& out, std::ostream& err);

}  // namespace orvane::cli
