/*
 * Hands out Storage and Stream handles over a compound file. A CompoundFile owns a shared
 * CompoundVolume, and every handle shares that volume and names one directory entry by id. Each
 * handle records the entry's generation when it is made. Check compares that with the directory's
 * current generation and with the volume's usability, so a handle to a destroyed entry or a closed
 * file fails with kReverted. Streams add themselves to the volume's per-entry open count, which
 * OpenStream and Destroy consult to refuse with kInUse. Commit on any handle commits the whole
 * volume.
 */
#include "platform/storage/compound_file.h"

#include <fstream>

#include "platform/storage/compound_volume.h"
#include "platform/storage/sibling_tree.h"

namespace orvane::storage {
namespace {

ElementInfo InfoOf(const DirEntry& entry) {
  ElementInfo info;
  info.name = entry.name;
  info.kind = entry.type == EntryType::kStream ? ElementKind::kStream : ElementKind::kStorage;
  info.size = entry.type == EntryType::kStream ? entry.size : 0;
  return info;
}

}  // namespace

// ---- Storage -------------------------------------------------------------

Storage::Storage(std::shared_ptr<CompoundVolume> volume, std::uint32_t id)
    : volume_(std::move(volume)), id_(id), generation_(volume_->directory().generation(id)) {}

StorageStatus Storage::Check() const {
  const DirectoryTable& dir = volume_->directory();
  // Example: a handle made while entry 7 had generation 2 fails as soon as the directory reports
  // any other generation for entry 7.
  if (!volume_->usable() || dir.generation(id_) != generation_) return Fail(StorageError::kReverted);
  return {};
}

StorageResult<std::uint32_t> Storage::Find(const ElementName& name) const {
  if (auto s = Check(); !s) return Fail(s.error());
  const std::uint32_t id = FindMember(volume_->directory(), id_, name.text());
  if (id == kNoEntry) return Fail(StorageError::kNotFound);
  return id;
}

StorageResult<Storage> Storage::OpenStorage(const ElementName& name) const {
  auto id = Find(name);
  if (!id) return Fail(id.error());
  // A name that exists but is a stream answers kNotFound, just as an absent name does.
  if (volume_->directory()[*id].type != EntryType::kStorage) return Fail(StorageError::kNotFound);
  return Storage(volume_, *id);
}

StorageResult<Storage> Storage::CreateStorage(const ElementName& name) {
  if (auto s = Check(); !s) return Fail(s.error());
  if (!name.valid()) return Fail(StorageError::kInvalidName);
  auto id = volume_->AddElement(id_, name.text(), EntryType::kStorage);
  if (!id) return Fail(id.error());
  return Storage(volume_, *id);
}

StorageResult<Stream> Storage::OpenStream(const ElementName& name) const {
  auto id = Find(name);
  if (!id) return Fail(id.error());
  if (volume_->directory()[*id].type != EntryType::kStream) return Fail(StorageError::kNotFound);
  // Only one Stream per entry may be open at a time; the Stream constructor raises the count.
  if (volume_->openCount(*id) > 0) return Fail(StorageError::kInUse);
  return Stream(volume_, *id);
}

StorageResult<Stream> Storage::CreateStream(const ElementName& name, bool replace) {
  if (auto s = Check(); !s) return Fail(s.error());
  if (!name.valid()) return Fail(StorageError::kInvalidName);
  if (!volume_->writable()) return Fail(StorageError::kAccessDenied);
  if (replace) {
    const std::uint32_t old = FindMember(volume_->directory(), id_, name.text());
    // Only an existing stream is destroyed. A storage with the same name stays, and AddElement
    // decides what happens.
    if (old != kNoEntry && volume_->directory()[old].type == EntryType::kStream) {
      if (auto s = Destroy(name); !s) return Fail(s.error());
    }
  }
  auto id = volume_->AddElement(id_, name.text(), EntryType::kStream);
  if (!id) return Fail(id.error());
  return Stream(volume_, *id);
}

StorageResult<std::vector<ElementInfo>> Storage::Enumerate() const {
  if (auto s = Check(); !s) return Fail(s.error());
  const DirectoryTable& dir = volume_->directory();
  std::vector<ElementInfo> out;
  for (std::uint32_t id : Members(dir, id_)) out.push_back(InfoOf(dir[id]));
  return out;
}

StorageStatus Storage::Destroy(const ElementName& name) {
  auto id = Find(name);
  if (!id) return Fail(id.error());
  if (!volume_->writable()) return Fail(StorageError::kAccessDenied);
  // Returns kInUse whenever the volume reports anything open below the element, so no open Stream
  // loses its entry.
  if (volume_->AnyOpenBelow(*id)) return Fail(StorageError::kInUse);
  return volume_->RemoveElement(id_, *id);
}

StorageStatus Storage::Commit() {
  if (auto s = Check(); !s) return s;
  return volume_->Commit();
}

// ---- Stream --------------------------------------------------------------

Stream::Stream(std::shared_ptr<CompoundVolume> volume, std::uint32_t id)
    : volume_(std::move(volume)), id_(id), generation_(volume_->directory().generation(id)) {
  // Paired with the decrement in Release. A moved-from stream has a null volume and releases
  // nothing, so each count is dropped exactly once.
  ++volume_->openCount(id_);
}

Stream::Stream(Stream&& other) noexcept
    : volume_(std::move(other.volume_)), id_(other.id_), generation_(other.generation_),
      position_(other.position_) {}

Stream& Stream::operator=(Stream&& other) noexcept {
  if (this != &other) {
    // Drops this stream's own open count before taking over the other's entry.
    Release();
    volume_ = std::move(other.volume_);
    id_ = other.id_;
    generation_ = other.generation_;
    position_ = other.position_;
  }
  return *this;
}

Stream::~Stream() { Release(); }

void Stream::Release() {
  // When the generation has changed, the entry is no longer the one that was opened, so its count
  // is left untouched.
  if (volume_ && volume_->directory().generation(id_) == generation_) --volume_->openCount(id_);
  volume_.reset();
}

StorageStatus Stream::Check() const {
  if (!volume_ || !volume_->usable() || volume_->directory().generation(id_) != generation_) {
    return Fail(StorageError::kReverted);
  }
  return {};
}

StorageResult<std::size_t> Stream::Read(std::span<std::uint8_t> out) {
  if (auto s = Check(); !s) return Fail(s.error());
  auto got = volume_->Read(id_, position_, out);
  // Only the bytes actually read advance the position. Example: asking for 100 bytes at position
  // 950 of a 1000-byte stream returns 50 and leaves the position at 1000.
  if (got) position_ += *got;
  return got;
}

StorageStatus Stream::Write(std::span<const std::uint8_t> in) {
  if (auto s = Check(); !s) return s;
  auto status = volume_->Write(id_, position_, in);
  // On failure the position stays put; on success it advances by the whole input.
  if (status) position_ += in.size();
  return status;
}

StorageResult<std::uint64_t> Stream::Seek(std::int64_t offset, SeekOrigin origin) {
  if (auto s = Check(); !s) return Fail(s.error());
  std::int64_t base = 0;
  if (origin == SeekOrigin::kCurrent) base = static_cast<std::int64_t>(position_);
  if (origin == SeekOrigin::kEnd) base = static_cast<std::int64_t>(volume_->directory()[id_].size);
  std::int64_t target = 0;
  // Example: kEnd with offset -10 on a 4-byte stream gives -6 and fails with kInvalidArgument.
  // Positions past the end are accepted.
  if (__builtin_add_overflow(base, offset, &target) || target < 0) return Fail(StorageError::kInvalidArgument);
  position_ = static_cast<std::uint64_t>(target);
  return position_;
}

StorageResult<std::uint64_t> Stream::Size() const {
  if (auto s = Check(); !s) return Fail(s.error());
  return volume_->directory()[id_].size;
}

StorageStatus Stream::SetSize(std::uint64_t size) {
  if (auto s = Check(); !s) return s;
  return volume_->Resize(id_, size);
}

StorageStatus Stream::Commit() {
  if (auto s = Check(); !s) return s;
  return volume_->Commit();
}

StorageResult<std::vector<std::uint8_t>> Stream::ReadAll(std::uint64_t limit) {
  auto size = Size();
  if (!size) return Fail(size.error());
  if (*size > limit) return Fail(StorageError::kTooLarge);
  // The recorded size is checked against limit before the buffer is allocated.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(*size));
  // Reads from the start whatever the current position was, and leaves the position just after the
  // bytes read.
  position_ = 0;
  auto got = Read(bytes);
  if (!got) return Fail(got.error());
  // Shrinks the buffer when the volume returned fewer bytes than the recorded size.
  bytes.resize(*got);
  return bytes;
}

// ---- CompoundFile --------------------------------------------------------

CompoundFile::CompoundFile(std::shared_ptr<CompoundVolume> volume) : volume_(std::move(volume)) {}
CompoundFile::CompoundFile(CompoundFile&&) noexcept = default;

CompoundFile& CompoundFile::operator=(CompoundFile&& other) noexcept {
  if (this != &other) {
    (void)Close();
    volume_ = std::move(other.volume_);
  }
  return *this;
}

// Destruction closes and so commits a writable file. Errors are discarded here, so callers that
// need them call Close first.
CompoundFile::~CompoundFile() { (void)Close(); }

StorageResult<CompoundFile> CompoundFile::OpenOn(std::unique_ptr<RandomAccessFile> file, OpenMode mode) {
  auto volume = CompoundVolume::Load(std::move(file), mode == OpenMode::kReadWrite);
  if (!volume) return Fail(volume.error());
  return CompoundFile(std::shared_ptr<CompoundVolume>(std::move(*volume)));
}

StorageResult<CompoundFile> CompoundFile::CreateOn(std::unique_ptr<RandomAccessFile> file) {
  auto volume = CompoundVolume::Create(std::move(file));
  if (!volume) return Fail(volume.error());
  return CompoundFile(std::shared_ptr<CompoundVolume>(std::move(*volume)));
}

StorageResult<CompoundFile> CompoundFile::Open(const std::filesystem::path& path, OpenMode mode) {
  auto file = LockedDiskFile::Open(path, mode == OpenMode::kReadWrite);
  if (!file) return Fail(file.error());
  return OpenOn(std::move(*file), mode);
}

StorageResult<CompoundFile> CompoundFile::Create(const std::filesystem::path& path) {
  auto file = LockedDiskFile::Create(path);
  if (!file) return Fail(file.error());
  return CreateOn(std::move(*file));
}

// Directory entry 0 is the root storage.
Storage CompoundFile::Root() const { return Storage(volume_, 0); }

StorageStatus CompoundFile::Commit() {
  // A moved-from CompoundFile has no volume.
  if (!volume_) return Fail(StorageError::kReverted);
  return volume_->Commit();
}

StorageStatus CompoundFile::Close() {
  // volume_ is kept after Close, so existing handles still point at it and fail through their own
  // Check.
  if (!volume_) return {};
  return volume_->Close();
}

bool IsCompoundFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  char bytes[8] = {};
  // A file shorter than eight bytes is not a compound file.
  if (!in.read(bytes, sizeof bytes)) return false;
  for (std::size_t i = 0; i < sizeof bytes; ++i) {
    if (static_cast<std::uint8_t>(bytes[i]) != kSignature[i]) return false;
  }
  return true;
}

}  // namespace orvane::storage
