// Files written here read by another compound-file reader (python3-olefile),
// and files written by other tools read here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/crc32.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/compound_format.h"
#include "platform/storage/storage_test_support.h"
#include "support/temp_folder.h"

namespace orvane::storage {
namespace {

using orvane::testing::TempFolder;

using testing::GetStream;
using testing::Pattern;
using testing::PutStream;

// Debian's interpreter, where python3-olefile is installed.
constexpr const char* kPython = "/usr/bin/python3";

// Writes the script to script.py beside the file and runs it with the file's path as its one
// argument. It returns everything printed, with stderr merged in by 2>&1. exitCode receives the
// status from pclose, which is 0 when the script exited cleanly.
std::string RunPython(const std::string& script, const std::filesystem::path& file, int* exitCode) {
  const auto scriptPath = file.parent_path() / "script.py";  // beside the file, in its test's folder
  std::ofstream(scriptPath) << script;
  const std::string command = std::string(kPython) + " " + scriptPath.string() + " " + file.string() + " 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  *exitCode = ::pclose(pipe);
  return out;
}

// Lists every stream as "path<TAB>size<TAB>crc32", refusing any defect olefile can find.
constexpr const char* kListScript = R"(
import sys, zlib, olefile
ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
for path in sorted(ole.listdir(streams=True, storages=False)):
    data = ole.openstream(path).read()
    name = '/'.join(path)
    assert ole.get_size(name) == len(data)
    print('%s\t%d\t%d' % (name.encode('unicode_escape').decode(), len(data), zlib.crc32(data)))
)";

// Builds the text the list script prints: one sorted line per stream with path, byte count and
// CRC-32. A match needs Crc32 to equal Python's zlib.crc32. The names here are plain ASCII digits,
// '-' and letters, which unicode_escape leaves as they are. For these one-level paths, sorting
// whole strings gives the same order as Python's sort of path lists.
std::string Listing(const std::map<std::string, std::vector<std::uint8_t>>& streams) {
  std::vector<std::string> lines;
  for (const auto& [path, bytes] : streams) {
    lines.push_back(path + "\t" + std::to_string(bytes.size()) + "\t" +
                    std::to_string(Crc32(bytes.data(), bytes.size())));
  }
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

// Creates, commits, destroys and re-creates streams so that sectors are freed and reused. olefile,
// refusing any defect it can detect, must then list exactly the streams and bytes held in
// expected.
TEST(CompoundFileInterop, OlefileReadsWhatWeWriteAfterManyCommits) {
  const TempFolder folder;
  const std::filesystem::path path = folder.file("ours.wdb");
  std::map<std::string, std::vector<std::uint8_t>> expected;
  {
    auto file = CompoundFile::Create(path);
    ASSERT_TRUE(file.ok());
    auto cache = file->Root().CreateStorage("0001");
    for (int i = 0; i < 300; ++i) {
      // Names are multiples of -1000003, from "0" for i = 0 to "-299000897" for i = 299, so they
      // differ in length and sign.
      const auto name = std::to_string(-1000003 * i);
      // Every fifth stream gets 40 * i bytes (0 for i = 0, 200 for i = 5). The rest get 4000 + 37
      // * i bytes (4037 for i = 1, 15063 for i = 299).
      const auto bytes = Pattern(i % 5 == 0 ? 40 * i : 4000 + 37 * i, i);
      ASSERT_TRUE(PutStream(*cache, name, bytes));
      expected["0001/" + name] = bytes;
    }
    ASSERT_TRUE(file->Commit());
    // Later visits destroy and replace, so sectors move and are reused.
    for (int i = 0; i < 300; i += 3) {
      const auto name = std::to_string(-1000003 * i);
      // Every third stream is destroyed.
      ASSERT_TRUE(cache->Destroy(name));
      expected.erase("0001/" + name);
      // Indices that are also even, the multiples of 6, are written again with new contents, so
      // freed sectors can be taken up.
      if (i % 2 == 0) {
        const auto bytes = Pattern(3000 + 11 * i, 1000 + i);
        ASSERT_TRUE(PutStream(*cache, name, bytes));
        expected["0001/" + name] = bytes;
      }
      // A commit at each multiple of 30 gives ten commits within this loop.
      if (i % 30 == 0) {
        ASSERT_TRUE(file->Commit());
      }
    }
    // An empty stream at the root must be listed with size 0.
    ASSERT_TRUE(PutStream(file->Root(), "empty", {}));
    expected["empty"] = {};
    ASSERT_TRUE(file->Close());
  }
  int exitCode = 0;
  const std::string out = RunPython(kListScript, path, &exitCode);
  ASSERT_EQ(exitCode, 0) << out;
  EXPECT_EQ(out, Listing(expected));
}

// The script overwrites both streams with new bytes of the same lengths, 9000 and 100, and the
// file is then read back here.
TEST(CompoundFileInterop, StreamsRewrittenByOlefileReadBackHere) {
  const TempFolder folder;
  const std::filesystem::path path = folder.file("rewritten.wdb");
  {
    auto file = CompoundFile::Create(path);
    ASSERT_TRUE(file.ok());
    auto dir = file->Root().CreateStorage("Data");
    ASSERT_TRUE(PutStream(*dir, "big", Pattern(9000, 1)));
    ASSERT_TRUE(PutStream(*dir, "small", Pattern(100, 2)));
  }
  int exitCode = 0;
  const std::string out = RunPython(R"(
import sys, olefile
ole = olefile.OleFileIO(sys.argv[1], write_mode=True)
ole.write_stream('Data/big', bytes((i * 7) % 256 for i in range(9000)))
ole.write_stream('Data/small', bytes((i * 3) % 256 for i in range(100)))
ole.close()
)",
                                    path, &exitCode);
  ASSERT_EQ(exitCode, 0) << out;
  auto file = CompoundFile::Open(path, OpenMode::kRead);
  ASSERT_TRUE(file.ok());
  auto dir = file->Root().OpenStorage("Data");
  auto big = GetStream(*dir, "big");
  auto small = GetStream(*dir, "small");
  ASSERT_TRUE(big.ok() && small.ok());
  // Each byte must follow the script's formula. For example, byte 40 of big is 280 mod 256, which
  // is 24.
  for (std::size_t i = 0; i < big->size(); ++i) ASSERT_EQ((*big)[i], (i * 7) % 256) << i;
  for (std::size_t i = 0; i < small->size(); ++i) ASSERT_EQ((*small)[i], (i * 3) % 256) << i;
}

// A compound file laid out the way another writer might: any sector size,
// tables first, streams after, and the sibling trees as a plain chain
// (ordered or not) with every node black.
class ForeignFileBuilder {
 public:
  // A node of the file to build: a stream with its bytes or, when storage is set, a storage whose
  // children become its member tree.
  struct Element {
    std::u16string name;
    std::vector<std::uint8_t> bytes;
    bool storage = false;
    std::vector<Element> children;
  };

