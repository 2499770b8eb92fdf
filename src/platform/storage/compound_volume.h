#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/storage/compound_format.h"
#include "platform/storage/directory_table.h"
#include "platform/storage/random_access_file.h"
#include "platform/storage/storage_error.h"

namespace orvane::storage {

// The engine under the compound-file handles: sector tables, chains, the
// directory and stream bytes, loaded with every structure checked, and the
// commit that writes only what changed (see docs/compound-files.md).
//
// Commits never overwrite a sector the last committed header reaches: a
// changed sector moves to a free one, and the header is written last. A
// commit cut short therefore leaves the previous state intact.
class CompoundVolume {
 public:
  static StorageResult<std::unique_ptr<CompoundVolume>> Load(std::unique_ptr<RandomAccessFile> file,
                                                            bool writable);
  // An empty version-3 file, written at once.
  static StorageResult<std::unique_ptr<CompoundVolume>> Create(std::unique_ptr<RandomAccessFile> file);

  bool writable() const { return writable_; }
  // False once closed or after a failed write; everything then fails.
  bool usable() const { return file_ != nullptr && !failed_; }
  const DirectoryTable& directory() const { return dir_; }

  // A new empty storage or stream in `storage`; the name must be free.
  StorageResult<std::uint32_t> AddElement(std::uint32_t storage, std::u16string name, EntryType type);
  // Removes an element, everything below it, and frees their sectors.
  StorageStatus RemoveElement(std::uint32_t storage, std::uint32_t id);

  // Stream bytes. Reads stop at the stream's end and report how many bytes came.
  StorageResult<std::size_t> Read(std::uint32_t id, std::uint64_t offset, std::span<std::uint8_t> out);
  StorageStatus Write(std::uint32_t id, std::uint64_t offset, std::span<const std::uint8_t> in);
  StorageStatus Resize(std::uint32_t id, std::uint64_t size);

  StorageStatus Commit();
  // Commits when writable, then lets go of the file and its lock.
  StorageStatus Close();

  // Open-stream bookkeeping for the handles.
  int& openCount(std::uint32_t id) { return openCounts_[id]; }
  bool AnyOpenBelow(std::uint32_t id) const;

  // Largest stream a version-3 file can describe.
  static constexpr std::uint64_t kMaxStreamSize = 0x80000000u;

 private:
  using Chain = std::vector<std::uint32_t>;
  // Chain owners that are not directory entries.
  static constexpr std::uint32_t kDirectoryOwner = 0xFFFFFFF0u;
  static constexpr std::uint32_t kMiniFatOwner = 0xFFFFFFF1u;

  explicit CompoundVolume(std::unique_ptr<RandomAccessFile> file, bool writable);

  StorageStatus LoadAll();
  StorageStatus LoadFat(std::vector<bool>& owned);
  StorageStatus LoadDirectory(std::vector<bool>& owned, std::vector<std::uint32_t>& reachable);
  // A damaged directory opened for reading: each storage keeps the sound
  // elements it reaches, rebuilt into a tree of its own.
  void KeepSoundMembers(const std::vector<std::vector<std::uint32_t>>& members,
                        const std::vector<std::uint32_t>& storages);
  // Damage found while loading: fatal for a writable file; for reading,
  // what it spoils is left out and the rest stays readable.
  StorageStatus Damage();
  StorageStatus LoadStreams(std::vector<bool>& owned, const std::vector<std::uint32_t>& reachable);
  StorageStatus WalkChain(std::uint32_t start, std::uint64_t minUnits, bool mini, std::vector<bool>& owned,
                          Chain& chain) const;

  std::uint32_t sectorBytes() const { return 1u << header_.sectorShift; }
  std::uint32_t entriesPerSector() const { return sectorBytes() / 4; }
  bool IsMini(std::uint32_t id, std::uint64_t size) const {
    return id != 0 && size < header_.miniStreamCutoff;
  }
  std::uint64_t UnitsFor(bool mini, std::uint64_t size) const;

