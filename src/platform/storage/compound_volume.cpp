/*
 * Keeps a compound file's sector tables, chains and stream bytes in memory and changes them
 * copy-on-write. Write and Resize go through Reshape, which sizes the chain with SetChainLength.
 * WriteUnits then sends the bytes either straight to the stream's sectors or, for mini streams,
 * through ForMiniRuns into the mini stream held by entry 0. WritableSector buffers sectors
 * allocated since the last commit (fresh_) in pending_, and moves any other sector to a new copy.
 * Freed committed sectors stay quarantined. The dirty sets, fresh_, quarantined_ and pending_ all
 * persist until Commit consumes them, and pending_ is written out early once it reaches 32 MiB.
 */
#include "platform/storage/compound_volume.h"

#include <algorithm>
#include <cstring>

#include "platform/storage/sibling_tree.h"

namespace orvane::storage {
namespace {

// Fresh sectors held in memory before they are written out early.
constexpr std::size_t kPendingLimitBytes = std::size_t{32} << 20;

}  // namespace

CompoundVolume::CompoundVolume(std::unique_ptr<RandomAccessFile> file, bool writable)
    : file_(std::move(file)), writable_(writable) {}

// Setting failed_ makes usable() false, so every later call, Close's commit included, reports
// kReverted; used where a change may be left half applied.
StorageStatus CompoundVolume::Failed(StorageError error) {
  failed_ = true;
  return Fail(error);
}

// Rounds up to whole units: a 100-byte mini stream needs (100+63)/64 = 2 mini sectors; size 0
// needs none.
std::uint64_t CompoundVolume::UnitsFor(bool mini, std::uint64_t size) const {
  const std::uint64_t unit = mini ? kMiniSectorBytes : sectorBytes();
  return (size + unit - 1) / unit;
}

// ---- Sector tables -------------------------------------------------------

void CompoundVolume::SetFat(std::uint32_t sector, std::uint32_t value) {
  // Unchanged values dirty nothing; otherwise the FAT sector holding the entry is marked, e.g.
  // with 512-byte sectors (128 entries each) sector 300 dirties FAT sector 2.
  if (fat_[sector] == value) return;
  fat_[sector] = value;
  dirtyFat_.insert(sector / entriesPerSector());
}

void CompoundVolume::SetMiniFat(std::uint32_t sector, std::uint32_t value) {
  if (miniFat_[sector] == value) return;
  miniFat_[sector] = value;
  dirtyMiniFat_.insert(sector / entriesPerSector());
}

// The first 109 FAT locations live in the header; later ones fill DIFAT sectors of e-1 entries,
// whose last slot links onward. With e=128, FAT index 236 falls in DIFAT sector (236-109)/127 = 1.
void CompoundVolume::MarkDifatEntry(std::uint32_t fatIndex) {
  if (fatIndex < kHeaderDifatEntries) {
    headerChanged_ = true;
  } else {
    dirtyDifat_.insert((fatIndex - static_cast<std::uint32_t>(kHeaderDifatEntries)) / (entriesPerSector() - 1));
  }
}

// Grows the FAT by one sector's worth of free entries and stores that new FAT sector in the first
// sector it covers. It is marked fresh, so it is written without copying. fresh_ and quarantined_
// are kept the same length as fat_.
void CompoundVolume::ExtendFat() {
  const std::uint32_t e = entriesPerSector();
  const auto index = static_cast<std::uint32_t>(fatLocations_.size());
  const auto base = static_cast<std::uint32_t>(fat_.size());
  fat_.resize(fat_.size() + e, kFreeSector);
  fresh_.resize(fat_.size(), false);
  quarantined_.resize(fat_.size(), false);
  // The new FAT sector sits in the first sector it describes.
  fat_[base] = kFatSector;
  fresh_[base] = true;
  fatLocations_.push_back(base);
  dirtyFat_.insert(index);
  MarkDifatEntry(index);
  // From the 110th FAT sector on, DIFAT sectors must hold its location: index 109 needs
  // (109-109)/(e-1)+1 = 1 DIFAT sector. AllocateSector finds one among the entries just added.
  if (index >= kHeaderDifatEntries) {
    const std::size_t needed = (index - kHeaderDifatEntries) / (e - 1) + 1;
    while (difatLocations_.size() < needed) {
      const std::uint32_t sector = AllocateSector();
      SetFat(sector, kDifatSector);
      difatLocations_.push_back(sector);
      const auto j = static_cast<std::uint32_t>(difatLocations_.size() - 1);
      dirtyDifat_.insert(j);
      // A new DIFAT sector's predecessor, or the header for the first one, holds the link to it
      // and must be rewritten.
      if (j > 0) {
        dirtyDifat_.insert(j - 1);
      } else {
        headerChanged_ = true;
      }
    }
  }
}

// Scans from freeHint_ for a free entry that is not quarantined, since quarantined sectors are
// still reached by the committed header. When none is left, the FAT grows and the scan repeats
// over the new free entries. The sector returned is marked kEndOfChain; the caller links it in.
std::uint32_t CompoundVolume::AllocateSector() {
  for (;;) {
    for (auto s = freeHint_; s < fat_.size(); ++s) {
      if (fat_[s] == kFreeSector && !quarantined_[s]) {
        freeHint_ = s + 1;
        SetFat(s, kEndOfChain);
        // No bytes yet: whoever takes the sector writes all of it that is
        // ever read, so a large SetSize does not hold its zeros in memory.
        fresh_[s] = true;
        return s;
      }
    }
    freeHint_ = static_cast<std::uint32_t>(fat_.size());
    ExtendFat();
  }
}

void CompoundVolume::FreeSector(std::uint32_t sector) {
  SetFat(sector, kFreeSector);
  // Only a fresh sector's pending bytes can be dropped and its number reused before the next
  // commit; a committed one waits in quarantine until Commit clears the marks.
  if (fresh_[sector]) {
    // Never reached by the committed header: reusable at once.
    fresh_[sector] = false;
    pending_.erase(sector);
    freeHint_ = std::min(freeHint_, sector);
  } else {
    quarantined_[sector] = true;
  }
}

// Mini sectors are not quarantined: their bytes live inside the mini stream, whose own sectors are
// copied on write. When the mini FAT has no free entry, it grows by one mini FAT sector and that
// sector is marked dirty.
std::uint32_t CompoundVolume::AllocateMiniSector() {
  std::uint32_t m = miniFreeHint_;
  while (m < miniFat_.size() && miniFat_[m] != kFreeSector) ++m;
  if (m == miniFat_.size()) {
    miniFat_.resize(miniFat_.size() + entriesPerSector(), kFreeSector);
    dirtyMiniFat_.insert(m / entriesPerSector());
  }
  miniFreeHint_ = m + 1;
  SetMiniFat(m, kEndOfChain);
  // Grows the mini stream (entry 0, never mini itself) until it covers mini sector m: m=7 needs
  // 8*64 = 512 bytes, one 512-byte sector. The mini stream is never shrunk here.
  const std::uint64_t needed = (std::uint64_t{m} + 1) * kMiniSectorBytes;
  if (dir_[0].size < needed) {
    SetChainLength(0, false, UnitsFor(false, needed));
    dir_.Edit(0).size = needed;
  }
  return m;
}

// ---- Chains --------------------------------------------------------------

CompoundVolume::Chain& CompoundVolume::ChainOf(std::uint32_t owner) {
  // The directory and mini FAT have chains of their own; any other owner is a directory entry id,
  // and operator[] creates an empty chain for an id not seen yet.
  if (owner == kDirectoryOwner) return directoryChain_;
  if (owner == kMiniFatOwner) return miniFatChain_;
  return chains_[owner];
}

// Heads of the two special chains are header fields; an entry's head is its start field, and Edit
// is reached only when that value actually differs.
void CompoundVolume::SetHead(std::uint32_t owner, std::uint32_t sector) {
  if (owner == kDirectoryOwner) {
    header_.firstDirectorySector = sector;
    headerChanged_ = true;
  } else if (owner == kMiniFatOwner) {
    header_.firstMiniFatSector = sector;
    headerChanged_ = true;
  } else if (dir_[owner].start != sector) {
    dir_.Edit(owner).start = sector;
  }
}

void CompoundVolume::PointEnd(std::uint32_t owner, bool mini, const Chain& chain, std::uint32_t next) {
  if (chain.empty()) {
    SetHead(owner, next);
  } else if (mini) {
    SetMiniFat(chain.back(), next);
  } else {
    SetFat(chain.back(), next);
  }
}

// Shrinking frees units from the tail, then ends the chain at its new last unit, or sets the head
// to kEndOfChain when no unit is left. Growing links each new unit from the current tail or head;
// the new unit already carries kEndOfChain from allocation.
void CompoundVolume::SetChainLength(std::uint32_t owner, bool mini, std::uint64_t units) {
  Chain& chain = ChainOf(owner);
  if (chain.size() > units) {
    while (chain.size() > units) {
      const std::uint32_t unit = chain.back();
      chain.pop_back();
      if (mini) {
        SetMiniFat(unit, kFreeSector);
        miniFreeHint_ = std::min(miniFreeHint_, unit);
      } else {
        FreeSector(unit);
      }
    }
    PointEnd(owner, mini, chain, kEndOfChain);
  }
  while (chain.size() < units) {
    const std::uint32_t unit = mini ? AllocateMiniSector() : AllocateSector();
    PointEnd(owner, mini, chain, unit);
    chain.push_back(unit);
  }
}

void CompoundVolume::FreeChain(std::uint32_t id) {
  // Mini or not is judged from the current size, so this must run before the size changes, as
  // Reshape does.
  SetChainLength(id, IsMini(id, dir_[id].size), 0);
  chains_.erase(id);
}

// ---- Sector bytes --------------------------------------------------------

bool CompoundVolume::ReadDisk(std::uint32_t sector, std::uint8_t* out, std::size_t count) {
  // A file may end inside its last sector; the rest reads as zeros.
  const std::uint64_t offset = (std::uint64_t{sector} + 1) * sectorBytes();
  const std::uint64_t size = file_->Size();
  // Sector s begins at (s+1)*sectorBytes because the header fills the first sector-sized block;
  // present counts the requested bytes the file actually holds and is 0 past its end.
  const std::size_t present =
      offset >= size ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(count, size - offset));
  if (present > 0 && !file_->ReadAt(offset, out, present)) return false;
  std::memset(out + present, 0, count - present);
  return true;
}

