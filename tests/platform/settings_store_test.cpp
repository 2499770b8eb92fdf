/*
 * Tests SettingsStore against a real file in a temporary folder. The checks cover persistence
 * across instances, merging with another writer's changes, batched writes and setting aside
 * damaged files. They also cover keeping values in memory when the folder cannot be made, and
 * writing from two processes at once. Writer processes are started from SETTINGS_WRITER_HELPER
 * through posix_spawn and checked by parsing the final file.
 */
#include "platform/settings_file/settings_store.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "platform/settings_file/reg_text.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

// Passed to posix_spawn so that the writer processes inherit this process's environment.
extern char** environ;

namespace orvane {
namespace {

using testing::ReadWholeFile;
using testing::TempFolder;
using testing::WriteWholeFile;

constexpr const char* kKey = "Software\\Orvane1000\\StartUp";

class SettingsStoreTest : public ::testing::Test {
 protected:
  TempFolder folder;
  // The "Orvane1000" subfolder does not exist at first; the store has to create it.
  std::string path = folder.file("Orvane1000/settings.reg");

  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.file("Orvane1000")))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(SettingsStoreTest, ValuesPersistInTheFileAndNoTemporaryFileStays) {
  {
    SettingsStore store(path);
    EXPECT_FALSE(store.get(kKey, "LastOK"));
    store.set(kKey, "LastOK", std::int32_t{1});
    store.set(kKey, "LastFolder", std::string("/home/u"));
    EXPECT_TRUE(store.lastWrite());
  }
  SettingsStore again(path);
  EXPECT_EQ(again.get(kKey, "LastOK"), SettingValue(std::int32_t{1}));
  EXPECT_EQ(again.get(kKey, "LastFolder"), SettingValue(std::string("/home/u")));
  // Only the settings file and its lock file remain, so no temporary file is left behind by the
  // write.
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"settings.reg", "settings.reg.lock"}));
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);
}

TEST_F(SettingsStoreTest, AChangeKeepsWhatAnotherWriterStoredMeanwhile) {
  SettingsStore first(path);
  SettingsStore second(path);
  first.set(kKey, "A", std::int32_t{1});
  second.set(kKey, "B", std::int32_t{2});  // re-reads the file first writer replaced
  // The second store's value reaches the first without reopening the file.
  EXPECT_EQ(first.get(kKey, "B"), SettingValue(std::int32_t{2}));
  first.set(kKey, "A", std::int32_t{3});
  SettingsStore reader(path);
  EXPECT_EQ(reader.get(kKey, "A"), SettingValue(std::int32_t{3}));
  EXPECT_EQ(reader.get(kKey, "B"), SettingValue(std::int32_t{2}));
}

// While a Batch is alive, changes are visible through get but the file stays byte for byte as it
// was. The single write happens when the Batch is destroyed.
TEST_F(SettingsStoreTest, ABatchWritesOnceWhenItEnds) {
  SettingsStore store(path);
  store.set(kKey, "Seed", std::int32_t{0});
  const std::string before = ReadWholeFile(path);
  {
    SettingsStore::Batch batch(store);
    store.set(kKey, "One", std::int32_t{1});
    store.remove(kKey, "Seed");
    EXPECT_EQ(store.get(kKey, "One"), SettingValue(std::int32_t{1}));
    EXPECT_EQ(ReadWholeFile(path), before);
  }
  SettingsStore reader(path);
  EXPECT_EQ(reader.get(kKey, "One"), SettingValue(std::int32_t{1}));
  EXPECT_FALSE(reader.get(kKey, "Seed"));
}

