/*
 * Drives the folder sequence over a temporary folder against a fake that is both its window and
 * its thumbnail grid, with a fake thumbnail maker and an in-memory cache. Every logged view and
 * grid call goes into one string log, so tests check both which calls happen and in what order.
 * The fixture points the event forwarder at the sequence, attaches the fake as the grid, and sets
 * two thumbnail jobs before any listing. Tests then pick a folder, call ShowSelectedFolder or
 * FolderChanged, and wait for workerRunning to turn false before reading the list, the folder
 * memory or the session.
 */
#include <gtest/gtest.h>

#include <QObject>

#include <algorithm>

#include "browser/file_list/file_selection.h"
#include "browser/folder_sequence.h"
#include "browser/thumbnail_cache/volume_probe.h"
#include "support/quiet_folder_view.h"
#include "support/temp_folder.h"
#include "thumbnailing_fakes.h"

namespace orvane {
namespace {

using testing::FakeCache;
using testing::FakeMaker;
using testing::TempFolder;

// The window and the grid as the folder sequence sees them: every call goes
// into one log, so their order shows.
class FakeWindow : public FolderSequenceView, public ThumbnailGridControl {
 public:
  // What SelectedFolder returns. select() sets it, and ReplaceVanishedFolder moves it to the
  // plan's path so the listing that follows shows the replacement folder.
  std::optional<FolderSelection> selection;
  std::vector<std::string> log;
  int columns = 4;
  // Returned by PriorityRange, which also logs "range".
  GridRequest grid{0, 28, 28};
  std::optional<SortMenuEntry> sortDefault;
  std::vector<std::string> fileTypes;
  QString elapsedText;
  // Counts ThumbnailRunEnded calls, which are not logged. A test can therefore wait for a run's
  // end even when that run handled nothing.
  int runsEnded = 0;
  std::optional<VanishedFolderPlan> vanished;

  // Number of log entries equal to `call`, for checks where presence or absence matters but order
  // does not.
  int count(const std::string& call) const { return static_cast<int>(std::count(log.begin(), log.end(), call)); }
  void select(const std::string& path, std::optional<std::string> parent = std::nullopt) {
    selection = FolderSelection{path, std::move(parent), {}, false};
  }

  std::optional<FolderSelection> SelectedFolder() override { return selection; }
  void ShowSearchSummary(const QString&) override { log.push_back("summary"); }
  void ResetForFolder(const std::string&) override { log.push_back("reset"); }
  void ResetForFolder() override { log.push_back("grid reset"); }
  void StopAutoScroll() override { log.push_back("stopAutoScroll"); }
  void EnsureShown() override { log.push_back("shown"); }
  void ClearThumbnailPanes() override { log.push_back("clearPanes"); }
  void ShowFileCount(int count) override { log.push_back("count " + std::to_string(count)); }
  void LayoutGrid() override { log.push_back("layoutGrid"); }
  GridRequest PriorityRange() override {
    log.push_back("range");
    return grid;
  }
  int UpperPaneColumns() override { return columns; }
  void ActivateItem(int index) override { log.push_back("activate " + std::to_string(index)); }
  void ScrollToItem(int index, bool centred) override {
    log.push_back("scroll " + std::to_string(index) + (centred ? " centred" : ""));
  }
  void LayoutPane() override { log.push_back("layoutPane"); }
  void ListChanged() override { log.push_back("listChanged"); }
  void SetFileTypes(const std::vector<std::string>& types) override { fileTypes = types; }
  void SetSortDefault(std::optional<SortMenuEntry> entry) override { sortDefault = entry; }
  void SetTaggedOnlyChecked(bool checked) override { log.push_back(checked ? "tagged on" : "tagged off"); }
  void ListRearranged() override {}
  // Logged as "lastOK 0" so the expected log shows it ahead of the range request and the run's
  // start.
  void MarkThumbnailsInProgress() override { log.push_back("lastOK 0"); }
  void TrimWorkingSet() override {}
  void ThumbnailRunStarted() override { log.push_back("run"); }
  void WatchFolder(const std::string&) override { log.push_back("watch"); }
  void AddFolderToHistory(const std::string&) override { log.push_back("history"); }
  // The grid's and the window's share of the worker's messages.
  void ThumbnailsReady(bool first) override { log.push_back(first ? "ready first" : "ready"); }
  void ThumbnailRunEnded(const QString& text) override {
    elapsedText = text;
    ++runsEnded;
  }
  // Selecting the plan's path here means the listing FolderChanged goes on to do reads the
  // replacement folder; the vanished-folder test sees this as one reset.
  void ReplaceVanishedFolder(const VanishedFolderPlan& plan) override {
    vanished = plan;
    select(plan.selectPath);
  }
};

class FolderSequenceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::EnsureCoreApplication(); }

