/*
 * Checks the platform layer's byte-path helpers, subfolder listing and sorting, copy naming and
 * special-folder lookup against real files made in a ScratchFolder. Names that are not UTF-8,
 * hidden names, symbolic links and unreadable folders are made on disk, so the helpers are shown
 * to work on raw bytes rather than text. The SpecialFolders tests feed a lookup function that
 * records each call, which shows when a result is reused and when it is fetched again.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/collision_names.h"
#include "platform/folder_listing.h"
#include "platform/path_helpers.h"
#include "platform/permission_drop.h"
#include "platform/scratch_folder.h"
#include "platform/shell_folders.h"

namespace orvane {
namespace {

using testing::ScratchFolder;

// Paths are handled as bytes, so a 0xff byte passes through JoinPath unchanged. IsPathInside
// compares whole components: "/a/bc" is not inside "/a/b", a trailing slash on the parent is
// ignored, a path counts as inside itself, and every absolute path is inside "/".
TEST(PathHelpers, SplitAndJoinByteComponents) {
  EXPECT_EQ(JoinPath("/", "a"), "/a");
  EXPECT_EQ(JoinPath("/a", "b\xff"), "/a/b\xff");
  EXPECT_EQ(FileNameOf("/a/b/"), "b");
  EXPECT_EQ(FolderOf("/a/b"), "/a");
  EXPECT_EQ(FolderOf("/a"), "/");
  EXPECT_TRUE(IsPathInside("/a/b/c", "/a/b"));
  EXPECT_TRUE(IsPathInside("/a/b", "/a/b/"));
  EXPECT_FALSE(IsPathInside("/a/bc", "/a/b"));
  EXPECT_TRUE(IsPathInside("/x", "/"));
  // Only empty, ".", ".." and names containing '/' are refused; a leading dash, quotes, a newline
  // or bytes that are not UTF-8 are all valid names.
  for (const char* bad : {"", ".", "..", "a/b"}) EXPECT_FALSE(IsValidComponentName(bad)) << bad;
  for (const char* good : {"...", "-rf", "a b", "\"q\"", "new\nline", "\xff\xfe"})
    EXPECT_TRUE(IsValidComponentName(good)) << good;
}

// The read-only file holds 3 bytes, yet PlainFileSize is expected to give 0 for it, the same as
// for a folder or a missing path.
TEST(PathHelpers, FileTestsTellFilesFromFoldersAndReadOnlyFiles) {
  ScratchFolder scratch;
  const QByteArray plain = scratch.WriteFile("plain.jpg", "12345");
  const QByteArray readOnly = scratch.WriteFile("read-only.jpg", "123");
  ::chmod(readOnly.constData(), 0444);
  const QByteArray folder = scratch.MakeFolder("folder");
  const QByteArray nonUtf8 = scratch.WriteFile("caf\xe9.jpg", "1234567");
  struct Case {
    QByteArray path;
    bool existingFile;
    std::uint32_t plainSize;
  };
  const Case cases[] = {
      {plain, true, 5}, {readOnly, true, 0}, {folder, false, 0},
      {nonUtf8, true, 7}, {scratch / "missing.jpg", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    EXPECT_EQ(IsExistingFile(c.path), c.existingFile);
    EXPECT_EQ(PlainFileSize(c.path), c.plainSize);
  }
  // On this platform ExpandLongPath gives back a short-looking name unchanged.
  EXPECT_EQ(ExpandLongPath("/a/PROGRA~1"), "/a/PROGRA~1");
}

// Regular files and links to files are left out; hidden folders and a link that points to a folder
// are listed.
TEST(FolderListing, ListsSubfoldersOnlyHiddenAndLinkedOnesIncluded) {
  ScratchFolder scratch;
  for (const char* name : {"beta", "Alpha", ".hidden", "gamma\xff", "with blank", "-dash"})
    scratch.MakeFolder(name);
  scratch.WriteFile("file.jpg", "x");
  ::symlink("beta", (scratch / "link-to-beta").constData());
  ::symlink("file.jpg", (scratch / "link-to-file").constData());
  std::vector<QByteArray> names = ListSubfolders(scratch.path());
  SortFolderNames(names);
  // Case is ignored, so "-dash" (0x2d) and ".hidden" (0x2e) sort before "Alpha", and "Alpha" sorts
  // before "beta".
  const std::vector<QByteArray> expected = {"-dash", ".hidden", "Alpha", "beta", "gamma\xff",
                                            "link-to-beta", "with blank"};
  EXPECT_EQ(names, expected);
  EXPECT_TRUE(HasSubfolders(scratch.path()));
  EXPECT_FALSE(HasSubfolders(scratch / "beta"));
  // A folder that does not exist gives an empty list rather than an error.
  EXPECT_TRUE(ListSubfolders(scratch / "missing").empty());
}

TEST(FolderListing, SortsIgnoringCaseAndKeepsNamesThatLookAlike) {
  // The size check shows that "b" and "B", and the two non-UTF-8 names, are all kept; sorting
  // removes no names.
  std::vector<QByteArray> names = {"b", "B", "a", "C", "\xff", "\xfe"};
  SortFolderNames(names);
  EXPECT_EQ(names[0], "a");
  EXPECT_EQ(names[1], "B");  // equal ignoring case: byte order decides
  EXPECT_EQ(names[2], "b");
  EXPECT_EQ(names[3], "C");
  EXPECT_EQ(names.size(), 6u);
}

// Root would read the folder despite mode 0, so PermissionDrop removes that override for the
// duration of the check. Restoring it and setting mode 0755 afterwards lets the scratch folder be
// removed.
TEST(FolderListing, AnUnreadableFolderHasNoSubfolders) {
  ScratchFolder scratch;
  const QByteArray locked = scratch.MakeFolder("locked/inner");
  ::chmod((scratch / "locked").constData(), 0);
  testing::PermissionDrop drop;
  EXPECT_TRUE(ListSubfolders(scratch / "locked").empty());
  EXPECT_FALSE(HasSubfolders(scratch / "locked"));
  drop.Restore();
  ::chmod((scratch / "locked").constData(), 0755);
}

// The number goes before the last extension only: "archive.tar.gz" becomes "archive.tar (2).gz". A
// name starting with a dot, a name with no dot, and any folder name get " (n)" at the end.
TEST(CollisionNames, NumbersTheCopyBeforeTheExtension) {
  struct Case {
    const char* name;
    bool folder;
    int n;
    const char* expected;
  };
  const Case cases[] = {
      {"photo.jpg", false, 2, "photo (2).jpg"}, {"photo.jpg", false, 3, "photo (3).jpg"},
      {"archive.tar.gz", false, 2, "archive.tar (2).gz"}, {".profile", false, 2, ".profile (2)"},
      {"README", false, 2, "README (2)"}, {"Trip.2020", true, 2, "Trip.2020 (2)"},
  };
  for (const Case& c : cases) EXPECT_EQ(CollisionName(c.name, c.n, c.folder), c.expected);
  ScratchFolder scratch;
  scratch.WriteFile("a.jpg", "");
  scratch.WriteFile("a (2).jpg", "");
  // With "a.jpg" and "a (2).jpg" already present, the first free copy name is "a (3).jpg".
  EXPECT_EQ(FreeCollisionName(scratch.path(), "a.jpg", false), "a (3).jpg");
}

// Only the most recent kind is cached. Documents twice costs one lookup; then Desktop, Documents
// and Desktop each replace the cache, for 1 + 3 = 4 lookups.
TEST(SpecialFolders, RemembersOnlyTheLastKindAsked) {
  std::vector<int> lookups;
  SpecialFolders folders([&](int kind) -> std::optional<QByteArray> {
    lookups.push_back(kind);
    if (kind == kDesktopFolder) return QByteArray("/home/anna/Desktop");
    if (kind == kDocumentsFolder) return QByteArray("/home/anna/Documents");
    return std::nullopt;
  });
  EXPECT_EQ(folders.Documents(), "/home/anna/Documents");
  EXPECT_EQ(folders.Documents(), "/home/anna/Documents");
  EXPECT_EQ(lookups.size(), 1u);
  folders.Desktop();
  folders.Documents();
  folders.Desktop();
  EXPECT_EQ(lookups.size(), 4u);
  // Kind 3 is unknown to the lookup, so no path comes back.
  EXPECT_FALSE(folders.SpecialFolderPath(3).has_value());
}

TEST(SpecialFolders, UsesTheXdgFoldersAndTheProgramsDataFolder) {
  ScratchFolder scratch;
  scratch.MakeFolder("data");
  qputenv("XDG_DATA_HOME", scratch / "data");
  // The data folder is the program's own folder under XDG_DATA_HOME.
  EXPECT_EQ(SystemSpecialFolder(kAppDataFolder), scratch / "data/Orvane1000");
  EXPECT_TRUE(IsExistingFolder(*SystemSpecialFolder(kDesktopFolder)));
  EXPECT_TRUE(IsExistingFolder(*SystemSpecialFolder(kDocumentsFolder)));
  EXPECT_FALSE(SystemSpecialFolder(7).has_value());
  // Clearing the variable keeps it from leaking into later tests; EXPECT failures above do not
  // stop the test before this line.
  qunsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace orvane
