// Damaged files are reported, never read wrongly: each case breaks one
// structure of a good file. Opened for writing, any damage refuses the file;
// opened for reading, what the damage spoils is left out and the rest reads.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/storage/compound_file.h"
#include "platform/storage/compound_format.h"
#include "platform/storage/storage_test_support.h"

namespace orvane::storage {
namespace {

using testing::Pattern;
using testing::PutStream;

// A good file, and where its structures lie.
class GoodFile {
 public:
  // Writes four streams into storage "0001" of an in-memory file: big and other of 9000 and 5000
  // bytes, small and tiny of 300 and 100. The cases below treat small and tiny as mini-stream
  // members and big and other as regular sector chains. The header is parsed so the damage lambdas
  // can find the tables.
  GoodFile() {
    auto written = std::make_shared<std::vector<std::uint8_t>>();
    {
      auto file = CompoundFile::CreateOn(std::make_unique<MemoryFile>(written));
      auto cache = file->Root().CreateStorage("0001");
      EXPECT_TRUE(PutStream(*cache, "big", Pattern(9000, 1)));
      EXPECT_TRUE(PutStream(*cache, "small", Pattern(300, 2)));
      EXPECT_TRUE(PutStream(*cache, "other", Pattern(5000, 3)));
      EXPECT_TRUE(PutStream(*cache, "tiny", Pattern(100, 4)));
    }
    bytes = *written;
    EXPECT_EQ(ParseHeader(std::span<const std::uint8_t, kHeaderBytes>(bytes.data(), kHeaderBytes), header),
              HeaderCheck::kOk);
  }

  std::vector<std::uint8_t> bytes;
  Header header;

