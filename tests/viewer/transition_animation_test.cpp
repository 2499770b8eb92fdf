// The reveal of a new picture in the preview pane, played as frames on a
// clock the test moves: every effect ends on exactly the composed frame,
// shows something between the old and the new picture on the way, reads
// no file while it plays, and ends at once when a key is pressed.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWindow>

#include <string>

#include "imaging/picture_info.h"
#include "preview/list_preview_host.h"
#include "preview/preview_drawer.h"
#include "preview/preview_pane.h"
#include "preview/transition_animation.h"
#include "qt_test_application.h"
#include "support/temp_folder.h"
#include "viewer/viewer_transitions.h"

namespace orvane {
namespace {

// Counts the files read through the pane's loads.
struct CountingSink : PictureInfoSink {
  void RecordPictureInfo(std::string_view, std::string_view, std::int32_t, int, std::int32_t) override { ++loads; }
  int loads = 0;
};

class TransitionAnimationTest : public ::testing::Test {
 protected:
  TransitionAnimationTest() {
    context.infoSink = &sink;
    drawer.SetTransitionPlayer(&effects);
    window.resize(640, 400);
    pane.setGeometry(0, 0, 640, 400);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    pane.transition().SetClock([this] { return now; });
    // Two pictures that fill the pane differently, so every effect shows
    // both on its way.
    host.paths = {Picture("a.png", QSize(320, 200), Qt::red), Picture("b.png", QSize(200, 320), Qt::blue)};
  }

  std::string Picture(const std::string& name, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    for (int y = 0; y < size.height(); y += 7) image.setPixelColor(y % size.width(), y, Qt::yellow);
    const std::string path = folder.file(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    return path;
  }

  // Shows item `index` and lets the first paint start the reveal.
  void Show(int index, int effect) {
    drawer.SetLook({Qt::darkGreen, effect});
    now = 0;
    host.current = index;
    pane.ShowPreviewItem(index);
  }
  void Settle() {
    while (pane.transition().running()) {
      now += 5;
      pane.transition().ShowDueSteps();
    }
    pane.repaint();
  }

  QImage Screen() { return pane.grab().toImage().convertToFormat(QImage::Format_RGB32); }
  QImage Composed() { return pane.transition().composed().convertToFormat(QImage::Format_RGB32); }

  testing::TempFolder folder;
  CountingSink sink;
  PictureLoadContext context;
  ListPreviewHost host;
  PreviewViewState view;
  PreviewDrawer drawer{view, context};
  ViewerTransitions effects;
  QWidget window;
  PreviewPane pane{view, drawer, host, &window};
  qint64 now = 0;
};

TEST_F(TransitionAnimationTest, EveryEffectPassesBetweenThePicturesAndEndsOnTheComposedFrame) {
  for (int effect = 1; effect <= 5; ++effect) {
    SCOPED_TRACE(effect);
    Show(0, 0);
    const QImage before = Screen();
    Show(1, effect);
    ASSERT_TRUE(pane.transition().running());
    const int loads = sink.loads;

    while (pane.transition().stepsShown() < pane.transition().steps() / 2) {
      ++now;
      pane.transition().ShowDueSteps();
    }
    const QImage middle = Screen();
    EXPECT_NE(middle, before);
    EXPECT_NE(middle, Composed());

    Settle();
    EXPECT_FALSE(pane.transition().running());
    EXPECT_EQ(Screen(), Composed());
    EXPECT_EQ(sink.loads, loads) << "a file was read during the reveal";
  }
}

TEST_F(TransitionAnimationTest, AKeyEndsTheRevealOnTheWholeFrame) {
  Show(0, 0);
  Show(1, 1);
  ASSERT_TRUE(pane.transition().running());
  QTest::keyClick(window.windowHandle(), Qt::Key_B);
  EXPECT_FALSE(pane.transition().running());
  EXPECT_EQ(Screen(), Composed());
}

TEST_F(TransitionAnimationTest, WithoutAnEffectTheNewPictureIsDrawnAtOnce) {
  Show(0, 0);
  EXPECT_FALSE(pane.transition().running());
  const int loads = sink.loads;
  Show(1, 0);
  EXPECT_FALSE(pane.transition().running());
  EXPECT_EQ(sink.loads, loads + 1);
}

}  // namespace
}  // namespace orvane
