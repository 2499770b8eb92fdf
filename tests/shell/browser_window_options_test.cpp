// The Options dialog as a person opens and uses it over the running browser:
// F4, the title button and the viewer's item; a change stored with "&OK"
// shows in the grid at once; a kind unchecked and cancelled is still not
// listed in this run, but not stored either.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <functional>

#include "browser_window_fixture.h"
#include "browser/thumbnail_cache/thumbnail_cache_store.h"
#include "options/options_dialog.h"
#include "settings/media_kinds_setting.h"
#include "viewer/fullscreen_viewer.h"
#include "viewer/viewer_menu.h"

namespace orvane {
namespace {

// Index handed to ClickToolBarButton; the reopening test shows that this top band button opens the
// Options dialog.
constexpr int kOptionsTitleButton = 17;

// Adds helpers that reach the Options dialog's widgets by object name and read the renderer
// section of the fixture's settings store.
class BrowserWindowOptionsTest : public testing::BrowserWindowTest {
 protected:
  // Runs `act` on the Options dialog once it is up and modal; polled, since
  // the dialog runs its own event loop above whoever opened it.
  void WhenOptionsShown(std::function<void(OptionsDialog&)> act) {
    // The timer has no parent and deletes itself with deleteLater once it finds the dialog; it
    // fires only while an event loop runs, here the modal dialog's own.
    auto* poll = new QTimer;
    poll->setInterval(20);
    // `act` is captured by value, so it outlives this call and is still there when the dialog
    // shows later.
    QObject::connect(poll, &QTimer::timeout, [this, poll, act] {
      auto* dialog = qobject_cast<OptionsDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      poll->stop();
      poll->deleteLater();
      // Set before `act` runs, so the test can assert on it once the key or click that opened the
      // dialog has returned.
      shown = true;
      act(*dialog);
    });
    poll->start();
  }
  // EXPECT_NE rather than ASSERT_NE, because gtest's ASSERT macros can only be used in functions
  // returning void; a missing widget is reported under its name.
  template <typename T>
  static T* Find(OptionsDialog& dialog, const char* name) {
    T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  static void Click(OptionsDialog& dialog, const char* button) {
    QTest::mouseClick(Find<QPushButton>(dialog, button), Qt::LeftButton);
  }
  // Clicks the centre of the tab's rectangle, so the page changes through the tab bar as a mouse
  // click would change it.
  static void ClickTab(OptionsDialog& dialog, int page) {
    QTabBar* tabs = Find<QTabWidget>(dialog, "PageControl1")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
  }
  static int Page(OptionsDialog& dialog) { return Find<QTabWidget>(dialog, "PageControl1")->currentIndex(); }
  // The default of -1 tells a missing key apart from any stored size.
  std::int32_t Stored(std::string_view name) { return ReadSettingInteger(store, kSectionAppRenderer, name, -1); }

  // Tests that open the dialog twice reset this between the openings.
  bool shown = false;
};

// Clicking the slider's centre gives it the focus, and End then moves it to its maximum, which the
// label shows as "135 x 180". The radio button is clicked at (6, 6), near its top left corner. The
// label is read before "&OK" closes the dialog.
TEST_F(BrowserWindowOptionsTest, F4OpensItAndAThumbnailSizeStoredWithOkShowsInTheGrid) {
  int page = -1;
  QString sizeLabel;
  WhenOptionsShown([&](OptionsDialog& dialog) {
    page = Page(dialog);
    QSlider* bar = Find<QSlider>(dialog, "SCB_ThumbSize");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->rect().center());
    QTest::keyClick(dialog.windowHandle(), Qt::Key_End);
    QTest::mouseClick(Find<QRadioButton>(dialog, "Chk_TPot"), Qt::LeftButton, {}, QPoint(6, 6));
    sizeLabel = Find<QLabel>(dialog, "Lbl_ThumbSize")->text();
    Click(dialog, "Btn_OK");
  });
  ClickCell(1);
  Key(Qt::Key_F4);

