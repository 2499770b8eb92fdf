#include "cli/cli_commands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/version.h"

namespace orvane::cli {
namespace {

int RunCli(std::vector<std::string> words, std::string* out, std::string* err) {
  std::vector<char*> args;
  for (auto& w : words) args.push_back(w.data());
  std::ostringstream o, e;
  const int code = RunCommandLine(args, o, e);
  *out = o.str();
  *err = e.str();
  return code;
}

TEST(CliCommandLine, VersionHelpAndUsageErrors) {
  std::string out, err;
  EXPECT_EQ(RunCli({"--version"}, &out, &err), kExitOk);
  EXPECT_EQ(out, std::string("orvane-cli ") + kVersionText + "\n");
  EXPECT_EQ(RunCli({"help"}, &out, &err), kExitOk);
  EXPECT_NE(out.find("usage: orvane-cli"), std::string::npos);
  EXPECT_EQ(RunCli({}, &out, &err), kExitUsage);
  EXPECT_EQ(RunCli({"no-such-command"}, &out, &err), kExitUsage);
  EXPECT_NE(err.find("unknown command"), std::string::npos);
}

}  // namespace
}  // namespace orvane::cli
