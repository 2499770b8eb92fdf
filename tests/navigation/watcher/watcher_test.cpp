/*
 * Tests change reporting in three layers. ChangeDebouncer turns a burst of changes into one report
 * a quiet period after the last change. NotifyEventFilter decides which inotify events count.
 * FolderWatcher ties both to a real folder and posts FolderChangedEvent to a receiver, which
 * accepts only its own watcher's events. The file tests run the event loop until counts change,
 * and use a sentinel folder to show no extra report came.
 */
#include <gtest/gtest.h>

#include <sys/inotify.h>

#include <QCoreApplication>
#include <QObject>

#include <filesystem>

#include "navigation/watcher/change_debouncer.h"
#include "navigation/watcher/folder_watcher.h"
#include "navigation/watcher/folder_changed_event.h"
#include "navigation/watcher/notify_event_filter.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;
using Clock = ChangeDebouncer::Clock;
using testing::TempFolder;

TEST(ChangeDebouncer, ReportsOnceAfterTheQuietPeriod) {
  ChangeDebouncer d(1000ms);
  // A default time point serves as zero, since only differences matter.
  const Clock::time_point t0{};
  EXPECT_FALSE(d.DueAt());
  d.Changed(t0);
  d.Changed(t0 + 400ms);
  d.Changed(t0 + 900ms);  // a burst: due a second after its last change
  // Trace: the last change at 900 ms plus the 1000 ms quiet period gives 1900 ms.
  EXPECT_EQ(d.DueAt(), t0 + 1900ms);
  EXPECT_FALSE(d.TakeDue(t0 + 1899ms));
  EXPECT_TRUE(d.TakeDue(t0 + 1900ms));
  EXPECT_FALSE(d.TakeDue(t0 + 5000ms));  // once
}

TEST(ChangeDebouncer, RetargetIgnoresTheNextChangeAndPauseDropsChanges) {
  ChangeDebouncer d(1000ms);
  const Clock::time_point t0{};
  // Retargeting to another folder ignores exactly one following change.
  d.Retargeted(false);
  d.Changed(t0);
  EXPECT_FALSE(d.pending());  // ignored
  d.Changed(t0 + 10ms);
  EXPECT_TRUE(d.pending());
  EXPECT_TRUE(d.TakeDue(t0 + 2s));

  d.Retargeted(false);
  d.Retargeted(true);  // the same folder again: nothing ignored
  d.Changed(t0);
  EXPECT_TRUE(d.pending());
  EXPECT_TRUE(d.TakeDue(t0 + 2s));

  // While paused, changes are dropped rather than deferred, so nothing is due after resuming.
  d.SetPaused(true);
  d.Changed(t0);
  EXPECT_FALSE(d.pending());
  d.SetPaused(false);
  EXPECT_FALSE(d.DueAt());
}

TEST(NotifyEventFilter, NamesAndAttributesCountContentDoesNot) {
  NotifyEventFilter filter;
  struct Step {
    std::uint32_t mask;
    const char* name;
    bool counts;
  } steps[] = {
      {IN_MODIFY, "old.jpg", false},        // content of a file already there
      {IN_CLOSE_WRITE, "old.jpg", false},
      {IN_ATTRIB, "old.jpg", true},
      {IN_CREATE, "new.jpg", true},
      {IN_MODIFY, "new.jpg", true},         // still arriving
      {IN_CLOSE_WRITE, "new.jpg", true},    // complete
      {IN_MODIFY, "new.jpg", false},        // and from now on an old file
      {IN_MOVED_FROM, "a.jpg", true},
      {IN_MOVED_TO, "b.jpg", true},
      {IN_DELETE, "b.jpg", true},
      {IN_CREATE | IN_ISDIR, "sub", true},
      {IN_MODIFY, "sub", false},
      {IN_DELETE_SELF, "", true},
      {IN_IGNORED, "", true},
      {IN_Q_OVERFLOW, "", true},
  };
  // Trace: a file counts from IN_CREATE through its IN_CLOSE_WRITE while it is still arriving.
  // After that, its content changes stop counting, like any older file's.
  for (const Step& s : steps) EXPECT_EQ(filter.Counts(s.mask, s.name), s.counts) << s.mask << " " << s.name;
}

