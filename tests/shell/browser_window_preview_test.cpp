#include <QAction>
#include <QLabel>
#include <QMenu>

#include "browser_window_fixture.h"
#include "preview/preview_menus.h"
#include "preview/preview_pane.h"
#include "preview/preview_scroll.h"
#include "shell/window/skinned_status_bar.h"

namespace orvane {
namespace {

constexpr int kPicturePanel = 4;
// A fitted picture is drawn (size + 1) × zoom, with the zoom of a rounded
// fit: a few pixels off the pane's size.
constexpr int kFitSlack = 4;

// The fixture's window with a way to the preview's picture, menus and zoom.
class PreviewTestBase : public testing::BrowserWindowTest {
 protected:
  PreviewPane& preview() const { return browsing->previewPane(); }
  const PreviewViewState& view() const { return browsing->previewView(); }
  QString ZoomShown() const { return browsing->zoomCaption().text(); }

  // Clicks the picture's cell and waits until the preview holds it.
  void ShowPicture(const std::string& name) {
    const int index = FindFileByName(browsing->sequence().list(), name);
    ASSERT_GE(index, 0) << name;
    ClickCell(index);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view().LastDrawnName == photos + "/" + name; }, 5000));
  }
  // A click on the picture gives the preview the focus.
  void ClickPicture() {
    QTest::mouseClick(&preview(), Qt::LeftButton, Qt::NoModifier, preview().rect().center());
    ASSERT_TRUE(preview().hasFocus());
  }
  // A right click on the picture; returns the menu that opened.
  QMenu* RightClickPicture() {
    QTest::mouseClick(&preview(), Qt::RightButton, Qt::NoModifier, preview().rect().center());
    QMenu* menu = nullptr;
    (void)QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 2000);
    return menu;
  }
  // Picks the entry with `caption` in `menu` or its submenus, as a person
  // does, and closes the menu.
  static void Pick(QMenu* menu, const QString& caption) {
    ASSERT_NE(menu, nullptr);
    QAction* entry = Find(menu, caption);
    ASSERT_NE(entry, nullptr) << caption.toStdString();
    entry->trigger();
    menu->close();
  }
  static QAction* Find(const QMenu* menu, const QString& caption) {
    for (QAction* item : menu->actions()) {
      if (item->menu()) {
        if (QAction* inner = Find(item->menu(), caption)) return inner;
      } else if (item->text().section(u'\t', 0, 0) == caption) {
        return item;
      }
    }
    return nullptr;
  }

};

// The fixture's folder with one picture much taller than the preview pane.
class PreviewWindowTest : public PreviewTestBase {
 protected:
  static constexpr QSize kTallSize{300, 1600};

  void SetUp() override {
    PreviewTestBase::SetUp();
    QImage tall(kTallSize, QImage::Format_RGB32);
    tall.fill(Qt::darkCyan);
    ASSERT_TRUE(tall.save(QString::fromStdString(photos + "/tall.jpg")));
    Key(Qt::Key_F5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Listed() == 5 && !browsing->sequence().workerRunning(); }, 20000));
  }
};

TEST_F(PreviewWindowTest, ANotchOverThePictureScrollsItAnimatedAndNoFurtherThanItsSteps) {
  ShowPicture("tall.jpg");
  ClickPicture();
  Key(Qt::Key_1);
  ASSERT_EQ(ZoomShown(), QStringLiteral("1.00x"));
  ASSERT_GT(view().ScaledHeight, preview().height() + 3 * PreviewScroller::kAnimatedSteps);
  constexpr int kNotch = 3 * PreviewScroller::kAnimatedSteps;  // at zoom 1
  const int start = view().PictureOriginY;
  ASSERT_GE(start - kNotch, preview().height() - view().ScaledHeight);
  const QPoint point(preview().width() / 2, preview().height() / 3);

  // Turned towards the user: the picture moves up, a step at a time.
  Wheel(&preview(), point, -1);
  EXPECT_GT(view().PanY, start - kNotch);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !preview().scroller().running(); }, 5000));
  EXPECT_EQ(view().PanY, start - kNotch);
  EXPECT_EQ(view().PictureOriginY, start - kNotch);

  // The wheel over the thumbnails leaves the picture alone.
  Wheel(thumbnails(), CellCentre(0), -1);
  EXPECT_FALSE(preview().scroller().running());
  EXPECT_EQ(view().PanY, start - kNotch);

  // Away from the user it comes back a notch's steps at a time and stops at
  // the top edge.
  for (int notch = 0; notch < 20 && view().PanY < 0; ++notch) {
    const int before = view().PanY;
    Wheel(&preview(), point, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview().scroller().running(); }, 5000));
    EXPECT_EQ(view().PanY, std::min(before + kNotch, 0));
  }
  EXPECT_EQ(view().PictureOriginY, 0);
}