  // The sequence holds this one fake twice: as its view here, and as its grid after AttachGrid.
  // forwarder.sequence must be set before any run so the forwarder can hand worker events back to
  // this sequence.
  FolderSequenceTest() : sequence(window, memory, session, maker, cache.opener(), &forwarder) {
    forwarder.sequence = &sequence;
    sequence.AttachGrid(window);
    BrowsingSettings settings;
    settings.ThumbJobs = 2;
    sequence.setSettings(settings);
  }

  // Lists the selected folder and lets its worker run to the end.
  void ShowAndFinish() {
    sequence.ShowSelectedFolder();
    // An ASSERT inside a helper returns only from the helper, so after a timeout the calling test
    // carries on with its own checks.
    ASSERT_TRUE(testing::WaitUntil([&] { return !sequence.workerRunning(); }));
  }

  TempFolder dir;
  FakeWindow window;
  FolderMemory memory;
  BrowsingSession session;
  FakeMaker maker;
  FakeCache cache;
  testing::SequenceEvents forwarder;
  FolderSequence sequence;
};

TEST_F(FolderSequenceTest, ListsTheFolderAndStartsItsThumbnails) {
  dir.write("b.png");
  dir.write("a.jpg");
  dir.write("c.avi");
  window.select(dir.path());
  ShowAndFinish();
  // Each worker message reaches the grid, then the window; the run's end
  // readies the grid once more.
  EXPECT_EQ(window.log, (std::vector<std::string>{"summary", "tagged off", "grid reset", "reset", "stopAutoScroll",
                                                  "shown", "count 3", "layoutGrid", "lastOK 0", "range", "run", "watch",
                                                  "history", "ready first", "ready first", "ready", "ready",
                                                  "ready first"}));
  // The files were written b, a, c, yet the types arrive in alphabetical order.
  EXPECT_EQ(window.fileTypes, (std::vector<std::string>{".avi", ".jpg", ".png"}));
  EXPECT_TRUE(memory.has(dir.path()));
  // A buffer entry at 0 and three cache entries show that all three thumbnails were made; the
  // elapsed text opens with the item count.
  ASSERT_TRUE(sequence.buffer());
  EXPECT_TRUE(sequence.buffer()->entry(0));
  EXPECT_TRUE(window.elapsedText.startsWith("  3 items read in: "));
  EXPECT_EQ(cache.size(), 3u);
}

// The window's end step (status bar, counter) must run even when the cache
// was unusable and no file was handled.
TEST_F(FolderSequenceTest, ARunThatHandledNothingStillEnds) {
  dir.write("a.jpg");
  // With the cache unusable, no file is handled, but the run must still end exactly once.
  cache.setBroken(true);
  window.select(dir.path());
  sequence.ShowSelectedFolder();
  ASSERT_TRUE(testing::WaitUntil([&] { return window.runsEnded == 1; }));
  EXPECT_TRUE(window.elapsedText.isEmpty());
}