// Offset 1000 with 512-byte sectors starts at chain position 1, byte 488. Returns false when the
// chain ends before out is filled.
bool CompoundVolume::ReadSectors(const Chain& chain, std::uint64_t offset, std::span<std::uint8_t> out) {
  const std::uint32_t bytesPerSector = sectorBytes();
  std::size_t position = static_cast<std::size_t>(offset / bytesPerSector);
  std::size_t within = static_cast<std::size_t>(offset % bytesPerSector);
  std::size_t done = 0;
  while (done < out.size()) {
    if (position >= chain.size()) return false;
    const std::uint32_t sector = chain[position];
    const std::size_t left = out.size() - done;
    // Pending sectors come from memory, one sector at a time, because their disk bytes may be
    // stale or absent.
    if (auto it = pending_.find(sector); it != pending_.end()) {
      const std::size_t count = std::min<std::size_t>(bytesPerSector - within, left);
      std::memcpy(out.data() + done, it->second.data() + within, count);
      done += count;
      ++position;
      within = 0;
      continue;
    }
    // Sectors that follow one another on disk are read in one call.
    std::size_t run = 1;
    while (position + run < chain.size() && std::uint64_t{run} * bytesPerSector - within < left &&
           chain[position + run] == sector + run &&
           (pending_.empty() || !pending_.contains(chain[position + run]))) {
      ++run;
    }
    const std::size_t count = std::min<std::size_t>(run * bytesPerSector - within, left);
    const std::uint64_t start = (std::uint64_t{sector} + 1) * bytesPerSector + within;
    const std::uint64_t size = file_->Size();
    const std::size_t present =
        start >= size ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(count, size - start));
    if (present > 0 && !file_->ReadAt(start, out.data() + done, present)) return false;
    std::memset(out.data() + done + present, 0, count - present);
    done += count;
    position += run;
    within = 0;
  }
  return true;
}