  // Entry 0 is the root. Its children are added depth-first, and Finish lays out the streams,
  // tables and directory.
  static std::vector<std::uint8_t> Build(const std::vector<Element>& rootChildren, std::uint16_t sectorShift,
                                         bool orderedTrees) {
    ForeignFileBuilder b(sectorShift);
    DirEntry root;
    root.name = u"Root Entry";
    root.type = EntryType::kRoot;
    b.entries_.push_back(root);
    b.entries_[0].child = b.AddChildren(rootChildren, orderedTrees);
    return b.Finish();
  }

 private:
  // shift gives the sector size as a power of two: 9 gives 512 bytes, 12 gives 4096.
  explicit ForeignFileBuilder(std::uint16_t shift) : shift_(shift), sector_(1u << shift) {}

  // Appends one directory entry per element, recursing into a storage before moving on, so ids
  // follow a depth-first order. Every element's bytes, empty for storages, go into data_ under its
  // id. Returns the id heading the sibling chain, or kNoEntry when there are no children.
  std::uint32_t AddChildren(const std::vector<Element>& children, bool ordered) {
    std::vector<std::uint32_t> ids;
    for (const Element& e : children) {
      const auto id = static_cast<std::uint32_t>(entries_.size());
      entries_.emplace_back();
      entries_[id].name = e.name;
      entries_[id].type = e.storage ? EntryType::kStorage : EntryType::kStream;
      entries_[id].size = e.bytes.size();
      data_[id] = e.bytes;
      if (e.storage) {
        const std::uint32_t child = AddChildren(e.children, ordered);
        entries_[id].child = child;
      }
      ids.push_back(id);
    }
    if (ordered) {
      std::sort(ids.begin(), ids.end(), [this](auto a, auto b) {
        const auto& x = entries_[a].name;
        const auto& y = entries_[b].name;
        return x.size() != y.size() ? x.size() < y.size() : x < y;  // names here are upper-case ASCII
      });
    }
    // Each node hangs right of the one before: a valid order, far from balanced.
    for (std::size_t i = 0; i + 1 < ids.size(); ++i) entries_[ids[i]].right = ids[i + 1];
    // The chain is linked only through right, so its first id is the tree's top.
    return ids.empty() ? kNoEntry : ids[0];
  }

