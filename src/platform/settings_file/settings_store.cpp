/*
 * Keeps a SettingsTree in memory for one settings file, shared across processes through an flock
 * on a side ".lock" file. Changes run inside a Batch. The outermost begin takes the lock and
 * reloads the file when its stat identity differs from the one last loaded or written; the
 * outermost end writes the tree if it is dirty and then releases the lock. A write goes to a
 * temporary file that is synced and renamed over the target, so readers see either the old file or
 * the new one in full.
 */
#include "platform/settings_file/settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/settings_file/reg_text.h"

namespace orvane {
namespace {

// Device, inode, size and nanosecond modification time together: a replacement by rename changes
// the inode even when size and time match.
SettingsStore::FileIdentity IdentityOf(const struct stat& st) {
  SettingsStore::FileIdentity id;
  id.exists = true;
  id.device = st.st_dev;
  id.inode = st.st_ino;
  id.size = st.st_size;
  id.modifiedSeconds = st.st_mtim.tv_sec;
  id.modifiedNanoseconds = st.st_mtim.tv_nsec;
  return id;
}

// A missing file gives the default identity, which compares unequal to that of any existing file.
SettingsStore::FileIdentity CurrentIdentity(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return IdentityOf(st);
}

// Retries after an interrupt and continues after short writes; a write of zero bytes counts as
// failure.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Reads at most `limit` + 1 bytes, so an oversized file is recognised without
// reading all of it.
std::optional<std::string> ReadLimited(int fd, std::size_t limit) {
  std::string data;
  char buffer[16384];
  // Stops as soon as more than `limit` bytes are held, so a result longer than `limit` marks an
  // oversized file.
  while (data.size() <= limit) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  return data;
}

// Syncing the folder records the rename durably; failures are ignored.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string_view SettingsStoreErrorText(SettingsStoreError error) {
  switch (error) {
    case SettingsStoreError::FolderNotCreated: return "the settings folder could not be created";
    case SettingsStoreError::NotWritten: return "the settings could not be written";
    case SettingsStoreError::NotReplaced: return "the settings file could not be replaced";
  }
  return "unknown error";
}

SettingsStore::SettingsStore(std::string filePath) : path_(std::move(filePath)) {}

SettingsStore::~SettingsStore() {
  if (lockFd_ >= 0) ::close(lockFd_);
}

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) { store_.begin(); }
SettingsStore::Batch::~Batch() { store_.end(); }

std::optional<SettingValue> SettingsStore::get(std::string_view key, std::string_view name) {
  // Inside a batch the tree is already current under the lock, so no reload check is made.
  if (depth_ == 0) refresh();
  const SettingValue* value = tree_.find(key, name);
  if (!value) return std::nullopt;
  return *value;
}

void SettingsStore::set(std::string_view key, std::string_view name, SettingValue value) {
  // Its own batch unless nested; the write happens when the outermost batch ends.
  Batch batch(*this);
  tree_.set(key, name, std::move(value));
  dirty_ = true;
}

void SettingsStore::remove(std::string_view key, std::string_view name) {
  Batch batch(*this);
  // Removing a value that is not there marks nothing dirty, so nothing is written.
  if (tree_.remove(key, name)) dirty_ = true;
}

void SettingsStore::begin() {
  // Only the outermost begin locks and loads; nested ones only count depth.
  if (depth_++ > 0) return;
  lock();
  // The first begin always loads; later ones load only when another writer has changed the file.
  if (!everLoaded_ || CurrentIdentity(path_) != loaded_) load();
}

void SettingsStore::end() {
  if (--depth_ > 0) return;
  if (dirty_) write();
  unlock();
}

void SettingsStore::lock() {
  const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
  std::error_code error;
  // Creates the folder so the lock file can be created in it; errors are ignored.
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (lockFd_ < 0) {
    const std::string lockPath = path_ + ".lock";
    // Opened once and kept for the store's lifetime; the destructor closes it.
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  }
  // Without a lock file (a read-only folder) the store still works from
  // memory; nothing can be written there anyway.
  if (lockFd_ >= 0) {
    // Blocks until the lock is held, retrying only when interrupted.
    while (::flock(lockFd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
}

void SettingsStore::unlock() {
  if (lockFd_ >= 0) ::flock(lockFd_, LOCK_UN);
}

void SettingsStore::refresh() {
  if (everLoaded_ && CurrentIdentity(path_) == loaded_) return;
  // The Batch's begin does the load; its end writes only if something was already dirty.
  Batch batch(*this);  // loads under the lock
}

void SettingsStore::load() {
  everLoaded_ = true;
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file gives an empty tree, and the empty identity makes a file created later get
    // noticed.
    tree_ = SettingsTree();
    loaded_ = {};
    return;
  }
  struct stat st {};
  ::fstat(fd, &st);
  const FileIdentity identity = IdentityOf(st);
  const std::optional<std::string> text = ReadLimited(fd, kMaxSettingsFileBytes);
  ::close(fd);
  if (!text) {
    // Unreadable: start from defaults; the next change replaces it.
    tree_ = SettingsTree();
    // The file's identity is kept, so the read is not retried until the file changes.
    loaded_ = identity;
    return;
  }
  // An oversized file is handled like a damaged one.
  if (text->size() <= kMaxSettingsFileBytes) {
    auto parsed = ParseRegText(*text);
    if (parsed) {
      tree_ = std::move(parsed).value();
      loaded_ = identity;
      return;
    }
  }
  // Damaged or foreign: keep it for the user to look at, start from defaults.
  const std::string aside = path_ + ".bad";
  // Replaces any earlier ".bad" file. loaded_ is taken from the path afterwards, which after a
  // successful rename has no file.
  std::rename(path_.c_str(), aside.c_str());
  tree_ = SettingsTree();
  loaded_ = CurrentIdentity(path_);
}

void SettingsStore::write() {
  // Cleared first, so a failed write is not retried until the next change; the outcome goes to
  // lastWrite_.
  dirty_ = false;
  const std::filesystem::path target(path_);
  const std::filesystem::path folder = target.parent_path();
  std::error_code error;
  // The folder is not created here; lock() has already tried.
  if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
    lastWrite_ = Fail(SettingsStoreError::FolderNotCreated);
    return;
  }
  std::string temporary = path_ + ".XXXXXX";
  // mkostemp replaces the X's with a unique name in the same folder, so the rename stays within
  // one file system.
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    lastWrite_ = Fail(SettingsStoreError::NotWritten);
    return;
  }
  struct stat st {};
  // The new file is stat'ed before closing, and rename keeps its inode, so this identity matches
  // what later stat calls on the path see.
  const bool written = WriteAll(fd, FormatRegText(tree_)) && ::fsync(fd) == 0 && ::fstat(fd, &st) == 0;
  ::close(fd);
  if (!written) {
    ::unlink(temporary.c_str());
    lastWrite_ = Fail(SettingsStoreError::NotWritten);
    return;
  }
  if (std::rename(temporary.c_str(), path_.c_str()) != 0) {
    ::unlink(temporary.c_str());
    lastWrite_ = Fail(SettingsStoreError::NotReplaced);
    return;
  }
  SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
  // Recorded so the next begin does not reload the store's own write.
  loaded_ = IdentityOf(st);
  lastWrite_ = {};
}

}  // namespace orvane
