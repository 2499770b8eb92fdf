// The thumbnail run as the window shows it: Escape during a run, the progress
// counter of every rebuild, and a media file handed over by a second start.

#include <QObject>
#include <QRegularExpression>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <string>

#include "browser_window_fixture.h"
#include "platform/single_instance.h"
#include "shell/browsing/thumb_progress_counter.h"
#include "shell/window/skinned_status_bar.h"

namespace orvane {
namespace {

constexpr int kPositionPanel = 6;
const QColor kBigPictureColour(220, 30, 30);

// Counts how often a widget is shown.
class ShowCounter : public QObject {
 public:
  int shown = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shown;
    return false;
  }
};

class BrowserWindowWorkerTest : public testing::BrowserWindowTest {
 protected:
  static constexpr int kBigCount = 32;

  // The folders exist before the tree reads them.
  void SetUp() override {
    std::filesystem::create_directories(inner);
    std::filesystem::create_directories(clips);
    BigPictures();
    BrowserWindowTest::SetUp();
  }

  // Large pictures, so that a run takes long enough to be stopped on its way.
  void BigPictures() {
    std::filesystem::create_directories(big);
    QImage image(QSize(3000, 2000), QImage::Format_RGB32);
    image.fill(kBigPictureColour);
    const std::string first = big + "/b00.png";
    ASSERT_TRUE(image.save(QString::fromStdString(first)));
    for (int i = 1; i < kBigCount; ++i) {
      const std::string name = (i < 10 ? "/b0" : "/b") + std::to_string(i) + ".png";
      std::filesystem::copy_file(first, big + name);
    }
  }

  const ThumbnailWorker* worker() const { return browsing->sequence().worker(); }
  QString PanelText(int panel) const { return window->skinnedStatusBar()->panelText(panel); }
  ThumbProgressCounter& Counter() const { return browsing->progressCounter(); }

  // The upper pane's cells that show a picture of the big folder's colour.
  int PicturedCells() const {
    const QImage shot = thumbnails()->grab().toImage();
    const ThumbnailGridPanel& grid = browser->grid();
    const PaneLayout& layout = grid.paneLayout(0);
    const ThumbGeometry& g = grid.appearance().geometry;
    const int columns = std::max(1, layout.columns);
    int pictured = 0;
    for (int i = 0; i < Listed(); ++i) {
      const QPoint centre((i % columns) * g.CellWidth + g.CellWidth / 2,
                          (i / columns) * g.CellHeight + layout.scrollOffset + (g.CellHeight - g.CaptionHeight) / 2);
      if (!shot.rect().contains(centre)) continue;
      const QColor seen = shot.pixelColor(centre);
      if (seen.red() > 150 && seen.green() < 100 && seen.blue() < 100) ++pictured;
    }
    return pictured;
  }

  // Dark pixels of the status bar's lead, left of its buttons: the run's
  // summary, once the counter has gone.
  int InkInStatusLead() const {
    const QImage shot = window->skinnedStatusBar()->grab().toImage();
    const int end = window->scrollUpButton()->parentWidget()->x();
    int ink = 0;
    for (int y = 4; y < 19; ++y)
      for (int x = 12; x < end; ++x) ink += qGray(shot.pixel(x, y)) < 80 ? 1 : 0;
    return ink;
  }

