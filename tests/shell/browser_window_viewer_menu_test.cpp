// The fullscreen viewer's context menu, pointer and wallpaper as a person
// uses them: right clicks, menu entries picked with the mouse, the menu's
// letter keys, the middle button and the wheel over the viewer.

#include <QGuiApplication>
#include <QScreen>
#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include "browser_window_fixture.h"
#include "preview/preview_pane.h"
#include "viewer/fullscreen_viewer.h"
#include "viewer/viewer_menu.h"

namespace orvane {
namespace {

// Opens the fullscreen viewer from a grid cell and drives it with clicks, keys and wheel events
// sent to its own window.
class BrowserWindowViewerMenuTest : public testing::BrowserWindowTest {
 protected:
  FullscreenViewer& Viewer() { return browsing->viewer(); }
  ViewerContextMenu& Menu() { return Viewer().contextMenu(); }
  // Keys go to the viewer's window handle, not to whatever has focus in the main window.
  void ViewerKey(int key) { QTest::keyClick(Viewer().windowHandle(), static_cast<Qt::Key>(key)); }
  void OpenOnCell(int index) {
    ClickCell(index);
    Key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Viewer().isVisible(); }, 5000)) << "Enter opened no viewer";
    // Waiting for the window to be exposed makes later clicks land on the viewer.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Viewer()));
  }
  QPoint Middle() { return Viewer().rect().center(); }
  // A right click in the viewer; the open menu, or null.
  QMenu* RightClick() {
    QTest::mouseClick(Viewer().windowHandle(), Qt::RightButton, {}, Middle());
    QMenu* menu = Menu().menu();
    // Returns null when the menu does not show within 2 s, so callers can assert on it.
    return QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000) ? menu : nullptr;
  }
  // Each pick opens the menu anew with a right click.
  void Pick(QAction* entry) {
    QMenu* menu = RightClick();
    ASSERT_NE(menu, nullptr) << "no menu";
    PickMenuEntry(menu, entry);
  }
  // The captions the open menu shows, separators left out.
  static QStringList Shown(const QMenu* menu) {
    QStringList captions;
    for (const QAction* item : menu->actions())
      if (item->isVisible() && !item->isSeparator()) captions << item->text();
    return captions;
  }
  // The first checked entry of the group, or null when none is checked.
  static QAction* Checked(std::initializer_list<QAction*> group) {
    for (QAction* item : group)
      if (item->isChecked()) return item;
    return nullptr;
  }
};

TEST_F(BrowserWindowViewerMenuTest, TheMenuNamesTheItemAndItsChecksFollowKeysAndPicks) {
  OpenOnCell(1);
  ViewerContextMenu& m = Menu();
  QMenu* menu = RightClick();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(m.mPrev_Info1->text(), "p1.jpg");
  // The first info entry carries the file name and is the menu's default action.
  EXPECT_EQ(menu->defaultAction(), m.mPrev_Info1);
  EXPECT_TRUE(m.mPrev_Info2->text().startsWith("p1.jpg,  ")) << m.mPrev_Info2->text().toStdString();
  EXPECT_TRUE(m.mPrev_Info2->text().contains(" x ")) << m.mPrev_Info2->text().toStdString();
  EXPECT_EQ(Checked({m.mPrev_ShowSlide, m.mPrev_ShowMosaic}), m.mPrev_ShowSlide);
  EXPECT_TRUE(m.mPrev_Options->isEnabled());
  PickMenuEntry(menu, m.mPrev_ShowMosaic);
  EXPECT_TRUE(Viewer().mosaicMode());

  // F1 leaves the mosaic, W fits to width and F5 starts the slide show, as the checks below
  // confirm.
  ViewerKey(Qt::Key_F1);  // the menu's key
  EXPECT_FALSE(Viewer().mosaicMode());
  ViewerKey(Qt::Key_W);
  ViewerKey(Qt::Key_F5);
  ASSERT_NE(RightClick(), nullptr);
  EXPECT_EQ(Checked({m.mPrev_ShowSlide, m.mPrev_ShowMosaic}), m.mPrev_ShowSlide);
  EXPECT_EQ(Checked({m.mPrev_FitN, m.mPrev_FitA, m.mPrev_FitW, m.mPrev_FitH}), m.mPrev_FitW);
  EXPECT_TRUE(m.mPrev_StartStop->isChecked());
  // Picking the checked entry stops the show.
  PickMenuEntry(menu, m.mPrev_StartStop);
  EXPECT_FALSE(Viewer().slideShowRunning());

  // A digit zooms and so leaves the fit: "Fit Normal" is checked again.
  ViewerKey(Qt::Key_3);
  ASSERT_NE(RightClick(), nullptr);
  EXPECT_EQ(Checked({m.mPrev_FitN, m.mPrev_FitA, m.mPrev_FitW, m.mPrev_FitH}), m.mPrev_FitN);
  // The menu opened at the RightClick above is still open, and Next steps from p1 to p2.
  PickMenuEntry(menu, m.mPrev_Next);
  EXPECT_EQ(browsing->currentFileName(), "p2.jpg");

  Pick(m.mPrev_Exit);
  EXPECT_FALSE(Viewer().isVisible());
}

