// The media control panel's picture face in the main window and in the
// fullscreen viewer, clicked where a person clicks: the zoom buttons zoom the
// picture shown, the zoom caption names the zoom however it changed, and the
// zoom and fit menus open below their buttons and act.

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include "browser_window_fixture.h"
#include "media/media_panel_widget.h"
#include "preview/preview_menus.h"
#include "preview/preview_pane.h"
#include "preview/preview_status.h"
#include "viewer/fullscreen_viewer.h"

namespace orvane {
namespace {

// Picture-face buttons, as the panel lays them out.
enum FaceButton { kZoomOut = 0, kZoomIn = 1, kZoomMenu = 5, kViewOptions = 6 };

class BrowserWindowViewerFaceTest : public testing::BrowserWindowTest {
 protected:
  FullscreenViewer& Viewer() { return browsing->viewer(); }
  PreviewMenus& Menus() { return browsing->previewPane().menus(); }
  double Zoom() { return browsing->previewView().ZoomFactor; }
  MediaPanelWidget* MainPanel() { return qobject_cast<MediaPanelWidget*>(window->mediaControlPanel()); }
  MediaPanelWidget* ViewerPanel() { return Viewer().findChild<MediaPanelWidget*>(QStringLiteral("Panel_MediaControl")); }
  QString MainCaption() { return window->findChild<QLabel*>(QStringLiteral("ZoomCaption"))->text(); }
  QString ViewerCaption() { return ViewerPanel()->control().caption(); }

  // A left click on the panel's button, through the top-level window it sits in.
  static void ClickButton(MediaPanelWidget* panel, int button) {
    QWidget* top = panel->window();
    const QPoint centre = panel->control().ButtonRect(button).center();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, panel->mapTo(top, centre));
  }
  // The popup a button opened, or null.
  static QMenu* OpenedBy(MediaPanelWidget* panel, int button) {
    ClickButton(panel, button);
    QMenu* menu = nullptr;
    const bool opened = QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 2000);
    return opened ? menu : nullptr;
  }
  void OpenViewerWithPanel() {
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().center());
    ClickCell(1);
    Key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Viewer().isVisible(); }, 5000)) << "Enter opened no viewer";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Viewer()));
    // The pointer touches the top edge: the panel slides in.
    QCursor::setPos(Viewer().mapToGlobal(QPoint(Viewer().width() / 2, 5)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ViewerPanel()->y() == 0; }, 3000)) << "the panel stayed up";
  }
  // The viewer has drawn its zoom and its caption names it.
  bool ViewerCaptionShows(double zoom) {
    return QTest::qWaitFor([&] { return ViewerCaption() == ZoomCaption(zoom); }, 2000);
  }
};

TEST_F(BrowserWindowViewerFaceTest, TheMainPanelsZoomButtonsAndMenusZoomThePreviewAndTheCaptionFollows) {
  ClickCell(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return browsing->previewDrawer().HasPicture(); }, 5000));
  const double fit = Zoom();
  EXPECT_EQ(MainCaption(), ZoomCaption(fit));

  ClickButton(MainPanel(), kZoomIn);
  EXPECT_GT(Zoom(), fit);
  EXPECT_EQ(MainCaption(), ZoomCaption(Zoom()));
  const double zoomedIn = Zoom();
  // The preview's keys work once a click has put the focus on the picture.
  QWidget* preview = &browsing->previewPane();
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, preview->mapTo(window.get(), preview->rect().center()));
  Key(Qt::Key_Plus);
  EXPECT_GT(Zoom(), zoomedIn);
  EXPECT_TRUE(QTest::qWaitFor([&] { return MainCaption() == ZoomCaption(Zoom()); }, 2000)) << "the key's zoom";
  const double keyed = Zoom();
  ClickButton(MainPanel(), kZoomOut);
  EXPECT_LT(Zoom(), keyed);
  EXPECT_EQ(MainCaption(), ZoomCaption(Zoom()));

  QMenu* zooms = OpenedBy(MainPanel(), kZoomMenu);
  ASSERT_EQ(zooms, Menus().Menu_Zoom);
  PickMenuEntry(zooms, Menus().ZoomItems[3]);  // "zoom 2x"
  EXPECT_TRUE(QTest::qWaitFor([&] { return MainCaption() == ZoomCaption(2.0); }, 2000)) << MainCaption().toStdString();

  QMenu* fits = OpenedBy(MainPanel(), kViewOptions);
  ASSERT_EQ(fits, Menus().Menu_Preview);
  EXPECT_TRUE(Menus().mPrev_FitN->isChecked()) << "a zoom is drawn at actual size";
  PickMenuEntry(fits, Menus().mPrev_FitA);
  EXPECT_TRUE(QTest::qWaitFor([&] { return MainCaption() == ZoomCaption(fit); }, 2000)) << MainCaption().toStdString();
}

