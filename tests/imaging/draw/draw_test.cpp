/*
 * Exercises the Qt drawing helpers on small generated pictures: QImage conversion, drawing encoded
 * bytes and picture files through a QPainter, the cached drawing surfaces, and loading a file into
 * a QImage. Each test fills a canvas with a known colour and samples single pixels to see what the
 * helper painted or left alone.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "imaging/codec/bmp_codec.h"
#include "imaging/draw/draw_encoded_picture.h"
#include "imaging/draw/draw_picture_card.h"
#include "imaging/draw/draw_picture_in_box.h"
#include "imaging/draw/drawing_surfaces.h"
#include "imaging/draw/load_picture_into_graphic.h"
#include "imaging/draw/qimage_conversion.h"
#include "imaging/jpeg/jpeg_encoder.h"
#include "imaging/test_pictures.h"
#include "qt_test_application.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

// A 7 x 5 gradient must keep its size and its top-right colour, and must come back unchanged
// through DibFromQImage and through a Bitmap.
TEST(QImageConversion, PackedPicturesAndBitmapsRoundTrip) {
  const PackedDib dib = test::GradientPicture(7, 5);
  const QImage image = ToQImage(dib);
  ASSERT_EQ(image.size(), QSize(7, 5));
  const test::Bgr top = test::PixelAt(dib, 6, 0);
  EXPECT_EQ(image.pixel(6, 0), qRgb(top.red, top.green, top.blue));
  EXPECT_EQ(test::MaxDifference(DibFromQImage(image), dib), 0);
  const Bitmap bitmap = BitmapFromQImage(image);
  EXPECT_EQ(ToQImage(bitmap), image);

  // In this 4-bit picture the byte 0x03 holds pixel 0 in its high half (entry 0) and pixel 1 in
  // its low half (entry 3); the expected qRgb(30, 20, 10) reads entry 3's fields as blue, green,
  // red.
  std::vector<RgbQuad> palette(16);
  palette[3] = RgbQuad{10, 20, 30, 0};
  PackedDib indexed = NewDib(palette, 2, 1, 4);
  indexed.row(0)[0] = 0x03;
  EXPECT_EQ(ToQImage(indexed).pixel(1, 0), qRgb(30, 20, 10));
}

TEST(DrawEncodedPicture, DrawsJpegAndBmpBytesUnscaledAndIgnoresOthers) {
  const PackedDib dib = test::BlockPicture(2, 1, 8);
  QImage canvas(40, 40, QImage::Format_RGB32);
  // The same picture is drawn once as 24-bit BMP and once as quality 95 JPEG; the JPEG pass is why
  // black only has to give a small sum rather than zero.
  for (const auto& bytes : {wrbmpstreamdib(dib, 24).value(), EncodeJpeg(dib, 95).value()}) {
    canvas.fill(Qt::gray);
    QPainter painter(&canvas);
    DrawEncodedPicture(bytes, painter, QRect(10, 10, 5, 5));
    painter.end();
    // (9, 9) is just outside the 5 x 5 target and (22, 13) lies beyond its right edge, so blue at
    // (22, 13) means the picture is drawn at its own size from the target's corner.
    EXPECT_EQ(qGray(canvas.pixel(9, 9)), qGray(QColor(Qt::gray).rgb()));
    EXPECT_LT(qRed(canvas.pixel(13, 13)) + qGreen(canvas.pixel(13, 13)), 20);  // block 0 is black
    EXPECT_GT(qBlue(canvas.pixel(22, 13)), 200);                            // block 1 is blue, 16 wide
  }
  canvas.fill(Qt::gray);
  QPainter painter(&canvas);
  // Bytes that are neither BMP nor JPEG must leave the canvas as it was.
  const std::vector<std::uint8_t> other = {'G', 'I', 'F'};
  DrawEncodedPicture(other, painter, QRect(0, 0, 40, 40));
  painter.end();
  EXPECT_EQ(canvas.pixel(20, 20), QColor(Qt::gray).rgb());
}

TEST(DrawPictureInBox, CentresTheFittedPictureOnTheBrush) {
  testing::TempFolder folder;
  const std::string path = folder.writeBytes("wide.jpg", EncodeJpeg(test::BlockPicture(1, 1, 64), 90).value());
  // With either quality setting the fitted picture is centred in the 116 x 80 box with the red
  // brush beside it, and the context's thumbnail target ends at its default.
  for (bool highQuality : {false, true}) {
    QImage canvas(116, 80, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.setBrush(Qt::red);
    PictureLoadContext context;
    DrawPictureInBox(path, painter, QRect(0, 0, 116, 80), highQuality, context);
    painter.end();
    EXPECT_EQ(context.ThumbTarget, kDefaultThumbSize);  // restored
    EXPECT_EQ(canvas.pixel(10, 40), QColor(Qt::red).rgb());  // brush left of the picture
    EXPECT_LT(qRed(canvas.pixel(58, 40)), 30);                // the (black) picture in the middle
  }
}

TEST(DrawPictureCard, FramesThePictureAndAsksForItsInformation) {
  testing::TempFolder folder;
  const std::string path = folder.writeBytes("p.jpg", EncodeJpeg(test::GradientPicture(100, 100), 90).value());
  QImage canvas(200, 200, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  int asked = -1;
  QRect infoRect;
  PictureLoadContext context;
  // The 100 x 100 picture fits to 150 x 150 centred at 25, so the frame lies at x = 24 and the
  // callback gets index 7 and a rect starting at 25 + 150 + 4 = 179.
  DrawPictureCard(path, 7, painter, QRect(0, 0, 200, 200),
                  [&](QPainter&, int index, const QRect& rect) {
                    asked = index;
                    infoRect = rect;
                  },
                  context);
  painter.end();
  EXPECT_EQ(asked, 7);
  EXPECT_EQ(infoRect.top(), 25 + 150 + 4);  // 4 pixels below the 150 x 150 picture centred at 25
  EXPECT_EQ(canvas.pixel(24, 100), QColor(Qt::black).rgb());  // the frame
}

TEST(DrawingSurfaces, KeepTheirPixelsWhileTheSizeStays) {
  DrawingSurfaces surfaces;
  QImage& preview = surfaces.PreviewSurface(300, 200, Qt::black);
  const uchar* bits = preview.constBits();
  // Asking at the same size returns the same pixel buffer, refilled with the new colour, so the
  // earlier reference sees blue.
  EXPECT_EQ(surfaces.PreviewSurface(300, 200, Qt::blue).constBits(), bits);
  EXPECT_EQ(preview.pixel(5, 5), QColor(Qt::blue).rgb());
  QPainter& text = surfaces.TextSurface(50, 20, 1, Qt::white, QFont("Tahoma", 8), Qt::black);
  text.drawText(QRect(0, 0, 50, 20), Qt::AlignCenter, "Abc");
  EXPECT_EQ(surfaces.TextImage(1).size(), QSize(50, 20));
  surfaces.ReleaseText(1);
  surfaces.ReleasePreview();
  EXPECT_TRUE(surfaces.TextImage(1).isNull());
  EXPECT_EQ(surfaces.OffscreenFill(4, 4, Qt::green).pixel(1, 1), QColor(Qt::green).rgb());
}

TEST(LoadPictureIntoGraphic, TakesThePicturesSizeOrLeavesTheGraphicAlone) {
  testing::TempFolder folder;
  const std::string path = folder.writeBytes("a.bmp", wrbmpstreamdib(test::GradientPicture(9, 4), 24).value());
  QImage graphic(1, 1, QImage::Format_RGB32);
  PictureLoadContext context;
  ASSERT_TRUE(LoadPictureIntoGraphic(path, graphic, context).ok());
  EXPECT_EQ(graphic.size(), QSize(9, 4));
  // A failed load of a missing file keeps the 9 x 4 size from before.
  EXPECT_FALSE(LoadPictureIntoGraphic(folder.file("none.bmp"), graphic, context).ok());
  EXPECT_EQ(graphic.size(), QSize(9, 4));
}

}  // namespace
}  // namespace orvane
