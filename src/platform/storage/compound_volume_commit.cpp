// The commit: changed sectors go to sectors the committed header does not
// reach, the tables that describe them likewise, then one header write
// switches the file over. See docs/compound-files.md.
#include <algorithm>
#include <array>

#include "platform/storage/compound_volume.h"

namespace orvane::storage {

StorageResult<std::unique_ptr<CompoundVolume>> CompoundVolume::Create(std::unique_ptr<RandomAccessFile> file) {
  std::unique_ptr<CompoundVolume> volume(new CompoundVolume(std::move(file), true));
  DirEntry root;
  root.name = u"Root Entry";
  root.type = EntryType::kRoot;
  // Edit(0) records the root entry as changed, so the first commit writes a directory sector for
  // it; headerChanged_ makes that commit go ahead.
  volume->dir_.Load({root});
  volume->dir_.Edit(0);
  volume->headerChanged_ = true;
  if (auto status = volume->Commit(); !status) return Fail(status.error());
  return volume;
}

StorageStatus CompoundVolume::Commit() {
  if (!usable()) return Fail(StorageError::kReverted);
  // A read-only volume has nothing to commit and succeeds; with no change of any kind the file is
  // not touched.
  if (!writable_) return {};
  std::set<std::uint32_t> changedEntries = dir_.TakeChanged();
  if (changedEntries.empty() && dirtyFat_.empty() && dirtyDifat_.empty() && dirtyMiniFat_.empty() &&
      pending_.empty() && !headerChanged_) {
    return {};
  }
  const std::uint32_t e = entriesPerSector();
  const std::uint32_t bytesPerSector = sectorBytes();

  // The mini FAT.
  const std::size_t miniFatSectors = (miniFat_.size() + e - 1) / e;
  // Mini FAT sectors beyond the current chain are marked dirty: 256 entries with e=128 need 2
  // sectors.
  for (std::size_t q = miniFatChain_.size(); q < miniFatSectors; ++q) dirtyMiniFat_.insert(static_cast<std::uint32_t>(q));
  SetChainLength(kMiniFatOwner, false, miniFatSectors);
  for (std::uint32_t q : dirtyMiniFat_) {
    // Every entry of a dirty mini FAT sector is rewritten, so it needs no read, and WritableSector
    // gives it a fresh location.
    std::uint8_t* bytes = WritableSector(kMiniFatOwner, miniFatChain_, q, true);
    for (std::uint32_t i = 0; i < e; ++i) PutU32(bytes + 4 * i, miniFat_[std::size_t{q} * e + i]);
  }
  dirtyMiniFat_.clear();
  header_.miniFatSectorCount = static_cast<std::uint32_t>(miniFatSectors);

  // The directory, after everything that edits entries.
  const std::uint32_t perSector = bytesPerSector / kEntryBytes;
  // With 512-byte sectors four entries share a sector: 9 entries need 3 sectors, and a change to
  // entry 6 dirties sector 1; slots past the last entry are written as unused.
  const std::size_t directorySectors = (dir_.size() + perSector - 1) / perSector;
  std::set<std::uint32_t> dirtyDirectory;
  for (std::uint32_t id : changedEntries) dirtyDirectory.insert(id / perSector);
  for (std::size_t q = directoryChain_.size(); q < directorySectors; ++q) dirtyDirectory.insert(static_cast<std::uint32_t>(q));
  SetChainLength(kDirectoryOwner, false, directorySectors);
  for (std::uint32_t q : dirtyDirectory) {
    std::uint8_t* bytes = WritableSector(kDirectoryOwner, directoryChain_, q, true);
    for (std::uint32_t i = 0; i < perSector; ++i) {
      const std::uint32_t id = q * perSector + i;
      const std::span<std::uint8_t, kEntryBytes> out(bytes + i * kEntryBytes, kEntryBytes);
      WriteDirEntry(id < dir_.size() ? dir_[id] : DirEntry{}, out);
    }
  }
  if (header_.majorVersion >= 4) header_.directorySectorCount = static_cast<std::uint32_t>(directorySectors);

  // FAT and DIFAT sectors move too; moving one changes FAT entries, which
  // may move another, until every changed table sector sits somewhere fresh.
  for (bool moved = true; moved;) {
    moved = false;
    for (std::uint32_t k : std::vector<std::uint32_t>(dirtyFat_.begin(), dirtyFat_.end())) {
      if (fresh_[fatLocations_[k]]) continue;
      fatLocations_[k] = MoveTableSector(fatLocations_[k], kFatSector);
      MarkDifatEntry(k);
      moved = true;
    }
    for (std::uint32_t j : std::vector<std::uint32_t>(dirtyDifat_.begin(), dirtyDifat_.end())) {
      if (fresh_[difatLocations_[j]]) continue;
      difatLocations_[j] = MoveTableSector(difatLocations_[j], kDifatSector);
      // A moved DIFAT sector's new location sits in its predecessor's last slot, or in the header
      // for the first one.
      if (j > 0) {
        dirtyDifat_.insert(j - 1);
      } else {
        headerChanged_ = true;
      }
      moved = true;
    }
  }
  // These sectors are now fresh, and their bytes are built whole in pending_ with no disk read.
  for (std::uint32_t k : dirtyFat_) {
    auto& bytes = pending_[fatLocations_[k]];
    bytes.resize(bytesPerSector);
    for (std::uint32_t i = 0; i < e; ++i) PutU32(bytes.data() + 4 * i, fat_[std::size_t{k} * e + i]);
  }
  for (std::uint32_t j : dirtyDifat_) {
    auto& bytes = pending_[difatLocations_[j]];
    bytes.resize(bytesPerSector);
    for (std::uint32_t i = 0; i + 1 < e; ++i) {
      // DIFAT sector j lists FAT indexes from 109 + j*(e-1): with e=128, sector 0 covers indexes
      // 109 to 235.
      const std::size_t k = kHeaderDifatEntries + std::size_t{j} * (e - 1) + i;
      PutU32(bytes.data() + 4 * i, k < fatLocations_.size() ? fatLocations_[k] : kFreeSector);
    }
    PutU32(bytes.data() + 4 * (e - 1), j + 1 < difatLocations_.size() ? difatLocations_[j + 1] : kEndOfChain);
  }

  header_.fatSectorCount = static_cast<std::uint32_t>(fatLocations_.size());
  for (std::size_t i = 0; i < kHeaderDifatEntries; ++i) {
    header_.difat[i] = i < fatLocations_.size() ? fatLocations_[i] : kFreeSector;
  }
  header_.difatSectorCount = static_cast<std::uint32_t>(difatLocations_.size());
  header_.firstDifatSector = difatLocations_.empty() ? kEndOfChain : difatLocations_[0];
  if (miniFatSectors == 0) header_.firstMiniFatSector = kEndOfChain;

  // Everything new first, made durable, then the header that points at it.
  if (!WritePending() || !file_->Flush()) return Failed(StorageError::kIo);
  std::array<std::uint8_t, kHeaderBytes> headerBytes{};
  WriteHeader(header_, headerBytes);
  if (!file_->WriteAt(0, headerBytes.data(), headerBytes.size()) || !file_->Flush()) {
    return Failed(StorageError::kIo);
  }
  // Only after the header is durable does every sector count as committed. Quarantined sectors
  // become free for reuse, the hint restarts at 0 so they are found, and later changes copy again.
  dirtyFat_.clear();
  dirtyDifat_.clear();
  headerChanged_ = false;
  fresh_.assign(fat_.size(), false);
  quarantined_.assign(fat_.size(), false);
  freeHint_ = 0;
  return {};
}

std::uint32_t CompoundVolume::MoveTableSector(std::uint32_t old, std::uint32_t mark) {
  // Allocating before freeing keeps the new location apart from old.
  const std::uint32_t sector = AllocateSector();
  SetFat(sector, mark);
  FreeSector(old);
  return sector;
}

StorageStatus CompoundVolume::Close() {
  // Closing twice is harmless. A failed volume is released with kReverted and not committed, and
  // the file is let go whatever the commit returns.
  if (file_ == nullptr) return {};
  StorageStatus status = failed_ ? StorageStatus(Fail(StorageError::kReverted)) : Commit();
  file_.reset();
  chains_.clear();
  pending_.clear();
  return status;
}

}  // namespace orvane::storage
