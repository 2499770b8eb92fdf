/*
 * Tests WriteEditedPicture: the extension picks the format, unknown extensions write nothing, and
 * an unwritable folder or a write failing halfway leaves the existing file as it was with no stray
 * file beside it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "imaging/bitmap_conversion.h"
#include "preview/editing/edited_picture_writer.h"
#include "support/synthetic_photo.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

// Reads the whole file as bytes; a missing file gives an empty string.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class EditedPictureWriterTest : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  Bitmap picture = BitmapFromDib(testing::MakeSyntheticPhoto(300, 200));

  // Counts every folder entry, so a leftover temporary file would show.
  std::size_t FilesIn(const std::string& where) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(where), {}));
  }
};

// The name's extension picks the writer, whatever the dialog's filter said.
TEST_F(EditedPictureWriterTest, TheExtensionDecidesTheFormat) {
  // Each expected string is the opening bytes that identify its format; "II*" is little-endian
  // TIFF.
  const struct {
    const char* name;
    std::string signature;
  } cases[] = {
      {"a.bmp", "BM"}, {"a.gif", "GIF8"}, {"a.jpg", "\xFF\xD8\xFF"}, {"a.png", "\x89PNG"}, {"a.tif", "II*"},
      {"b.TIF", "II*"},
  };
  for (const auto& c : cases) {
    const std::string path = folder.file(c.name);
    ASSERT_TRUE(WriteEditedPicture(path, picture)) << c.name;
    EXPECT_EQ(Bytes(path).substr(0, c.signature.size()), c.signature) << c.name;
  }
}

TEST_F(EditedPictureWriterTest, AnUnknownExtensionWritesNothing) {
  // .jpeg is refused though .jpg is written, so only the exact listed extensions count.
  for (const char* name : {"a", "a.jpeg", "a.txt"}) {
    const auto written = WriteEditedPicture(folder.file(name), picture);
    ASSERT_FALSE(written) << name;
    EXPECT_EQ(written.error(), ImagingError::kUnsupported);
  }
  EXPECT_EQ(FilesIn(folder.path()), 0u);
}

TEST_F(EditedPictureWriterTest, AFolderThatCannotBeWrittenLeavesTheOriginal) {
  // A "folder" that is a file fails for everyone, root included.
  const std::string notAFolder = folder.file("plain");
  std::ofstream(notAFolder) << "x";
  const auto intoFile = WriteEditedPicture(notAFolder + "/shown.png", picture);
  ASSERT_FALSE(intoFile);
  EXPECT_EQ(intoFile.error(), ImagingError::kCannotWrite);

  // The folder is made read-only, then writable again before any check, so the temp folder can
  // still be removed when the test skips.
  const std::string locked = folder.file("locked");
  std::filesystem::create_directory(locked);
  const std::string original = locked + "/shown.png";
  std::ofstream(original, std::ios::binary) << "the picture as stored";
  ::chmod(locked.c_str(), 0500);
  const auto written = WriteEditedPicture(original, picture);
  ::chmod(locked.c_str(), 0700);
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error(), ImagingError::kCannotWrite);
  EXPECT_EQ(Bytes(original), "the picture as stored");
  // One entry is the original alone, with no temporary file beside it.
  EXPECT_EQ(FilesIn(locked), 1u);
}

// The disk fills up in the middle of the new file: the old one stays whole
// and no half-written file is left beside it.
TEST_F(EditedPictureWriterTest, ASaveFailingHalfWayLeavesTheOriginalWhole) {
  const std::string original = folder.file("shown.bmp");
  ASSERT_TRUE(WriteEditedPicture(original, picture));
  const std::string before = Bytes(original);
  const Bitmap larger = BitmapFromDib(testing::MakeSyntheticPhoto(600, 400));

  // The file size limit drops to 64 KiB, far below a 600 × 400 picture, and SIGXFSZ is ignored so
  // exceeding it makes the write fail instead of killing the test; both are restored before any
  // assertion can end the test.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto written = WriteEditedPicture(original, larger);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);

  ASSERT_FALSE(written);
  EXPECT_EQ(Bytes(original), before);
  EXPECT_EQ(FilesIn(folder.path()), 1u);
}

}  // namespace
}  // namespace orvane
