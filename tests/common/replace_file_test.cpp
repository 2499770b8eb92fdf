#include "common/replace_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace orvane {
namespace {

class WriteFileReplacingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("orvane-replace-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  static std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
  }
  std::filesystem::path folder_;
};

TEST_F(WriteFileReplacingTest, CreatesAndReplacesWholeFilesLeavingNothingElse) {
  const auto path = folder_ / "out.bin";
  const std::string first = "first contents, longer than the second";
  const std::string second = "second";
  ASSERT_TRUE(WriteFileReplacing(path, Bytes(first)).ok());
  EXPECT_EQ(Contents(path), first);
  ASSERT_TRUE(WriteFileReplacing(path, Bytes(second)).ok());
  EXPECT_EQ(Contents(path), second);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
}

TEST_F(WriteFileReplacingTest, FailureLeavesTheTargetAndNoTemporaryFile) {
  const auto missing = folder_ / "absent" / "out.bin";
  auto status = WriteFileReplacing(missing, Bytes("x"));
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error(), std::errc::no_such_file_or_directory);

  // A folder in the target's place cannot be replaced by a file.
  const auto blocked = folder_ / "blocked";
  std::filesystem::create_directory(blocked);
  EXPECT_FALSE(WriteFileReplacing(blocked, Bytes("x")).ok());
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
}

}  // namespace
}  // namespace orvane