// Counts the notifications of one watcher, as the main window receives them.
class Receiver : public QObject {
 public:
  FolderWatcher* watcher = nullptr;
  int notifications = 0;
  // Every FolderChangedEvent is consumed, but only those the watcher accepts are counted. With no
  // watcher set, none are counted.
  bool event(QEvent* e) override {
    if (e->type() == FolderChangedEvent::eventType()) {
      if (watcher && watcher->Accept(e)) ++notifications;
      return true;
    }
    return QObject::event(e);
  }
};

class FileNotifyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Static because QCoreApplication needs argc and argv to stay valid for its lifetime. The
    // application is made once and shared by the suite.
    static int argc = 1;
    static char name[] = "watcher_test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  }

  void Watch(const std::string& folder) {
    // A 150 ms quiet period keeps each burst's report quick.
    watcher = std::make_unique<FolderWatcher>(folder, &receiver, 150ms);
    receiver.watcher = watcher.get();
  }
  bool WaitFor(const std::function<bool()>& done) {
    // Gives up after 20 seconds. Processing events lets the posted FolderChangedEvents arrive.
    const auto deadline = Clock::now() + 20s;
    while (!done()) {
      if (Clock::now() > deadline) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }
  // A change that makes a burst of its own after everything before it was
  // reported: the count then tells how many reports came before it.
  int CountWithSentinel(const std::string& folder) {
    const int before = receiver.notifications;
    // Named after the count, so each sentinel is a new folder.
    std::filesystem::create_directory(folder + "/sentinel-" + std::to_string(before));
    EXPECT_TRUE(WaitFor([&] { return receiver.notifications > before; }));
    // Less the sentinel's own report, this is the count that came before it.
    return receiver.notifications - 1;
  }

  TempFolder dir;
  Receiver receiver;
  std::unique_ptr<FolderWatcher> watcher;
};

TEST_F(FileNotifyTest, TenFilesCopiedInGiveOneNotification) {
  TempFolder source;
  // Each source file is 1 << 20 bytes, yet all ten copies are expected to give a single report.
  for (int i = 0; i < 10; ++i) source.write("p" + std::to_string(i) + ".jpg", 1 << 20);
  Watch(dir.path());
  EXPECT_EQ(watcher->watchedPath(), dir.path() + "/");
  for (int i = 0; i < 10; ++i) {
    const std::string name = "p" + std::to_string(i) + ".jpg";
    std::filesystem::copy_file(source.file(name), dir.file(name));
  }
  ASSERT_TRUE(WaitFor([&] { return receiver.notifications >= 1; }));
  EXPECT_EQ(CountWithSentinel(dir.path()), 1);
}

TEST_F(FileNotifyTest, RenamesAttributesAndTheCacheFileAreReported) {
  dir.write("a.jpg");
  Watch(dir.path());
  struct Step {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"rename", [&] { std::filesystem::rename(dir.file("a.jpg"), dir.file("b.jpg")); }},
      {"attributes", [&] { std::filesystem::permissions(dir.file("b.jpg"), std::filesystem::perms::owner_read); }},
      {"cache file", [&] { dir.write("imb95.wdb", 4096); }},
  };
  // Each change must give exactly one report before the next starts. The cache file counts like
  // any other file.
  for (const Step& step : steps) {
    const int before = receiver.notifications;
    step.change();
    EXPECT_TRUE(WaitFor([&] { return receiver.notifications == before + 1; })) << step.what;
  }
}

