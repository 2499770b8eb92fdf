/*
 * Checks thumbnail making and whole thumbnail runs over temporary folders of generated JPEGs.
 * MakeThumbnail and MakeFrameThumbnail are tested on their own for output size, format and picture
 * info. The fixture's RunOnce scans a folder into a FileList, RunOn builds a cache opener from the
 * placement, and RunWith runs a ThumbnailWorker to completion and reports its counts together with
 * how many buffer slots got bytes. The runs cover cold and warm caches, changed and vanished
 * files, a deleted or damaged cache file, an unusable cache folder, a disk that fails to store,
 * and a process killed in the middle of a run.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "browser/file_list/folder_scan.h"
#include "browser/thumbnail_worker/thumbnail_worker.h"
#include "browser/thumbnail_cache/thumbnail_cache_store.h"
#include "browser/thumbnail_worker/thumbnail_maker.h"
#include "imaging/codec/bmp_codec.h"
#include "platform/storage/storage_test_support.h"
#include "support/local_time.h"
#include "support/temp_folder.h"
#include "test_jpeg.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using testing::JpegBytes;
using testing::TempFolder;

TEST(MakeThumbnail, SizesFormatsAndPictureInfo) {
  TempFolder dir;
  dir.writeBytes("big.jpg", JpegBytes(640, 480));
  dir.writeBytes("wide.jpg", JpegBytes(3000, 1000));
  // 100 is below 1.1 × 96 = 105.6, so this picture keeps its own size instead of being scaled.
  dir.writeBytes("own.jpg", JpegBytes(100, 75));  // not more than 1.1 × 96 wide
  dir.writeBytes("tiny.jpg", JpegBytes(2, 2));
  dir.write("garbage.jpg", 5000);
  dir.write("empty.png", 0);
  std::vector<std::uint8_t> truncated = JpegBytes(640, 480);
  truncated.resize(truncated.size() / 2);
  dir.writeBytes("truncated.jpg", truncated);

  struct Case {
    const char* name;
    char firstByte;  // 0: no thumbnail
    std::int32_t width, height;
    PictureInfo info;
  } cases[] = {
      {"big.jpg", '\xFF', 96, 72, {"JPEG", 640, 480, 24}},
      {"wide.jpg", '\xFF', 96, 32, {"JPEG", 3000, 1000, 24}},
      {"own.jpg", '\xFF', 100, 75, {"JPEG", 100, 75, 24}},
      {"tiny.jpg", 'B', 2, 2, {"JPEG", 2, 2, 24}},
      {"truncated.jpg", '\xFF', 96, 72, {"JPEG", 640, 480, 24}},  // the rows decoded are kept
      {"garbage.jpg", 0, 0, 0, {}},
      {"empty.png", 0, 0, 0, {}},
      {"missing.jpg", 0, 0, 0, {}},
  };
  // One scratch is reused across all calls.
  ThumbnailScratch scratch;
  for (const Case& c : cases) {
    const MadeThumbnail made = MakeThumbnail(dir.file(c.name), ThumbnailOptions{}, scratch);
    if (c.firstByte == 0) {
      EXPECT_TRUE(made.Bytes.empty()) << c.name;
      continue;
    }
    ASSERT_FALSE(made.Bytes.empty()) << c.name;
    EXPECT_EQ(static_cast<char>(made.Bytes[0]), c.firstByte) << c.name;
    ASSERT_TRUE(made.Info) << c.name;
    EXPECT_EQ(*made.Info, c.info) << c.name;
    // The first byte picks the decoder: BMP for 'B', otherwise JPEG.
    auto picture = c.firstByte == 'B' ? rdbmpstreamdib(made.Bytes) : DecodeJpegBuffer(made.Bytes);
    ASSERT_TRUE(picture) << c.name;
    EXPECT_EQ(picture->width(), c.width) << c.name;
    EXPECT_EQ(picture->height(), c.height) << c.name;
  }
}

TEST(MakeFrameThumbnail, FitsFramesAndRefusesHugeOnes) {
  const std::vector<std::uint8_t> bytes = MakeFrameThumbnail(test::GradientPicture(320, 240), ThumbnailOptions{});
  ASSERT_FALSE(bytes.empty());
  auto picture = DecodeJpegBuffer(bytes);
  ASSERT_TRUE(picture);
  // A 320×240 frame is fitted to 96×72.
  EXPECT_EQ(picture->width(), 96);
  EXPECT_EQ(picture->height(), 72);
  // A frame 2049 pixels wide gives no bytes, and neither does an empty picture.
  EXPECT_TRUE(MakeFrameThumbnail(test::GradientPicture(2049, 100), ThumbnailOptions{}).empty());
  EXPECT_TRUE(MakeFrameThumbnail(PackedDib{}, ThumbnailOptions{}).empty());
}

// A folder of pictures with its listing, thumbnailed by real runs.
class ThumbnailRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Twelve 320×240 JPEGs named p10.jpg to p21.jpg.
    for (int i = 0; i < 12; ++i) pictures.writeBytes("p" + std::to_string(10 + i) + ".jpg", JpegBytes(320, 240));
  }

  struct Run {
    ThumbRunCounts counts;
    // Number of buffer slots that ended up with thumbnail bytes.
    int published = 0;
  };

  Run RunOnce(bool unified = true, const std::string& folder = "", bool useCache = true) {
    // An empty folder argument means the fixture's pictures folder.
    const std::string path = folder.empty() ? pictures.path() : folder;
    FileList list;
    ScanFolder(path, DefaultMediaKinds(), FilterState{}, list);
    return RunOn(path, list, unified, useCache);
  }

  Run RunOn(const std::string& path, FileList& list, bool unified = true, bool useCache = true) {
    return RunWith(path, list, FolderCacheOpener({unified, cacheFolder}), useCache);
  }

  Run RunWith(const std::string& path, FileList& list, ThumbnailCacheOpener opener, bool useCache = true) {
    // The buffer has one slot per listed file, so slot counts line up with the list.
    ThumbnailBuffer buffer(list.size());
    ThumbnailRequest request;
    request.Folder = path;
    request.UseCache = useCache;
    request.Screenful = 8;
    request.Jobs = 2;
    ThumbnailWorker jet(request, list, buffer, maker, std::move(opener));
    // Blocks until the run has finished, so the counts and the buffer are final.
    jet.WaitFor();
    Run run{jet.counts(), 0};
    for (std::size_t i = 0; i < buffer.size(); ++i)
      if (auto entry = buffer.entry(i); entry && !entry->Bytes.empty()) ++run.published;
    return run;
  }

  std::string CacheFile() const { return UnifiedCacheFile(cacheFolder, pictures.path()); }

  TempFolder pictures, cacheRoot;
  // The cache folder is a path inside cacheRoot; this line does not create it.
  std::string cacheFolder = cacheRoot.file("Cache");
  PictureThumbnailMaker maker{ThumbnailOptions{}};
};

TEST_F(ThumbnailRunTest, ColdThenWarmThenATouchedFile) {
  Run cold = RunOnce();
  EXPECT_EQ(cold.counts.made, 12);
  EXPECT_EQ(cold.published, 12);
  Run warm = RunOnce();
  EXPECT_EQ(warm.counts.made, 0);
  // The second run makes nothing: all twelve come from the cache written by the first.
  EXPECT_EQ(warm.counts.fromCache, 12);
  EXPECT_EQ(warm.published, 12);
  TempFolder::setTime(pictures.file("p13.jpg"), testing::LocalTime(2021, 7, 1));
  Run touched = RunOnce();
  // The new write time changes p13's validity key, so only that thumbnail is made again.
  EXPECT_EQ(touched.counts.made, 1);
  EXPECT_EQ(touched.counts.fromCache, 11);
}

TEST_F(ThumbnailRunTest, PerFolderAndCaseDifferentFolders) {
  EXPECT_EQ(RunOnce(false).counts.made, 12);
  EXPECT_TRUE(storage::IsCompoundFile(PerFolderCacheFile(pictures.path())));
  EXPECT_EQ(RunOnce(false).counts.fromCache, 12);
  // "imb95.wdb" is no picture: the listing is unchanged.
  FileList list;
  // The per-folder cache file sits in the folder, but the scan still lists only the twelve
  // pictures.
  EXPECT_EQ(ScanFolder(pictures.path(), DefaultMediaKinds(), FilterState{}, list).count, 12);

  TempFolder root;
  for (const char* name : {"Pics", "pics"}) {
    fs::create_directory(root.file(name));
    fs::copy_file(pictures.file("p10.jpg"), root.file(name) + "/a.jpg");
    EXPECT_EQ(RunOnce(true, root.file(name)).counts.made, 1) << name;
  }
  // Folders differing only in case get separate unified cache files, and each run creates its own.
  EXPECT_NE(UnifiedCacheFile(cacheFolder, root.file("Pics")), UnifiedCacheFile(cacheFolder, root.file("pics")));
  EXPECT_TRUE(fs::exists(UnifiedCacheFile(cacheFolder, root.file("Pics"))));
  EXPECT_TRUE(fs::exists(UnifiedCacheFile(cacheFolder, root.file("pics"))));
}

TEST_F(ThumbnailRunTest, UnreadableAndVanishingFilesLeaveEmptyCells) {
  pictures.write("broken.jpg", 3000);
  pictures.write("locked.jpg", 10);
  fs::permissions(pictures.file("locked.jpg"), fs::perms::none);
  FileList list;
  ScanFolder(pictures.path(), DefaultMediaKinds(), FilterState{}, list);
  // Twelve pictures plus the two unusable files.
  ASSERT_EQ(list.count(), 14);
  // p10 to p15 are deleted after the scan, so the run meets six listed files that no longer exist.
  for (int i = 10; i < 16; ++i) fs::remove(pictures.file("p" + std::to_string(i) + ".jpg"));  // gone after listing
  Run run = RunOn(pictures.path(), list);
  EXPECT_EQ(run.counts.handled, 14);
  // All fourteen entries are handled, but only the six remaining pictures get thumbnails.
  EXPECT_EQ(run.published, 6);
  // A second run over the same list finds those six in the cache.
  EXPECT_EQ(RunOn(pictures.path(), list).counts.fromCache, 6);
}

TEST_F(ThumbnailRunTest, ACacheFileDeletedOrDamagedBetweenRunsIsRebuilt) {
  ASSERT_EQ(RunOnce().counts.made, 12);
  fs::remove(CacheFile());
  EXPECT_EQ(RunOnce().counts.made, 12);

  struct Damage {
    const char* what;
    std::function<void()> apply;
  } damages[] = {
      {"overwritten middle", [&] {
         std::fstream f(CacheFile(), std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(512);
         // Overwrites 4096 bytes from offset 512, in the file left whole by the previous run.
         f << std::string(4096, '\xEE');
       }},
      {"cut short", [&] { fs::resize_file(CacheFile(), 700); }},
      {"text", [&] { std::ofstream(CacheFile()) << "hello"; }},
  };
  for (const Damage& d : damages) {
    d.apply();
    Run run = RunOnce();
    EXPECT_EQ(run.published, 12) << d.what;
    // Every cell is filled, whether a thumbnail was salvaged from the damaged file or made again.
    EXPECT_EQ(run.counts.made + run.counts.fromCache, 12) << d.what;
    // The run after each damage reads all twelve from the cache, so the run left a whole file.
    EXPECT_EQ(RunOnce().counts.fromCache, 12) << d.what;  // and the file is whole again
  }
}

TEST_F(ThumbnailRunTest, AnUnwritableCacheFolderMakesNoCacheAndNoCrash) {
  cacheFolder = "/proc/self/cache";  // nobody writes here
  Run run = RunOnce();
  // With the cache on and no cache file usable, nothing is handled.
  EXPECT_EQ(run.counts.handled, 0);  // with the cache on and none usable, nothing is made
  // Without the cache, all twelve thumbnails are made and shown from memory.
  EXPECT_EQ(RunOnce(true, "", false).published, 12);  // without the cache, thumbnails in memory
}

TEST_F(ThumbnailRunTest, ThumbnailsACacheDiskFailsToKeepAreCounted) {
  using storage::testing::SharedBytesFile;
  for (const bool diskFails : {false, true}) {
    auto disk = std::make_shared<SharedBytesFile::Disk>();
    const ThumbnailCacheOpener onDisk = [disk, diskFails](const std::string& folder)
        -> std::unique_ptr<ThumbnailCacheSession> {
      auto file = storage::CompoundFile::CreateOn(std::make_unique<SharedBytesFile>(disk));
      if (!file) return nullptr;
      auto thumbs = file->Root().CreateStorage(std::string(kThumbStorageName));
      if (!thumbs) return nullptr;
      // The storage is created before the limit is set, so opening succeeds and only storing
      // fails.
      if (diskFails) disk->writesLeft = 0;  // from here on, as a full disk
      return std::make_unique<FolderCache>(std::move(*file), std::move(*thumbs), true, false, true, folder);
    };
    FileList list;
    ScanFolder(pictures.path(), DefaultMediaKinds(), FilterState{}, list);
    Run run = RunWith(pictures.path(), list, onDisk);
    EXPECT_EQ(run.counts.made, 12) << diskFails;
    EXPECT_EQ(run.published, 12) << diskFails;  // shown all the same
    // Every thumbnail the failing disk could not keep is counted as not stored, and none as an
    // error.
    EXPECT_EQ(run.counts.notStored, diskFails ? 12 : 0);
    EXPECT_EQ(run.counts.errors, 0);
  }
}

// Stops the process for good once it has made `after` thumbnails.
class StallingMaker : public ThumbnailMaker {
 public:
  StallingMaker(int after, int signalFd) : after_(after), signalFd_(signalFd) {}
  MadeThumbnail Make(const std::string& path, ThumbnailScratch& scratch) const override {
    // The counter is read before it is incremented, so with after_ = 3 the first three calls make
    // thumbnails and the fourth stalls; the counter is atomic and mutable because Make is const.
    if (made_.fetch_add(1) == after_) {
      const char byte = 1;
      // Tells the parent through the pipe that the run is under way, then waits for the signal
      // that ends the process.
      [[maybe_unused]] const ssize_t n = ::write(signalFd_, &byte, 1);
      for (;;) ::pause();
    }
    return inner_.Make(path, scratch);
  }

 private:
  PictureThumbnailMaker inner_{ThumbnailOptions{}};
  int after_, signalFd_;
  mutable std::atomic<int> made_{0};
};

TEST_F(ThumbnailRunTest, AProcessKilledMidRunLeavesACacheTheNextRunCompletes) {
  ASSERT_EQ(RunOnce().counts.made, 12);  // a cache with every thumbnail
  // New write times for p10 to p15, so the next run has six thumbnails to make again.
  for (int i = 10; i < 16; ++i)
    TempFolder::setTime(pictures.file("p" + std::to_string(i) + ".jpg"), testing::LocalTime(2022, 1, i));
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    FileList list;
    ScanFolder(pictures.path(), DefaultMediaKinds(), FilterState{}, list);
    ThumbnailBuffer buffer(list.size());
    ThumbnailRequest request;
    request.Folder = pictures.path();
    // One job, so the thumbnails are made one at a time and the stall comes after exactly three.
    request.Jobs = 1;
    StallingMaker stalling(3, fds[1]);
    ThumbnailWorker jet(request, list, buffer, stalling, FolderCacheOpener({true, cacheFolder}));
    jet.WaitFor();
    ::_exit(0);
  }
  ::close(fds[1]);
  char byte = 0;
  // Blocks until the child writes its byte, so the kill below lands in the middle of the run.
  ASSERT_EQ(::read(fds[0], &byte, 1), 1);  // the child is in the middle of its run
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(fds[0]);
  // The child ended by the signal, not by returning from its run.
  ASSERT_TRUE(WIFSIGNALED(status));

  Run next = RunOnce();
  EXPECT_EQ(next.published, 12);
  // The run after the kill fills every cell from the cache or by making thumbnails.
  EXPECT_EQ(next.counts.made + next.counts.fromCache, 12);
  // A further run takes all twelve from the cache, so the killed run left nothing that blocks it.
  EXPECT_EQ(RunOnce().counts.fromCache, 12);
}

}  // namespace
}  // namespace orvane
