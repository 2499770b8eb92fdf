/*
 * Builds a compound file with nested storages and streams, then checks the storage-list output.
 * Each stream prints as its slash-separated path, a tab and its size, with the 0x05 character
 * shown as \x05. A storage that holds nothing prints no line. A file that is not a compound file
 * must give kExitNoPicture and name the reason, and a missing path must give a usage error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_commands.h"
#include "cli/cli_test_support.h"
#include "platform/storage/compound_file.h"
#include "support/temp_folder.h"

namespace orvane::cli {
namespace {

using namespace orvane::storage;

using orvane::testing::TempFolder;
using testing::RunCli;

TEST(StorageList, PrintsEveryStreamWithItsPathAndSize) {
  const TempFolder folder;
  const std::filesystem::path path = folder.file("streams.fpx");
  {
    auto file = CompoundFile::Create(path);
    ASSERT_TRUE(file.ok());
    Storage root = file->Root();
    auto object = root.CreateStorage("Data Object Store 000001");
    ASSERT_TRUE(object->CreateStream(u"\u0005Image Contents")->Write(std::vector<std::uint8_t>(300, 1)));
    auto resolution = object->CreateStorage("Resolution 0000");
    ASSERT_TRUE(resolution->CreateStream("Subimage 0000 Data")->Write(std::vector<std::uint8_t>(5000, 2)));
    ASSERT_TRUE(root.CreateStream("Empty").ok());
    // An empty stream still prints with size 0, while this empty storage adds no line.
    ASSERT_TRUE(root.CreateStorage("Nothing inside").ok());
  }
  std::string out, err;
  EXPECT_EQ(RunCli({"storage-list", path.string()}, &out, &err), kExitOk) << err;
  EXPECT_EQ(out,
            "Empty\t0\n"
            "Data Object Store 000001/\\x05Image Contents\t300\n"
            "Data Object Store 000001/Resolution 0000/Subimage 0000 Data\t5000\n");

  // Overwriting the path with plain text leaves a file that cannot be read as a compound file.
  std::ofstream(path, std::ios::trunc) << "not a compound file";
  EXPECT_EQ(RunCli({"storage-list", path.string()}, &out, &err), kExitNoPicture);
  EXPECT_NE(err.find("not a compound file"), std::string::npos);
  EXPECT_EQ(RunCli({"storage-list"}, &out, &err), kExitUsage);
}

}  // namespace
}  // namespace orvane::cli