  // Sector n starts right after the 512-byte header, assuming 512-byte sectors: sector 0 is at 512
  // and sector 3 at 2048.
  std::uint64_t SectorOffset(std::uint32_t sector) const { return (std::uint64_t{sector} + 1) * 512; }
  // Each 512-byte FAT sector holds 128 four-byte entries, and header.difat lists the FAT sectors
  // in order. Sector 130 is therefore entry 2 of the FAT sector named by difat[1].
  std::uint64_t FatEntryOffset(std::uint32_t sector) const {
    return SectorOffset(header.difat[sector / 128]) + 4 * (sector % 128);
  }
  std::uint32_t Fat(std::uint32_t sector) const { return GetU32(bytes.data() + FatEntryOffset(sector)); }
  // Follows the directory chain through the FAT, four entries to a sector, and returns the byte
  // offset of the first entry whose name matches. An unknown name records a test failure and
  // returns 0.
  std::uint64_t EntryOffset(std::u16string_view name) const {
    std::uint32_t sector = header.firstDirectorySector;
    while (sector != kEndOfChain) {
      for (std::uint32_t i = 0; i < 4; ++i) {
        const std::uint64_t at = SectorOffset(sector) + i * kEntryBytes;
        DirEntry e;
        ParseDirEntry(std::span<const std::uint8_t, kEntryBytes>(bytes.data() + at, kEntryBytes), true, e);
        if (e.name == name) return at;
      }
      sector = Fat(sector);
    }
    ADD_FAILURE() << "no entry";
    return 0;
  }
  DirEntry Entry(std::u16string_view name) const {
    DirEntry e;
    ParseDirEntry(std::span<const std::uint8_t, kEntryBytes>(bytes.data() + EntryOffset(name), kEntryBytes), true, e);
    return e;
  }
  void Put32(std::uint64_t offset, std::uint32_t value) { PutU32(bytes.data() + offset, value); }
};

struct DamageCase {
  const char* name;
  std::function<void(GoodFile&)> damage;
  StorageError expected;
};

// Opens read-write, where any damage must be refused, then reads every stream in full. It returns
// the first error met in the order open, storage, streams, so each case's expected error is the
// one reached first.
StorageStatus ReadEverything(std::vector<std::uint8_t> bytes) {
  auto file = CompoundFile::OpenOn(std::make_unique<MemoryFile>(std::move(bytes)), OpenMode::kReadWrite);
  if (!file) return Fail(file.error());
  auto cache = file->Root().OpenStorage("0001");
  if (!cache) return Fail(cache.error());
  for (const char* name : {"big", "small", "other", "tiny"}) {
    auto content = testing::GetStream(*cache, name);
    if (!content) return Fail(content.error());
  }
  return {};
}

TEST(CompoundFileDamage, EveryBrokenStructureIsReportedNotRead) {
  const std::vector<DamageCase> cases = {
      {"empty", [](GoodFile& f) { f.bytes.clear(); }, StorageError::kNotCompoundFile},
      {"text", [](GoodFile& f) { f.bytes.assign({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}); },
       StorageError::kNotCompoundFile},
      {"signature only", [](GoodFile& f) { f.bytes.resize(100); }, StorageError::kDamaged},
      {"byte order", [](GoodFile& f) { f.bytes[28] = 0xFF; }, StorageError::kNotCompoundFile},
      {"version 5", [](GoodFile& f) { f.bytes[26] = 5; }, StorageError::kNotCompoundFile},
      {"sector shift", [](GoodFile& f) { f.bytes[30] = 10; }, StorageError::kDamaged},
      {"truncated", [](GoodFile& f) { f.bytes.resize(1536); }, StorageError::kDamaged},
      {"huge FAT count", [](GoodFile& f) { f.Put32(44, 0x7FFFFFFF); }, StorageError::kDamaged},
      {"DIFAT out of range",
       [](GoodFile& f) {
         // 120 FAT sectors are more than the header's DIFAT slots hold, so a DIFAT sector is
         // needed. It is named far past the file's end and counted as one.
         f.Put32(44, 120);
         f.Put32(68, 0x00FFFFFF);
         f.Put32(72, 1);
       },
       StorageError::kDamaged},
      {"FAT sector out of range", [](GoodFile& f) { f.Put32(76, 0x00FFFFFF); }, StorageError::kDamaged},
      {"directory out of range", [](GoodFile& f) { f.Put32(48, 0x00FFFFFF); }, StorageError::kDamaged},
      {"directory chain loop",
       [](GoodFile& f) {
         // The chain's last sector points back at its first.
         std::uint32_t s = f.header.firstDirectorySector;
         while (f.Fat(s) != kEndOfChain) s = f.Fat(s);
         // Points the FAT entry of the last directory sector back at the first directory sector,
         // closing the chain into a ring.
         f.Put32(f.FatEntryOffset(s), f.header.firstDirectorySector);
       },
       StorageError::kDamaged},
      {"stream chain loop",
       [](GoodFile& f) {
         const std::uint32_t start = f.Entry(u"big").start;
         // Makes big's second sector lead back to its first, so the chain loops after two sectors.
         f.Put32(f.FatEntryOffset(f.Fat(start)), start);
       },
       StorageError::kDamaged},
      {"stream chain into a free sector",
       [](GoodFile& f) { f.Put32(f.FatEntryOffset(f.Entry(u"other").start), kFreeSector); }, StorageError::kDamaged},
      {"two streams share sectors",
       [](GoodFile& f) { f.Put32(f.EntryOffset(u"other") + 116, f.Entry(u"big").start); }, StorageError::kDamaged},
      {"size past the end", [](GoodFile& f) { f.Put32(f.EntryOffset(u"big") + 120, 50000000); },
       StorageError::kDamaged},
      {"mini chain loop",
       [](GoodFile& f) {
         const std::uint32_t start = f.Entry(u"small").start;
         // The mini FAT entry of small's first mini sector is made to point at itself. It is found
         // as an offset into the first mini FAT sector.
         f.Put32(f.SectorOffset(f.header.firstMiniFatSector) + 4 * start, start);
       },
       StorageError::kDamaged},
      {"mini stream past the mini stream",
       [](GoodFile& f) { f.Put32(f.EntryOffset(u"tiny") + 116, 100000); }, StorageError::kDamaged},
      {"directory cycle",
       [](GoodFile& f) {
         // A member of "0001" names the storage itself as its sibling.
         const std::uint32_t storageChild = f.Entry(u"0001").child;
         // Offset 68 of an entry is a sibling field. Setting it on all four members to the top of
         // 0001's member tree makes any walk of that tree come back to where it started.
         f.Put32(f.EntryOffset(u"big") + 68, storageChild);
         f.Put32(f.EntryOffset(u"small") + 68, storageChild);
         f.Put32(f.EntryOffset(u"other") + 68, storageChild);
         f.Put32(f.EntryOffset(u"tiny") + 68, storageChild);
       },
       StorageError::kDamaged},
      {"sibling out of range", [](GoodFile& f) { f.Put32(f.EntryOffset(u"small") + 72, 0x00FFFFFF); },
       StorageError::kDamaged},
      {"name length", [](GoodFile& f) { f.bytes[f.EntryOffset(u"tiny") + 64] = 100; }, StorageError::kDamaged},
      {"two elements of one name",
       [](GoodFile& f) {
         // "tiny" becomes a second "big"; its tree is then out of order as well.
         const char16_t big[] = u"big";
         // Rewrites tiny's name in place as UTF-16 "big" plus a terminator. The name length at
         // offset 64 becomes 8 bytes: 3 letters plus the terminator, 2 bytes each.
         const std::uint64_t at = f.EntryOffset(u"tiny");
         for (int i = 0; i < 4; ++i) PutU16(f.bytes.data() + at + 2 * i, i < 3 ? big[i] : 0);
         PutU16(f.bytes.data() + at + 64, 8);
       },
       StorageError::kDamaged},
      {"root is no root", [](GoodFile& f) { f.bytes[f.EntryOffset(u"Root Entry") + 66] = 1; },
       StorageError::kDamaged},
  };
  // The undamaged file must read completely, so each failure below comes from the damage alone.
  ASSERT_TRUE(ReadEverything(GoodFile().bytes));
  for (const DamageCase& c : cases) {
    // A fresh GoodFile per case keeps one case's damage out of the next.
    GoodFile file;
    c.damage(file);
    const StorageStatus status = ReadEverything(file.bytes);
    ASSERT_FALSE(status.ok()) << c.name;
    // On a mismatch, the message names the case and the error actually returned.
    EXPECT_EQ(status.error(), c.expected) << c.name << ": " << StorageErrorText(status.error());
  }
}

// Both sets are minimums. A listed name in neither set is not required to read, but it must still
// return its good content or kDamaged.
struct ReadingCase {
  const char* name;
  std::function<void(GoodFile&)> damage;
  std::set<std::string> readable;    // listed and read back whole
  std::set<std::string> unreadable;  // listed, but reading reports the damage
};

// The contents GoodFile writes, by stream name, built once and shared by every case.
const std::map<std::string, std::vector<std::uint8_t>>& GoodContents() {
  static const std::map<std::string, std::vector<std::uint8_t>> contents = {
      {"big", Pattern(9000, 1)}, {"small", Pattern(300, 2)}, {"other", Pattern(5000, 3)}, {"tiny", Pattern(100, 4)}};
  return contents;
}

// Damage that a read-write open refuses must still let a read-only open succeed and list 0001.
// Each listed stream either reads back exactly its good content or fails with kDamaged, and never
// returns wrong bytes. Afterwards, the same damaged bytes must still be refused by ReadEverything.
TEST(CompoundFileDamage, ReadingKeepsWhatIsSoundAndNeverReadsWrongly) {
  const auto all = std::set<std::string>{"big", "small", "other", "tiny"};
  // Sector loops, a free sector, an oversized size and a looping directory chain spoil only what
  // they touch. The sibling, kind and name cases require only small to read back.
  const std::vector<ReadingCase> cases = {
      {"directory chain loop",
       [](GoodFile& f) {
         std::uint32_t s = f.header.firstDirectorySector;
         while (f.Fat(s) != kEndOfChain) s = f.Fat(s);
         f.Put32(f.FatEntryOffset(s), f.header.firstDirectorySector);
       },
       all, {}},
      {"stream chain loop",
       [](GoodFile& f) {
         const std::uint32_t start = f.Entry(u"big").start;
         f.Put32(f.FatEntryOffset(f.Fat(start)), start);
       },
       {"small", "other", "tiny"}, {"big"}},
      {"stream chain into a free sector",
       [](GoodFile& f) { f.Put32(f.FatEntryOffset(f.Entry(u"other").start), kFreeSector); },
       {"big", "small", "tiny"}, {"other"}},
      {"size past the end", [](GoodFile& f) { f.Put32(f.EntryOffset(u"big") + 120, 50000000); },
       {"small", "other", "tiny"}, {"big"}},
      {"mini chain loop",
       [](GoodFile& f) {
         const std::uint32_t start = f.Entry(u"small").start;
         f.Put32(f.SectorOffset(f.header.firstMiniFatSector) + 4 * start, start);
       },
       {"big", "other", "tiny"}, {"small"}},
      {"mini stream past the mini stream", [](GoodFile& f) { f.Put32(f.EntryOffset(u"tiny") + 116, 100000); },
       {"big", "small", "other"}, {"tiny"}},
      {"sibling out of range", [](GoodFile& f) { f.Put32(f.EntryOffset(u"small") + 72, 0x00FFFFFF); },
       {"small"}, {}},
      {"element of no known kind", [](GoodFile& f) { f.bytes[f.EntryOffset(u"tiny") + 66] = 134; },
       {"small"}, {}},
      {"name length", [](GoodFile& f) { f.bytes[f.EntryOffset(u"tiny") + 64] = 100; }, {"small"}, {}},
      {"two streams share sectors",
       [](GoodFile& f) { f.Put32(f.EntryOffset(u"other") + 116, f.Entry(u"big").start); }, {"small", "tiny"},
       {"big", "other"}},
  };
  for (const ReadingCase& c : cases) {
    GoodFile good;
    c.damage(good);
    auto file = CompoundFile::OpenOn(std::make_unique<MemoryFile>(good.bytes), OpenMode::kRead);
    ASSERT_TRUE(file) << c.name;
    auto cache = file->Root().OpenStorage("0001");
    ASSERT_TRUE(cache) << c.name;
    auto listed = cache->Enumerate();
    ASSERT_TRUE(listed) << c.name;
    std::set<std::string> read, failed;
    for (const ElementInfo& element : *listed) {
      const std::string name = NameToUtf8(element.name);
      auto content = testing::GetStream(*cache, name.c_str());
      // A failed read must report kDamaged. Any other error fails the test.
      if (!content) {
        EXPECT_EQ(content.error(), StorageError::kDamaged) << c.name << ": " << name;
        failed.insert(name);
        continue;
      }
      const auto expected = GoodContents().find(name);
      // A listed name that GoodFile never wrote would mean the damaged directory was read wrongly.
      ASSERT_NE(expected, GoodContents().end()) << c.name << ": " << name;
      EXPECT_EQ(*content, expected->second) << c.name << ": " << name;
      read.insert(name);
    }
    for (const std::string& name : c.readable) EXPECT_EQ(read.count(name), 1u) << c.name << ": " << name;
    for (const std::string& name : c.unreadable) EXPECT_EQ(failed.count(name), 1u) << c.name << ": " << name;
    // Damage is never written over.
    EXPECT_FALSE(ReadEverything(good.bytes).ok()) << c.name;
  }
}

}  // namespace
}  // namespace orvane::storage
