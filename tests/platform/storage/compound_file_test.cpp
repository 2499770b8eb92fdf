/*
 * Tests CompoundFile through its public calls. Most tests run on an in-memory Disk shared by
 * SharedBytesFile, so the next open sees what an earlier one wrote; tests where locking matters
 * use real files. Results are checked as a Snapshot: a map from each stream's path to its bytes,
 * plus a "name/" key per storage, built by walking a read-only reopening. Besides sizes, names,
 * resizing, access and handle rules, the tests count written bytes, cut commits short after a set
 * number of writes, and compare random operations with a plain map.
 */
#include "platform/storage/compound_file.h"
#include "platform/storage/compound_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/storage/storage_test_support.h"
#include "support/temp_folder.h"

namespace orvane::storage {
namespace {

using orvane::testing::TempFolder;

using testing::GetStream;
using testing::Pattern;
using testing::PutStream;
using testing::SharedBytesFile;
using Disk = SharedBytesFile::Disk;

// Both helpers report a failed open or create as a test failure and return the file by move. The
// Disk is shared, so a later file on it sees earlier writes.
CompoundFile OpenDisk(const std::shared_ptr<Disk>& disk, OpenMode mode) {
  auto file = CompoundFile::OpenOn(std::make_unique<SharedBytesFile>(disk), mode);
  EXPECT_TRUE(file.ok()) << StorageErrorText(file.error());
  return std::move(*file);
}

CompoundFile CreateDisk(const std::shared_ptr<Disk>& disk) {
  auto file = CompoundFile::CreateOn(std::make_unique<SharedBytesFile>(disk));
  EXPECT_TRUE(file.ok());
  return std::move(*file);
}

// Every stream of a file, by path, with its bytes.
using Snapshot = std::map<std::string, std::vector<std::uint8_t>>;

// Walks a storage depth-first. Each storage is recorded as its path plus a trailing slash with no
// bytes, so empty storages still show. Each stream's read length must match the size Enumerate
// reported.
void Collect(const Storage& storage, const std::string& prefix, Snapshot& out) {
  auto elements = storage.Enumerate();
  ASSERT_TRUE(elements.ok());
  for (const ElementInfo& e : *elements) {
    const std::string path = prefix + NameToUtf8(e.name);
    if (e.kind == ElementKind::kStorage) {
      auto child = storage.OpenStorage(e.name);
      ASSERT_TRUE(child.ok());
      out[path + "/"] = {};
      Collect(*child, path + "/", out);
    } else {
      auto bytes = GetStream(storage, e.name);
      ASSERT_TRUE(bytes.ok()) << path << ": " << StorageErrorText(bytes.error());
      EXPECT_EQ(bytes->size(), e.size);
      out[path] = std::move(*bytes);
    }
  }
}

// Opens the bytes read-only. If that fails, the snapshot is empty, which then fails any comparison
// with a non-empty one.
Snapshot SnapshotOf(const std::vector<std::uint8_t>& bytes) {
  auto file = CompoundFile::OpenOn(std::make_unique<MemoryFile>(bytes), OpenMode::kRead);
  EXPECT_TRUE(file.ok()) << StorageErrorText(file.error());
  Snapshot out;
  if (file.ok()) Collect(file->Root(), "", out);
  return out;
}

TEST(CompoundFile, StreamsOfEverySizeAndNestedStoragesSurviveReopening) {
  // Sizes sit on either side of 64, 512 and 4096, plus a few larger lengths. Each size is written
  // both in 0001 and in a nested storage.
  const std::vector<std::size_t> sizes = {0, 1, 63, 64, 65, 511, 512, 4095, 4096, 4097, 10000, 70001};
  auto disk = std::make_shared<Disk>();
  {
    CompoundFile file = CreateDisk(disk);
    Storage root = file.Root();
    auto inner = root.CreateStorage("0001");
    ASSERT_TRUE(inner.ok());
    auto deeper = inner->CreateStorage("deeper");
    ASSERT_TRUE(deeper.ok());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      ASSERT_TRUE(PutStream(*inner, "s" + std::to_string(i), Pattern(sizes[i], i)));
      ASSERT_TRUE(PutStream(*deeper, "d" + std::to_string(i), Pattern(sizes[i], 100 + i)));
    }
    // A name starting with a control character, stored at the root.
    ASSERT_TRUE(PutStream(root, u"\u0005Image Contents", Pattern(300, 7)));
    ASSERT_TRUE(file.Close());
  }
  Snapshot got = SnapshotOf(disk->bytes);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    EXPECT_EQ(got["0001/s" + std::to_string(i)], Pattern(sizes[i], i)) << sizes[i];
    EXPECT_EQ(got["0001/deeper/d" + std::to_string(i)], Pattern(sizes[i], 100 + i)) << sizes[i];
  }
  EXPECT_EQ(got["\x05Image Contents"], Pattern(300, 7));
  // 12 streams in each storage, plus "0001/", "0001/deeper/" and the root stream: 27 keys.
  EXPECT_EQ(got.size(), 2 * sizes.size() + 3);
}

