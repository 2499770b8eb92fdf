#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"
#include "platform/settings_file/settings_tree.h"

namespace orvane {

enum class SettingsStoreError {
  FolderNotCreated,  // the settings folder could not be made
  NotWritten,        // the temporary file could not be written and flushed
  NotReplaced,       // renaming it over the settings file failed
};

std::string_view SettingsStoreErrorText(SettingsStoreError error);

// A settings file larger than this is not ours and is set aside like a
// garbled one.
inline constexpr std::size_t kMaxSettingsFileBytes = 4 * 1024 * 1024;

// The settings of one user, kept in one registry export text file. Several
// processes may use the file at once: every change is made under an advisory
// lock on "<file>.lock", on top of what the file holds at that moment (it is
// re-read first when another process replaced it), and lands by writing a
// temporary file, flushing it and renaming it over the file, so the file is
// always whole. A file that does not parse is moved aside as "<file>.bad" and
// the store starts empty. Failures to write keep the values in memory and are
// otherwise silent (lastWrite() tells).
//
// Not thread-safe: one thread (the user-interface thread) uses a store.
class SettingsStore {
 public:
  explicit SettingsStore(std::string filePath);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  const std::string& filePath() const { return path_; }

  // The value as the file holds it now.
  std::optional<SettingValue> get(std::string_view key, std::string_view name);
  void set(std::string_view key, std::string_view name, SettingValue value);
  void remove(std::string_view key, std::string_view name);

  // Groups changes: the lock is held for the batch's life and the file is
  // rewritten once, when the outermost batch ends. Reads inside a batch see
  // its changes. Another store on the same file must not be used on this
  // thread meanwhile (it would wait for the lock).
  class Batch {
   public:
    explicit Batch(SettingsStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SettingsStore& store_;
  };

  Status<SettingsStoreError> lastWrite() const { return lastWrite_; }

  // Identity of the file as last read or written; a change means another
  // process replaced it.
  struct FileIdentity {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
  };

 private:
  void begin();
  void end();
  void lock();
  void unlock();
  void refresh();  // outside a batch: re-read when the file was replaced
  void load();     // with the lock held
  void write();    // with the lock held

  std::string path_;
  SettingsTree tree_;
  FileIdentity loaded_;
  bool everLoaded_ = false;
  int lockFd_ = -1;
  int depth_ = 0;
  bool dirty_ = false;
  Status<SettingsStoreError> lastWrite_;
};

}  // namespace orvane
