/*
 * Tests the range arithmetic that decides which thumbnails come first, then drives a
 * ThumbnailWorker end to end against fakes. The fakes are a maker that turns each file name into
 * its thumbnail bytes, an in-memory cache, and a Qt event sink that records each event with a
 * snapshot of which buffer entries held bytes. Each fixture test fills `list` and calls Start or
 * StartWith, which build a fresh buffer sized to the list and point the sink at it. It then pumps
 * Qt events through WaitForEnd until this run's Ended event arrives, and checks maker calls,
 * events, buffer entries and counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "browser/thumbnail_worker/thumbnail_worker.h"
#include "browser/thumbnail_worker/thumbnail_worker_plan.h"
#include "thumbnailing_fakes.h"

namespace orvane {
namespace {

using testing::EventSink;
using testing::FakeCache;
using testing::FakeMaker;
using Seen = EventSink::Seen;

// Builds `count` records named f1000.jpg, f1001.jpg, and so on, with Size 100 + i, FileTime 7 and
// ThumbSlot i. Record 25 therefore has size 125, and FakeCache::KeyOf gives it 125 * 31 + 7 =
// 3882.
FileList NumberedList(int count) {
  FileList list;
  for (int i = 0; i < count; ++i) {
    FileRecord r;
    r.Name = "f" + std::to_string(1000 + i) + ".jpg";
    r.Size = 100 + i;
    r.FileTime = 7;
    r.ThumbSlot = i;
    list.push_back(r);
  }
  return list;
}

// Returns from, from + 1, ..., to - 1; Iota(20, 40) holds 20 values.
std::vector<int> Iota(int from, int to) {
  std::vector<int> v(static_cast<std::size_t>(to - from));
  std::iota(v.begin(), v.end(), from);
  return v;
}

// Reduces recorded events to their kinds so a whole event sequence can be compared in one
// expectation.
std::vector<Seen::Kind> Kinds(const std::vector<Seen>& seen) {
  std::vector<Seen::Kind> kinds;
  for (const Seen& s : seen) kinds.push_back(s.kind);
  return kinds;
}

// Each row gives the list length, the requested start, end and screenful, and the {start, end,
// screenful} that NormaliseThumbRange must return. For example, end 92 lies within 10 of 100 and
// becomes 100, 40..50 widens to 40..68 to fill a screenful of 28, and a screenful starting at 90
// in 100 files is cut to 10.
TEST(ThumbRange, NormalisesTheRequestedRange) {
  struct Case {
    int count, start, end, screenful;
    ThumbRange expected;
  } cases[] = {
      // 5 files, a pane of 3 rows by 4 columns asking two rows above the top.
      {5, -8, 20, 5, {0, 5, 5}},
      {100, 120, 150, 28, {0, 100, 28}},  // start past the list
      {100, 20, 92, 28, {20, 100, 28}},   // end closer than 10 to the list's end
      {100, 20, 85, 28, {20, 85, 28}},
      {100, 40, 30, 28, {0, 30, 28}},     // end before start
      {100, 40, 50, 28, {40, 68, 28}},    // shorter than a screenful
      {100, 90, 0, 28, {90, 100, 10}},    // the screenful stops at the list's end
      {200, 20, 48, 28, {20, 48, 28}},
  };
  // The count and start go into any failure message so the rows can be told apart.
  for (const Case& c : cases)
    EXPECT_EQ(NormaliseThumbRange(c.count, c.start, c.end, c.screenful), c.expected) << c.count << " " << c.start;
}

// With range 20..40 in 100 files, cached and uncached plans both visit 20..39, then 0..19, then
// 40..99. Only the cached plan reports a first range length, here 20. A new-storage plan ignores
// the range and keeps list order.
TEST(ThumbRange, OrderOfTheRanges) {
  const ThumbRange range{20, 40, 28};
  ThumbPlan cached = PlanThumbOrder(100, range, ThumbRunKind::Cached);
  std::vector<int> expected = Iota(20, 40);
  for (int p : Iota(0, 20)) expected.push_back(p);
  for (int p : Iota(40, 100)) expected.push_back(p);
  EXPECT_EQ(cached.order, expected);
  EXPECT_EQ(cached.firstRangeLength, 20);
  ThumbPlan uncached = PlanThumbOrder(100, range, ThumbRunKind::Uncached);
  EXPECT_EQ(uncached.order, expected);
  EXPECT_EQ(uncached.firstRangeLength, 0);
  EXPECT_EQ(PlanThumbOrder(100, range, ThumbRunKind::NewStorage).order, Iota(0, 100));
  // A first range at the top of the list gets no message of its own.
  EXPECT_EQ(PlanThumbOrder(100, {0, 40, 28}, ThumbRunKind::Cached).firstRangeLength, 0);
}

class ThumbnailWorkerTest : public ::testing::Test {
 protected:
  // Posted worker events need a QCoreApplication, which is made once for the suite.
  static void SetUpTestSuite() { testing::EnsureCoreApplication(); }

  // Uses the fixture's shared maker; StartWith takes another maker so a test can pass a gated one.
  std::unique_ptr<ThumbnailWorker> Start(int start, int end, int screenful, bool useCache, int jobs = 1) {
    return StartWith(maker, start, end, screenful, useCache, jobs);
  }
  std::unique_ptr<ThumbnailWorker> StartWith(const ThumbnailMaker& m, int start, int end, int screenful, bool useCache,
                                       int jobs) {
    // The buffer is rebuilt on every start so its size matches the current list. The sink is
    // pointed at it before the worker exists, so every event snapshot reads the right buffer.
    buffer = std::make_unique<ThumbnailBuffer>(list.size());
    sink.buffer = buffer.get();
    ThumbnailRequest request;
    request.Owner = &sink;
    request.Folder = "/pictures";
    request.UseCache = useCache;
    request.Start = start;
    request.End = end;
    request.Screenful = screenful;
    request.Jobs = jobs;
    // The list, buffer, maker and cache handed to the worker are fixture members, so they live as
    // long as the test.
    return std::make_unique<ThumbnailWorker>(request, list, *buffer, m, cache.opener());
  }

  // Pumps Qt events until the sink holds an Ended event with this worker's run id, so Ended events
  // from an earlier run in the same test do not count. Returns false once WaitUntil's deadline
  // passes.
  bool WaitForEnd(const ThumbnailWorker& jet) {
    return testing::WaitUntil([&] { return sink.ended(jet.runId()); });
  }

  FileList list;
  std::unique_ptr<ThumbnailBuffer> buffer;
  FakeMaker maker;
  FakeCache cache;
  EventSink sink;
};

// The request -8..20 over 5 files normalises to {0, 5, 5}. The first screenful message therefore
// already covers all five entries, followed by range-done and the end. Each entry's bytes are the
// file name, and each caption's type is FAKE, as FakeMaker makes them.
TEST_F(ThumbnailWorkerTest, FiveFilesAreOneRangeAndTheScreenfulMessageFollowsTheFifth) {
  list = NumberedList(5);
  auto jet = Start(-8, 20, 28, false);
  ASSERT_TRUE(WaitForEnd(*jet));
  EXPECT_EQ(jet->range(), (ThumbRange{0, 5, 5}));
  ASSERT_EQ(Kinds(sink.seen), (std::vector<Seen::Kind>{Seen::FirstScreenful, Seen::RangeDone, Seen::Ended}));
  EXPECT_TRUE(sink.seen[0].allPublished(0, 5));
  EXPECT_EQ(jet->counts().handled, 5);
  for (int i = 0; i < 5; ++i) {
    auto entry = buffer->entry(static_cast<std::size_t>(i));
    ASSERT_TRUE(entry);
    EXPECT_EQ(std::string(entry->Bytes.begin(), entry->Bytes.end()), list[i].Name);
    EXPECT_EQ(list.picture(static_cast<std::size_t>(i)).TypeName, "FAKE");
  }
  const ThumbRunCounts counts = jet->counts();
  EXPECT_EQ(counts.made, 5);
  EXPECT_EQ(counts.fromCache, 0);
}

// f1025.jpg is cached under its current key, so it is read rather than made, and its caption and
// bytes come from the cache. f1030.jpg's key 12345 does not match, so reading drops it and it is
// made again. The maker therefore sees the cached order without f1025, and the screenful of 12
// reports entries 20..31 published.
TEST_F(ThumbnailWorkerTest, CachedRunDoesThePriorityRangeFirstAndReadsCurrentThumbnails) {
  list = NumberedList(100);
  cache.setStorageExists(true);
  cache.put("f1025.jpg", {FakeCache::KeyOf({"f1025.jpg", 125, 7}), {"JPEG", 4000, 3000, 24}, {1, 2, 3}});
  cache.put("f1030.jpg", {12345, {"JPEG", 1, 1, 24}, {9}});  // stale: made again
  auto jet = Start(20, 40, 12, true);
  ASSERT_TRUE(WaitForEnd(*jet));
  std::vector<std::string> expected;
  for (int p : Iota(20, 40)) expected.push_back("/pictures/" + list[p].Name);
  for (int p : Iota(0, 20)) expected.push_back("/pictures/" + list[p].Name);
  for (int p : Iota(40, 100)) expected.push_back("/pictures/" + list[p].Name);
  expected.erase(std::find(expected.begin(), expected.end(), "/pictures/f1025.jpg"));
  EXPECT_EQ(maker.calls(), expected);

  ASSERT_EQ(Kinds(sink.seen),
            (std::vector<Seen::Kind>{Seen::FirstScreenful, Seen::RangeDone, Seen::RangeDone, Seen::Ended}));
  EXPECT_TRUE(sink.seen[0].allPublished(20, 32));
  EXPECT_TRUE(sink.seen[1].allPublished(20, 40));
  EXPECT_EQ(buffer->entry(25)->Key, FakeCache::KeyOf({"f1025.jpg", 125, 7}));
  EXPECT_TRUE(std::ranges::equal(buffer->entry(25)->Bytes, std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(list.picture(25), (PictureInfo{"JPEG", 4000, 3000, 24}));
  EXPECT_EQ(cache.get("f1030.jpg")->info.TypeName, "FAKE");
  // All 100 files end with a stream: the kept hit, the rewritten stale one and 98 new ones. The
  // single session commits once.
  EXPECT_EQ(cache.size(), 100u);
  EXPECT_EQ(cache.commits(), 1);
  EXPECT_EQ(jet->counts().fromCache, 1);
  EXPECT_EQ(jet->counts().made, 99);
}

TEST_F(ThumbnailWorkerTest, NewStorageGetsPlaceholdersAndListOrder) {
  list = NumberedList(30);
  auto jet = Start(10, 20, 8, true);
  ASSERT_TRUE(WaitForEnd(*jet));
  EXPECT_EQ(cache.placeholders(), 30u);
  std::vector<std::string> expected;
  for (int p : Iota(0, 30)) expected.push_back("/pictures/" + list[p].Name);
  EXPECT_EQ(maker.calls(), expected);
  EXPECT_EQ(Kinds(sink.seen), (std::vector<Seen::Kind>{Seen::FirstScreenful, Seen::RangeDone, Seen::Ended}));
}

// f1001.jpg fails, leaving entry 1 empty, yet the run still counts it handled. A broken cache then
// makes the opener return no session. That cached run handles nothing but still posts range-done
// and the end, with no first-screenful message.
TEST_F(ThumbnailWorkerTest, FailuresLeaveEntriesEmptyAndAMissingCacheMakesNothing) {
  list = NumberedList(3);
  maker.failOn("f1001.jpg");
  auto jet = Start(0, 3, 3, false);
  ASSERT_TRUE(WaitForEnd(*jet));
  EXPECT_FALSE(buffer->entry(1));
  EXPECT_TRUE(buffer->entry(2));
  EXPECT_EQ(jet->counts().handled, 3);
  EXPECT_EQ(jet->counts().made, 2);

  cache.setBroken(true);
  sink.seen.clear();
  auto noCache = Start(0, 3, 3, true);
  ASSERT_TRUE(WaitForEnd(*noCache));
  EXPECT_EQ(noCache->counts().handled, 0);
  EXPECT_EQ(Kinds(sink.seen), (std::vector<Seen::Kind>{Seen::RangeDone, Seen::Ended}));
}

// Every maker call blocks at the closed gate. Once `jobs` calls have entered, Terminate is
// requested before the gate opens, so at most one file per thread is handled. The pass repeats
// with one and with three threads.
TEST_F(ThumbnailWorkerTest, TerminationStopsAfterTheFileEachThreadIsOn) {
  for (int jobs : {1, 3}) {
    list = NumberedList(50);
    FakeMaker gated;
    gated.close();
    auto jet = StartWith(gated, 0, 50, 10, false, jobs);
    // waitEntered counts every call since the maker was built, hence a fresh gated maker on each
    // pass.
    ASSERT_TRUE(gated.waitEntered(jobs));
    jet->Terminate();
    gated.open();
    jet->WaitFor();
    EXPECT_LE(jet->counts().handled, jobs);
    EXPECT_TRUE(WaitForEnd(*jet));
  }
}

// The gate holds the first call while jet.reset() blocks this thread, so a second thread opens the
// gate to let that call finish. The single commit shows the run was still committed on
// destruction.
TEST_F(ThumbnailWorkerTest, DestroyingAWorkerMidRunIsSafe) {
  list = NumberedList(40);
  maker.close();
  auto jet = Start(0, 40, 10, true, 2);
  ASSERT_TRUE(maker.waitEntered(1));
  std::thread opener([this] { maker.open(); });
  jet.reset();  // stops and waits
  opener.join();
  EXPECT_EQ(cache.commits(), 1);  // what was made is kept
}

// Four threads fill 300 entries while this loop reads every entry and caption and checks that
// progress never passes its total. The first event must still be the first screenful, with entries
// 100..119 published.
TEST_F(ThumbnailWorkerTest, PoolPublishesEveryEntryWhileTheGridReads) {
  list = NumberedList(300);
  auto jet = Start(100, 140, 20, false, 4);
  // The grid paints while the pool works: entries and captions are read
  // concurrently with their publication.
  std::size_t seenBytes = 0;
  // ended() is polled without pumping Qt events, so the sink only receives its events afterwards,
  // in WaitForEnd.
  while (!jet->ended()) {
    for (std::size_t i = 0; i < buffer->size(); ++i) {
      if (auto entry = buffer->entry(i)) seenBytes += entry->Bytes.size();
      seenBytes += list.picture(i).TypeName.size();
    }
    const ThumbProgress progress = jet->progress();
    EXPECT_LE(progress.done, progress.total);
  }
  ASSERT_TRUE(WaitForEnd(*jet));
  EXPECT_GT(seenBytes, 0u);
  ASSERT_EQ(sink.seen.front().kind, Seen::FirstScreenful);
  EXPECT_TRUE(sink.seen.front().allPublished(100, 120));
  for (std::size_t i = 0; i < 300; ++i) EXPECT_TRUE(buffer->entry(i)) << i;
  EXPECT_EQ(jet->counts().made, 300);
}

}  // namespace
}  // namespace orvane
