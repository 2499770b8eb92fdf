/*
 * Checks that the command line prints its version text and prints usage for help. No words, or an
 * unknown command, must return the usage exit code, with an "unknown command" error in the second
 * case.
 */
#include "cli/cli_commands.h"
#include "cli/cli_test_support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/version.h"

namespace orvane::cli {
namespace {

using testing::RunCli;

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