TEST(CompoundFile, ElementsEnumerateInNameOrderShorterFirst) {
  auto disk = std::make_shared<Disk>();
  CompoundFile file = CreateDisk(disk);
  Storage root = file.Root();
  for (const char* name : {"bb", "a", "Ab", "c", "aa", "-12", "B"}) ASSERT_TRUE(PutStream(root, name, {1}));
  auto list = root.Enumerate();
  ASSERT_TRUE(list.ok());
  std::vector<std::string> names;
  for (const auto& e : *list) names.push_back(NameToUtf8(e.name));
  // Shorter names come first, and equal lengths compare without case. So "B" falls between "a" and
  // "c", and "aa" comes before "Ab".
  EXPECT_EQ(names, (std::vector<std::string>{"a", "B", "c", "aa", "Ab", "bb", "-12"}));
}

TEST(CompoundFile, NamesCompareWithoutCaseAndBadNamesAreRefused) {
  auto disk = std::make_shared<Disk>();
  CompoundFile file = CreateDisk(disk);
  Storage root = file.Root();
  ASSERT_TRUE(PutStream(root, "Thumbs", {1, 2}));
  ASSERT_TRUE(PutStream(root, "\xC3\xA9t\xC3\xA9", {3}));  // "été"
  EXPECT_EQ(*GetStream(root, "THUMBS"), (std::vector<std::uint8_t>{1, 2}));
  EXPECT_EQ(*GetStream(root, "\xC3\x89T\xC3\x89"), (std::vector<std::uint8_t>{3}));  // "ÉTÉ"
  // Names differing only in case count as the same name, for streams and storages alike.
  EXPECT_EQ(root.CreateStream("thumbs").error(), StorageError::kAlreadyExists);
  EXPECT_EQ(root.CreateStorage("thUMBS").error(), StorageError::kAlreadyExists);

  // 31 characters are accepted and 32 refused. Empty names, '/', '\\', ':', '!' and bytes that are
  // not UTF-8 are refused too.
  const std::string longest(31, 'x');
  EXPECT_TRUE(root.CreateStream(longest).ok());
  for (const std::string& bad : {std::string(), std::string(32, 'y'), std::string("a/b"), std::string("a\\b"),
                                std::string("a:b"), std::string("a!b"), std::string("\xFF\xFE")}) {
    EXPECT_EQ(root.CreateStream(bad).error(), StorageError::kInvalidName) << bad;
    EXPECT_EQ(root.CreateStorage(bad).error(), StorageError::kInvalidName) << bad;
  }
  EXPECT_EQ(root.OpenStream("missing").error(), StorageError::kNotFound);
  EXPECT_EQ(root.OpenStorage("Thumbs").error(), StorageError::kNotFound);  // a stream, not a storage
}

