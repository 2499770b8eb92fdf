// The sample of the thumbnail grid follows the size, orientation and frame
// chosen: the picture area and the cells sit where the grid would put them.

#include <gtest/gtest.h>

#include <QApplication>

#include "options/thumbnail_sample.h"
#include "qt_test_application.h"

namespace orvane {
namespace {

TEST(ThumbnailSample, APotraitCellOf120Holds90By120Pictures) {
  ThumbSampleLook look;
  look.size = ThumbSizeOf({120, false});
  ASSERT_EQ(look.size, (ThumbSize{90, 120}));
  look.frame = 6;
  look.captions = {true, false, false, false};
  look.showFrames = false;
  look.back = QColor(255, 0, 255);
  look.text = Qt::black;
  const QImage sample = DrawThumbSample(look, QApplication::palette(), QApplication::font());
  ASSERT_EQ(sample.size(), QSize(kThumbSampleSide, kThumbSampleSide));

  const int m = 6, left = 2 + m, top = 2 + m;
  const auto isBack = [&](int x, int y) { return sample.pixelColor(x, y) == look.back; };
  EXPECT_FALSE(isBack(left + 45, top + 60)) << "no picture in the first cell";
  EXPECT_TRUE(isBack(left + 90 + 2, top + 60)) << "the picture is wider than 90";
  EXPECT_FALSE(isBack(left + 90 - 3, top + 60));
  EXPECT_TRUE(isBack(left + 45, top + 120 + 2)) << "the picture is taller than 120";
  EXPECT_FALSE(isBack(left + 45, top + 120 - 3));
  // The second column starts one cell (90 + 2m) to the right, the second row
  // one cell and one caption line (120 + 2m + 12) down.
  EXPECT_FALSE(isBack(2 + 102 + m + 45, top + 60));
  EXPECT_TRUE(isBack(2 + 102 + m - 3, top + 60));
  EXPECT_FALSE(isBack(left + 45, 2 + 144 + m + 40));
}

}  // namespace
}  // namespace orvane
