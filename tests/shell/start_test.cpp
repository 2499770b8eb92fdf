/*
 * Tests the pieces that turn a program start into a request and restore the last place. They cover
 * joining and reading the command line, the video-surface switch, splitting a pending file, the
 * crash guard's clean-close mark across store instances, and the start location with its fallback
 * folder. Paths are built inside a temporary folder so that existence checks see real files and
 * folders.
 */
#include <gtest/gtest.h>

#include "settings/settings_access.h"
#include "shell/start/command_line.h"
#include "shell/start/crash_guard.h"
#include "shell/start/pending_file.h"
#include "shell/start/start_location.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::TempFolder;
using testing::WriteWholeFile;

using Args = std::vector<std::string>;

TEST(CommandLine, ArgumentsJoinWithOneBlankAndAreTrimmed) {
  // Joining puts exactly one blank between arguments and trims blanks, tabs and newlines from the
  // ends; blanks inside an argument are kept.
  const struct {
    Args arguments;
    std::string joined;
  } cases[] = {
      {{}, ""},
      {{"/home/u/My", "Photo.jpg"}, "/home/u/My Photo.jpg"},
      {{"  /home/u/a.jpg  "}, "/home/u/a.jpg"},
      {{"\t/a", "b\n"}, "/a b"},
      {{"/a  b"}, "/a  b"},  // blanks inside an argument stay
      {{" ", " "}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinCommandLine(c.arguments), c.joined);
}

TEST(CommandLine, TheVideoSurfaceSwitchIsAFirstArgumentContainingDsvmr) {
  // In these cases dsvmr counts after a backslash or a dash, in either letter case, and only as
  // the last thing in the argument; a bare dsvmr or anything following it does not count.
  EXPECT_TRUE(IsVideoSurfaceSwitch("\\dsvmr"));
  EXPECT_TRUE(IsVideoSurfaceSwitch("C:\\X\\DSVMR"));
  EXPECT_TRUE(IsVideoSurfaceSwitch("--dsvmr"));
  EXPECT_FALSE(IsVideoSurfaceSwitch("dsvmr"));
  EXPECT_FALSE(IsVideoSurfaceSwitch("--dsvmr=1"));
  EXPECT_TRUE(ReadStartCommandLine(Args{"--dsvmr"}, "/").videoSurfaceOff);
  // Only the first argument is checked for the switch.
  EXPECT_FALSE(ReadStartCommandLine(Args{"/x", "--dsvmr"}, "/").videoSurfaceOff);
}

TEST(CommandLine, OnlyAnExistingRegularFileIsAStartFile) {
  TempFolder folder;
  WriteWholeFile(folder.file("My Photo.jpg"), "x");
  const std::string dir = folder.path();
  // The split path is joined back into the one existing file.
  const StartRequest split = ReadStartCommandLine(Args{dir + "/My", "Photo.jpg"}, "/");
  ASSERT_TRUE(split.file);
  EXPECT_EQ(*split.file, dir + "/My Photo.jpg");

  // A relative path resolves against the given working folder and is normalised, even through a
  // sub folder that does not exist.
  const StartRequest relative = ReadStartCommandLine(Args{"./sub/../My Photo.jpg"}, folder.path());
  ASSERT_TRUE(relative.file);
  EXPECT_EQ(*relative.file, dir + "/My Photo.jpg");

  // A folder, a missing file or no argument give no start file.
  EXPECT_FALSE(ReadStartCommandLine(Args{dir}, "/").file);
  EXPECT_FALSE(ReadStartCommandLine(Args{dir + "/missing.jpg"}, "/").file);
  EXPECT_FALSE(ReadStartCommandLine(Args{}, "/").file);
}

TEST(CommandLine, AnExistingFolderIsAStartFolder) {
  TempFolder folder;
  const std::string dir = folder.path();
  std::filesystem::create_directories(dir + "/My Pictures/sub");
  WriteWholeFile(dir + "/a.jpg", "x");
  // A trailing slash is dropped and dot segments are resolved, while the root stays as /; a file,
  // a missing path or no argument give no folder.
  const struct {
    Args arguments;
    std::optional<std::string> folder;
  } cases[] = {
      {{dir + "/My", "Pictures"}, dir + "/My Pictures"},
      {{dir + "/My Pictures/"}, dir + "/My Pictures"},
      {{"./My Pictures/sub/.."}, dir + "/My Pictures"},
      {{"/"}, "/"},
      {{dir + "/a.jpg"}, std::nullopt},
      {{dir + "/missing"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    const StartRequest request = ReadStartCommandLine(c.arguments, folder.path());
    EXPECT_EQ(request.folder, c.folder) << request.startPath;
  }
}

TEST(PendingFile, SplitsIntoNameAndFolder) {
  PendingFile pending;
  pending.set("/home/u/Pictures/a.jpg");
  EXPECT_EQ(pending.PendingFileName, "a.jpg");
  EXPECT_EQ(pending.PendingFolder, "/home/u/Pictures");
  // A file in the root keeps / as its folder rather than an empty string.
  pending.set("/a.jpg");
  EXPECT_EQ(pending.PendingFolder, "/");
  pending.clear();
  EXPECT_TRUE(pending.empty());
}

TEST(CrashGuard, ARunThatDiedMakingThumbnailsIsKnownAtTheNextStart) {
  TempFolder folder;
  const std::string path = folder.file("settings.reg");
  {
    SettingsStore store(path);
    CrashGuard guard(store);  // clean profile
    EXPECT_TRUE(guard.LastRunOK());
    // A started thumbnail job marks the run as unfinished until CleanClose, and this scope ends
    // without calling it.
    guard.ThumbnailJobStarted();
  }  // ends without a clean close
  {
    SettingsStore store(path);
    CrashGuard guard(store);
    EXPECT_FALSE(guard.LastRunOK());
    // Recovered resets the mark, so the current run counts as OK again.
    guard.Recovered();
    EXPECT_TRUE(guard.LastRunOK());
    guard.ThumbnailJobStarted();
    // A job started again but followed by CleanClose leaves the next start OK.
    guard.CleanClose();
  }
  SettingsStore store(path);
  EXPECT_TRUE(CrashGuard(store).LastRunOK());
}

TEST(StartLocation, LastFolderOrTheDocumentsFolder) {
  TempFolder folder;
  SettingsStore store(folder.file("settings.reg"));
  // With no LastFolder stored, the fallback folder is returned and an empty LastFolder is written
  // to the store.
  StartLocation first = ReadStartLocation(store, "/home/u/Documents");
  EXPECT_EQ(first.folder, "/home/u/Documents");
  EXPECT_EQ(first.file, "");
  EXPECT_EQ(store.get(SettingsKeyOf(kSectionStartUp), "LastFolder"), SettingValue(std::string()));
  WriteSettingValue(store, kSectionStartUp, "LastFolder", "/data/pics");
  WriteSettingValue(store, kSectionStartUp, "LastFile", "b.png");
  StartLocation next = ReadStartLocation(store, "/home/u/Documents");
  EXPECT_EQ(next.folder, "/data/pics");
  EXPECT_EQ(next.file, "b.png");
}

}  // namespace
}  // namespace orvane
