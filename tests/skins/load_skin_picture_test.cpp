/*
 * Exercises the skin picture loader on several fronts. It packs a BMP into the stored form and
 * draws it unscaled, rejects stored forms that are cut short or altered, reads each skin picture
 * of the program by id and builds bitmaps from it, and loads the small resource bitmaps and
 * cursors. A 3 × 2 fixture with a distinct colour in every pixel makes any shift, scaling or lost
 * pixel show up in a pixel-by-pixel comparison.
 */
#include "skins/load_skin_picture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>

#include "qt_test_application.h"
#include "skins/program_cursors.h"
#include "skins/resource_bitmaps.h"

namespace orvane {
namespace {

// Encodes the picture as a BMP file in memory, the form passed to PackSkinPicture here.
std::vector<std::uint8_t> BmpBytes(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "BMP");
  return {bytes.begin(), bytes.end()};
}

// A 3 × 2 picture with a colour of its own in every pixel.
QImage Fixture() {
  QImage picture(3, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) picture.setPixel(x, y, qRgb(40 * x + 10, 100 * y + 20, 200));
  return picture;
}

TEST(LoadSkinPicture, DrawsAStoredPictureUnscaledAtItsPlace) {
  const QImage fixture = Fixture();
  QImage canvas(8, 8, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  // Drawn at 4,5 on a white 8 × 8 canvas, the picture must cover exactly columns 4 to 6 and rows 5
  // to 6 and leave every other pixel white.
  ASSERT_TRUE(DrawStoredSkinPicture(PackSkinPicture(BmpBytes(fixture)), painter, 4, 5));
  painter.end();
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 4 && x < 7 && y >= 5 && y < 7;
      const QRgb expected = inside ? fixture.pixel(x - 4, y - 5) : qRgb(255, 255, 255);
      EXPECT_EQ(canvas.pixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST(LoadSkinPicture, AStoredFormThatDoesNotUnpackDrawsNothing) {
  std::vector<std::uint8_t> stored = PackSkinPicture(BmpBytes(Fixture()));
  // Each damaged copy must make the draw fail and leave the canvas fully white, so no partial
  // picture is drawn.
  const std::vector<std::vector<std::uint8_t>> broken = {
      {stored.begin() + 3, stored.end()},                   // truncated stream
      {stored.begin(), stored.end() - 1},                   // the length cut short
      [&] { auto b = stored; b[b.size() - 1] ^= 1; return b; }(),  // another length
  };
  for (const auto& bytes : broken) {
    QImage canvas(8, 8, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    EXPECT_FALSE(DrawStoredSkinPicture(bytes, painter));
    painter.end();
    QImage blank(8, 8, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(canvas, blank);
  }
}

// Sizes are those of each skin file; a bitmap made at that size must match the file's bottom-right
// pixel, so the picture reaches the far corner.
TEST(LoadSkinPicture, EverySkinOfTheProgramLoadsAtItsSize) {
  const struct {
    int id;
    QSize size;
  } skins[] = {
      {kSkinTopBar, {800, 258}}, {kSkinMediaPanel, {278, 248}},    {kSkinAboutTop, {440, 300}},
      {kSkinAboutFoot, {440, 40}}, {kSkinLayoutHorizontal, {100, 75}}, {kSkinLayoutVertical, {100, 75}},
      {kSkinDialogStrip, {36, 600}}, {kSkinVideoPlaceholder, {320, 240}}, {kSkinPlayerTopBar, {640, 68}},
  };
  for (const auto& skin : skins) {
    auto file = ReadSkinPictureFile(skin.id);
    ASSERT_TRUE(file) << skin.id << ": " << SkinErrorText(file.error());
    const QImage picture = QImage::fromData(file->data(), static_cast<int>(file->size()));
    EXPECT_EQ(picture.size(), skin.size) << skin.id;
    // Drawn onto a canvas of its size, it covers it.
    const QImage drawn = MakeSkinBitmap(skin.id, skin.size, QColor(1, 2, 3));
    EXPECT_EQ(drawn.pixel(skin.size.width() - 1, skin.size.height() - 1),
              picture.convertToFormat(QImage::Format_RGB32).pixel(skin.size.width() - 1, skin.size.height() - 1))
        << skin.id;
  }
  // An unknown id reports kMissing, and the bitmap built for it is filled with the given colour.
  EXPECT_EQ(ReadSkinPictureFile(999).error(), SkinError::kMissing);
  const QImage blank = MakeSkinBitmap(999, QSize(4, 4), QColor(1, 2, 3));
  EXPECT_EQ(blank.pixel(3, 3), qRgb(1, 2, 3));
}

TEST(LoadSkinPicture, TheSmallBitmapsAndCursorsAreThere) {
  EXPECT_EQ(LoadResourceBitmap(kBitmapPlay).size(), QSize(22, 11));
  EXPECT_EQ(LoadResourceBitmap(kBitmapStop).size(), QSize(22, 11));
  // An id with no bitmap gives a null image.
  EXPECT_TRUE(LoadResourceBitmap(1002).isNull());
  const struct {
    ProgramCursor cursor;
    QPoint hotSpot;
  } cursors[] = {{ProgramCursor::DragFiles, {1, 1}}, {ProgramCursor::PopupMenu, {1, 1}}, {ProgramCursor::HandMove, {15, 15}}};
  for (const auto& c : cursors) {
    const QCursor cursor = LoadProgramCursor(c.cursor);
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << ProgramCursorName(c.cursor);
    EXPECT_EQ(cursor.hotSpot(), c.hotSpot) << ProgramCursorName(c.cursor);
  }
}

}  // namespace
}  // namespace orvane