TEST_F(FolderSequenceTest, EmptyFolderGalleryAndCrashedLastRun) {
  window.select(dir.path());
  sequence.ShowSelectedFolder();
  // An empty folder only clears the panes: it starts no watch and no worker.
  EXPECT_EQ(window.count("clearPanes"), 1);
  EXPECT_EQ(window.count("watch"), 0);
  EXPECT_FALSE(sequence.worker());

  window.log.clear();
  // Selecting this path makes ShowSelectedFolder call nothing at all, not even the summary.
  window.select("<<gal>>");
  sequence.ShowSelectedFolder();
  EXPECT_TRUE(window.log.empty());

  // After a run that died making thumbnails, the next listing makes none.
  dir.write("a.jpg");
  session.LastRunOK = false;
  window.select(dir.path());
  sequence.ShowSelectedFolder();
  EXPECT_FALSE(sequence.worker());
  EXPECT_EQ(window.count("watch"), 0);
  EXPECT_EQ(window.count("history"), 0);
  // That listing sets the flag back to true, so the ShowAndFinish that follows starts a worker
  // again.
  EXPECT_TRUE(session.LastRunOK);
  ShowAndFinish();
  EXPECT_TRUE(sequence.worker());
}

TEST_F(FolderSequenceTest, SelectsTheRememberedFile) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.avi"}) dir.write(name);
  window.select(dir.path());
  struct Case {
    std::string pending, remembered, lastFile;
    std::vector<std::string> calls;
  } cases[] = {
      {"c.jpg", "b.jpg", "a.jpg", {"activate 2", "scroll 2 centred", "layoutPane"}},
      {"", "b.jpg", "a.jpg", {"activate 1", "scroll 1 centred", "layoutPane"}},
      {"", "", "a.jpg", {"activate 0", "scroll 0 centred", "layoutPane"}},
      {"", "d.avi", "", {"scroll 3 centred", "layoutPane"}},  // media is not started by itself
      {"", "gone.jpg", "", {}},
  };
  for (const Case& c : cases) {
    // Cleared on every pass so one case's remembered file cannot leak into the next.
    memory.clear();
    if (!c.remembered.empty()) memory.entry(dir.path()).currentFile = c.remembered;
    session.PendingFileName = c.pending;
    session.LastFileSetting = c.lastFile;
    window.log.clear();
    ShowAndFinish();
    std::vector<std::string> calls;
    for (const std::string& call : window.log)
      if (call.starts_with("activate") || call.starts_with("scroll") || call == "layoutPane") calls.push_back(call);
    EXPECT_EQ(calls, c.calls) << c.remembered;
    // Each listing uses up the pending name.
    EXPECT_TRUE(session.PendingFileName.empty());
    if (!c.calls.empty()) {
      EXPECT_EQ(CountSelected(sequence.list()), 1);
    }
  }
}

TEST_F(FolderSequenceTest, SortingIsRememberedAndRefusedWhileTheWorkerRuns) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) dir.write(name);
  window.select(dir.path());
  // A closed maker keeps the worker running, so the sort and filter requests below meet a busy
  // worker.
  maker.close();
  sequence.ShowSelectedFolder();
  EXPECT_FALSE(sequence.OnSortChosen(SortMenuEntry::Name));
  EXPECT_FALSE(sequence.ShowTaggedOnly(true));
  EXPECT_EQ(window.log.back(), "tagged off");  // a clicked entry's check is put back
  maker.open();
  ASSERT_TRUE(testing::WaitUntil([&] { return !sequence.workerRunning(); }));

  // Looks the file up by name, so the slot check follows the file wherever sorting moves it.
  auto slotOf = [&](const std::string& name) { return sequence.list()[FindFileByName(sequence.list(), name)].ThumbSlot; };
  const std::int32_t slotOfA = slotOf("a.jpg");
  // Item 1 is b.jpg while the list runs a to z; it must stay current across the sort.
  sequence.SelectItem(1, true);
  // From this state the first Name choice sorts Z to A, which puts c.jpg first.
  ASSERT_TRUE(sequence.OnSortChosen(SortMenuEntry::Name));
  EXPECT_EQ(sequence.list()[0].Name, "c.jpg");
  EXPECT_EQ(slotOf("a.jpg"), slotOfA);  // the thumbnail stays with its file
  EXPECT_EQ(sequence.current().Name, "b.jpg");
  EXPECT_EQ(window.sortDefault, SortMenuEntry::Name);

  ShowAndFinish();  // the folder again: Z to A restored, slots follow positions
  EXPECT_EQ(sequence.list()[0].Name, "c.jpg");
  // Relisting gives slots by position, so the first record has slot 0 again.
  EXPECT_EQ(sequence.list()[0].ThumbSlot, 0);
  EXPECT_EQ(window.sortDefault, SortMenuEntry::Name);
  ASSERT_TRUE(sequence.OnSortChosen(SortMenuEntry::Name));  // and the next click reverses it
  EXPECT_EQ(sequence.list()[0].Name, "a.jpg");
}