// Returns the bytes of the chain's sector at position, to be changed in memory. A fresh sector
// missing from pending_ was either written out early or never written; its disk bytes are loaded
// unless the whole sector will be overwritten. A committed sector is never touched: a copy takes
// its place in the chain and inherits its FAT link, while the original is quarantined. Returns
// nullptr when a disk read fails.
std::uint8_t* CompoundVolume::WritableSector(std::uint32_t owner, Chain& chain, std::size_t position,
                                             bool whole) {
  const std::uint32_t sector = chain[position];
  if (fresh_[sector]) {
    auto it = pending_.find(sector);
    if (it == pending_.end()) {
      std::vector<std::uint8_t> bytes(sectorBytes());
      if (!whole && !ReadDisk(sector, bytes.data(), bytes.size())) return nullptr;
      it = pending_.emplace(sector, std::move(bytes)).first;
    }
    return it->second.data();
  }
  // The committed file still reaches this sector: change a copy elsewhere.
  const std::uint32_t copy = AllocateSector();
  std::vector<std::uint8_t>& buffer = pending_[copy];
  buffer.assign(sectorBytes(), 0);
  std::uint8_t* bytes = buffer.data();
  if (!whole && !ReadDisk(sector, bytes, sectorBytes())) return nullptr;
  SetFat(copy, fat_[sector]);
  if (position > 0) {
    SetFat(chain[position - 1], copy);
  } else {
    SetHead(owner, copy);
  }
  FreeSector(sector);
  chain[position] = copy;
  return bytes;
}

