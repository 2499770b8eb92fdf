/*
 * Converts the compound-file header and directory entries between their little-endian on-disk
 * layout and the Header and DirEntry structs. ParseHeader reads fields at fixed offsets and sorts
 * failures into not-a-compound-file and damaged. WriteHeader and WriteDirEntry zero their buffer
 * and then store each field at the offset its parser reads from.
 */
#include "platform/storage/compound_format.h"

#include <algorithm>
#include <cstring>

#include "common/byte_reader.h"

namespace orvane::storage {

// Least significant byte first, matching the format's little-endian layout.
void PutU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

void PutU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void PutU64(std::uint8_t* p, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t GetU32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

HeaderCheck ParseHeader(std::span<const std::uint8_t, kHeaderBytes> bytes, Header& header) {
  if (!std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
    return HeaderCheck::kNotCompoundFile;
  }
  ByteReader in(bytes.data(), bytes.size());
  in.seek(24);
  Header h;
  h.minorVersion = in.u16le();
  h.majorVersion = in.u16le();
  const std::uint16_t byteOrder = in.u16le();
  h.sectorShift = in.u16le();
  h.miniSectorShift = in.u16le();
  in.skip(6);
  h.directorySectorCount = in.u32le();
  h.fatSectorCount = in.u32le();
  h.firstDirectorySector = in.u32le();
  h.transactionSignature = in.u32le();
  h.miniStreamCutoff = in.u32le();
  h.firstMiniFatSector = in.u32le();
  h.miniFatSectorCount = in.u32le();
  h.firstDifatSector = in.u32le();
  h.difatSectorCount = in.u32le();
  for (auto& entry : h.difat) entry = in.u32le();
  // A wrong byte-order mark makes the file count as not a compound file rather than as damaged.
  if (!in.ok() || byteOrder != 0xFFFE) return HeaderCheck::kNotCompoundFile;
  // Version 3 files use 512-byte sectors and version 4 files 4096-byte ones;
  // a few writers pair them otherwise, which reads just as well.
  if (h.majorVersion != 3 && h.majorVersion != 4) return HeaderCheck::kNotCompoundFile;
  // A shift of 9 means 512-byte sectors and 12 means 4096-byte ones. Since the signature and
  // version already matched, any other size counts as damage.
  if (h.sectorShift != 9 && h.sectorShift != 12) return HeaderCheck::kDamaged;
  if (h.miniSectorShift != 6 || h.miniStreamCutoff != kMiniStreamCutoff) return HeaderCheck::kDamaged;
  header = h;
  return HeaderCheck::kOk;
}

void WriteHeader(const Header& h, std::span<std::uint8_t, kHeaderBytes> bytes) {
  std::fill(bytes.begin(), bytes.end(), 0);
  std::uint8_t* p = bytes.data();
  std::copy(kSignature.begin(), kSignature.end(), p);
  PutU16(p + 24, h.minorVersion);
  PutU16(p + 26, h.majorVersion);
  PutU16(p + 28, 0xFFFE);
  PutU16(p + 30, h.sectorShift);
  PutU16(p + 32, h.miniSectorShift);
  PutU32(p + 40, h.directorySectorCount);
  PutU32(p + 44, h.fatSectorCount);
  PutU32(p + 48, h.firstDirectorySector);
  PutU32(p + 52, h.transactionSignature);
  PutU32(p + 56, h.miniStreamCutoff);
  PutU32(p + 60, h.firstMiniFatSector);
  PutU32(p + 64, h.miniFatSectorCount);
  PutU32(p + 68, h.firstDifatSector);
  PutU32(p + 72, h.difatSectorCount);
  for (std::size_t i = 0; i < kHeaderDifatEntries; ++i) PutU32(p + 76 + 4 * i, h.difat[i]);
}

bool ParseDirEntry(std::span<const std::uint8_t, kEntryBytes> bytes, bool version3, DirEntry& entry) {
  ByteReader in(bytes.data(), bytes.size());
  in.seek(64);
  const std::uint16_t nameBytes = in.u16le();
  DirEntry e;
  e.type = static_cast<EntryType>(in.u8());
  // A stored colour byte of 0 means red; WriteDirEntry writes the same mapping back.
  e.red = in.u8() == 0;
  e.left = in.u32le();
  e.right = in.u32le();
  e.child = in.u32le();
  in.copyTo(e.clsid.data(), e.clsid.size());
  e.stateBits = in.u32le();
  e.created = in.u64le();
  e.modified = in.u64le();
  e.start = in.u32le();
  e.size = in.u64le();
  // Version 3 keeps only the low 32 bits of the size. Example: a stored 0x100000200 reads as
  // 0x200.
  if (version3) e.size &= 0xFFFFFFFFu;
  // Unused entries come back as a default entry without any name check, so leftover bytes in an
  // unused slot never fail the parse.
  if (e.type == EntryType::kUnused) {
    entry = DirEntry{};
    return true;
  }
  // The stored length counts bytes, including the terminating zero unit, and must be even and
  // between 2 and 64. Example: 10 bytes give 4 name units.
  if (nameBytes < 2 || nameBytes > 64 || nameBytes % 2 != 0) return false;
  const std::size_t units = nameBytes / 2 - 1;
  for (std::size_t i = 0; i < units; ++i) {
    // Name units are read from the start of the entry, low byte first.
    e.name.push_back(static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8));
  }
  entry = std::move(e);
  return true;
}

void WriteDirEntry(const DirEntry& e, std::span<std::uint8_t, kEntryBytes> bytes) {
  std::fill(bytes.begin(), bytes.end(), 0);
  std::uint8_t* p = bytes.data();
  PutU32(p + 68, kNoEntry);
  PutU32(p + 72, kNoEntry);
  PutU32(p + 76, kNoEntry);
  if (e.type == EntryType::kUnused) return;
  // At most 31 units are written, which leaves room for the zero terminator in the name area;
  // longer names are cut.
  const std::size_t units = std::min(e.name.size(), std::size_t{31});
  for (std::size_t i = 0; i < units; ++i) PutU16(p + 2 * i, e.name[i]);
  // Example: a 5-unit name stores (5+1)*2 = 12.
  PutU16(p + 64, static_cast<std::uint16_t>((units + 1) * 2));
  p[66] = static_cast<std::uint8_t>(e.type);
  p[67] = e.red ? 0 : 1;
  PutU32(p + 68, e.left);
  PutU32(p + 72, e.right);
  PutU32(p + 76, e.child);
  std::copy(e.clsid.begin(), e.clsid.end(), p + 80);
  PutU32(p + 96, e.stateBits);
  PutU64(p + 100, e.created);
  PutU64(p + 108, e.modified);
  PutU32(p + 116, e.start);
  PutU64(p + 120, e.size);
}

}  // namespace orvane::storage