TEST(CompoundFile, ResizingAcrossTheMiniStreamCutoffKeepsBytesAndZeroFills) {
  auto disk = std::make_shared<Disk>();
  CompoundFile file = CreateDisk(disk);
  Storage root = file.Root();
  auto stream = root.CreateStream("s");
  ASSERT_TRUE(stream.ok());
  const auto head = Pattern(100, 1);
  ASSERT_TRUE(stream->Write(head));

  struct Step {
    std::uint64_t size;
  };
  // Trace from 100 head bytes: 5000 keeps all 100 and zero-fills the rest, and 50 cuts to 50.
  // 4096, 4095 and 9000 keep those 50 followed by zeros. 0 empties the stream, so the final 70 is
  // all zeros.
  for (std::uint64_t size : {5000u, 50u, 4096u, 4095u, 9000u, 0u, 70u}) {
    ASSERT_TRUE(stream->SetSize(size)) << size;
    auto bytes = stream->ReadAll(1 << 20);
    ASSERT_TRUE(bytes.ok());
    ASSERT_EQ(bytes->size(), size);
    for (std::uint64_t i = 0; i < size; ++i) {
      // Bytes beyond the first 50 were cut once (SetSize 50) and come back as zeros.
      const std::uint8_t want = i < 50 || (size == 5000 && i < 100) ? head[i] : 0;
      ASSERT_EQ((*bytes)[i], size == 70 ? 0 : want) << size << " at " << i;
    }
  }
  // A write past the end leaves zeros in the gap.
  ASSERT_TRUE(stream->Seek(6000));
  ASSERT_TRUE(stream->Write(Pattern(10, 2)));
  auto bytes = stream->ReadAll(1 << 20);
  ASSERT_EQ(bytes->size(), 6010u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes->begin() + 70, bytes->begin() + 6000), std::vector<std::uint8_t>(5930, 0));
  EXPECT_EQ(std::vector<std::uint8_t>(bytes->begin() + 6000, bytes->end()), Pattern(10, 2));
  // Negative positions from the start are refused. -10 from the end of 6010 bytes gives 6000.
  EXPECT_EQ(stream->Seek(-1, SeekOrigin::kBegin).error(), StorageError::kInvalidArgument);
  EXPECT_EQ(*stream->Seek(-10, SeekOrigin::kEnd), 6000u);
}

TEST(CompoundFile, ReadOnlyFilesRefuseChanges) {
  auto disk = std::make_shared<Disk>();
  {
    CompoundFile file = CreateDisk(disk);
    Storage root = file.Root();
    ASSERT_TRUE(PutStream(root, "s", Pattern(10, 1)));
    ASSERT_TRUE(root.CreateStorage("d").ok());
  }
  // Leaving the scope above wrote the file, as the read-only open finds "s".
  const auto before = disk->bytes;
  CompoundFile file = OpenDisk(disk, OpenMode::kRead);
  Storage root = file.Root();
  EXPECT_EQ(root.CreateStream("t").error(), StorageError::kAccessDenied);
  EXPECT_EQ(root.CreateStorage("t").error(), StorageError::kAccessDenied);
  EXPECT_EQ(root.Destroy("s").error(), StorageError::kAccessDenied);
  auto stream = root.OpenStream("s");
  ASSERT_TRUE(stream.ok());
  EXPECT_EQ(stream->Write(Pattern(3, 3)).error(), StorageError::kAccessDenied);
  EXPECT_EQ(stream->SetSize(1).error(), StorageError::kAccessDenied);
  EXPECT_TRUE(file.Close());
  // Closing a read-only file leaves every byte as it was.
  EXPECT_EQ(disk->bytes, before);
}

TEST(CompoundFile, OpenElementsCannotBeOpenedTwiceOrDestroyed) {
  auto disk = std::make_shared<Disk>();
  CompoundFile file = CreateDisk(disk);
  Storage root = file.Root();
  auto dir = root.CreateStorage("d");
  ASSERT_TRUE(dir.ok());
  auto stream = dir->CreateStream("s");
  ASSERT_TRUE(stream.ok());
  EXPECT_EQ(dir->OpenStream("s").error(), StorageError::kInUse);
  EXPECT_EQ(dir->Destroy("s").error(), StorageError::kInUse);
  // A storage with an open stream inside cannot be destroyed either.
  EXPECT_EQ(root.Destroy("d").error(), StorageError::kInUse);
  *stream = std::move(root.CreateStream("other")).value();  // releases "s"
  EXPECT_TRUE(dir->OpenStream("s").ok());
  // Only the open stream blocked the destroy; the storage handle dir is still alive here.
  EXPECT_TRUE(root.Destroy("d"));
}