TEST_F(BrowserWindowViewerFaceTest, TheViewersZoomButtonsZoomTheSlideAndItsCaptionFollowsKeysWheelAndMenus) {
  OpenViewerWithPanel();
  ASSERT_TRUE(ViewerCaptionShows(Zoom())) << "no caption at fit: " << ViewerCaption().toStdString();
  const double fit = Zoom();

  ClickButton(ViewerPanel(), kZoomIn);
  EXPECT_GT(Zoom(), fit);
  EXPECT_TRUE(ViewerCaptionShows(Zoom()));
  EXPECT_EQ(browsing->currentFileName(), "p1.jpg") << "the button stepped";
  const double zoomedIn = Zoom();
  QTest::keyClick(Viewer().windowHandle(), Qt::Key_Plus);
  EXPECT_GT(Zoom(), zoomedIn);
  EXPECT_TRUE(ViewerCaptionShows(Zoom())) << "the key's zoom";
  const double keyed = Zoom();
  // Wheel away from the user with the right button held zooms out.
  const QPoint middle = Viewer().rect().center();
  QTest::mousePress(Viewer().windowHandle(), Qt::RightButton, {}, middle);
  QWheelEvent wheel(middle, Viewer().mapToGlobal(middle), {}, {0, QWheelEvent::DefaultDeltasPerStep},
                    Qt::RightButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&Viewer(), &wheel);
  QTest::mouseRelease(Viewer().windowHandle(), Qt::RightButton, {}, middle);
  EXPECT_LT(Zoom(), keyed);
  EXPECT_TRUE(ViewerCaptionShows(Zoom())) << "the wheel's zoom";
  const double wheeled = Zoom();
  ClickButton(ViewerPanel(), kZoomOut);
  EXPECT_LT(Zoom(), wheeled);
  EXPECT_TRUE(ViewerCaptionShows(Zoom()));

  QMenu* zooms = OpenedBy(ViewerPanel(), kZoomMenu);
  ASSERT_EQ(zooms, Menus().Menu_Zoom);
  EXPECT_LT(zooms->y(), ViewerPanel()->mapToGlobal(QPoint(0, 62)).y() + 10) << "opened below the button";
  PickMenuEntry(zooms, Menus().ZoomItems[2]);  // "zoom 3x"
  EXPECT_TRUE(ViewerCaptionShows(3.0)) << ViewerCaption().toStdString();
  EXPECT_TRUE(Viewer().isVisible());

  QMenu* fits = OpenedBy(ViewerPanel(), kViewOptions);
  ASSERT_EQ(fits, Menus().Menu_Preview);
  EXPECT_TRUE(Menus().mPrev_FitN->isChecked());
  PickMenuEntry(fits, Menus().mPrev_FitA);
  EXPECT_TRUE(ViewerCaptionShows(fit)) << ViewerCaption().toStdString();
  Viewer().CloseViewer();
}

}  // namespace
}  // namespace orvane