  // Sector tables.
  void SetFat(std::uint32_t sector, std::uint32_t value);
  void SetMiniFat(std::uint32_t sector, std::uint32_t value);
  std::uint32_t AllocateSector();
  void ExtendFat();
  void FreeSector(std::uint32_t sector);
  std::uint32_t AllocateMiniSector();
  void MarkDifatEntry(std::uint32_t fatIndex);

  // Chains of big sectors or mini sectors.
  Chain& ChainOf(std::uint32_t owner);
  void SetHead(std::uint32_t owner, std::uint32_t sector);
  // Points the chain's last unit, or its head when empty, at `next`.
  void PointEnd(std::uint32_t owner, bool mini, const Chain& chain, std::uint32_t next);
  void SetChainLength(std::uint32_t owner, bool mini, std::uint64_t units);
  // Moves a FAT or DIFAT sector (marked `mark`) to a fresh sector.
  std::uint32_t MoveTableSector(std::uint32_t old, std::uint32_t mark);
  void FreeChain(std::uint32_t id);

  // Sector bytes: pending (fresh, not yet written) or on disk.
  bool ReadSectors(const Chain& chain, std::uint64_t offset, std::span<std::uint8_t> out);
  bool ReadDisk(std::uint32_t sector, std::uint8_t* out, std::size_t count);
  std::uint8_t* WritableSector(std::uint32_t owner, Chain& chain, std::size_t position, bool whole);
  bool WriteSectors(std::uint32_t owner, std::uint64_t offset, std::span<const std::uint8_t> in);
  template <typename Bytes, typename Action>
  bool ForMiniRuns(const Chain& chain, std::uint64_t offset, Bytes bytes, Action action);
  bool ReadUnits(std::uint32_t id, std::uint64_t offset, std::span<std::uint8_t> out);
  bool WriteUnits(std::uint32_t id, std::uint64_t offset, std::span<const std::uint8_t> in);
  bool WriteZeros(std::uint32_t id, std::uint64_t offset, std::uint64_t count);
  // Resizes and zeroes the new bytes below `zeroEnd`.
  StorageStatus Reshape(std::uint32_t id, std::uint64_t size, std::uint64_t zeroEnd);
  bool CheckStream(std::uint32_t id) const;
  bool FlushPendingEarly();
  bool WritePending();

  StorageStatus Failed(StorageError error);

  std::unique_ptr<RandomAccessFile> file_;
  bool writable_;
  bool failed_ = false;
  Header header_;
  std::uint64_t fileSectors_ = 0;  // whole or partial sectors after the header when loaded
  std::uint32_t miniLimit_ = 0;    // mini sectors the loaded mini stream holds
  bool headerChanged_ = false;
  bool damaged_ = false;
  std::set<std::uint32_t> unreadable_;  // streams listed whose chains are damaged

  std::vector<std::uint32_t> fat_;
  std::vector<std::uint32_t> fatLocations_;
  std::vector<std::uint32_t> difatLocations_;
  std::set<std::uint32_t> dirtyFat_;
  std::set<std::uint32_t> dirtyDifat_;
  std::vector<bool> fresh_;        // allocated since the last commit
  std::vector<bool> quarantined_;  // freed since the last commit, still reached by the file's header
  std::uint32_t freeHint_ = 0;
  std::unordered_map<std::uint32_t, std::vector<std::uint8_t>> pending_;

  std::vector<std::uint32_t> miniFat_;
  std::set<std::uint32_t> dirtyMiniFat_;
  std::uint32_t miniFreeHint_ = 0;

  DirectoryTable dir_;
  Chain directoryChain_;
  Chain miniFatChain_;
  std::unordered_map<std::uint32_t, Chain> chains_;  // by entry; entry 0 holds the mini stream
  std::unordered_map<std::uint32_t, int> openCounts_;
};

}  // namespace orvane::storage
