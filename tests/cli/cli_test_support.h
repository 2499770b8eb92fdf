#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_commands.h"

namespace orvane::cli::testing {

using CommandLine = int (*)(std::span<char* const>, std::ostream&, std::ostream&);

// Runs `orvane-cli words...` and gives its exit code, output and errors.
inline int RunCli(std::vector<std::string> words, std::string* out, std::string* err,
                  CommandLine commandLine = RunCommandLine) {
  std::vector<char*> args;
  for (auto& w : words) args.push_back(w.data());
  std::ostringstream o, e;
  const int code = commandLine(args, o, e);
  *out = o.str();
  *err = e.str();
  return code;
}

}  // namespace orvane::cli::testing
