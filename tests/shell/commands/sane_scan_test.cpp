/*
 * Checks ScanAssembler, which builds one QImage from SANE frames described by a ScanFrameFormat
 * and refuses frames whose sizes do not add up. It also checks SaneLibrary against the installed
 * library. The cases write a format as kind, bytes per line, pixels per line, lines and bits per
 * sample. For example, 2 RGB pixels at 8 bits need 6 bytes, so a 5-byte line is refused.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/sane/sane_frame.h"
#include "platform/sane/sane_library.h"

namespace orvane {
namespace {

using Kind = ScanFrameFormat::Kind;

TEST(ScanAssembler, FramesBecomeOneColourPicture) {
  // 2 × 1 pixels in each form.
  const std::vector<std::uint8_t> rgb{10, 20, 30, 40, 50, 60, 0xEE};  // a padding byte per line
  ScanAssembler one;
  // Each line is 7 bytes for 6 bytes of pixels, so the last byte is skipped and pixel 1 reads 40,
  // 50, 60.
  ASSERT_TRUE(one.AddFrame({Kind::Rgb, 7, 2, 1, 8}, rgb));
  ASSERT_TRUE(one.Picture());
  EXPECT_EQ(one.Picture()->pixel(1, 0), qRgb(40, 50, 60));

  ScanAssembler gray16;
  // At 16 bits each pixel takes two bytes; the test expects pixel 1, from 0xFF and 0xAB, to show
  // 0xAB.
  ASSERT_TRUE(gray16.AddFrame({Kind::Gray, 4, 2, 1, 16}, std::vector<std::uint8_t>{0x00, 0x12, 0xFF, 0xAB}));
  EXPECT_EQ(gray16.Picture()->pixel(1, 0), qRgb(0xAB, 0xAB, 0xAB));

  ScanAssembler lineArt;
  // One bit per pixel: 0x80 has only its top bit set, giving pixel 0 black and pixel 1 white.
  ASSERT_TRUE(lineArt.AddFrame({Kind::Gray, 1, 2, 1, 1}, std::vector<std::uint8_t>{0x80}));
  EXPECT_EQ(lineArt.Picture()->pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(lineArt.Picture()->pixel(1, 0), qRgb(255, 255, 255));

  ScanAssembler threePass;
  // In three-pass scanning each frame carries one channel. The picture appears only after blue,
  // and pixel 1 combines 2, 4 and 6.
  ASSERT_TRUE(threePass.AddFrame({Kind::Red, 2, 2, 1, 8}, std::vector<std::uint8_t>{1, 2}));
  EXPECT_FALSE(threePass.Picture());  // green and blue still to come
  ASSERT_TRUE(threePass.AddFrame({Kind::Green, 2, 2, 1, 8}, std::vector<std::uint8_t>{3, 4}));
  ASSERT_TRUE(threePass.AddFrame({Kind::Blue, 2, 2, 1, 8}, std::vector<std::uint8_t>{5, 6}));
  EXPECT_EQ(threePass.Picture()->pixel(1, 0), qRgb(2, 4, 6));
}

TEST(ScanAssembler, RefusesFramesThatDoNotFit) {
  struct Case {
    const char* what;
    ScanFrameFormat format;
    std::size_t bytes;
  } cases[] = {
      {"line shorter than its pixels", {Kind::Rgb, 5, 2, 1, 8}, 6},
      {"fewer bytes than lines", {Kind::Rgb, 6, 2, 3, 8}, 12},
      {"unknown depth", {Kind::Gray, 2, 2, 1, 12}, 2},
      {"no pixels", {Kind::Gray, 2, 0, 1, 8}, 2},
      {"unknown lines and no data", {Kind::Gray, 2, 2, -1, 8}, 0},
      {"line art in colour", {Kind::Rgb, 1, 2, 1, 1}, 1},
  };
  // Each buffer is zero-filled at the stated length, so only the sizes decide whether the frame is
  // refused.
  for (const Case& c : cases) {
    ScanAssembler assembler;
    const std::vector<std::uint8_t> bytes(c.bytes, 0);
    EXPECT_FALSE(assembler.AddFrame(c.format, bytes)) << c.what;
  }
  ScanAssembler mismatch;
  ASSERT_TRUE(mismatch.AddFrame({Kind::Red, 2, 2, 1, 8}, std::vector<std::uint8_t>{1, 2}));
  // A later pass whose sizes differ from the first pass is refused.
  EXPECT_FALSE(mismatch.AddFrame({Kind::Green, 3, 3, 1, 8}, std::vector<std::uint8_t>{1, 2, 3}));
}

// SANE's "test" backend, enabled alone through a private configuration.
TEST(SaneLibrary, ScansAColourPictureFromTheTestBackend) {
  // Creates a private configuration folder whose dll.conf lists only the test backend. Its path is
  // put in SANE_CONFIG_DIR before the library is used.
  QTemporaryDir config;
  QFile dll(config.filePath("dll.conf"));
  ASSERT_TRUE(dll.open(QIODevice::WriteOnly));
  dll.write("test\n");
  dll.close();
  qputenv("SANE_CONFIG_DIR", config.path().toUtf8());
  SaneLibrary& sane = SaneLibrary::Instance();
  // Skips instead of failing on machines without the library.
  if (!sane.Loaded()) GTEST_SKIP() << "libsane.so.1 is not installed";
  const std::vector<SaneLibrary::Device> devices = sane.Devices();
  ASSERT_FALSE(devices.empty());
  EXPECT_TRUE(devices.front().name.startsWith("test:"));
  const std::optional<QImage> picture = sane.ScanColour(devices.front().name);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->format(), QImage::Format_RGB888);
  EXPECT_GT(picture->width(), 0);
  EXPECT_GT(picture->height(), 0);
  // An unknown device name yields no picture instead of an error.
  EXPECT_FALSE(sane.ScanColour(QStringLiteral("test:no-such-device")));
}

}  // namespace
}  // namespace orvane
