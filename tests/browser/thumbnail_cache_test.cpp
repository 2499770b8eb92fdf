/*
 * Checks the thumbnail cache layer on its own: how a thumbnail stream is named and keyed, the
 * 20-byte header in front of each stream, and where the cache file for a folder is placed. Caches
 * are opened with OpenFolderCache, which picks a unified file in a cache folder or a per-folder
 * file by CachePlacement and returns either a FolderCache or an error. The tests then follow a
 * FolderCache through writing, committing and reading back, where a read hits only while the
 * stored key matches the file's size and write time. Further tests cover damaged, foreign or
 * linked cache files, a second opener, read-only disc caches, a disk that fails at commit, frame
 * thumbnails, existing-only opening with prefetch, and deletion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "browser/thumbnail_cache/thumbnail_cache_prefetch.h"
#include "browser/thumbnail_cache/thumbnail_stream_header.h"
#include "browser/thumbnail_cache/thumbnail_cache_store.h"
#include "common/crc32.h"
#include "platform/storage/storage_test_support.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

// Picture info stored with every thumbnail written here; readbacks compare against it.
const PictureInfo kJpegInfo{"JPEG", 4000, 3000, 24};
// Six arbitrary bytes that stand in for thumbnail data, so a stored stream is 20 + 6 bytes long.
const std::vector<std::uint8_t> kThumb = {0xFF, 0xD8, 0xFF, 1, 2, 3};

TEST(ThumbnailStreamHeader, NamesKeysAndTheTwentyByteHeader) {
  // Pins the exact stream name for one input, so any change to the naming shows up here; streams
  // are looked up by this name.
  EXPECT_EQ(ThumbStreamName("a"), "-390611389");
  // The validity key is the CRC32 of the decimal size followed at once by the decimal time, with
  // no separator: 100 and 5 give the text "1005".
  EXPECT_EQ(ThumbValidityKey(100, 5), Crc32OfText("1005"));
  // Minus signs stay in the text: -7 and -300 give "-7-300".
  EXPECT_EQ(ThumbValidityKey(-7, -300), Crc32OfText("-7-300"));

  const ThumbnailStreamHeader header{-5, "TIFF", 640, 480, 24};
  const std::vector<std::uint8_t> stream = BuildThumbStream(header, kThumb);
  const std::vector<std::uint8_t> front(stream.begin(), stream.begin() + 20);
  // Worked layout: bytes 0–3 hold the key -5 as little-endian int32, 4–7 the type name, 8–11 the
  // width 640 (0x280), 12–15 the height 480 (0x1E0), and 16–19 the bit depth 24.
  EXPECT_EQ(front, (std::vector<std::uint8_t>{0xFB, 0xFF, 0xFF, 0xFF, 'T', 'I', 'F', 'F', 0x80, 2, 0, 0,
                                              0xE0, 1, 0, 0, 24, 0, 0, 0}));
  // Parsing the built stream gives back a header equal to the one it was built from.
  EXPECT_EQ(ParseThumbStreamHeader(stream), header);
  // Longer names keep four characters, shorter ones are padded with zeros.
  EXPECT_EQ(ParseThumbStreamHeader(BuildThumbStream({1, "MEDIA", 1, 1, 24}, {}))->TypeName, "MEDI");
  const auto png = BuildThumbStream({1, "PNG", 1, 1, 24}, {});
  // "PNG" fills only three name bytes, so the fourth byte (index 7) is zero padding.
  EXPECT_EQ(png[7], 0);
  // Parsing drops the zero padding again.
  EXPECT_EQ(ParseThumbStreamHeader(png)->TypeName, "PNG");
  // Nineteen bytes are too few for a header, so parsing yields nothing.
  EXPECT_FALSE(ParseThumbStreamHeader(std::span(stream).first(19)));
}

TEST(CacheLocation, UnifiedByFolderCrcPerFolderInside) {
  // Worked: the unified file is the cache folder followed by the decimal CRC32 of the folder path
  // text.
  EXPECT_EQ(UnifiedCacheFile("/cache/", "/home/u/Pics"), "/cache/" + std::to_string(Crc32OfText("/home/u/Pics")));
  // A trailing slash on the cache folder makes no difference to the file name.
  EXPECT_EQ(UnifiedCacheFile("/cache", "/home/u/Pics"), UnifiedCacheFile("/cache/", "/home/u/Pics"));
  // The CRC is taken over the path as written, so paths differing only in letter case get
  // different files.
  EXPECT_NE(UnifiedCacheFile("/cache/", "/home/u/pics"), UnifiedCacheFile("/cache/", "/home/u/Pics"));
  // The per-folder cache is a fixed file name inside the pictures folder itself.
  EXPECT_EQ(PerFolderCacheFile("/home/u/Pics"), "/home/u/Pics/imb95.wdb");
}

// Each test gets two fresh temporary folders: one as the pictures folder and one as the unified
// cache folder.
class ThumbnailCacheTest : public ::testing::Test {
 protected:
  // Drops the error value and returns null on any failure, so tests only check whether a cache was
  // opened.
  std::unique_ptr<FolderCache> Open(bool unified = true) {
    auto cache = OpenFolderCache(pictures.path(), {unified, cacheFolder.path()});
    return cache ? std::move(*cache) : nullptr;
  }

  TempFolder pictures, cacheFolder;
  // Name, size and write time of a file; the size and time together give its validity key.
  const CachedFile photo{"photo.jpg", 123456, 0x4A2B1C0D};
};

TEST_F(ThumbnailCacheTest, StoredThumbnailsAreReadBackWhileCurrent) {
  auto cache = Open();
  ASSERT_TRUE(cache);
  // A file created by this open reports new storage; after a reopen it does not.
  EXPECT_TRUE(cache->storageIsNew());
  EXPECT_EQ(cache->path(), UnifiedCacheFile(cacheFolder.path(), pictures.path()));
  EXPECT_FALSE(cache->ReadThumbnail(photo));
  EXPECT_TRUE(cache->WriteThumbnail(photo, kJpegInfo, kThumb));
  ASSERT_TRUE(cache->Commit().ok());
  // Releasing the cache frees the file, which is held exclusively while open, so the next Open can
  // take it.
  cache.reset();

  cache = Open();
  ASSERT_TRUE(cache);
  EXPECT_FALSE(cache->storageIsNew());
  auto hit = cache->ReadThumbnail(photo);
  ASSERT_TRUE(hit);
  // The stored key is the one derived from the file's size and write time.
  EXPECT_EQ(hit->Key, ThumbValidityKey(photo.Size, photo.FileTime));
  EXPECT_EQ(hit->Info, kJpegInfo);
  EXPECT_EQ(hit->Bytes, kThumb);

  // A touched file (new write time) misses, and its stale stream is gone.
  CachedFile touched = photo;
  touched.FileTime += 2;
  EXPECT_FALSE(cache->ReadThumbnail(touched));
  // The miss on the changed time also removed the stream, so the unchanged record now misses as
  // well.
  EXPECT_FALSE(cache->ReadThumbnail(photo));
  // A renamed file has a stream of its own; the old one stays.
  EXPECT_TRUE(cache->WriteThumbnail(photo, kJpegInfo, kThumb));
  CachedFile renamed = photo;
  renamed.Name = "renamed.jpg";
  // A new name maps to a different stream name, so it misses while the stream stored under the old
  // name stays readable.
  EXPECT_FALSE(cache->ReadThumbnail(renamed));
  EXPECT_TRUE(cache->ReadThumbnail(photo));
}

// Another compound-file reader (python3-olefile, strict about defects) finds
// the storage, the stream names and the 20-byte header where others look.
TEST_F(ThumbnailCacheTest, AnotherReaderFindsTheStreamsAndTheirHeaders) {
  auto cache = Open();
  ASSERT_TRUE(cache);
  ASSERT_TRUE(cache->WriteThumbnail(photo, kJpegInfo, kThumb));
  ASSERT_TRUE(cache->Commit().ok());
  const std::string file = cache->path();
  // The path is taken before the reset; the reset frees the exclusive hold so the script can open
  // the file.
  cache.reset();

  const std::string script = pictures.path() + "/list.py";
  // Defects at or above DEFECT_INCORRECT raise in olefile, which makes the script exit non-zero.
  // Each stream's first 20 bytes are unpacked as a little-endian int32 key, a 4-byte type name and
  // three int32s, and a line is printed with the path, those fields and the count of bytes after
  // the header.
  std::ofstream(script) << R"(
import sys, struct, olefile
ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
for path in ole.listdir(streams=True, storages=False):
    data = ole.openstream(path).read()
    key, kind, w, h, bits = struct.unpack('<i4siii', data[:20])
    print('/'.join(path), key, kind.rstrip(b'\0').decode(), w, h, bits, len(data) - 20)
)";
  // Runs /usr/bin/python3, which needs the olefile module; stderr is merged so a traceback lands
  // in the output shown on failure.
  std::FILE* pipe = ::popen(("/usr/bin/python3 " + script + " " + file + " 2>&1").c_str(), "r");
  ASSERT_TRUE(pipe);
  std::string out;
  char buffer[512];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  // A zero status means the script ran through; on failure the collected output is printed.
  EXPECT_EQ(::pclose(pipe), 0) << out;
  // Exactly one line is expected: the photo's stream inside the "0001" storage, with its key,
  // type, size, depth and a payload of six bytes.
  EXPECT_EQ(out, "0001/" + ThumbStreamName(photo.Name) + " " +
                     std::to_string(ThumbValidityKey(photo.Size, photo.FileTime)) + " JPEG 4000 3000 24 " +
                     std::to_string(kThumb.size()) + "\n");
}

TEST_F(ThumbnailCacheTest, PlaceholdersAreFilledInPlace) {
  auto cache = Open();
  ASSERT_TRUE(cache);
  const CachedFile other{"other.png", 10, 20};
  // Creates empty streams for both files ahead of any thumbnail.
  cache->CreatePlaceholders(std::vector<CachedFile>{photo, other});
  EXPECT_FALSE(cache->ReadThumbnail(other));  // a placeholder holds no thumbnail
  EXPECT_TRUE(cache->WriteThumbnail(photo, kJpegInfo, kThumb));
  ASSERT_TRUE(cache->Commit().ok());
  cache.reset();
  // Reopens the file with the storage library itself, to see stream sizes rather than cache
  // results.
  auto file = storage::CompoundFile::Open(UnifiedCacheFile(cacheFolder.path(), pictures.path()),
                                          storage::OpenMode::kRead);
  ASSERT_TRUE(file);
  auto thumbs = file->Root().OpenStorage("0001");
  ASSERT_TRUE(thumbs);
  auto elements = thumbs->Enumerate();
  ASSERT_TRUE(elements);
  std::map<std::string, std::uint64_t> sizes;
  for (const auto& e : *elements) sizes[storage::NameToUtf8(e.name)] = e.size;
  // The filled placeholder now holds the 20-byte header plus six bytes (26), while the unfilled
  // one is still zero bytes long.
  EXPECT_EQ(sizes, (std::map<std::string, std::uint64_t>{{ThumbStreamName("photo.jpg"), 20 + kThumb.size()},
                                                         {ThumbStreamName("other.png"), 0}}));
}

TEST_F(ThumbnailCacheTest, DamagedOrForeignCacheFilesAreReplaced) {
  struct Case {
    const char* what;
    std::string content;
  } cases[] = {
      {"a text file", "not a cache\n"},
      {"a damaged compound file", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\x7F')},
      {"an empty file", ""},
  };
  for (const Case& c : cases) {
    // The per-folder file is rewritten on each pass, so every case starts from its own content and
    // not from the previous pass's result.
    std::ofstream(PerFolderCacheFile(pictures.path()), std::ios::binary) << c.content;
    auto cache = Open(false);
    ASSERT_TRUE(cache) << c.what;
    EXPECT_EQ(cache->path(), PerFolderCacheFile(pictures.path())) << c.what;
    // Whatever was there, the open reports new storage at the per-folder path instead of failing.
    EXPECT_TRUE(cache->storageIsNew()) << c.what;
    EXPECT_TRUE(cache->WriteThumbnail(photo, kJpegInfo, kThumb));
    cache.reset();
    // After the cache is released, the file at that path is a compound file again.
    EXPECT_TRUE(storage::IsCompoundFile(PerFolderCacheFile(pictures.path()))) << c.what;
  }
}

// A link named like the cache file leads to somebody's picture: replacing
// "the damaged cache" must not empty it.
TEST_F(ThumbnailCacheTest, ALinkInThePlaceOfTheCacheFileLeavesItsTargetAlone) {
  const std::string picture = pictures.path() + "/photo.jpg";
  const std::string content = "\xFF\xD8 the user's picture";
  const std::string cacheName = PerFolderCacheFile(pictures.path());
  using MakeLink = void (*)(const std::string&, const std::string&);
  const struct {
    const char* what;
    MakeLink make;
  } cases[] = {
      {"a symbolic link", [](const std::string& to, const std::string& at) { fs::create_symlink(to, at); }},
      {"a hard link", [](const std::string& to, const std::string& at) { fs::create_hard_link(to, at); }},
      {"a dangling link", [](const std::string&, const std::string& at) { fs::create_symlink("/nonexistent-target", at); }},
  };
  for (const auto& c : cases) {
    // The picture is rewritten on each pass, so each case checks its own link against the original
    // content.
    testing::WriteWholeFile(picture, content);
    c.make(picture, cacheName);
    auto cache = Open(false);
    // Opening may succeed or fail here; either is accepted, since only the link target is checked.
    if (cache) cache->WriteThumbnail(photo, kJpegInfo, kThumb);
    cache.reset();
    EXPECT_EQ(testing::ReadWholeFile(picture), content) << c.what;
    // The dangling link's target must not be created through the link.
    EXPECT_FALSE(fs::exists("/nonexistent-target")) << c.what;
    // Removes the link itself (fs::remove does not follow a symbolic link), so the next case can
    // create its link at the same path.
    fs::remove(cacheName);
  }
}

TEST_F(ThumbnailCacheTest, AnUnwritableFolderFallsBackToTheUnifiedFile) {
  // Nobody creates files in /proc, whoever runs the test.
  auto cache = OpenFolderCache("/proc/self", {false, cacheFolder.path()});
  ASSERT_TRUE(cache);
  EXPECT_EQ((*cache)->path(), UnifiedCacheFile(cacheFolder.path(), "/proc/self"));
  // Without any writable place there is no cache (and so no thumbnails).
  auto none = OpenFolderCache(pictures.path(), {true, "/proc/self/no-cache-here"});
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error(), ThumbCacheError::kNoCacheFile);
}

TEST_F(ThumbnailCacheTest, ASecondOpenerFailsAndLeavesTheFileAlone) {
  auto first = Open();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->WriteThumbnail(photo, kJpegInfo, kThumb));
  ASSERT_TRUE(first->Commit().ok());
  // While the first cache is open, a second open fails instead of treating the file as damaged and
  // replacing it.
  EXPECT_FALSE(Open());  // held exclusively: no cache, and not replaced
  first.reset();
  auto again = Open();
  ASSERT_TRUE(again);
  // The thumbnail from the first opener is still there, so the failed open left the file as it
  // was.
  EXPECT_TRUE(again->ReadThumbnail(photo));
}

TEST_F(ThumbnailCacheTest, StoredKeysAreAcceptedOnOpticalDiscs) {
  {
    auto cache = Open(false);
    ASSERT_TRUE(cache);
    cache->WriteThumbnail(photo, kJpegInfo, kThumb);
  }
  // What OpenFolderCache makes for a folder on a disc that carries its cache.
  auto file = storage::CompoundFile::Open(PerFolderCacheFile(pictures.path()), storage::OpenMode::kRead);
  ASSERT_TRUE(file);
  auto thumbs = file->Root().OpenStorage("0001");
  ASSERT_TRUE(thumbs);
  // Built directly over the read-only file and its "0001" storage, with the flags given for a
  // disc.
  FolderCache disc(std::move(*file), std::move(*thumbs), false, true, false, PerFolderCacheFile(pictures.path()));
  CachedFile copied = photo;
  copied.FileTime = 42;  // the times differ after copying to the disc
  // The write time differs from the stored key's, yet the read still hits in this mode.
  EXPECT_TRUE(disc.ReadThumbnail(copied));
  // Writing a new thumbnail is refused in this mode.
  EXPECT_FALSE(disc.WriteThumbnail({"new.jpg", 1, 1}, kJpegInfo, kThumb));
}

TEST(FolderCacheOnAFailingDisk, TheCommitReportsTheDisksFailure) {
  using storage::testing::SharedBytesFile;
  // Thumbnails are held in memory until the commit, which is where a full or failing disk shows.
  for (const long writesLeft : {-1L, 0L, 1L, 2L}) {
    // The disk is shared, so its write budget can still be changed after the file object has been
    // handed to the cache.
    auto disk = std::make_shared<SharedBytesFile::Disk>();
    auto file = storage::CompoundFile::CreateOn(std::make_unique<SharedBytesFile>(disk));
    ASSERT_TRUE(file);
    auto thumbs = file->Root().CreateStorage("0001");
    ASSERT_TRUE(thumbs);
    FolderCache cache(std::move(*file), std::move(*thumbs), true, false, true, "on a test disk");
    const CachedFile photo{"photo.jpg", 123456, 0x4A2B1C0D};
    // The write succeeds because thumbnails are only held in memory until the commit.
    EXPECT_TRUE(cache.WriteThumbnail(photo, kJpegInfo, kThumb));
    // The limit is set only after the write, so only the commit meets it.
    disk->writesLeft = writesLeft;
    const storage::StorageStatus committed = cache.Commit();
    ASSERT_EQ(committed.ok(), writesLeft < 0) << writesLeft;
    if (!committed) {
      // A failed commit is reported as an I/O error.
      EXPECT_EQ(committed.error(), storage::StorageError::kIo) << writesLeft;
    }
  }
}

TEST_F(ThumbnailCacheTest, FrameThumbnailsReplaceTheStreamWhenTheCacheIsFree) {
  FileRecord record;
  record.Name = photo.Name;
  record.Size = photo.Size;
  record.FileTime = photo.FileTime;
  // Slot 1 of the three-slot buffer is the cell this record's thumbnail is shown in.
  record.ThumbSlot = 1;
  ThumbnailBuffer buffer(3);
  const CachePlacement placement{true, cacheFolder.path()};
  const std::vector<std::uint8_t> frame = {0xFF, 0xD8, 9, 9};
  // No cache file yet: shown, not stored.
  EXPECT_FALSE(StoreFrameThumbnail(pictures.path(), record, {"MEDI", 320, 240, 24}, frame, &buffer, placement));
  EXPECT_TRUE(std::ranges::equal(buffer.entry(1)->Bytes, frame));
  {
    auto cache = Open();
    cache->WriteThumbnail(photo, kJpegInfo, kThumb);
    // Held by a worker: shown, not stored.
    EXPECT_FALSE(StoreFrameThumbnail(pictures.path(), record, {"MEDI", 320, 240, 24}, frame, &buffer, placement));
  }
  // With the cache released, the frame is stored and the call returns true.
  EXPECT_TRUE(StoreFrameThumbnail(pictures.path(), record, {"MEDI", 320, 240, 24}, frame, &buffer, placement));
  auto hit = Open()->ReadThumbnail(photo);
  ASSERT_TRUE(hit);
  // The stored stream now holds the frame and its "MEDI" type, replacing the six bytes written
  // earlier.
  EXPECT_EQ(hit->Bytes, frame);
  EXPECT_EQ(hit->Info.TypeName, "MEDI");
}

TEST_F(ThumbnailCacheTest, ExistingOnlyOpeningCreatesNothing) {
  const CachePlacement unified{true, cacheFolder.path()}, perFolder{false, cacheFolder.path()};
  EXPECT_FALSE(OpenFolderCache(pictures.path(), unified, CacheOpening::kExistingOnly));
  // Existing-only opening with no file present fails without creating one.
  EXPECT_FALSE(fs::exists(UnifiedCacheFile(cacheFolder.path(), pictures.path())));
  Open(true).reset();  // now there is a unified file...
  // A unified file exists, yet existing-only opening of the per-folder placement fails and creates
  // nothing in the pictures folder.
  EXPECT_FALSE(OpenFolderCache(pictures.path(), perFolder, CacheOpening::kExistingOnly));  // ...not the folder's own
  EXPECT_FALSE(fs::exists(PerFolderCacheFile(pictures.path())));
  auto existing = OpenFolderCache(pictures.path(), unified, CacheOpening::kExistingOnly);
  ASSERT_TRUE(existing);
  EXPECT_FALSE((*existing)->storageIsNew());
  // existing is the result wrapper, so -> reaches the held pointer and reset closes the cache.
  existing->reset();
  // Seven bytes of text make the unified file unreadable as a cache.
  std::ofstream(UnifiedCacheFile(cacheFolder.path(), pictures.path())) << "damaged";
  EXPECT_FALSE(OpenFolderCache(pictures.path(), unified, CacheOpening::kExistingOnly));  // left for the run to replace
  // The size is still 7, so existing-only opening did not replace the damaged file.
  EXPECT_EQ(fs::file_size(UnifiedCacheFile(cacheFolder.path(), pictures.path())), 7u);
}

TEST_F(ThumbnailCacheTest, APrefetchedCacheServesTheRunAndOtherwiseTheRunOpensItsOwn) {
  // Creates a unified cache file for the pictures folder so the prefetch below can find it.
  Open(true).reset();
  int fallbacks = 0;
  // Counts how often the run must open a cache itself, using normal creating opening.
  const ThumbnailCacheOpener fallback = [&](const std::string& folder) {
    ++fallbacks;
    return FolderCacheOpener({true, cacheFolder.path()})(folder);
  };
  auto prefetch = std::make_shared<CachePrefetch>(
      FolderCacheOpener({true, cacheFolder.path()}, CacheOpening::kExistingOnly), pictures.path());
  // A prefetch that found an existing file serves the opener without calling the fallback.
  EXPECT_TRUE(CachePrefetch::OpenerFor(prefetch, fallback)(pictures.path()));
  EXPECT_EQ(fallbacks, 0);
  TempFolder elsewhere;  // no cache yet: the run creates it
  auto none = std::make_shared<CachePrefetch>(
      FolderCacheOpener({true, cacheFolder.path()}, CacheOpening::kExistingOnly), elsewhere.path());
  // The prefetch found nothing for the new folder, so the opener calls the fallback, which creates
  // new storage.
  auto created = CachePrefetch::OpenerFor(none, fallback)(elsewhere.path());
  ASSERT_TRUE(created);
  EXPECT_TRUE(created->storageIsNew());
  EXPECT_EQ(fallbacks, 1);
}

TEST_F(ThumbnailCacheTest, DeletingACacheFile) {
  const CachePlacement unified{true, cacheFolder.path()}, perFolder{false, cacheFolder.path()};
  // Deleting fails when there is no file to delete.
  EXPECT_FALSE(DeleteFolderCache(pictures.path(), unified));
  Open(true).reset();
  Open(false).reset();
  EXPECT_TRUE(DeleteFolderCache(pictures.path(), unified));
  EXPECT_FALSE(fs::exists(UnifiedCacheFile(cacheFolder.path(), pictures.path())));
  // Deleting the unified file leaves the folder's own file in place; each placement is deleted
  // separately.
  EXPECT_TRUE(fs::exists(PerFolderCacheFile(pictures.path())));
  EXPECT_TRUE(DeleteFolderCache(pictures.path(), perFolder));
  EXPECT_FALSE(fs::exists(PerFolderCacheFile(pictures.path())));
}

}  // namespace
}  // namespace orvane
