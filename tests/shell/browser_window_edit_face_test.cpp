// The picture face of the media control panel turns and flips the shown
// picture, over the main window's preview and over the fullscreen viewer,
// clicked where a person clicks its buttons.

#include <QBuffer>
#include <QCursor>

#include <array>
#include <climits>
#include <fstream>

#include "browser_window_fixture.h"
#include "media/media_panel_skin_layout.h"
#include "media/media_panel_widget.h"
#include "preview/editing/picture_editor.h"
#include "preview/preview_pane.h"
#include "shell/browsing/picture_editing_assembly.h"
#include "viewer/fullscreen_viewer.h"

namespace orvane {
namespace {

constexpr int kRotate = 2, kFlipHorizontal = 3, kFlipVertical = 4;

// The four quarters of the test picture, and what a picture shows in its
// quarters: top-left, top-right, bottom-left, bottom-right.
enum Colour { kRed, kGreen, kBlue, kYellow };
using Quarters = std::array<int, 4>;
const std::array<QColor, 4> kColours = {QColor(230, 20, 20), QColor(20, 200, 20), QColor(20, 20, 230),
                                        QColor(230, 230, 20)};

int NearestColour(QColor c) {
  int best = 0, bestDistance = INT_MAX;
  for (int i = 0; i < 4; ++i) {
    const QColor k = kColours[static_cast<std::size_t>(i)];
    const int d = (c.red() - k.red()) * (c.red() - k.red()) + (c.green() - k.green()) * (c.green() - k.green()) +
                  (c.blue() - k.blue()) * (c.blue() - k.blue());
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

Quarters QuartersOf(const QImage& shot, const QRect& picture) {
  Quarters q{};
  for (int i = 0; i < 4; ++i) {
    const QPoint at(picture.left() + picture.width() * (1 + 2 * (i % 2)) / 4,
                    picture.top() + picture.height() * (1 + 2 * (i / 2)) / 4);
    q[static_cast<std::size_t>(i)] = NearestColour(shot.pixelColor(at));
  }
  return q;
}

// Each click and what it leaves, starting from the picture as stored.
struct FaceStep {
  int button;
  QSize size;
  Quarters quarters;
};
const FaceStep kSteps[] = {
    {kRotate, {90, 150}, {kBlue, kRed, kYellow, kGreen}},
    {kFlipHorizontal, {90, 150}, {kRed, kBlue, kGreen, kYellow}},
    {kFlipVertical, {90, 150}, {kGreen, kYellow, kRed, kBlue}},
    {kFlipHorizontal, {90, 150}, {kYellow, kGreen, kBlue, kRed}},
};

class EditFaceWindowTest : public testing::BrowserWindowTest {
 protected:
  // p3.jpg, which nothing has read ahead yet, becomes a picture of four
  // coloured quarters of the same size. Written in place, the folder
  // watcher does not count it as a change.
  void SetUp() override {
    testing::BrowserWindowTest::SetUp();
    QImage image(150, 90, QImage::Format_RGB32);
    for (int i = 0; i < 4; ++i) {
      const QRect quarter((i % 2) * 75, (i / 2) * 45, 75, 45);
      for (int y = quarter.top(); y <= quarter.bottom(); ++y)
        for (int x = quarter.left(); x <= quarter.right(); ++x)
          image.setPixelColor(x, y, kColours[static_cast<std::size_t>(i)]);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "JPEG", 95));
    std::ofstream(photos + "/p3.jpg", std::ios::binary | std::ios::trunc).write(bytes.constData(), bytes.size());
  }

  PictureEditor& editor() const { return browser->editing().editor(); }
  const PreviewViewState& view() const { return browsing->previewView(); }
  FullscreenViewer& viewer() const { return browsing->viewer(); }
  MediaPanelWidget* mainPanel() const { return qobject_cast<MediaPanelWidget*>(window->mediaControlPanel()); }
  PictureSize HeldSize() const { return browsing->previewDrawer().picture().SourceSize(); }

  // A left click on picture-face button `index` of `panel`, inside `top`.
  static void ClickFaceButton(QWidget* top, MediaPanelWidget* panel, int index) {
    const QRect button = media_panel::kPictureButtons[static_cast<std::size_t>(index)].home;
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, panel->mapTo(top, button.center()));
  }
  void WaitForTheWorkingCopy() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor().computing(); }, 20000));
    QApplication::processEvents();
  }
  // The quarters of the picture that `surface` (the preview or the viewer,
  // which share the view values) shows once drawn.
  Quarters ShownQuarters(QWidget& surface) {
    const QImage shot = surface.grab().toImage();
    return QuartersOf(shot, QRect(view().PictureOriginX, view().PictureOriginY, view().ScaledWidth,
                                  view().ScaledHeight));
  }
  QSize ShownSize() const { return {HeldSize().width, HeldSize().height}; }
};

TEST_F(EditFaceWindowTest, ThePreviewPanelTurnsAndFlipsTheShownPicture) {
  ClickCell(3);
  ASSERT_TRUE(QTest::qWaitFor([&] { return view().LastDrawnName == photos + "/p3.jpg"; }, 5000));
  ASSERT_TRUE(mainPanel()->isVisible());
  ASSERT_FALSE(mainPanel()->control().mediaFace());
  PreviewPane& preview = browsing->previewPane();
  EXPECT_EQ(ShownQuarters(preview), (Quarters{kRed, kGreen, kBlue, kYellow}));

  for (const FaceStep& step : kSteps) {
    ClickFaceButton(window.get(), mainPanel(), step.button);
    WaitForTheWorkingCopy();
    EXPECT_EQ(ShownSize(), step.size) << "button " << step.button;
    EXPECT_EQ(ShownQuarters(preview), step.quarters) << "button " << step.button;
  }
  EXPECT_TRUE(editor().edited());
}

TEST_F(EditFaceWindowTest, TheViewerPanelTurnsAndFlipsTheShownPicture) {
  ClickCell(3);
  Key(Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer().isVisible(); }, 5000));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer()));
  EXPECT_EQ(ShownQuarters(viewer()), (Quarters{kRed, kGreen, kBlue, kYellow}));

  // The pointer at the top edge slides the panel in.
  MediaPanelWidget* panel = browsing->viewerPanel();
  QCursor::setPos(viewer().mapToGlobal(QPoint(viewer().width() / 2, 2)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel->y() == 0; }, 5000)) << "the panel did not slide in";

  for (const FaceStep& step : kSteps) {
    ClickFaceButton(&viewer(), panel, step.button);
    WaitForTheWorkingCopy();
    EXPECT_EQ(ShownSize(), step.size) << "button " << step.button;
    EXPECT_EQ(ShownQuarters(viewer()), step.quarters) << "button " << step.button;
  }
  EXPECT_TRUE(viewer().isVisible());
}

}  // namespace
}  // namespace orvane
