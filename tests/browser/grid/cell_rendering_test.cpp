/*
 * Renders single grid cells into images and compares their pixels. Look builds an appearance from
 * fixed thumbnail geometry and a chosen text colour. Render paints one fixed record with the given
 * thumbnail bytes into a cell-sized image and keeps the picture rectangle the renderer returns.
 * BmpOf re-encodes a JPEG as 24-bit BMP bytes. Tests compare whole images or regions: the same
 * picture in two formats, two text colours to detect captions, and a picture name against a media
 * name to detect the buttons.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "browser/grid/cell_renderer.h"
#include "imaging/codec/bmp_codec.h"
#include "imaging/jpeg/jpeg_picture.h"
#include "qt_test_application.h"
#include "browser/test_jpeg.h"

namespace orvane {
namespace {

const QColor kBack(230, 230, 230);

GridAppearance Look(const CaptionLines& captions, const QColor& text) {
  GridAppearance look;
  look.geometry = ComputeThumbGeometry(96, 72, 6, captions, kDefaultCaptionLetterHeight, 0, 0);
  look.back = kBack;
  look.text = text;
  look.font = QFont(QStringLiteral("DejaVu Sans"), 8);
  return look;
}

struct Rendered {
  QImage image;
  std::optional<QRect> picture;
};

Rendered Render(const GridAppearance& look, const std::vector<std::uint8_t>& bytes, const std::string& name = "a.jpg") {
  CellRenderer renderer;
  renderer.setAppearance(look);
  Rendered out;
  out.image = QImage(look.geometry.CellWidth, look.geometry.CellHeight, QImage::Format_RGB32);
  QPainter painter(&out.image);
  painter.setFont(look.font);
  FileRecord record;
  record.Name = name;
  record.Size = 123456;
  // Every render uses the same size and time and, by default, the same name. Two renders therefore
  // differ only in what the test varies.
  record.FileTime = (44 << 25) | (6 << 21) | (15 << 16) | (10 << 11) | (30 << 5);
  out.picture = renderer.Render(painter, out.image.rect(), record, PictureInfo{"JPEG", 160, 120, 24}, bytes);
  return out;
}

std::vector<std::uint8_t> BmpOf(const std::vector<std::uint8_t>& jpeg) {
  const auto dib = DecodeJpegBuffer(jpeg);
  EXPECT_TRUE(dib);
  const auto bmp = wrbmpstreamdib(*dib, 24);
  EXPECT_TRUE(bmp);
  return *bmp;
}

TEST(CellRendererTest, BmpThumbnailIsDrawnLikeTheJpegOne) {
  const GridAppearance look = Look(CaptionLines{}, Qt::black);
  const std::vector<std::uint8_t> jpeg = testing::JpegBytes(96, 60);
  const Rendered fromJpeg = Render(look, jpeg);
  const Rendered fromBmp = Render(look, BmpOf(jpeg));
  ASSERT_TRUE(fromJpeg.picture);
  // With the 6-pixel frame, a 96 × 60 picture in the 96 × 72 area lands at x 6 and at y 6 + (72 −
  // 60) / 2 = 12.
  EXPECT_EQ(*fromJpeg.picture, QRect(6, 12, 96, 60));  // centred in the picture area
  EXPECT_EQ(fromBmp.picture, fromJpeg.picture);
  // Whole-image equality: the BMP path must draw, pixel for pixel, what the JPEG path draws.
  EXPECT_TRUE(fromBmp.image == fromJpeg.image);
  EXPECT_NE(fromJpeg.image.pixelColor(fromJpeg.picture->center()), kBack);
}

// Drawing the same cell in two text colours shows whether any text was drawn.
bool CaptionsDrawn(const CaptionLines& captions, const std::vector<std::uint8_t>& bytes) {
  return Render(Look(captions, Qt::red), bytes).image != Render(Look(captions, Qt::blue), bytes).image;
}

TEST(CellRendererTest, CaptionsFollowTheCaptionLines) {
  const std::vector<std::uint8_t> jpeg = testing::JpegBytes(96, 72);
  CaptionLines none{false, false, false, false};
  // Even with every caption line off, the geometry keeps an 8-pixel caption band.
  EXPECT_EQ(Look(none, Qt::black).geometry.CaptionHeight, 8);
  EXPECT_FALSE(CaptionsDrawn(none, jpeg));
  EXPECT_TRUE(CaptionsDrawn(CaptionLines{}, jpeg));
  EXPECT_TRUE(CaptionsDrawn(CaptionLines{false, false, false, true}, jpeg));
}

TEST(CellRendererTest, UndecodableThumbnailShowsANoPictureCellWithCaptions) {
  const std::vector<std::uint8_t> broken{255, 0, 1, 2, 3};
  const Rendered cell = Render(Look(CaptionLines{}, Qt::black), broken);
  EXPECT_FALSE(cell.picture);
  const ThumbGeometry g = Look(CaptionLines{}, Qt::black).geometry;
  // The centre of the picture area (FrameHeight plus half of ThumbHeight) gets a no-picture mark,
  // so it differs from the background.
  EXPECT_NE(cell.image.pixelColor(g.CellWidth / 2, g.FrameHeight + g.ThumbHeight / 2), kBack);
  EXPECT_TRUE(CaptionsDrawn(CaptionLines{}, broken));
  // A thumbnail not made yet leaves the picture area empty.
  const Rendered waiting = Render(Look(CaptionLines{}, Qt::black), {});
  EXPECT_FALSE(waiting.picture);
  EXPECT_EQ(waiting.image.pixelColor(g.CellWidth / 2, g.FrameHeight + g.ThumbHeight / 2), kBack);
}

TEST(CellRendererTest, MediaFilesGetPlayAndStopButtons) {
  const GridAppearance look = Look(CaptionLines{false, false, false, false}, Qt::black);
  const Rendered picture = Render(look, {}, "a.jpg");
  const Rendered video = Render(look, {}, "a.avi");
  const int centre = look.geometry.CellWidth / 2;
  // With captions off, this 48 × 11 strip near the cell's bottom must differ between a picture and
  // a video.
  const int y = look.geometry.CellHeight - 13;
  EXPECT_NE(picture.image.copy(centre - 26, y, 48, 11), video.image.copy(centre - 26, y, 48, 11));
}

}  // namespace
}  // namespace orvane
