#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace orvane::storage {

// Sector numbers with a meaning of their own.
inline constexpr std::uint32_t kMaxRegularSector = 0xFFFFFFFA;
inline constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
inline constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
inline constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
inline constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
inline constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;

inline constexpr std::size_t kHeaderBytes = 512;
inline constexpr std::size_t kHeaderDifatEntries = 109;
inline constexpr std::size_t kEntryBytes = 128;
inline constexpr std::uint32_t kMiniSectorBytes = 64;
inline constexpr std::uint32_t kMiniStreamCutoff = 4096;

inline constexpr std::array<std::uint8_t, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0,
                                                         0xA1, 0xB1, 0x1A, 0xE1};

enum class EntryType : std::uint8_t { kUnused = 0, kStorage = 1, kStream = 2, kRoot = 5 };

// The fixed header at the start of the file.
struct Header {
  std::uint16_t minorVersion = 0x3E;
  std::uint16_t majorVersion = 3;
  std::uint16_t sectorShift = 9;
  std::uint16_t miniSectorShift = 6;
  std::uint32_t directorySectorCount = 0;  // version 4 only
  std::uint32_t fatSectorCount = 0;
  std::uint32_t firstDirectorySector = kEndOfChain;
  std::uint32_t transactionSignature = 0;
  std::uint32_t miniStreamCutoff = kMiniStreamCutoff;
  std::uint32_t firstMiniFatSector = kEndOfChain;
  std::uint32_t miniFatSectorCount = 0;
  std::uint32_t firstDifatSector = kEndOfChain;
  std::uint32_t difatSectorCount = 0;
  std::array<std::uint32_t, kHeaderDifatEntries> difat{};

  Header() { difat.fill(kFreeSector); }
};

enum class HeaderCheck { kOk, kNotCompoundFile, kDamaged };

// Reads the first 512 bytes; kNotCompoundFile without the signature, kDamaged
// for fields no compound file carries.
HeaderCheck ParseHeader(std::span<const std::uint8_t, kHeaderBytes> bytes, Header& header);
void WriteHeader(const Header& header, std::span<std::uint8_t, kHeaderBytes> bytes);

// One 128-byte directory entry.
struct DirEntry {
  std::u16string name;
  EntryType type = EntryType::kUnused;
  bool red = false;
  std::uint32_t left = kNoEntry;
  std::uint32_t right = kNoEntry;
  std::uint32_t child = kNoEntry;
  std::array<std::uint8_t, 16> clsid{};
  std::uint32_t stateBits = 0;
  std::uint64_t created = 0;
  std::uint64_t modified = 0;
  std::uint32_t start = kEndOfChain;
  std::uint64_t size = 0;
};

// False when the name field cannot be a name (odd or oversized length, no
// terminating zero). Version-3 files keep only the low 32 bits of a size.
bool ParseDirEntry(std::span<const std::uint8_t, kEntryBytes> bytes, bool version3, DirEntry& entry);
void WriteDirEntry(const DirEntry& entry, std::span<std::uint8_t, kEntryBytes> bytes);

void PutU16(std::uint8_t* p, std::uint16_t v);
void PutU32(std::uint8_t* p, std::uint32_t v);
void PutU64(std::uint8_t* p, std::uint64_t v);
std::uint32_t GetU32(const std::uint8_t* p);

}  // namespace orvane::storage
