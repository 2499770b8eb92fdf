#include <gtest/gtest.h>

#include <QLocale>

#include "preview/preview_drag.h"
#include "preview/preview_status.h"

namespace orvane {
namespace {

TEST(PreviewStatusTexts, DescribeTheCurrentItem) {
  const PreviewStatusTexts texts = StatusTextsForItem({"beach.jpg", 2, 120, 2'400'000, 4000, 3000, 24}, QLocale::c());
  EXPECT_EQ(texts.pictureSize, "4000x3000 pixel - 24bit");
  EXPECT_EQ(texts.fileCount, "120");
  EXPECT_EQ(texts.position, "no. 3  beach.jpg");
  EXPECT_EQ(texts.fileSize, " 2,344 KB");  // above 100 KB without decimals
  EXPECT_EQ(StatusTextsForItem({"tiny.gif", 0, 1, 2100, 16, 16, 8}, QLocale::c()).fileSize, " 2.1 KB");
  // A file whose picture has not been read yet shows no size rather than another file's.
  EXPECT_TRUE(StatusTextsForItem({"clip.avi", 0, 1, 5000, 0, 0, 24}, QLocale::c()).pictureSize.isEmpty());
}

TEST(PreviewStatusTexts, ZoomCaptionHasTwoDecimals) {
  EXPECT_EQ(ZoomCaption(1.0, QLocale::c()), "1.00x");
  EXPECT_EQ(ZoomCaption(667.0 / 4000, QLocale::c()), "0.17x");
  EXPECT_EQ(ZoomCaption(22.84, QLocale::c()), "22.84x");
}

TEST(DragConfinement, LetsThePictureReachEitherEdgeOfThePane) {
  PreviewViewState view;
  view.ScaledWidth = 1001;
  view.ScaledHeight = 400;  // fits the pane's height: no vertical room
  view.PictureOriginX = -100;
  view.PictureOriginY = 50;
  const QRect area = DragConfinement(QPoint(500, 300), view, QSize(800, 500));
  // The origin may go from 800 - 1001 = -201 (a move of -101) to 0 (+100).
  EXPECT_EQ(area.left(), 500 - 101);
  EXPECT_EQ(area.right(), 500 + 100);
  EXPECT_EQ(area.top(), 300);
  EXPECT_EQ(area.bottom(), 300);
}

}  // namespace
}  // namespace orvane
