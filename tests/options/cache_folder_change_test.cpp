// A new cache folder: made one level deep or refused with the reason, and the
// single-file cache moved into it once, never lost on the way.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "options/cache_folder_change.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// Each test starts with an old and a new folder, and a 300000-byte file under the cache file's
// name in the old folder.
class CacheFolderChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(oldFolder);
    fs::create_directories(newFolder);
    testing::WriteWholeFile(oldFile(), bytes);
  }
  std::string oldFile() const { return oldFolder + "/IMB950.TDB"; }
  std::string newFile() const { return newFolder + "/IMB950.TDB"; }
  std::size_t EntriesIn(const std::string& where) const {
    // Counts direct entries, to show that nothing stray is left behind.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(where), fs::directory_iterator()));
  }

  testing::TempFolder folder;
  std::string oldFolder = folder.file("old");
  std::string newFolder = folder.file("new");
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(300000, 0x5a);
};

TEST_F(CacheFolderChangeTest, TheFolderIsMadeOneLevelDeepOrRefusedWithTheReason) {
  testing::WriteWholeFile(folder.file("plain"), std::string("x"));
  // An existing folder is accepted, and a missing one whose parent exists is made.
  EXPECT_TRUE(PrepareCacheFolder(newFolder));
  EXPECT_TRUE(PrepareCacheFolder(folder.file("made")));
  EXPECT_TRUE(fs::is_directory(folder.file("made")));
  const struct {
    std::string path;
    const char* reason;
  } refused[] = {
      {folder.file("a/b"), "No such file or directory"},
      {folder.file("plain"), "it is not a folder"},
      {folder.file("plain/sub"), "Not a directory"},
      {"", "no folder is given"},
  };
  // Each reason must contain the expected text. Only one level is made, so "a/b" fails with the
  // system's message and, as checked below, "a" is never created.
  for (const auto& c : refused) {
    const Status<CacheFolderRefusal> status = PrepareCacheFolder(c.path);
    ASSERT_FALSE(status) << c.path;
    EXPECT_NE(status.error().reason.find(c.reason), std::string::npos) << status.error().reason;
  }
  EXPECT_FALSE(fs::exists(folder.file("a")));
}

TEST_F(CacheFolderChangeTest, TheSingleFileCacheMovesOnce) {
  // A trailing slash on the source folder is accepted.
  ASSERT_TRUE(MoveLegacyCacheFile(oldFolder + "/", newFolder));
  EXPECT_FALSE(fs::exists(oldFile()));
  EXPECT_EQ(testing::ReadWholeFileBytes(newFile()), bytes);
  // Nothing left to move the second time, and nothing is lost.
  ASSERT_TRUE(MoveLegacyCacheFile(oldFolder, newFolder));
  EXPECT_EQ(testing::ReadWholeFileBytes(newFile()), bytes);
  EXPECT_EQ(EntriesIn(newFolder), 1u);
}

TEST_F(CacheFolderChangeTest, AFailingDestinationKeepsTheOldFileAndLeavesNothingBehind) {
  // Every write fails with ENOSPC, as on a full disk.
  const WriteFunction diskFull = [](int, const void*, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  const Status<CacheFolderRefusal> moved = MoveLegacyCacheFile(oldFolder, newFolder, diskFull);
  ASSERT_FALSE(moved);
  // The reason names both the file and the destination folder.
  EXPECT_NE(moved.error().reason.find("IMB950.TDB"), std::string::npos) << moved.error().reason;
  EXPECT_NE(moved.error().reason.find(newFolder), std::string::npos) << moved.error().reason;
  EXPECT_EQ(testing::ReadWholeFileBytes(oldFile()), bytes);
  // The partly written copy is gone and the old file is intact.
  EXPECT_EQ(EntriesIn(newFolder), 0u);
}

TEST_F(CacheFolderChangeTest, ANewFolderHoldingOneAlreadyKeepsBoth) {
  const std::vector<std::uint8_t> other(10, 1);
  testing::WriteWholeFile(newFile(), other);
  // When the destination already holds a cache file, the call succeeds but changes neither file.
  ASSERT_TRUE(MoveLegacyCacheFile(oldFolder, newFolder));
  EXPECT_EQ(testing::ReadWholeFileBytes(newFile()), other);
  EXPECT_EQ(testing::ReadWholeFileBytes(oldFile()), bytes);
}

TEST(SameFolder, TrailingSeparatorsAside) {
  EXPECT_TRUE(SameFolder("/a/b/", "/a/b"));
  // Repeated separators and "." parts are ignored as well.
  EXPECT_TRUE(SameFolder("/a//b/./", "/a/b"));
  EXPECT_FALSE(SameFolder("/a/b", "/a/c"));
}

}  // namespace
}  // namespace orvane