  std::string big = folder.file("big");
  std::string inner = photos + "/inner";
  std::string clips = folder.file("clips");
};

// Escape stops the run after the files it is on; every thumbnail made stays
// on screen, also after the pane is drawn anew, and the run ends as a run
// does: the counter goes and the elapsed time names the files handled.
TEST_F(BrowserWindowWorkerTest, EscapeDuringARunKeepsTheThumbnailsMade) {
  ASSERT_TRUE(browsing->SelectFolder(big));
  ASSERT_EQ(browsing->shownFolder(), big);
  ASSERT_TRUE(QTest::qWaitFor([&] { return worker() && worker()->progress().done >= 2; }, 20000));
  ASSERT_FALSE(worker()->ended()) << "the run ended before Escape could stop it";
  Key(Qt::Key_Escape);

  ASSERT_TRUE(QTest::qWaitFor([&] { return !browsing->sequence().workerRunning(); }, 20000));
  const QString elapsed = PanelText(SkinnedStatusBar::kSummaryPanel);
  const QRegularExpressionMatch told = QRegularExpression(QStringLiteral("^  (\\d+) items read in: ")).match(elapsed);
  ASSERT_TRUE(told.hasMatch()) << "no elapsed time: \"" << elapsed.toStdString() << '"';
  EXPECT_LT(told.captured(1).toInt(), kBigCount) << "the run was not stopped";
  EXPECT_FALSE(Counter().isVisible());
  EXPECT_GT(InkInStatusLead(), 20) << "the summary is not shown";

  ASSERT_TRUE(QTest::qWaitFor([&] { return PicturedCells() > 0; }, 5000)) << "the grid stayed blank";
  const int pictured = PicturedCells();
  const QPoint middle = thumbnails()->rect().center();
  Wheel(thumbnails(), middle, -3);
  Wheel(thumbnails(), middle, 3);
  EXPECT_EQ(PicturedCells(), pictured) << "thumbnails vanished when the pane was drawn anew";

  ASSERT_TRUE(browsing->SelectFolder(clips));
  EXPECT_EQ(InkInStatusLead(), 0) << "the last folder's summary outlived its listing";
}

// Every rebuild of the listing shows the counter while its run goes on, not
// only a folder chosen in the tree.
TEST_F(BrowserWindowWorkerTest, EveryRebuildShowsTheProgressCounter) {
  struct Case {
    const char* rebuild;
    bool inner;  // the rebuild starts in a folder below the pictures
    void (*change)(const std::string& photos, const std::string& inner);
  };
  const Case cases[] = {
      {"the folder watcher saw a new file", false,
       [](const std::string& photos, const std::string&) {
         QImage image(QSize(60, 40), QImage::Format_RGB32);
         image.fill(Qt::white);
         ASSERT_TRUE(image.save(QString::fromStdString(photos + "/new.jpg")));
       }},
      {"the shown folder vanished", true,
       [](const std::string&, const std::string& inner) { std::filesystem::remove_all(inner); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rebuild);
    if (c.inner) {
      ASSERT_TRUE(browsing->SelectFolder(inner));
      ASSERT_EQ(browsing->shownFolder(), inner);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !browsing->sequence().workerRunning(); }, 20000));
    ShowCounter counter;
    Counter().installEventFilter(&counter);
    const std::uint64_t before = worker() ? worker()->runId() : 0;

    c.change(photos, inner);
    ASSERT_TRUE(QTest::qWaitFor([&] { return worker() && worker()->runId() != before; }, 20000));
    EXPECT_EQ(browsing->shownFolder(), photos);
    EXPECT_GT(counter.shown, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !browsing->sequence().workerRunning(); }, 20000));
    Counter().removeEventFilter(&counter);
  }
}

// A second start hands a video over: it becomes the current item and the
// status bar and the preview turn to it, as they do for a picture, whether
// its folder is the shown one or another.
TEST_F(BrowserWindowWorkerTest, AHandedOverMediaFileIsSelectedAndShown) {
  HandOffServer running;
  const QString socketPath = QString::fromStdString(folder.file("handoff"));
  ASSERT_TRUE(running.listen(socketPath));
  QObject::connect(&running, &HandOffServer::pathHandedOver, window.get(), &MainWindow::OpenHandedOverFile);

  struct Case {
    const char* where;
    std::string mediaFolder;
    int listed;
  };
  const Case cases[] = {{"in the shown folder", photos, 5}, {"in another folder", clips, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const std::string clip = c.mediaFolder + "/clip.avi";
    { std::ofstream(clip) << "RIFF"; }
    // The watcher lists the new file in the shown folder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.mediaFolder != photos || Listed() == c.listed; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !browsing->sequence().workerRunning(); }, 20000));

    ASSERT_TRUE(SendHandOff(socketPath, QString::fromStdString(clip)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return browsing->shownFolder() == c.mediaFolder && Listed() == c.listed; },
                                20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return browsing->previewView().LastDrawnName == clip; }, 5000))
        << "the preview stayed on " << browsing->previewView().LastDrawnName;
    const int index = FindFileByName(browsing->sequence().list(), "clip.avi");
    EXPECT_EQ(browsing->sequence().current().Index, index);
    EXPECT_EQ(CountSelected(browsing->sequence().list()), 1);
    EXPECT_TRUE(PanelText(kPositionPanel).endsWith(QStringLiteral("clip.avi"))) << PanelText(kPositionPanel).toStdString();
  }
}

}  // namespace
}  // namespace orvane