TEST_F(PreviewWindowTest, TheFitKeysAndThePlusAndMinusKeysChangeThePictureShown) {
  ShowPicture("tall.jpg");
  ClickPicture();
  PreviewMenus& menus = preview().menus();
  struct Case {
    int key;
    QAction* checked;
    const char* zoom;  // empty: a fit decides
  } cases[] = {
      {Qt::Key_N, menus.mPrev_FitN, "1.00x"},
      {Qt::Key_Plus, menus.mPrev_FitN, "1.13x"},
      {Qt::Key_Minus, menus.mPrev_FitN, "1.00x"},
      {Qt::Key_W, menus.mPrev_FitW, ""},
      {Qt::Key_H, menus.mPrev_FitH, ""},
      {Qt::Key_A, menus.mPrev_FitA, ""},
  };
  for (const Case& c : cases) {
    Key(c.key);
    EXPECT_TRUE(c.checked->isChecked()) << c.key;
    if (*c.zoom) {
      EXPECT_EQ(ZoomShown(), QString::fromLatin1(c.zoom)) << c.key;
    }
  }
  // The fits as drawn: the last key left "Fit Auto".
  EXPECT_NEAR(view().ScaledHeight, preview().height(), kFitSlack);
  Key(Qt::Key_W);
  EXPECT_NEAR(view().ScaledWidth, preview().width(), kFitSlack);
  // The keypad's plus steps too; the keys stay with the grid once it has the focus.
  Key(Qt::Key_N);
  Key(Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(ZoomShown(), QStringLiteral("1.13x"));
  ClickCell(0);
  Key(Qt::Key_W);
  EXPECT_TRUE(menus.mPrev_FitN->isChecked());
}

TEST_F(PreviewWindowTest, ARightClickOnThePictureOpensTheFitAndZoomMenus) {
  ShowPicture("tall.jpg");
  Pick(RightClickPicture(), QStringLiteral("zoom 2x"));
  EXPECT_EQ(ZoomShown(), QStringLiteral("2.00x"));
  EXPECT_EQ(view().ScaledWidth, 2 * (kTallSize.width() + 1));

  QMenu* menu = RightClickPicture();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(preview().menus().mPrev_FitN->isChecked());
  EXPECT_TRUE(preview().menus().ZoomItems[3]->isChecked());  // "zoom 2x"
  Pick(menu, QStringLiteral("Linear zoom"));
  ClickPicture();
  Key(Qt::Key_Plus);
  EXPECT_EQ(ZoomShown(), QStringLiteral("2.50x"));

  Pick(RightClickPicture(), QStringLiteral("Fit Height"));
  EXPECT_NEAR(view().ScaledHeight, preview().height(), kFitSlack);
  EXPECT_TRUE(preview().menus().mPrev_FitH->isChecked());
  for (QAction* item : preview().menus().ZoomItems) EXPECT_FALSE(item->isChecked()) << item->text().toStdString();

  // A turn of the wheel with the right button held scrolls sideways and
  // opens no menu.
  Pick(RightClickPicture(), QStringLiteral("zoom 5x"));
  ASSERT_GT(view().ScaledWidth, preview().width() + 3 * PreviewScroller::kAnimatedSteps);
  const int left = view().PanX, top = view().PanY;
  const QPoint point = preview().rect().center();
  QTest::mousePress(&preview(), Qt::RightButton, Qt::NoModifier, point);
  QWheelEvent turn(point, preview().mapToGlobal(point), {}, {0, -QWheelEvent::DefaultDeltasPerStep}, Qt::RightButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&preview(), &turn);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !preview().scroller().running(); }, 5000));
  QTest::mouseRelease(&preview(), Qt::RightButton, Qt::NoModifier, point);
  EXPECT_LT(view().PanX, left);
  EXPECT_EQ(view().PanY, top);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// After a run that died making thumbnails the folder is listed without them:
// only the preview's own load can tell the picture's size.
class PreviewAfterCrashTest : public PreviewTestBase {
 protected:
  void SetUp() override {
    WriteSettingInteger(store, kSectionStartUp, "LastOK", 0);
    PreviewTestBase::SetUp();
  }
};

TEST_F(PreviewAfterCrashTest, TheStatusBarShowsTheSizeOfThePictureOnScreen) {
  ASSERT_FALSE(browsing->sequence().buffer() && browsing->sequence().buffer()->entry(0));
  ShowPicture("p1.jpg");
  EXPECT_EQ(window->skinnedStatusBar()->panelText(kPicturePanel), QStringLiteral("130x90 pixel - 24bit"));
  ShowPicture("p2.jpg");
  EXPECT_EQ(window->skinnedStatusBar()->panelText(kPicturePanel), QStringLiteral("140x90 pixel - 24bit"));
}

}  // namespace
}  // namespace orvane