TEST_F(BrowserWindowViewerMenuTest, TheShortMenuKeepsSteppingAndTheExit) {
  OpenOnCell(0);
  ViewerContextMenu& m = Menu();
  QMenu* menu = RightClick();
  ASSERT_NE(menu, nullptr);
  // The full menu shows 17 entries, separators not counted.
  EXPECT_EQ(Shown(menu).size(), 17);
  PickMenuEntry(menu, m.mPrev_Menu);  // unchecks and opens the short menu at once
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) << "the menu did not reopen";
  // Only Next, Last, the menu toggle and Exit remain.
  EXPECT_EQ(Shown(menu), (QStringList{m.mPrev_Next->text(), m.mPrev_Last->text(), m.mPrev_Menu->text(),
                                      m.mPrev_Exit->text()}));
  menu->hide();
  // The letter keys of hidden items still work while the menu is closed.
  ViewerKey(Qt::Key_H);
  ASSERT_NE(RightClick(), nullptr);
  EXPECT_EQ(Shown(menu).size(), 4);
  EXPECT_TRUE(m.mPrev_FitH->isChecked());
  menu->hide();
}

TEST_F(BrowserWindowViewerMenuTest, ARightButtonWheelZoomOpensNoMenuOnRelease) {
  OpenOnCell(0);
  QTest::mousePress(Viewer().windowHandle(), Qt::RightButton, {}, Middle());
  // A negative vertical delta with the right button held zooms in above 1.0 without stepping.
  QWheelEvent wheel(Middle(), Viewer().mapToGlobal(Middle()), {}, {0, -QWheelEvent::DefaultDeltasPerStep},
                    Qt::RightButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&Viewer(), &wheel);
  QTest::mouseRelease(Viewer().windowHandle(), Qt::RightButton, {}, Middle());
  // The short wait gives any menu the release might open the time to show.
  QTest::qWait(50);
  EXPECT_FALSE(Menu().menu()->isVisible());
  EXPECT_GT(browsing->previewView().ZoomFactor, 1.0);
  EXPECT_EQ(browsing->currentFileName(), "p0.jpg") << "the zoom stepped";
  // The next right click opens it again.
  ASSERT_NE(RightClick(), nullptr);
  Menu().menu()->hide();
}

TEST_F(BrowserWindowViewerMenuTest, DeleteFromTheViewerGoesThroughTheMainWindowsCommand) {
  OpenOnCell(2);
  ViewerKey(Qt::Key_Delete);
  // runs records the requests the window makes: one Delete of p2 with its full path.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].kind, FileOpKind::Delete);
  EXPECT_EQ(runs[0].sources, (std::vector<QByteArray>{QByteArray::fromStdString(photos + "/p2.jpg")}));

  Pick(Menu().mPrev_Delete);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].kind, FileOpKind::Delete);

  // In the mosaic Del deletes nothing.
  ViewerKey(Qt::Key_F2);
  ViewerKey(Qt::Key_Delete);
  EXPECT_EQ(runs.size(), 2u);
}

TEST_F(BrowserWindowViewerMenuTest, ARestingPointerIsHiddenAndComesBackWhenMoved) {
  // A 5 ms interval is set before opening, so the pointer hides well within the 3 s wait.
  Viewer().SetIdleSampleInterval(5);
  OpenOnCell(0);
  // The shape before hiding, which a movement must bring back.
  const Qt::CursorShape shown = Viewer().cursor().shape();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Viewer().cursor().shape() == Qt::BlankCursor; }, 3000))
      << "the pointer stayed";
  QTest::mouseMove(Viewer().windowHandle(), Middle() + QPoint(30, 10));
  EXPECT_EQ(Viewer().cursor().shape(), shown);
}