// Splits the input per sector: offset 500 with 100 bytes and 512-byte sectors writes 12 bytes at
// the end of sector 0, then 88 at the start of sector 1. Only a full-sector piece skips reading
// the old bytes. The chain must already be long enough, or false comes back.
bool CompoundVolume::WriteSectors(std::uint32_t owner, std::uint64_t offset,
                                  std::span<const std::uint8_t> in) {
  const std::uint32_t bytesPerSector = sectorBytes();
  Chain& chain = ChainOf(owner);
  std::size_t done = 0;
  while (done < in.size()) {
    const std::uint64_t at = offset + done;
    const auto position = static_cast<std::size_t>(at / bytesPerSector);
    const auto within = static_cast<std::size_t>(at % bytesPerSector);
    const std::size_t count = std::min<std::size_t>(bytesPerSector - within, in.size() - done);
    if (position >= chain.size()) return false;
    std::uint8_t* bytes = WritableSector(owner, chain, position, count == bytesPerSector);
    if (bytes == nullptr) return false;
    std::memcpy(bytes + within, in.data() + done, count);
    done += count;
  }
  return true;
}

// Mini sectors that follow one another in the mini stream are handled as one piece.
template <typename Bytes, typename Action>
bool CompoundVolume::ForMiniRuns(const Chain& chain, std::uint64_t offset, Bytes bytes, Action action) {
  // Chain [5,6,9] at offset 0 for 150 bytes gives mini sectors 5 and 6 as one piece (stream offset
  // 320, 128 bytes), then mini sector 9 (offset 576, 22 bytes). The action receives byte offsets
  // inside the mini stream.
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::uint64_t at = offset + done;
    const auto position = static_cast<std::size_t>(at / kMiniSectorBytes);
    const auto within = static_cast<std::size_t>(at % kMiniSectorBytes);
    if (position >= chain.size()) return false;
    std::size_t run = 1;
    while (position + run < chain.size() && chain[position + run] == chain[position] + run &&
           run * kMiniSectorBytes - within < bytes.size() - done) {
      ++run;
    }
    const std::size_t count = std::min<std::size_t>(run * kMiniSectorBytes - within, bytes.size() - done);
    const std::uint64_t miniOffset = std::uint64_t{chain[position]} * kMiniSectorBytes + within;
    if (!action(miniOffset, bytes.subspan(done, count))) return false;
    done += count;
  }
  return true;
}

bool CompoundVolume::ReadUnits(std::uint32_t id, std::uint64_t offset, std::span<std::uint8_t> out) {
  const Chain& chain = ChainOf(id);
  // Mini stream pieces are read from entry 0's chain, so pending copies of its sectors are seen.
  if (!IsMini(id, dir_[id].size)) return ReadSectors(chain, offset, out);
  return ForMiniRuns(chain, offset, out, [this](std::uint64_t miniOffset, std::span<std::uint8_t> piece) {
    return ReadSectors(chains_[0], miniOffset, piece);
  });
}

bool CompoundVolume::WriteUnits(std::uint32_t id, std::uint64_t offset, std::span<const std::uint8_t> in) {
  // Mini pieces are written to entry 0's sectors at their mini stream offset, so any copy-on-write
  // happens to the mini stream's big sectors.
  if (!IsMini(id, dir_[id].size)) return WriteSectors(id, offset, in);
  // Mini sectors change in place: the mini stream's own sectors move instead.
  return ForMiniRuns(ChainOf(id), offset, in, [this](std::uint64_t miniOffset, std::span<const std::uint8_t> piece) {
    return WriteSectors(0, miniOffset, piece);
  });
}