// Callers change the list only through these operations; positions outside
// the list change nothing.
TEST_F(FolderSequenceTest, SelectionAndCurrentChangeThroughNamedOperations) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) dir.write(name);
  window.select(dir.path());
  ShowAndFinish();
  auto selected = [&] {
    std::vector<int> items;
    for (int i = 0; i < sequence.list().count(); ++i)
      if (IsSelected(sequence.list(), i)) items.push_back(i);
    return items;
  };
  const struct {
    int first, last;
    std::vector<int> selected;
  } ranges[] = {{2, 1, {1, 2}}, {-3, 9, {0, 1, 2, 3}}, {3, 3, {3}}};
  for (const auto& r : ranges) {
    sequence.SelectRange(r.first, r.last);
    EXPECT_EQ(selected(), r.selected) << r.first << ".." << r.last;
  }
  sequence.SelectAll();
  sequence.Deselect(1);
  sequence.Deselect(7);
  EXPECT_EQ(selected(), (std::vector<int>{0, 2, 3}));
  // Tagging the selected items gives 0, 2 and 3. SetTag(2, false) leaves 0 and 3, and index −1 is
  // ignored. Toggling the selected 0, 2 and 3 then clears 0 and 3 and sets 2.
  sequence.SetTagOfSelected(true);
  sequence.SetTag(2, false);
  sequence.SetTag(-1, true);
  sequence.ToggleTagOfSelected();
  std::vector<int> tagged;
  for (int i = 0; i < 4; ++i)
    if (sequence.list()[static_cast<std::size_t>(i)].Tagged) tagged.push_back(i);
  EXPECT_EQ(tagged, (std::vector<int>{2}));

  sequence.SetCurrent(2);
  EXPECT_EQ(sequence.current().Index, 2);
  EXPECT_EQ(sequence.current().Name, "c.jpg");
  // Index 4 is one past the end, so current becomes none instead of being clamped.
  sequence.SetCurrent(4);
  EXPECT_TRUE(sequence.current().none());
  // Stores the name at index 3 as the folder's remembered file.
  sequence.RememberFile(3);
  EXPECT_EQ(memory.find(dir.path())->currentFile, "d.jpg");
}

// A detached grid hears nothing more, and the list counts as one column.
TEST_F(FolderSequenceTest, ADetachedGridIsNoLongerDriven) {
  dir.write("a.jpg");
  session.LastFileSetting = "a.jpg";
  window.select(dir.path());
  FakeWindow other;
  sequence.DetachGrid(other);  // not the attached one: nothing changes
  ShowAndFinish();
  EXPECT_EQ(window.count("grid reset"), 1);
  sequence.DetachGrid(window);
  window.log.clear();
  ShowAndFinish();
  EXPECT_EQ(window.count("grid reset"), 0);
  EXPECT_EQ(window.count("layoutGrid"), 0);
  EXPECT_EQ(window.count("range"), 0);
  EXPECT_EQ(window.count("reset"), 1);  // the window's own share still comes
  // The last-file setting still selects a.jpg when no grid is attached.
  EXPECT_TRUE(IsSelected(sequence.list(), 0));
}