TEST(CompoundFile, HandlesOfDestroyedElementsAndClosedFilesAreReverted) {
  auto disk = std::make_shared<Disk>();
  CompoundFile file = CreateDisk(disk);
  Storage root = file.Root();
  auto dir = root.CreateStorage("d");
  ASSERT_TRUE(dir.ok());
  ASSERT_TRUE(PutStream(*dir, "s", {1}));
  ASSERT_TRUE(root.Destroy("d"));
  ASSERT_TRUE(root.CreateStorage("e").ok());  // may reuse the entry of "d"
  // The old handle reports kReverted rather than reaching whatever now uses its entry.
  EXPECT_EQ(dir->Enumerate().error(), StorageError::kReverted);
  auto stream = root.CreateStream("t");
  ASSERT_TRUE(stream.ok());
  ASSERT_TRUE(file.Close());
  // After Close, every handle and the file itself report kReverted.
  EXPECT_EQ(stream->Write(Pattern(5, 1)).error(), StorageError::kReverted);
  EXPECT_EQ(root.Enumerate().error(), StorageError::kReverted);
  EXPECT_EQ(file.Commit().error(), StorageError::kReverted);
}

TEST(CompoundFile, SecondOpenerFailsAtOnceUntilTheFirstCloses) {
  const TempFolder folder;
  const std::filesystem::path path = folder.file("locked.wdb");
  auto first = CompoundFile::Create(path);
  ASSERT_TRUE(first.ok());
  ASSERT_TRUE(PutStream(first->Root(), "s", {1, 2, 3}).ok());
  // While the first file is open, any open or create of the same path fails at once with kLocked.
  EXPECT_EQ(CompoundFile::Open(path, OpenMode::kRead).error(), StorageError::kLocked);
  EXPECT_EQ(CompoundFile::Open(path, OpenMode::kReadWrite).error(), StorageError::kLocked);
  EXPECT_EQ(CompoundFile::Create(path).error(), StorageError::kLocked);
  ASSERT_TRUE(first->Close());
  auto second = CompoundFile::Open(path, OpenMode::kRead);
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(*GetStream(second->Root(), "s"), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_TRUE(IsCompoundFile(path));
}

TEST(CompoundFile, FilesThatAreNoCompoundFilesAreToldApart) {
  const TempFolder folder;
  const std::filesystem::path path = folder.file("text.wdb");
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("just some text, no compound file", f);
    std::fclose(f);
  }
  EXPECT_FALSE(IsCompoundFile(path));
  EXPECT_EQ(CompoundFile::Open(path, OpenMode::kReadWrite).error(), StorageError::kNotCompoundFile);
  EXPECT_EQ(CompoundFile::Open(folder.file("missing.wdb"), OpenMode::kRead).error(), StorageError::kNotFound);
}