bool CompoundVolume::WriteZeros(std::uint32_t id, std::uint64_t offset, std::uint64_t count) {
  // Zeros go out in 64 KiB pieces, each followed by an early flush, so zeroing a large range keeps
  // at most about the pending limit in memory.
  static const std::vector<std::uint8_t> zeros(std::size_t{64} << 10, 0);
  while (count > 0) {
    const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(count, zeros.size()));
    if (!WriteUnits(id, offset, std::span(zeros.data(), piece))) return false;
    if (!FlushPendingEarly()) return false;
    offset += piece;
    count -= piece;
  }
  return true;
}

bool CompoundVolume::FlushPendingEarly() {
  // The limit is counted in sectors: with 512-byte sectors, 65536 pending sectors reach 32 MiB.
  if (pending_.size() * sectorBytes() < kPendingLimitBytes) return true;
  // Fresh sectors are unreachable from the committed header, so writing them
  // before the commit changes nothing a reader would see.
  return WritePending();
}

// Writes sorted pending sectors, joining consecutive numbers into single writes of at most 2048
// sectors. pending_ is cleared only after every write succeeds. Sectors stay marked fresh, so
// later partial writes reload their bytes from disk.
bool CompoundVolume::WritePending() {
  std::vector<std::uint32_t> sectors;
  sectors.reserve(pending_.size());
  for (const auto& [sector, bytes] : pending_) sectors.push_back(sector);
  std::sort(sectors.begin(), sectors.end());
  const std::uint32_t bytesPerSector = sectorBytes();
  std::vector<std::uint8_t> run;
  for (std::size_t i = 0; i < sectors.size();) {
    std::size_t n = 1;
    while (i + n < sectors.size() && sectors[i + n] == sectors[i] + n && n < 2048) ++n;
    run.resize(n * bytesPerSector);
    for (std::size_t k = 0; k < n; ++k) {
      std::memcpy(run.data() + k * bytesPerSector, pending_[sectors[i + k]].data(), bytesPerSector);
    }
    if (!file_->WriteAt((std::uint64_t{sectors[i]} + 1) * bytesPerSector, run.data(), run.size())) {
      return false;
    }
    i += n;
  }
  pending_.clear();
  return true;
}

// ---- Elements and stream bytes -------------------------------------------

bool CompoundVolume::CheckStream(std::uint32_t id) const {
  return id < dir_.size() && dir_[id].type == EntryType::kStream;
}

StorageResult<std::uint32_t> CompoundVolume::AddElement(std::uint32_t storage, std::u16string name,
                                                        EntryType type) {
  // Checks run in order: usable, writable, then a free name. The chain erase drops anything still
  // filed under a reused id.
  if (!usable()) return Fail(StorageError::kReverted);
  if (!writable_) return Fail(StorageError::kAccessDenied);
  if (FindMember(dir_, storage, name) != kNoEntry) return Fail(StorageError::kAlreadyExists);
  const std::uint32_t id = dir_.Allocate();
  DirEntry& entry = dir_.Edit(id);
  entry.name = std::move(name);
  entry.type = type;
  InsertMember(dir_, storage, id);
  chains_.erase(id);
  return id;
}

StorageStatus CompoundVolume::RemoveElement(std::uint32_t storage, std::uint32_t id) {
  if (!usable()) return Fail(StorageError::kReverted);
  if (!writable_) return Fail(StorageError::kAccessDenied);
  // The element leaves its parent's tree first; the loop then walks the subtree with a stack,
  // freeing stream chains and releasing every entry and its open count.
  EraseMember(dir_, storage, id);
  std::vector<std::uint32_t> doomed{id};
  while (!doomed.empty()) {
    const std::uint32_t node = doomed.back();
    doomed.pop_back();
    if (dir_[node].type == EntryType::kStorage) {
      for (std::uint32_t member : Members(dir_, node)) doomed.push_back(member);
    } else if (dir_[node].type == EntryType::kStream) {
      FreeChain(node);
    }
    dir_.Release(node);
    openCounts_.erase(node);
  }
  return {};
}