TEST_F(BrowserWindowViewerMenuTest, TheMiddleButtonTurnsTheWheelFromSteppingToScrolling) {
  OpenOnCell(0);
  ViewerKey(Qt::Key_9);  // bigger than the viewer, so there is room to scroll
  ASSERT_TRUE(QTest::qWaitFor([&] { return browsing->previewView().ScaledHeight > Viewer().height(); }, 2000));
  const auto middleClick = [&] { QTest::mouseClick(Viewer().windowHandle(), Qt::MiddleButton, {}, Middle()); };
  // The first middle click turns the wheel to vertical scrolling, the second to sideways
  // scrolling, and the third back to stepping, shown by p0 becoming p1.
  middleClick();
  EXPECT_EQ(Viewer().cursor().shape(), Qt::SplitVCursor);
  Wheel(&Viewer(), Middle(), -1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return browsing->previewView().PanY != 0; }, 2000)) << "no vertical scroll";
  middleClick();
  EXPECT_EQ(Viewer().cursor().shape(), Qt::SplitHCursor);
  Wheel(&Viewer(), Middle(), -1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return browsing->previewView().PanX != 0; }, 2000)) << "no sideways scroll";
  EXPECT_EQ(browsing->currentFileName(), "p0.jpg");

  middleClick();
  Wheel(&Viewer(), Middle(), -1);
  EXPECT_EQ(browsing->currentFileName(), "p1.jpg") << "the hand steps again";
}

TEST_F(BrowserWindowViewerMenuTest, ThePanelSlidesInAtTheTopEdgeAndOutWellBelowIt) {
  // The pointer rests well below the top, as a person's does on pressing Enter.
  QCursor::setPos(QGuiApplication::primaryScreen()->geometry().center());
  OpenOnCell(0);
  auto* panel = Viewer().findChild<QWidget*>(QStringLiteral("Panel_MediaControl"));
  ASSERT_NE(panel, nullptr);
  // The 278 by 62 panel starts centred and just above the top edge, at y -62.
  EXPECT_EQ(panel->geometry(), QRect((Viewer().width() - 278) / 2, -62, 278, 62));
  const QPoint top = Viewer().mapToGlobal(QPoint(Viewer().width() / 2, 0));
  QCursor::setPos(top + QPoint(0, 5));
  EXPECT_TRUE(QTest::qWaitFor([&] { return panel->y() == 0; }, 3000)) << "the panel stayed up at " << panel->y();
  // At 100 pixels below the edge the panel stays down; at 300 it slides back to -62.
  QCursor::setPos(top + QPoint(0, 100));
  QTest::qWait(300);
  EXPECT_EQ(panel->y(), 0) << "the panel went while the pointer was near it";
  QCursor::setPos(top + QPoint(0, 300));
  EXPECT_TRUE(QTest::qWaitFor([&] { return panel->y() == -62; }, 3000)) << "the panel stayed at " << panel->y();
}

TEST_F(BrowserWindowViewerMenuTest, SetAsWallpaperSavesWhatTheViewerShows) {
  // The old value is kept to restore at the end, and the new one puts the wallpaper under the
  // scratch data folder.
  const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
  ::setenv("XDG_DATA_HOME", folder.file("data").c_str(), 1);
  ::unsetenv("XDG_CURRENT_DESKTOP");  // never the tester's own desktop
  OpenOnCell(3);
  // The colour at the middle is read before saving and compared with the saved bitmap.
  const QColor middle = Viewer().grab().toImage().pixelColor(Middle());
  Pick(Menu().SaveasWallpaper1);
  const QImage saved(QString::fromStdString(folder.file("data/Orvane1000/Wallpaper/Orvane-Wallpaper01.bmp")));
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.size(), Viewer().size());
  EXPECT_EQ(saved.pixelColor(Middle()), middle);
  // With XDG_CURRENT_DESKTOP unset, the viewer shows this message.
  auto* message = Viewer().findChild<QMessageBox*>(QStringLiteral("WallpaperMessage"));
  ASSERT_NE(message, nullptr) << "no word that this desktop cannot be set";
  message->close();
  qputenv("XDG_DATA_HOME", dataHome);
}

}  // namespace
}  // namespace orvane
