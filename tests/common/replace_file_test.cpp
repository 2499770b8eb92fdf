/*
 * Checks WriteFileReplacing, which writes a whole byte span to a path. It covers creating a file,
 * replacing a longer file with a shorter one, and failing with the system error when the parent
 * folder is missing or a directory stands at the path. In each case the folder must hold no extra
 * file afterwards.
 */
#include "common/replace_file.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::ReadWholeFile;

class WriteFileReplacingTest : public ::testing::Test {
 protected:

  // Views the string's bytes without copying; the span is valid only while the string lives, which
  // holds for each call below.
  static std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
  }
  testing::TempFolder temp_;
  // Initialised from temp_, which is declared first and so is constructed first.
  const std::filesystem::path folder_{temp_.path()};
};

TEST_F(WriteFileReplacingTest, CreatesAndReplacesWholeFilesLeavingNothingElse) {
  const auto path = folder_ / "out.bin";
  // The first contents are longer, so the replacement must not leave their tail behind.
  const std::string first = "first contents, longer than the second";
  const std::string second = "second";
  ASSERT_TRUE(WriteFileReplacing(path, Bytes(first)).ok());
  EXPECT_EQ(ReadWholeFile(path), first);
  ASSERT_TRUE(WriteFileReplacing(path, Bytes(second)).ok());
  EXPECT_EQ(ReadWholeFile(path), second);
  // A single entry in the folder: nothing besides out.bin remains.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
}

TEST_F(WriteFileReplacingTest, FailureLeavesTheTargetAndNoTemporaryFile) {
  const auto missing = folder_ / "absent" / "out.bin";
  auto status = WriteFileReplacing(missing, Bytes("x"));
  ASSERT_FALSE(status.ok());
  // A missing parent folder gives no_such_file_or_directory.
  EXPECT_EQ(status.error(), std::errc::no_such_file_or_directory);

  // A folder in the target's place cannot be replaced by a file.
  const auto blocked = folder_ / "blocked";
  std::filesystem::create_directory(blocked);
  EXPECT_FALSE(WriteFileReplacing(blocked, Bytes("x")).ok());
  // The directory is still there after the failed write.
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
  // Only the blocked directory is in the folder: the missing-parent case made nothing, and the
  // failed replace left no file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
}

}  // namespace
}  // namespace orvane
