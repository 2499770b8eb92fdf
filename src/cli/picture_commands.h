#pragma once

#include "cli/cli_commands.h"

namespace orvane::cli {

// `info FILE...`: type, width, height and bits of each file, tab-separated.
Command InfoCommand();
// `decode FILE OUT [--thumb WxH]`: load as the preview or the thumbnail worker does, write OUT.
Command DecodeCommand();
// `convert FILE OUT [--bits N] [--quality Q]`: load at full size, write OUT at a depth and quality.
Command ConvertCommand();

}  // namespace orvane::cli