bool CompoundVolume::AnyOpenBelow(std::uint32_t id) const {
  std::vector<std::uint32_t> todo{id};
  while (!todo.empty()) {
    const std::uint32_t node = todo.back();
    todo.pop_back();
    // Entries created by openCount() may hold zero, so only a positive count means open.
    if (auto it = openCounts_.find(node); it != openCounts_.end() && it->second > 0) return true;
    if (dir_[node].type == EntryType::kStorage) {
      for (std::uint32_t member : Members(dir_, node)) todo.push_back(member);
    }
  }
  return false;
}

StorageResult<std::size_t> CompoundVolume::Read(std::uint32_t id, std::uint64_t offset,
                                                std::span<std::uint8_t> out) {
  if (!usable()) return Fail(StorageError::kReverted);
  // A non-stream id reports kReverted, like a closed volume; kDamaged is reserved for streams
  // whose chains were found damaged.
  if (!CheckStream(id)) return Fail(StorageError::kReverted);
  if (unreadable_.count(id) != 0) return Fail(StorageError::kDamaged);
  const std::uint64_t size = dir_[id].size;
  if (offset >= size) return std::size_t{0};
  // Clamped to the stream's end: size 100, offset 90, a 50-byte buffer gives 10 bytes.
  const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), size - offset));
  if (!ReadUnits(id, offset, out.first(count))) return Fail(StorageError::kIo);
  return count;
}

StorageStatus CompoundVolume::Reshape(std::uint32_t id, std::uint64_t size, std::uint64_t zeroEnd) {
  const std::uint64_t old = dir_[id].size;
  const bool wasMini = IsMini(id, old);
  const bool mini = IsMini(id, size);
  // When the stream crosses the cutoff, keep is below the cutoff, because one of the two sizes is.
  // The old chain is freed while the size is still old, and the new size is set before WriteUnits,
  // which picks mini or big from it. A 100-byte stream written at offset 5000 moves its 100 bytes
  // to sectors and zeroes 100 to 5000.
  if (wasMini != mini) {
    // Crossing the cutoff moves the bytes between the mini stream and sectors.
    const auto keep = static_cast<std::size_t>(std::min(old, size));
    std::vector<std::uint8_t> bytes(keep);
    if (!ReadUnits(id, 0, bytes)) return Failed(StorageError::kIo);
    FreeChain(id);
    dir_.Edit(id).size = size;
    SetChainLength(id, mini, UnitsFor(mini, size));
    if (!WriteUnits(id, 0, bytes)) return Failed(StorageError::kIo);
    if (zeroEnd > keep && !WriteZeros(id, keep, std::min(size, zeroEnd) - keep)) {
      return Failed(StorageError::kIo);
    }
    return {};
  }
  // The size is set after the chain is sized and before WriteZeros, whose WriteUnits reads it;
  // shrinking zeroes nothing.
  SetChainLength(id, mini, UnitsFor(mini, size));
  if (old != size) dir_.Edit(id).size = size;
  if (size > old && zeroEnd > old && !WriteZeros(id, old, std::min(size, zeroEnd) - old)) {
    return Failed(StorageError::kIo);
  }
  return {};
}

StorageStatus CompoundVolume::Resize(std::uint32_t id, std::uint64_t size) {
  if (!usable() || !CheckStream(id)) return Fail(StorageError::kReverted);
  if (!writable_) return Fail(StorageError::kAccessDenied);
  if (size > kMaxStreamSize) return Fail(StorageError::kTooLarge);
  // zeroEnd equals size, so every byte added by growth reads as zero.
  if (size == dir_[id].size) return {};
  return Reshape(id, size, size);
}

StorageStatus CompoundVolume::Write(std::uint32_t id, std::uint64_t offset, std::span<const std::uint8_t> in) {
  if (!usable() || !CheckStream(id)) return Fail(StorageError::kReverted);
  if (!writable_) return Fail(StorageError::kAccessDenied);
  if (in.empty()) return {};
  // Comparing in.size() with kMaxStreamSize - offset bounds the end without overflowing offset +
  // in.size().
  if (offset > kMaxStreamSize || in.size() > kMaxStreamSize - offset) return Fail(StorageError::kTooLarge);
  const std::uint64_t end = offset + in.size();
  if (end > dir_[id].size) {
    // Growth zeroes only the gap below offset; the bytes written next cover the rest, and a failed
    // Reshape has already marked the volume failed.
    if (auto grown = Reshape(id, end, offset); !grown) return grown;
  }
  if (!WriteUnits(id, offset, in) || !FlushPendingEarly()) return Failed(StorageError::kIo);
  return {};
}

}  // namespace orvane::storage