TEST(CompoundFile, DestroyedStreamsGiveTheirSectorsBack) {
  auto disk = std::make_shared<Disk>();
  // The temporary creates an empty compound file and closes at once, so the first OpenDisk has a
  // file to open.
  CreateDisk(disk);
  std::size_t sizeAfterFirstRound = 0;
  for (int round = 0; round < 12; ++round) {
    CompoundFile file = OpenDisk(disk, OpenMode::kReadWrite);
    Storage root = file.Root();
    auto cache = round == 0 ? root.CreateStorage("0001") : root.OpenStorage("0001");
    ASSERT_TRUE(cache.ok());
    // Every visit replaces every thumbnail, as when the pictures all changed.
    for (int i = 0; i < 40; ++i) {
      ASSERT_TRUE(cache->Destroy(std::to_string(i)).ok() || round == 0);
      ASSERT_TRUE(PutStream(*cache, std::to_string(i), Pattern(i % 2 ? 6000 : 900, round * 100 + i)));
    }
    ASSERT_TRUE(file.Close());
    // Measured after round 1, the first round that frees sectors.
    if (round == 1) sizeAfterFirstRound = disk->bytes.size();
  }
  // Freed sectors come back after each commit; only the sectors of one
  // round's changes may be added on top.
  EXPECT_LE(disk->bytes.size(), 2 * sizeAfterFirstRound);
  Snapshot got = SnapshotOf(disk->bytes);
  // Round 11 wrote stream 7 (odd, 6000 bytes) and stream 8 (even, 900 bytes) with seeds 1107 and
  // 1108.
  EXPECT_EQ(got["0001/7"], Pattern(6000, 11 * 100 + 7));
  EXPECT_EQ(got["0001/8"], Pattern(900, 11 * 100 + 8));
}

TEST(CompoundFile, CommitWritesOnlyTheChangedSectors) {
  auto disk = std::make_shared<Disk>();
  {
    CompoundFile file = CreateDisk(disk);
    auto cache = file.Root().CreateStorage("0001");
    // 3000 streams of 4200 to 5099 bytes, named by multiples of -7919, make a large file.
    for (int i = 0; i < 3000; ++i) ASSERT_TRUE(PutStream(*cache, std::to_string(-i * 7919), Pattern(4200 + i % 900, i)));
  }
  const std::size_t fileBytes = disk->bytes.size();
  // The counters are reset so that only the later commit's writes are measured.
  disk->bytesWritten = 0;
  disk->writes = 0;
  {
    CompoundFile file = OpenDisk(disk, OpenMode::kReadWrite);
    auto cache = file.Root().OpenStorage("0001");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(PutStream(*cache, "new" + std::to_string(i), Pattern(6000, i)));
    // Replaces "0" and "-7919". "-15838", index 2, keeps its 4202 bytes.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(PutStream(*cache, std::to_string(-i * 7919), Pattern(5000, 50 + i)));
    ASSERT_TRUE(file.Commit());
  }
  // 5 streams of 10 to 12 sectors, a few FAT and directory sectors, the header.
  EXPECT_LT(disk->bytesWritten, 100u * 512) << "of a file of " << fileBytes;
  Snapshot got = SnapshotOf(disk->bytes);
  EXPECT_EQ(got["0001/new2"], Pattern(6000, 2));
  EXPECT_EQ(got["0001/-7919"], Pattern(5000, 51));
  EXPECT_EQ(got["0001/-15838"], Pattern(4200 + 2, 2));
  // 3000 old streams, 3 new ones and the "0001/" key.
  EXPECT_EQ(got.size(), 3004u);
}

// A set of changes cut short after every write in turn must leave the old
// file or the new one, never a third thing.
struct CutCase {
  const char* name;
  // Streams whose index is a multiple of 3 get 300 bytes; the rest get baseSize.
  int baseStreams;
  std::size_t baseSize;
  // Whether the base file is expected to have DIFAT sectors.
  bool withDifat;
};

class CutShortCommit : public ::testing::TestWithParam<CutCase> {};