  // Key returns only after the modal dialog has closed, so by now `act` has run.
  ASSERT_TRUE(shown) << "F4 opened no modal Options dialog";
  EXPECT_EQ(page, OptionsDialog::kThumbnailsPage);
  EXPECT_EQ(sizeLabel, "135 x 180");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "&OK left the dialog open";
  EXPECT_EQ(Stored("ThumbSizeWidth"), 135);
  EXPECT_EQ(Stored("ThumbSizeHeight"), 180);
  const ThumbGeometry& shownGeometry = browser->grid().appearance().geometry;
  EXPECT_EQ(shownGeometry.ThumbWidth, 135);
  EXPECT_EQ(shownGeometry.ThumbHeight, 180);
  // The cells the grid paints are the new ones: each one in view still shows its picture.
  std::vector<int> expected;
  // Only cells whose centre falls inside the paint box count; with the larger thumbnails fewer of
  // the four fit.
  for (int i = 0; i < Listed() && CellCentre(i).y() < thumbnails()->height(); ++i) expected.push_back(i);
  ASSERT_FALSE(expected.empty());
  const auto inView = [&] {
    std::vector<int> pictures;
    for (std::size_t i = 0; i < expected.size(); ++i) pictures.push_back(PictureInCell(static_cast<int>(i)));
    return pictures;
  };
  // Polled for up to ten seconds; on failure the message prints the pictures that were seen.
  EXPECT_TRUE(QTest::qWaitFor([&] { return inView() == expected; }, 10000)) << ::testing::PrintToString(inView());
}

TEST_F(BrowserWindowOptionsTest, TheTitleButtonReopensTheLastPageAndAStoredMosaicOfOneShowsTwoByTwo) {
  // The stored value is 1, yet the dialog is expected to check "2 x 2" and the settings to hold 2.
  WriteSettingInteger(store, kSectionAppRenderer, "PreviewMosaics", 1);
  WhenOptionsShown([&](OptionsDialog& dialog) {
    // Cancelled after switching pages; the second opening still expects this page, so the page is
    // kept even without "&OK".
    ClickTab(dialog, OptionsDialog::kFiltersPage);
    Click(dialog, "Btn_Cancel");
  });
  Key(Qt::Key_F4);
  ASSERT_TRUE(shown);

  // Reset so that the next assertion proves the title button, not F4, opened the dialog.
  shown = false;
  int page = -1;
  QString mosaic;
  WhenOptionsShown([&](OptionsDialog& dialog) {
    page = Page(dialog);
    const QListWidget* sizes = Find<QListWidget>(dialog, "CheckList_Mosaic");
    for (int i = 0; i < sizes->count(); ++i)
      if (sizes->item(i)->checkState() == Qt::Checked) mosaic += sizes->item(i)->text();
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
  });
  ClickToolBarButton(kOptionsTitleButton);

  ASSERT_TRUE(shown) << "the title button opened no dialog";
  EXPECT_EQ(page, OptionsDialog::kFiltersPage);
  EXPECT_EQ(mosaic, "2 x 2");
  EXPECT_EQ(run->settings.MosaicSize, 2);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Esc left the dialog open";
}

TEST_F(BrowserWindowOptionsTest, AKindUncheckedAndCancelledIsNotListedNextButStaysStored) {
  const std::vector<std::string> storedBefore = ReadMediaKindLines(store, {});
  QString format;
  WhenOptionsShown([&](OptionsDialog& dialog) {
    ClickTab(dialog, OptionsDialog::kFiltersPage);
    QTreeWidget* kinds = Find<QTreeWidget>(dialog, "ListView1");
    const QList<QTreeWidgetItem*> jpg = kinds->findItems("jpg", Qt::MatchExactly);
    ASSERT_EQ(jpg.size(), 1);
    // On the extension, clear of the check box, then Space as a person toggles it.
    const QRect row = kinds->visualItemRect(jpg.front());
    QTest::mouseClick(kinds->viewport(), Qt::LeftButton, {},
                      QPoint(kinds->columnViewportPosition(0) + kinds->columnWidth(0) - 6, row.center().y()));
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Space);
    // The second column holds the kind's MIME type.
    format = jpg.front()->text(1);
    Click(dialog, "Btn_Cancel");
  });
  Key(Qt::Key_F4);
  ASSERT_TRUE(shown);
  EXPECT_EQ(format, "image/jpeg");

  // All four files are JPEGs, so with jpg unchecked for this run the new listing holds none, while
  // the store keeps the kind lines it had before.
  Key(Qt::Key_F5);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Listed() == 0; }, 10000)) << Listed() << " files still listed";
  EXPECT_EQ(ReadMediaKindLines(store, {}), storedBefore);
}

TEST_F(BrowserWindowOptionsTest, ANewCacheFolderTakesTheSingleFileCacheAndTheNextThumbnails) {
  namespace fs = std::filesystem;
  // The cache file name is appended with no separator, so this folder is expected to end in one;
  // the new folder below gets "/".
  const std::string oldFolder = run->settings.CacheFolder;
  testing::WriteWholeFile(oldFolder + "IMB950.TDB", std::string("single-file cache"));
  const std::string newFolder = folder.file("new-cache");
  WhenOptionsShown([&](OptionsDialog& dialog) {
    QTest::mouseClick(Find<QLineEdit>(dialog, "Txt_CacheDir"), Qt::LeftButton);
    // Ctrl+A selects the old path so that the typed characters replace it.
    QTest::keyClick(dialog.windowHandle(), Qt::Key_A, Qt::ControlModifier);
    for (const char c : newFolder) QTest::keyClick(dialog.windowHandle(), c);
    Click(dialog, "Btn_OK");
  });
  Key(Qt::Key_F4);
  ASSERT_TRUE(shown);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "&OK left the dialog open";

  EXPECT_EQ(ReadSettingString(store, kSectionAppRenderer, "CacheStorage", ""), newFolder);
  // The file is moved: gone from the old folder and unchanged in the new one.
  EXPECT_FALSE(fs::exists(oldFolder + "IMB950.TDB"));
  EXPECT_EQ(testing::ReadWholeFile(newFolder + "/IMB950.TDB"), "single-file cache");
  // The next listing's thumbnails go to the new folder.
  Key(Qt::Key_F5);
  // The path of this folder's cache file inside the new cache folder; it is waited for together
  // with the end of the listing worker.
  const std::string cacheFile = UnifiedCacheFile(newFolder, browsing->sequence().folder());
  EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(cacheFile) && !browsing->sequence().workerRunning(); }, 20000))
      << cacheFile;
}

// Return opens the fullscreen viewer on the clicked cell; F4 there opens Options on the preview
// page and leaves the viewer up until CloseViewer.
TEST_F(BrowserWindowOptionsTest, TheViewersItemOpensItOnTheSecondPage) {
  ClickCell(0);
  Key(Qt::Key_Return);
  FullscreenViewer& viewer = browsing->viewer();
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.isVisible(); }, 5000));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
  int page = -1;
  WhenOptionsShown([&](OptionsDialog& dialog) {
    page = Page(dialog);
    Click(dialog, "Btn_Cancel");
  });
  QTest::keyClick(viewer.windowHandle(), Qt::Key_F4);  // the menu item's key

  ASSERT_TRUE(shown) << "the viewer's Options item opened no dialog";
  EXPECT_EQ(page, OptionsDialog::kPreviewPage);
  EXPECT_TRUE(viewer.isVisible());
  viewer.CloseViewer();
}

}  // namespace
}  // namespace orvane