TEST_F(FileNotifyTest, RetargetingIgnoresTheFirstChangeButNotForTheSameFolder) {
  TempFolder other;
  Watch(dir.path());
  watcher->ChangeDir(dir.path());  // already watched: nothing ignored
  EXPECT_FALSE(watcher->ignoringNext());
  dir.write("a.jpg");
  ASSERT_TRUE(WaitFor([&] { return receiver.notifications == 1; }));

  watcher->ChangeDir(other.path());
  EXPECT_TRUE(watcher->ignoringNext());
  other.write("first.jpg");
  // Waits until the ignored change is used up, so the sentinel below is not the one ignored.
  ASSERT_TRUE(WaitFor([&] { return !watcher->ignoringNext(); }));
  dir.write("old-folder.jpg");  // no longer watched
  EXPECT_EQ(CountWithSentinel(other.path()), 1);
}

TEST_F(FileNotifyTest, PausedChangesAreDroppedAndStopWatchingReleasesTheFolder) {
  Watch(dir.path());
  // PauseWatcher(false) stops reporting and PauseWatcher(true) resumes it. The five writes in
  // between are dropped, so the sentinel gives the first report.
  watcher->PauseWatcher(false);
  for (int i = 0; i < 5; ++i) dir.write("converted" + std::to_string(i) + ".jpg");
  watcher->PauseWatcher(true);
  EXPECT_EQ(CountWithSentinel(dir.path()), 0);

  watcher->StopWatching();
  EXPECT_EQ(watcher->watchedPath(), "");
  // Removed while nothing is watched, so its removal goes unreported.
  std::filesystem::remove_all(dir.file("sentinel-0"));
  watcher->ChangeDir(dir.path());
  dir.write("again.jpg");  // the first change after pointing it back is ignored...
  ASSERT_TRUE(WaitFor([&] { return !watcher->ignoringNext(); }));
  EXPECT_EQ(CountWithSentinel(dir.path()), 1);  // ...the next is reported
}

TEST_F(FileNotifyTest, TheWatchedFolderVanishingIsReportedAndTheWatcherGoesOn) {
  std::filesystem::create_directory(dir.file("shown"));
  Watch(dir.file("shown"));
  // Removing the watched folder itself gives one report.
  std::filesystem::remove(dir.file("shown"));
  ASSERT_TRUE(WaitFor([&] { return receiver.notifications == 1; }));
  watcher->ChangeDir(dir.path());
  dir.write("x.jpg");
  ASSERT_TRUE(WaitFor([&] { return !watcher->ignoringNext(); }));
  EXPECT_EQ(CountWithSentinel(dir.path()), 1);
}

TEST_F(FileNotifyTest, AFolderMadeAgainAfterItVanishedIsWatchedWhenShownAgain) {
  const std::string shown = dir.file("shown");
  std::filesystem::create_directory(shown);
  Watch(shown);
  std::filesystem::remove(shown);
  ASSERT_TRUE(WaitFor([&] { return receiver.notifications == 1; }));
  std::filesystem::create_directory(shown);
  // The path is the one watched before, yet the recreated folder must be watched for the change
  // below to be reported.
  watcher->ChangeDir(shown);
  const int before = receiver.notifications;
  std::filesystem::create_directory(shown + "/new-album");
  EXPECT_TRUE(WaitFor([&] { return receiver.notifications > before; }));
}

TEST_F(FileNotifyTest, EventsOfOtherWatchersAreNotAccepted) {
  Watch(dir.path());
  FolderWatcher other(dir.path(), &receiver, 150ms);
  // An event carrying another watcher's id.
  FolderChangedEvent foreign(other.id());
  EXPECT_FALSE(watcher->Accept(&foreign));
  QEvent unrelated(QEvent::User);
  EXPECT_FALSE(watcher->Accept(&unrelated));
  dir.write("pending.jpg");
  watcher.reset();  // destroyed with a change pending: nothing is left behind
  // Cleared so the receiver never calls the destroyed watcher.
  receiver.watcher = nullptr;
}

}  // namespace
}  // namespace orvane