// Runs the change once to learn the new file. It then reruns the change on fresh copies with
// writesLeft = 0, 1, 2 and so on, so that the close fails after that many writes, and each cut
// file must read as the old or the new one. The first budget whose close succeeds must give the
// new file and ends the loop.
TEST_P(CutShortCommit, LeavesTheOldOrTheNewFile) {
  const CutCase& c = GetParam();
  auto base = std::make_shared<Disk>();
  {
    CompoundFile file = CreateDisk(base);
    auto cache = file.Root().CreateStorage("0001");
    for (int i = 0; i < c.baseStreams; ++i) {
      ASSERT_TRUE(PutStream(*cache, std::to_string(i), Pattern(i % 3 == 0 ? 300 : c.baseSize, i)));
    }
  }
  // Destroys two streams, replaces a large and a small one, adds two more, and rewrites 20 bytes
  // of "4" from offset 10. This touches data, mini data, directory and tables.
  auto change = [](CompoundFile& file) {
    Storage root = file.Root();
    auto cache = root.OpenStorage("0001");
    ASSERT_TRUE(cache.ok());
    ASSERT_TRUE(cache->Destroy("1"));
    ASSERT_TRUE(cache->Destroy("3"));
    ASSERT_TRUE(PutStream(*cache, "2", Pattern(7000, 77)));   // replaced, big
    ASSERT_TRUE(PutStream(*cache, "6", Pattern(200, 78)));    // replaced, mini
    ASSERT_TRUE(PutStream(*cache, "new", Pattern(9000, 79)));
    ASSERT_TRUE(PutStream(root, "small", Pattern(100, 80)));
    auto stream = cache->OpenStream("4");
    ASSERT_TRUE(stream->Seek(10));
    ASSERT_TRUE(stream->Write(Pattern(20, 81)));
  };
  Header header;
  ASSERT_EQ(ParseHeader(std::span<const std::uint8_t, kHeaderBytes>(base->bytes.data(), kHeaderBytes), header),
            HeaderCheck::kOk);
  // Confirms the base file does or does not use DIFAT sectors, so each case tests what its name
  // says.
  EXPECT_EQ(header.difatSectorCount > 0, c.withDifat);
  const Snapshot before = SnapshotOf(base->bytes);
  Snapshot after;
  {
    // A copy of the base, which keeps the base untouched for every later run.
    auto disk = std::make_shared<Disk>(*base);
    CompoundFile file = OpenDisk(disk, OpenMode::kReadWrite);
    change(file);
    ASSERT_TRUE(file.Close());
    after = SnapshotOf(disk->bytes);
  }
  ASSERT_NE(before, after);
  long cuts = 0;
  for (long budget = 0;; ++budget) {
    auto disk = std::make_shared<Disk>(*base);
    disk->writesLeft = budget;
    bool committed;
    {
      CompoundFile file = OpenDisk(disk, OpenMode::kReadWrite);
      change(file);
      committed = file.Close().ok();
    }
    const Snapshot got = SnapshotOf(disk->bytes);
    if (committed) {
      EXPECT_EQ(got, after);
      break;
    }
    EXPECT_TRUE(got == before || got == after) << "cut after " << budget << " writes";
    cuts = budget + 1;
    // Bounds the loop in case every close keeps failing.
    ASSERT_LT(budget, 1000);
  }
  // Three failed budgets at least, since a commit needs that many separate writes.
  EXPECT_GE(cuts, 3);  // data, tables and header are separate writes
}

