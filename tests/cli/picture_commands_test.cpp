/*
 * Runs the picture commands of the command line against files made in a temporary folder. Each
 * test starts with an 800 by 600 gradient JPEG saved at quality 85 and a 40 by 30 PNG. Tests check
 * exit codes and printed output, and use fileinfo to check the type, size and depth of what was
 * written.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_commands.h"
#include "imaging/codec/codec_library.h"
#include "imaging/jpeg/jpeg_encoder.h"
#include "imaging/save_picture.h"
#include "imaging/test_pictures.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace orvane::cli {
namespace {

struct CliRun {
  int code;
  std::string out, err;
};

// A local runner that returns code, output and errors together instead of through out-parameters.
CliRun RunCli(std::vector<std::string> words) {
  std::vector<char*> args;
  for (auto& w : words) args.push_back(w.data());
  std::ostringstream o, e;
  const int code = RunCommandLine(args, o, e);
  return {code, o.str(), e.str()};
}

class PictureCommandsTest : public ::testing::Test {
 protected:
  PictureCommandsTest() {
    // value() assumes the encode succeeds; writeBytes gives back the path that later appears in
    // printed output.
    jpeg = folder.writeBytes("photo.jpg", EncodeJpeg(test::GradientPicture(800, 600), 85).value());
    png = folder.file("logo.png");
    EXPECT_TRUE(SavePictureDib(png, test::GradientPicture(40, 30), 24, 80).ok());
  }
  testing::TempFolder folder;
  std::string jpeg, png;
};

// Each picture prints its path, type, width, height and depth separated by tabs, while the
// non-picture is named in the errors. One failing file makes the whole run exit with
// kExitNoPicture; a run of good files exits with kExitOk.
TEST_F(PictureCommandsTest, InfoPrintsOneTabSeparatedLinePerFile) {
  const std::string page = folder.writeBytes("index.html", std::vector<std::uint8_t>(50, 'x'));
  const CliRun run = RunCli({"info", jpeg, png, page});
  EXPECT_EQ(run.out, jpeg + "\tJPEG\t800\t600\t24\n" + png + "\tPNG\t40\t30\t24\n");
  EXPECT_NE(run.err.find("index.html"), std::string::npos);
  EXPECT_EQ(run.code, kExitNoPicture);
  EXPECT_EQ(RunCli({"info", jpeg}).code, kExitOk);
}

TEST_F(PictureCommandsTest, DecodeWritesFullOrThumbnailLoads) {
  const std::string full = folder.file("full.bmp"), thumb = folder.file("thumb.png");
  EXPECT_EQ(RunCli({"decode", jpeg, full}).code, kExitOk);
  EXPECT_EQ(fileinfo(full)->width, 800);
  // The --thumb size is written as width x height.
  EXPECT_EQ(RunCli({"decode", jpeg, thumb, "--thumb", "96x72"}).code, kExitOk);
  EXPECT_EQ(fileinfo(thumb)->width, 100);  // 1/8 of 800 covers 96 x 72
  EXPECT_EQ(fileinfo(thumb)->height, 75);
  // The output type follows the target's extension, and a GIF is written with 8 bits.
  const std::string gif = folder.file("photo.gif");
  EXPECT_EQ(RunCli({"decode", jpeg, gif}).code, kExitOk);
  EXPECT_EQ(fileinfo(gif)->typeName, "GIF");
  EXPECT_EQ(fileinfo(gif)->bits, 8);
}

// A lower quality must give a smaller JPEG, and --bits 8 on a JPEG must give an 8-bit file. Every
// listed format must store 8, 4 and 1 bits exactly.
TEST_F(PictureCommandsTest, ConvertHonoursQualityAndDepth) {
  const std::string low = folder.file("low.jpg"), high = folder.file("high.jpg"), pcx = folder.file("a.pcx");
  EXPECT_EQ(RunCli({"convert", png, low, "--quality", "10"}).code, kExitOk);
  EXPECT_EQ(RunCli({"convert", png, high, "--quality", "100"}).code, kExitOk);
  EXPECT_LT(testing::ReadWholeFileBytes(low).size(), testing::ReadWholeFileBytes(high).size());
  EXPECT_EQ(RunCli({"convert", jpeg, folder.file("grey.jpg"), "--bits", "8"}).code, kExitOk);
  EXPECT_EQ(fileinfo(folder.file("grey.jpg"))->bits, 8);
  EXPECT_EQ(RunCli({"convert", jpeg, pcx}).code, kExitOk);
  EXPECT_EQ(fileinfo(pcx)->typeName, "PCX");
  for (const char* bits : {"8", "4", "1"}) {
    for (const char* name : {"fewer.bmp", "fewer.png", "fewer.pcx", "fewer.tif", "fewer.gif"}) {
      EXPECT_EQ(RunCli({"convert", jpeg, folder.file(name), "--bits", bits}).code, kExitOk) << name << " " << bits;
      EXPECT_EQ(fileinfo(folder.file(name))->bits, std::stoi(bits)) << name << " " << bits;
    }
  }
}

// Each row expects its exit code and some error text. The rows cover missing arguments, an unknown
// output extension, a thumb size without a height, an unsupported depth, quality 0 and an unknown
// option. The last row is a missing input, which gives kExitNoPicture rather than a usage error.
TEST_F(PictureCommandsTest, UsageErrorsAndMissingPictures) {
  const struct {
    std::vector<std::string> words;
    int code;
  } cases[] = {
      {{"info"}, kExitUsage},
      {{"decode", "only-one"}, kExitUsage},
      {{"decode", "a.jpg", "b.xyz"}, kExitUsage},
      {{"decode", "a.jpg", "b.bmp", "--thumb", "96"}, kExitUsage},
      {{"convert", "a.jpg", "b.bmp", "--bits", "7"}, kExitUsage},
      {{"convert", "a.jpg", "b.bmp", "--quality", "0"}, kExitUsage},
      {{"convert", "a.jpg", "b.bmp", "--what", "1"}, kExitUsage},
      {{"decode", "/no/such/file.jpg", "b.bmp"}, kExitNoPicture},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.words);
    // The word count and last word identify a failing row.
    EXPECT_EQ(run.code, c.code) << c.words.size() << " " << c.words.back();
    EXPECT_FALSE(run.err.empty());
  }
}

}  // namespace
}  // namespace orvane::cli