  // Appends bytes to out padded with zeros to whole sectors, at least one sector even for no
  // bytes. It records in sectors_ a chain over consecutive sector numbers ending in kEndOfChain
  // and returns the first. At 512 bytes, 9000 bytes take 18 sectors, first to first + 17. Sector
  // numbers match positions in out because sectors_ and body grow together from the FAT sectors
  // Finish puts first.
  std::uint32_t Place(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& bytes) {
    const auto first = static_cast<std::uint32_t>(sectors_.size());
    const std::size_t count = std::max<std::size_t>(1, (bytes.size() + sector_ - 1) / sector_);
    for (std::size_t i = 0; i < count; ++i) {
      sectors_.push_back(i + 1 < count ? first + static_cast<std::uint32_t>(i) + 1 : kEndOfChain);
    }
    std::vector<std::uint8_t> padded = bytes;
    padded.resize(count * sector_, 0);
    out.insert(out.end(), padded.begin(), padded.end());
    return first;
  }

  // Lays out the file: the mini stream and mini FAT are built first, then the FAT sectors take
  // sector 0 onward, followed by the mini FAT, the mini stream, the large streams and the
  // directory. Last, the FAT contents are filled in and the header is put in front.
  std::vector<std::uint8_t> Finish() {
    // Mini stream and mini FAT.
    std::vector<std::uint8_t> mini;
    std::vector<std::uint32_t> miniFat;
    for (auto& [id, bytes] : data_) {
      // Streams below kMiniStreamCutoff go into the mini stream in 64-byte mini sectors, with
      // their own chain. For example, 200 bytes take 4 mini sectors, padded to 256. Empty streams
      // get no sectors.
      if (bytes.empty() || bytes.size() >= kMiniStreamCutoff) continue;
      const auto first = static_cast<std::uint32_t>(miniFat.size());
      const std::size_t count = (bytes.size() + 63) / 64;
      for (std::size_t i = 0; i < count; ++i) {
        miniFat.push_back(i + 1 < count ? first + static_cast<std::uint32_t>(i) + 1 : kEndOfChain);
      }
      auto padded = bytes;
      padded.resize(count * 64, 0);
      mini.insert(mini.end(), padded.begin(), padded.end());
      entries_[id].start = first;
    }
    std::vector<std::uint8_t> body;
    std::vector<std::uint8_t> miniFatBytes(miniFat.size() * 4);
    for (std::size_t i = 0; i < miniFat.size(); ++i) PutU32(miniFatBytes.data() + 4 * i, miniFat[i]);
    // FAT sectors first, enough for every sector of the file.
    std::size_t estimate = 16 + entries_.size() + (mini.size() + miniFatBytes.size()) / sector_;
    // The FAT's size must be fixed before anything is placed, so the estimate is generous: 16
    // spare sectors, one per entry, the mini data, and each stream's sectors plus one.
    for (auto& [id, bytes] : data_) estimate += bytes.size() / sector_ + 1;
    // Each FAT sector holds sector_ / 4 entries, 128 at 512 bytes, so an estimate of 200 sectors
    // needs 2 FAT sectors.
    const std::size_t fatCount = (estimate + sector_ / 4 - 1) / (sector_ / 4);
    sectors_.assign(fatCount, kFatSector);
    body.resize(fatCount * sector_);
    Header header;
    // 4096-byte sectors go with major version 4, 512-byte ones with version 3.
    header.majorVersion = shift_ == 12 ? 4 : 3;
    header.sectorShift = shift_;
    header.fatSectorCount = static_cast<std::uint32_t>(fatCount);
    // The FAT sectors are sectors 0 to fatCount - 1, listed directly in the header's DIFAT slots.
    for (std::size_t k = 0; k < fatCount; ++k) header.difat[k] = static_cast<std::uint32_t>(k);
    if (!mini.empty()) {
      header.firstMiniFatSector = Place(body, miniFatBytes);
      header.miniFatSectorCount = static_cast<std::uint32_t>((miniFatBytes.size() + sector_ - 1) / sector_);
      // The root entry's start and size locate the mini stream.
      entries_[0].start = Place(body, mini);
      entries_[0].size = mini.size();
    }
    for (auto& [id, bytes] : data_) {
      if (bytes.size() >= kMiniStreamCutoff) entries_[id].start = Place(body, bytes);
    }
    std::vector<std::uint8_t> directory(entries_.size() * kEntryBytes);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      // Every node is written black.
      entries_[i].red = false;
      WriteDirEntry(entries_[i], std::span<std::uint8_t, kEntryBytes>(directory.data() + i * kEntryBytes, kEntryBytes));
    }
    // Unused entries of the last directory sector.
    for (std::size_t pad = directory.size() % sector_; pad != 0 && pad < sector_; pad += kEntryBytes) {
      // Pads the directory to a whole sector with default entries, rather than leaving the zero
      // bytes Place would add.
      directory.resize(directory.size() + kEntryBytes);
      WriteDirEntry(DirEntry{}, std::span<std::uint8_t, kEntryBytes>(directory.data() + directory.size() - kEntryBytes, kEntryBytes));
    }
    header.firstDirectorySector = Place(body, directory);
    // The directory sector count is filled in only for 4096-byte sectors, the version 4 layout.
    if (shift_ == 12) header.directorySectorCount = static_cast<std::uint32_t>(directory.size() / sector_);
    // Fails the test if the estimate gave too few FAT entries for the sectors placed.
    EXPECT_LE(sectors_.size(), fatCount * sector_ / 4);
    // The FAT fills the first fatCount sectors of body. Entries past the last placed sector are
    // free.
    for (std::size_t i = 0; i < fatCount * sector_ / 4; ++i) {
      PutU32(body.data() + 4 * i, i < sectors_.size() ? sectors_[i] : kFreeSector);
    }
    // The header takes a whole sector, so with 4096-byte sectors it is followed by zeros up to
    // byte 4096.
    std::vector<std::uint8_t> file(sector_, 0);
    WriteHeader(header, std::span<std::uint8_t, kHeaderBytes>(file.data(), kHeaderBytes));
    file.insert(file.end(), body.begin(), body.end());
    return file;
  }