// In withDifat, 866 of the 1300 streams have 9000 bytes, about 7.8 MB. At 512-byte sectors that
// needs around 119 FAT sectors, more than the 109 the header lists.
INSTANTIATE_TEST_SUITE_P(Files, CutShortCommit,
                         ::testing::Values(CutCase{"small", 12, 5000, false},
                                           // Past 109 FAT sectors: the DIFAT moves too.
                                           CutCase{"withDifat", 1300, 9000, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// Random operations on the file and on a plain model of it must agree, across
// commits and reopenings.
TEST(CompoundFile, RandomOperationsAgreeWithAModel) {
  // Each of four seeds runs 600 random steps on one file and a model. A step works at the root or
  // in one of d0 to d2, on one of S0 to S11.
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    std::mt19937 rng(seed);
    auto disk = std::make_shared<Disk>();
    CompoundFile file = CreateDisk(disk);
    Snapshot model;  // "dir/" entries for storages
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // One time in four an edge size from kEdges, one in four a size below 4096, otherwise a size
    // below 20000.
    auto sizeOf = [&]() -> std::size_t {
      static constexpr std::size_t kEdges[] = {0, 1, 64, 4095, 4096, 4097, 512};
      switch (pick(4)) {
        case 0: return kEdges[pick(7)];
        case 1: return static_cast<std::size_t>(pick(4096));
        default: return static_cast<std::size_t>(pick(20000));
      }
    };
    for (int step = 0; step < 600; ++step) {
      // Fetched again every step, since a reopen in case 7 replaces file and reverts the old
      // handles.
      Storage root = file.Root();
      const std::string dirName = "d" + std::to_string(pick(3));
      const bool inDir = pick(2) == 0;
      auto dir = root.OpenStorage(dirName);
      // Picking a directory that does not exist yet creates it and uses up the step.
      if (inDir && !dir.ok()) {
        ASSERT_EQ(model.count(dirName + "/"), 0u);
        ASSERT_TRUE(root.CreateStorage(dirName).ok());
        model[dirName + "/"] = {};
        continue;
      }
      Storage where = inDir ? *dir : root;
      const std::string prefix = inDir ? dirName + "/" : "";
      const std::string name = "S" + std::to_string(pick(12));
      const std::string path = prefix + name;
      // Cases 0-1 and 2-3 make puts and writes twice as likely as a resize, a destroy, a check or
      // a commit.
      switch (pick(8)) {
        case 0:
        case 1: {  // create or replace
          auto bytes = Pattern(sizeOf(), static_cast<std::uint32_t>(step));
          ASSERT_TRUE(PutStream(where, name, bytes));
          model[path] = bytes;
          break;
        }
        case 2:
        case 3: {  // write somewhere, possibly past the end
          auto stream = where.OpenStream(name);
          if (!model.count(path)) {
            ASSERT_EQ(stream.error(), StorageError::kNotFound);
            break;
          }
          auto& bytes = model[path];
          // Positions reach up to 99 bytes past the end, so a write can leave a gap. The model
          // fills that gap with zeros before copying the piece.
          const std::size_t at = static_cast<std::size_t>(pick(static_cast<int>(bytes.size()) + 100));
          auto piece = Pattern(static_cast<std::size_t>(pick(6000)), static_cast<std::uint32_t>(step) + 9);
          ASSERT_TRUE(stream->Seek(static_cast<std::int64_t>(at)));
          ASSERT_TRUE(stream->Write(piece));
          if (at + piece.size() > bytes.size()) bytes.resize(at + piece.size(), 0);
          std::copy(piece.begin(), piece.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
          break;
        }
        case 4: {  // set size
          auto stream = where.OpenStream(name);
          // A missing stream leaves nothing to resize.
          if (!model.count(path)) break;
          const std::size_t size = sizeOf();
          ASSERT_TRUE(stream->SetSize(size));
          model[path].resize(size, 0);
          break;
        }
        case 5: {  // destroy a stream, or now and then a whole storage
          // Destroying a directory removes every model key under its prefix, its own "dN/" key
          // included.
          if (pick(10) == 0 && inDir) {
            ASSERT_TRUE(root.Destroy(dirName));
            std::erase_if(model, [&](const auto& kv) { return kv.first.rfind(dirName + "/", 0) == 0; });
            break;
          }
          auto status = where.Destroy(name);
          // Destroy must succeed exactly when the model held the stream.
          ASSERT_EQ(status.ok(), model.erase(path) == 1);
          break;
        }
        case 6: {  // check one stream
          auto bytes = GetStream(where, name);
          ASSERT_EQ(bytes.ok(), model.count(path) == 1);
          if (bytes.ok()) {
            ASSERT_EQ(*bytes, model[path]) << path;
          }
          break;
        }
        case 7: {  // commit, sometimes reopen
          // Either commit and go on, or close and reopen so that later steps read what was
          // written.
          if (pick(2)) {
            ASSERT_TRUE(file.Commit());
          } else {
            ASSERT_TRUE(file.Close());
            file = OpenDisk(disk, OpenMode::kReadWrite);
          }
          break;
        }
      }
    }
    ASSERT_TRUE(file.Close());
    // The model, with its "dN/" storage keys, must equal the file reread from scratch.
    ASSERT_EQ(SnapshotOf(disk->bytes), model) << "seed " << seed;
  }
}

}  // namespace
}  // namespace orvane::storage
