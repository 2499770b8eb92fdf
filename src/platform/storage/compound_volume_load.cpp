// Loading a compound file: every structure is checked before it is used, so
// later code can trust what it finds. A damaged file is refused for writing;
// for reading, what the damage spoils is left out (a stream whose chain is
// broken is listed but cannot be read) and the rest stays readable. Every
// sector is still reached at most once, so loading stays bounded.
#include <algorithm>
#include <array>

#include "platform/storage/compound_volume.h"
#include "platform/storage/element_name.h"
#include "platform/storage/sibling_tree.h"

namespace orvane::storage {

StorageResult<std::unique_ptr<CompoundVolume>> CompoundVolume::Load(std::unique_ptr<RandomAccessFile> file,
                                                                   bool writable) {
  std::unique_ptr<CompoundVolume> volume(new CompoundVolume(std::move(file), writable));
  if (auto status = volume->LoadAll(); !status) return Fail(status.error());
  return volume;
}

StorageStatus CompoundVolume::LoadAll() {
  const std::uint64_t size = file_->Size();
  std::array<std::uint8_t, kHeaderBytes> bytes{};
  const auto got = static_cast<std::size_t>(std::min<std::uint64_t>(size, kHeaderBytes));
  if (got < kSignature.size()) return Fail(StorageError::kNotCompoundFile);
  if (!file_->ReadAt(0, bytes.data(), got)) return Fail(StorageError::kIo);
  if (!std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
    return Fail(StorageError::kNotCompoundFile);
  }
  if (got < kHeaderBytes) return Fail(StorageError::kDamaged);
  switch (ParseHeader(bytes, header_)) {
    case HeaderCheck::kOk: break;
    case HeaderCheck::kNotCompoundFile: return Fail(StorageError::kNotCompoundFile);
    case HeaderCheck::kDamaged: return Fail(StorageError::kDamaged);
  }
  const std::uint32_t bytesPerSector = sectorBytes();
  if (size < bytesPerSector) return Fail(StorageError::kDamaged);
  fileSectors_ = std::min<std::uint64_t>((size - bytesPerSector + bytesPerSector - 1) / bytesPerSector,
                                         std::uint64_t{kMaxRegularSector} + 1);
  // One mark per sector: a sector reached twice (a loop, or two owners) is damage.
  std::vector<bool> owned(fileSectors_, false);
  std::vector<std::uint32_t> reachable;
  if (auto s = LoadFat(owned); !s) return s;
  if (auto s = LoadDirectory(owned, reachable); !s) return s;
  if (auto s = LoadStreams(owned, reachable); !s) return s;
  fresh_.assign(fat_.size(), false);
  quarantined_.assign(fat_.size(), false);
  return {};
}

StorageStatus CompoundVolume::Damage() {
  if (writable_) return Fail(StorageError::kDamaged);
  damaged_ = true;
  return {};
}

StorageStatus CompoundVolume::LoadFat(std::vector<bool>& owned) {
  const std::uint32_t count = header_.fatSectorCount;
  const std::uint32_t e = entriesPerSector();
  if (count > fileSectors_ || header_.difatSectorCount > fileSectors_) return Fail(StorageError::kDamaged);
  for (std::size_t i = 0; i < std::min<std::size_t>(count, kHeaderDifatEntries); ++i) {
    fatLocations_.push_back(header_.difat[i]);
  }
  std::vector<std::uint8_t> sector(sectorBytes());
  std::uint32_t next = header_.firstDifatSector;
  while (fatLocations_.size() < count) {
    if (next >= fileSectors_ || owned[next]) return Fail(StorageError::kDamaged);
    owned[next] = true;
    difatLocations_.push_back(next);
    if (!ReadDisk(next, sector.data(), sector.size())) return Fail(StorageError::kIo);
    for (std::uint32_t i = 0; i + 1 < e && fatLocations_.size() < count; ++i) {
      fatLocations_.push_back(GetU32(sector.data() + 4 * i));
    }
    next = GetU32(sector.data() + 4 * (e - 1));
  }
  fat_.assign(std::size_t{count} * e, kFreeSector);
  for (std::size_t k = 0; k < fatLocations_.size(); ++k) {
    const std::uint32_t location = fatLocations_[k];
    if (location >= fileSectors_ || owned[location]) return Fail(StorageError::kDamaged);
    owned[location] = true;
    if (!ReadDisk(location, sector.data(), sector.size())) return Fail(StorageError::kIo);
    for (std::uint32_t i = 0; i < e; ++i) fat_[k * e + i] = GetU32(sector.data() + 4 * i);
  }
  // The tables' own sectors must be described by the FAT, or a writer could
  // hand them out; some writers leave their marks wrong, which we repair.
  for (std::uint32_t location : fatLocations_) {
    if (location >= fat_.size()) return Fail(StorageError::kDamaged);
    fat_[location] = kFatSector;
  }
  for (std::uint32_t location : difatLocations_) {
    if (location >= fat_.size()) return Fail(StorageError::kDamaged);
    fat_[location] = kDifatSector;
  }
  return {};
}

StorageStatus CompoundVolume::WalkChain(std::uint32_t start, std::uint64_t minUnits, bool mini,
                                        std::vector<bool>& owned, Chain& chain) const {
  const std::vector<std::uint32_t>& table = mini ? miniFat_ : fat_;
  const std::uint64_t limit =
      mini ? std::min<std::uint64_t>(miniLimit_, owned.size()) : std::min<std::uint64_t>(fat_.size(), owned.size());
  chain.clear();
  for (std::uint32_t unit = start; unit != kEndOfChain; unit = table[unit]) {
    if (unit >= limit || owned[unit]) return Fail(StorageError::kDamaged);
    owned[unit] = true;
    chain.push_back(unit);
  }
  if (chain.size() < minUnits) return Fail(StorageError::kDamaged);
  return {};
}

StorageStatus CompoundVolume::LoadDirectory(std::vector<bool>& owned, std::vector<std::uint32_t>& reachable) {
  if (auto s = WalkChain(header_.firstDirectorySector, 1, false, owned, directoryChain_); !s) {
    if (directoryChain_.empty()) return s;
    if (auto kept = Damage(); !kept) return kept;
  }
  const std::size_t perSector = sectorBytes() / kEntryBytes;
  const std::size_t count = directoryChain_.size() * perSector;
  std::vector<std::uint8_t> bytes(directoryChain_.size() * std::size_t{sectorBytes()});
  if (!ReadSectors(directoryChain_, 0, bytes)) return Fail(StorageError::kIo);
  std::vector<DirEntry> entries(count);
  std::vector<bool> bad(count, false);
  const bool version3 = header_.majorVersion == 3;
  for (std::size_t i = 0; i < count; ++i) {
    const std::span<const std::uint8_t, kEntryBytes> raw(bytes.data() + i * kEntryBytes, kEntryBytes);
    bad[i] = !ParseDirEntry(raw, version3, entries[i]);
  }
  if (bad[0] || entries[0].type != EntryType::kRoot) return Fail(StorageError::kDamaged);
  dir_.Load(std::move(entries));

  // Walk every storage's tree once; a node met twice is a cycle or a shared node.
  std::vector<bool> seen(count, false);
  seen[0] = true;
  std::vector<std::uint32_t> storages{0};
  std::vector<std::vector<std::uint32_t>> members(1);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> nodes;  // node, tree parent
  reachable.push_back(0);
  for (std::size_t next = 0; next < storages.size(); ++next) {
    const std::uint32_t storage = storages[next];
    nodes.assign(1, {dir_[storage].child, kNoEntry});
    while (!nodes.empty()) {
      const auto [node, parent] = nodes.back();
      nodes.pop_back();
      if (node == kNoEntry) continue;
      if (node >= count || seen[node] || bad[node]) {
        if (auto s = Damage(); !s) return s;
        continue;
      }
      seen[node] = true;
      nodes.emplace_back(dir_[node].left, node);
      nodes.emplace_back(dir_[node].right, node);
      // An element of no known kind is left out; its siblings are still reached.
      const EntryType type = dir_[node].type;
      if (type != EntryType::kStorage && type != EntryType::kStream) {
        if (auto s = Damage(); !s) return s;
        continue;
      }
      reachable.push_back(node);
      members[next].push_back(node);
      dir_.setParent(node, parent);
      if (type == EntryType::kStorage) {
        storages.push_back(node);
        members.emplace_back();
      }
    }
  }
  if (damaged_) {
    KeepSoundMembers(members, storages);
    return {};
  }
  for (std::uint32_t storage : storages) {
    const TreeState state = CheckTree(dir_, storage);
    // Two elements of one name leave it open which one a name reaches.
    if (state == TreeState::kUnordered && HasDuplicateNames(dir_, storage)) {
      if (auto s = Damage(); !s) return s;
    }
    dir_.setTreeState(storage, state);
  }
  if (damaged_) KeepSoundMembers(members, storages);
  return {};
}

void CompoundVolume::KeepSoundMembers(const std::vector<std::vector<std::uint32_t>>& members,
                                      const std::vector<std::uint32_t>& storages) {
  for (std::size_t i = 0; i < storages.size(); ++i) {
    // Of several elements of one name the first reached stays.
    std::vector<std::uint32_t> kept = members[i];
    const auto byName = [this](std::uint32_t a, std::uint32_t b) { return CompareNames(dir_[a].name, dir_[b].name); };
    std::stable_sort(kept.begin(), kept.end(), [&](std::uint32_t a, std::uint32_t b) { return byName(a, b) < 0; });
    kept.erase(std::unique(kept.begin(), kept.end(), [&](std::uint32_t a, std::uint32_t b) { return byName(a, b) == 0; }),
               kept.end());
    BuildTree(dir_, storages[i], std::move(kept));
  }
}

StorageStatus CompoundVolume::LoadStreams(std::vector<bool>& owned, const std::vector<std::uint32_t>& reachable) {
  const DirEntry& root = dir_[0];
  // A broken mini stream or mini FAT chain keeps the part before the break.
  if (root.size > 0) {
    if (auto s = WalkChain(root.start, UnitsFor(false, root.size), false, owned, chains_[0]); !s) {
      if (auto kept = Damage(); !kept) return kept;
    }
  }
  const std::uint32_t firstMiniFat = header_.firstMiniFatSector;
  if (firstMiniFat != kEndOfChain && firstMiniFat != kFreeSector) {
    if (auto s = WalkChain(firstMiniFat, 0, false, owned, miniFatChain_); !s) {
      if (auto kept = Damage(); !kept) return kept;
    }
    std::vector<std::uint8_t> bytes(miniFatChain_.size() * std::size_t{sectorBytes()});
    if (!ReadSectors(miniFatChain_, 0, bytes)) return Fail(StorageError::kIo);
    miniFat_.resize(bytes.size() / 4);
    for (std::size_t i = 0; i < miniFat_.size(); ++i) miniFat_[i] = GetU32(bytes.data() + 4 * i);
  }
  miniLimit_ = static_cast<std::uint32_t>(
      std::min({std::uint64_t{miniFat_.size()}, root.size / kMiniSectorBytes,
                chains_[0].size() * (sectorBytes() / kMiniSectorBytes)}));
  std::vector<bool> miniOwned(miniLimit_, false);
  // Which stream holds each unit: of two streams that share units, neither is trusted.
  std::vector<std::uint32_t> holder(owned.size(), kNoEntry), miniHolder(miniLimit_, kNoEntry);
  for (std::uint32_t id : reachable) {
    const DirEntry& entry = dir_[id];
    if (entry.type != EntryType::kStream || entry.size == 0) continue;
    const bool mini = IsMini(id, entry.size);
    std::vector<bool>& units = mini ? miniOwned : owned;
    std::vector<std::uint32_t>& holders = mini ? miniHolder : holder;
    Chain& chain = chains_[id];
    if (auto s = WalkChain(entry.start, UnitsFor(mini, entry.size), mini, units, chain); !s) {
      if (auto kept = Damage(); !kept) return kept;
      const std::vector<std::uint32_t>& table = mini ? miniFat_ : fat_;
      const std::uint32_t stop = chain.empty() ? entry.start : table[chain.back()];
      if (stop < holders.size() && holders[stop] != kNoEntry) unreadable_.insert(holders[stop]);
      // Its units go back, so the sound streams that share them stay readable.
      for (std::uint32_t unit : chain) units[unit] = false;
      chains_.erase(id);
      unreadable_.insert(id);
      continue;
    }
    for (std::uint32_t unit : chain) holders[unit] = id;
  }
  return {};
}

}  // namespace orvane::storage