TEST_F(FolderSequenceTest, TaggedOnlyNarrowsAndRestoresTheList) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) dir.write(name);
  window.select(dir.path());
  ShowAndFinish();
  // Refused because no record is tagged; the list stays as it was.
  EXPECT_FALSE(sequence.ShowTaggedOnly(true));  // nothing tagged
  sequence.SetTag(2, true);
  sequence.SetCurrent(2);
  EXPECT_TRUE(sequence.ShowTaggedOnly(true));
  EXPECT_EQ(sequence.list().count(), 1);
  // Current follows c.jpg into the one-record list, where its index is 0.
  EXPECT_EQ(sequence.current().Index, 0);
  // Turning the filter off returns false, yet it restores all three records and puts current back
  // on c.jpg at index 2.
  EXPECT_FALSE(sequence.ShowTaggedOnly(false));
  EXPECT_EQ(sequence.list().count(), 3);
  EXPECT_EQ(sequence.current().Index, 2);
}

TEST_F(FolderSequenceTest, EventsOfAnEarlierRunAreIgnored) {
  dir.write("a.jpg");
  window.select(dir.path());
  ShowAndFinish();
  // Run id of the first listing. The second ShowAndFinish starts a newer run, which makes this id
  // stale.
  const std::uint64_t oldRun = sequence.worker()->runId();
  ShowAndFinish();
  window.log.clear();
  ThumbRangeDoneEvent stale(oldRun, true);
  ThumbRunEndedEvent staleEnd(oldRun);
  // Stale events are consumed (true) but reach neither the grid nor the window.
  EXPECT_TRUE(sequence.HandleWorkerEvent(&stale));
  EXPECT_TRUE(sequence.HandleWorkerEvent(&staleEnd));
  EXPECT_TRUE(window.log.empty());
}

TEST_F(FolderSequenceTest, FolderChangesRebuildOnlyWhenFilesDiffer) {
  dir.write("a.jpg", 10);
  dir.write("b.jpg", 10);
  window.select(dir.path());
  ShowAndFinish();
  struct Step {
    std::function<void()> change;
    bool rebuilds;
  } steps[] = {
      {[] {}, false},
      {[&] { dir.write("imb95.wdb", 4096); }, false},  // the folder's own cache file
      {[&] { dir.write("c.png", 10); }, true},
      {[&] { std::filesystem::rename(dir.file("c.png"), dir.file("d.png")); }, true},
      {[&] { dir.write("a.jpg", 20); }, true},  // same name, another size
  };
  // A rebuild shows as exactly one more reset. Waiting for the worker after each step keeps a
  // started run from overlapping the next change.
  for (const Step& step : steps) {
    step.change();
    const int before = window.count("reset");
    sequence.FolderChanged();
    EXPECT_EQ(window.count("reset") - before, step.rebuilds ? 1 : 0);
    ASSERT_TRUE(testing::WaitUntil([&] { return !sequence.workerRunning(); }));
  }
}

TEST_F(FolderSequenceTest, VanishedFolderSelectsItsParentOrTheVolumeRoot) {
  std::filesystem::create_directories(dir.file("sub/deeper"));
  window.select(dir.file("sub/deeper"), dir.file("sub"));
  std::filesystem::remove(dir.file("sub/deeper"));
  sequence.FolderChanged();
  ASSERT_TRUE(window.vanished);
  // Only the leaf folder was removed, so the plan selects its parent and keeps it.
  EXPECT_EQ(*window.vanished, (VanishedFolderPlan{dir.file("sub"), false}));
  EXPECT_EQ(window.count("reset"), 1);  // the parent is listed

  std::filesystem::create_directories(dir.file("sub/deeper"));
  window.select(dir.file("sub/deeper"), dir.file("sub"));
  // With the parent gone as well, the plan asks for the parent's removal and falls back to the
  // volume root of the folder.
  std::filesystem::remove_all(dir.file("sub"));
  sequence.FolderChanged();
  EXPECT_TRUE(window.vanished->removeParent);
  EXPECT_EQ(window.vanished->selectPath, VolumeRoot(dir.path()));
}

}  // namespace
}  // namespace orvane
