#pragma once

#include "cli/cli_commands.h"

namespace orvane::cli {

// `thumbs FOLDER [--size WxH] [--cache-dir DIR] [--per-folder] [--no-cache] [--jobs N]`:
// lists the folder and makes its thumbnails as the browser does, then prints
// "<n> files, <m> made, <c> from cache, <f> not stored, <e> errors, <s> s":
// <f> thumbnails the cache failed to keep, <e> files whose making threw.
Command ThumbsCommand();
// `cache-list CACHEFILE`: one line per thumbnail stream, tab-separated:
// name, key, type, width, height, bits, thumbnail bytes.
Command CacheListCommand();

}  // namespace orvane::cli