TEST_F(SettingsStoreTest, AFileThatDoesNotParseIsSetAsideAndReplaced) {
  const std::string good = "Windows Registry Editor Version 5.00\n\n[Software\\Orvane1000\\StartUp]\n"
                           "\"LastOK\"=dword:00000001\n\"FolderHistory\"=hex:2f,68,6f,6d,65,0d,0a,2f,74,\\\n  6d,70,0d,0a\n";
  // The cases cover truncation, garbage bytes, zero-filled content and a file larger than
  // kMaxSettingsFileBytes.
  const std::string damaged[] = {
      good.substr(0, good.size() - 9),                // cut off in a continuation line
      good.substr(0, good.find("dword:") + 9),       // cut off inside a number
      "Windows Registry Editor Version 5.00\n[Software\\Orvane1000\\StartUp]\n\"LastOK\"=\xff\xfe garbage\n",
      std::string("\x00\x00\x00\x00", 4),             // zero-filled after a crash
      std::string(kMaxSettingsFileBytes + 1, '\n'),   // not ours
  };
  for (const std::string& bytes : damaged) {
    // Recreating the folder only matters on the first pass; later passes find it already there.
    std::filesystem::create_directories(folder.file("Orvane1000"));
    WriteWholeFile(path, bytes);
    SettingsStore store(path);
    EXPECT_FALSE(store.get(kKey, "LastOK"));
    // The damaged bytes are kept unchanged beside the file with a ".bad" suffix, and the store
    // starts out empty.
    EXPECT_EQ(ReadWholeFile(path + ".bad"), bytes);
    store.set(kKey, "LastOK", std::int32_t{1});
    EXPECT_TRUE(ParseRegText(ReadWholeFile(path)));
    // Removing the ".bad" copy means the next case is not checked against an old one.
    std::filesystem::remove(path + ".bad");
  }
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeMadeKeepsValuesInMemory) {
  WriteWholeFile(folder.file("plain-file"), "x");
  // The parent path is a regular file, so the store's folder can never be created.
  SettingsStore store(folder.file("plain-file/settings.reg"));
  store.set(kKey, "LastOK", std::int32_t{0});
  ASSERT_FALSE(store.lastWrite());
  EXPECT_EQ(store.lastWrite().error(), SettingsStoreError::FolderNotCreated);
  EXPECT_EQ(store.get(kKey, "LastOK"), SettingValue(std::int32_t{0}));
}

// Starts the writer helper with the file, a name prefix and a count as arguments; returns the
// child's pid, or -1 if spawning fails.
pid_t SpawnWriter(const std::string& file, const std::string& prefix, int count) {
  const std::string countText = std::to_string(count);
  char* argv[] = {const_cast<char*>(SETTINGS_WRITER_HELPER), const_cast<char*>(file.c_str()),
                  const_cast<char*>(prefix.c_str()), const_cast<char*>(countText.c_str()), nullptr};
  pid_t pid = -1;
  return ::posix_spawn(&pid, SETTINGS_WRITER_HELPER, nullptr, nullptr, argv, environ) == 0 ? pid : -1;
}

// Returns the child's exit code, or -1 if waiting fails or the child did not exit normally (for
// example, it was killed by a signal).
int WaitForExit(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SettingsStoreTest, TwoProcessesWritingAtOnceLeaveAWholeFileWithBothWrites) {
  constexpr int kCount = 60;
  const pid_t a = SpawnWriter(path, "a", kCount);
  const pid_t b = SpawnWriter(path, "b", kCount);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_EQ(WaitForExit(a), 0);
  EXPECT_EQ(WaitForExit(b), 0);

  // Each writer stores its prefix plus i with the value i under the Test key. All 120 values have
  // to be present in one parseable file.
  auto tree = ParseRegText(ReadWholeFile(path));
  ASSERT_TRUE(tree);
  for (int i = 0; i < kCount; ++i) {
    for (const char* prefix : {"a", "b"}) {
      const SettingValue* value = tree->find("Software\\Orvane1000\\Test", prefix + std::to_string(i));
      ASSERT_NE(value, nullptr) << prefix << i;
      EXPECT_EQ(*value, SettingValue(std::int32_t{i}));
    }
  }
  // No ".bad" file means neither process ever read a half-written file.
  EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
}

}  // namespace
}  // namespace orvane