  std::uint16_t shift_;
  std::size_t sector_;
  std::vector<DirEntry> entries_;
  std::map<std::uint32_t, std::vector<std::uint8_t>> data_;
  std::vector<std::uint32_t> sectors_;
};

struct ForeignCase {
  const char* name;
  std::uint16_t sectorShift;
  bool ordered;
};

class ForeignFiles : public ::testing::TestWithParam<ForeignCase> {};

// Builds a foreign file, reads it with names in other cases, changes it read-write, reads it
// again, and lets olefile check the changed file.
TEST_P(ForeignFiles, AreReadAndCanBeChanged) {
  using E = ForeignFileBuilder::Element;
  std::vector<E> inner;
  auto stream = [](std::u16string name, std::vector<std::uint8_t> bytes) {
    return E{std::move(name), std::move(bytes), false, {}};
  };
  for (int i = 0; i < 20; ++i) {
    // Twenty streams, SA to ST, of i * 700 bytes: SA is empty and ST has 13300.
    inner.push_back(stream(u"S" + std::u16string(1, static_cast<char16_t>(u'A' + i)), Pattern(i * 700, i)));
  }
  // Upper-case names, a control-character prefix, a storage with a space in its name, and an empty
  // stream.
  const std::vector<E> top = {stream(u"BIG", Pattern(20000, 50)), stream(u"\u0005PROPS", Pattern(200, 51)),
                              E{u"DATA OBJECT", {}, true, inner}, stream(u"NOTHING", {})};
  auto bytes = ForeignFileBuilder::Build(top, GetParam().sectorShift, GetParam().ordered);
  const TempFolder folder;
  const std::filesystem::path path = folder.writeBytes(std::string(GetParam().name) + ".cfb", bytes);
  // Names are looked up in a different case from the one stored, so lookups must ignore case.
  auto check = [&](const Storage& root) {
    EXPECT_EQ(*GetStream(root, "big"), Pattern(20000, 50));
    EXPECT_EQ(*GetStream(root, u"\u0005props"), Pattern(200, 51));
    EXPECT_EQ(GetStream(root, "nothing")->size(), 0u);
    auto dir = root.OpenStorage("Data Object");
    ASSERT_TRUE(dir.ok());
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(*GetStream(*dir, u"s" + std::u16string(1, static_cast<char16_t>(u'a' + i))), Pattern(i * 700, i));
    }
  };
  {
    auto file = CompoundFile::Open(path, OpenMode::kRead);
    ASSERT_TRUE(file.ok()) << StorageErrorText(file.error());
    check(file->Root());
  }
  {
    auto file = CompoundFile::Open(path, OpenMode::kReadWrite);
    ASSERT_TRUE(file.ok());
    auto dir = file->Root().OpenStorage("DATA OBJECT");
    // SC, index 2 with 1400 bytes, is replaced by 5000 bytes, and NEW is added.
    ASSERT_TRUE(dir->Destroy("SC"));
    ASSERT_TRUE(PutStream(*dir, "SC", Pattern(5000, 99)));
    ASSERT_TRUE(PutStream(*dir, "NEW", Pattern(10, 98)));
  }
  auto file = CompoundFile::Open(path, OpenMode::kRead);
  ASSERT_TRUE(file.ok());
  auto dir = file->Root().OpenStorage("Data Object");
  EXPECT_EQ(*GetStream(*dir, "sc"), Pattern(5000, 99));
  EXPECT_EQ(*GetStream(*dir, "new"), Pattern(10, 98));
  EXPECT_EQ(*GetStream(*dir, "st"), Pattern(19 * 700, 19));
  // The 20 original members plus NEW.
  EXPECT_EQ(dir->Enumerate()->size(), 21u);
  EXPECT_EQ(*GetStream(file->Root(), "big"), Pattern(20000, 50));
  ASSERT_TRUE(file->Close());
  int exitCode = 0;
  // olefile must find no defect in the file after changes made here.
  const std::string out = RunPython(kListScript, path, &exitCode);
  EXPECT_EQ(exitCode, 0) << out;
}

// Both sector sizes with ordered trees, and 512-byte sectors with unordered sibling chains.
INSTANTIATE_TEST_SUITE_P(Layouts, ForeignFiles,
                         ::testing::Values(ForeignCase{"sectors512Ordered", 9, true},
                                           ForeignCase{"sectors4096Ordered", 12, true},
                                           ForeignCase{"sectors512Unordered", 9, false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace orvane::storage
