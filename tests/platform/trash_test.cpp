/*
 * Tests moving files to a Trash and back, both directly through MoveToTrash and RestoreFromTrash
 * with TrashPlaces that choose the volume root, and through RunFileOperation with scripted
 * answers. They cover which Trash a file's volume gets and which existing folders are refused, the
 * info text that is written and parsed, name clashes, and failures that must keep the file and
 * leave no half entry. Each test works in its own ScratchFolder. Tests that go through the file
 * operation set XDG_DATA_HOME to the scratch data folder and unset it afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <QDateTime>

#include "platform/file_operation_log.h"
#include "platform/file_operations.h"
#include "platform/path_helpers.h"
#include "platform/permission_drop.h"
#include "platform/scratch_folder.h"
#include "platform/scripted_questions.h"
#include "platform/trash_can.h"
#include "platform/trash_info.h"

namespace orvane::testing {
namespace {

using Tree = std::vector<std::string>;

// A scratch home (data folder with its Trash) and a second "volume" whose top
// folder is either a tmpfs mounted in the test or, where the test may not
// mount, a folder the places call a volume root.
class TrashTest : public ::testing::Test {
 protected:
  // Only the path of the home Trash is set and no folder is made, so a test can check whether
  // trashing created it.
  void SetUp() override {
    scratch_.MakeFolder("home/photos");
    scratch_.MakeFolder("data");
    scratch_.MakeFolder("volume");
    places_.homeTrash = scratch_ / "data/Trash";
    places_.uid = ::getuid();
    // Paths inside the scratch volume folder report it as their volume root, so a plain folder
    // stands in for another volume; other paths get their real mount point.
    places_.volumeRootOf = [this](const QByteArray& path) {
      return IsPathInside(path, volume()) ? volume() : MountPointOf(path);
    };
  }

  QByteArray volume() const { return scratch_ / "volume"; }
  // The per-user Trash on the volume top is named .Trash- followed by the numeric uid, for example
  // .Trash-1000.
  QByteArray OwnVolumeTrash() const { return volume() + "/.Trash-" + QByteArray::number(::getuid()); }

  ScratchFolder scratch_;
  TrashPlaces places_;
};

// The information file as the Trash's readers expect it, with a deletion
// date of just now.
void ExpectInfo(const QByteArray& infoFile, const QByteArray& encodedPath) {
  const QList<QByteArray> lines = ReadAll(infoFile).split('\n');
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[0], "[Trash Info]");
  EXPECT_EQ(lines[1], "Path=" + encodedPath);
  ASSERT_TRUE(lines[2].startsWith("DeletionDate="));
  // mid(13) skips the 13 characters of DeletionDate= and parses the rest as an ISO date.
  const QDateTime date = QDateTime::fromString(QString::fromLatin1(lines[2].mid(13)), Qt::ISODate);
  ASSERT_TRUE(date.isValid()) << lines[2].constData();
  EXPECT_EQ(lines[2].size(), qsizetype(13 + 19));  // YYYY-MM-DDThh:mm:ss, no zone
  // The parsed date must lie within five seconds of now, in either direction.
  EXPECT_LE(std::abs(date.secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(TrashTest, AFileOfTheHomeVolumeGoesToTheHomeTrashAndComesBackByteForByte) {
  // The name holds a byte that is not UTF-8, a space and a percent sign, and each of these must be
  // percent-encoded.
  const QByteArray name = "caf\xe9 100%.jpg";
  const QByteArray file = scratch_.WriteFile("home/photos/" + name, "jpeg bytes");
  auto trashed = MoveToTrash(file, places_);
  ASSERT_TRUE(trashed) << TrashFailureText(trashed.error()).toStdString();
  EXPECT_FALSE(Exists(file));
  EXPECT_EQ(trashed->trash, places_.homeTrash);
  EXPECT_EQ(ReadAll(places_.homeTrash + "/files/" + name), "jpeg bytes");
  // Absolute in the home Trash; bytes that are not UTF-8 stay percent-encoded bytes.
  ExpectInfo(places_.homeTrash + "/info/" + name + ".trashinfo", file.toPercentEncoding("/"));
  // %E9, %20 and %25 are the encodings of that byte, the space and the percent sign.
  EXPECT_TRUE(ReadAll(places_.homeTrash + "/info/" + name + ".trashinfo").contains("caf%E9%20100%25.jpg"));

  auto restored = RestoreFromTrash(*trashed);
  ASSERT_TRUE(restored);
  EXPECT_EQ(*restored, file);
  EXPECT_EQ(ReadAll(file), "jpeg bytes");
  // A restore removes both the file and its info entry, leaving the two folders empty.
  EXPECT_EQ(TreeOf(places_.homeTrash), (Tree{"files/", "info/"}));
}

TEST_F(TrashTest, AFileOfAnotherVolumeGoesToThatVolumesOwnTrash) {
  // A 4m tmpfs is mounted over the volume folder when the test is allowed to mount.
  ScopedTmpfs tmpfs(volume(), "4m");
  // With the tmpfs mounted the real mount point is found; without it the places fake it.
  if (tmpfs.mounted()) places_.volumeRootOf = MountPointOf;
  scratch_.MakeFolder("volume/trip");
  const QByteArray file = scratch_.WriteFile("volume/trip/a.jpg", "A");
  auto trashed = MoveToTrash(file, places_);
  ASSERT_TRUE(trashed) << TrashFailureText(trashed.error()).toStdString();
  EXPECT_EQ(trashed->trash, OwnVolumeTrash());
  EXPECT_EQ(ReadAll(OwnVolumeTrash() + "/files/a.jpg"), "A");
  // Relative to the volume's top folder, so the volume can be mounted elsewhere.
  ExpectInfo(OwnVolumeTrash() + "/info/a.jpg.trashinfo", "trip/a.jpg");
  struct stat st {};
  ASSERT_EQ(::lstat(OwnVolumeTrash().constData(), &st), 0);
  // The volume Trash is private to its owner, with mode 0700.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A file of another volume never touches the home Trash, which is not even created.
  EXPECT_FALSE(Exists(places_.homeTrash));
  ASSERT_TRUE(RestoreFromTrash(*trashed));
  EXPECT_EQ(ReadAll(file), "A");
}

// What the volume's top folder holds before the delete, and which Trash is used.
TEST_F(TrashTest, OnlyATrustworthyTrashFolderOfTheVolumeIsUsed) {
  const QByteArray uid = QByteArray::number(::getuid());
  // Each case prepares the volume top, and a separate folder to use as a link target, before one
  // delete.
  struct Case {
    const char* name;
    std::function<void(const QByteArray& volume, const QByteArray& elsewhere)> prepare;
    QByteArray expectedTrash;  // relative to the volume; empty: none may be used
  } cases[] = {
      {"nothing yet", [](const QByteArray&, const QByteArray&) {}, ".Trash-" + uid},
      {"a shared .Trash with the sticky bit",
       [](const QByteArray& v, const QByteArray&) { ::mkdir((v + "/.Trash").constData(), 01777); }, ".Trash/" + uid},
      {"a shared .Trash without the sticky bit",
       [](const QByteArray& v, const QByteArray&) {
         ::mkdir((v + "/.Trash").constData(), 0777);
         ::chmod((v + "/.Trash").constData(), 0777);
       },
       ".Trash-" + uid},
      {"a shared .Trash that is a link",
       [](const QByteArray& v, const QByteArray& elsewhere) {
         ::chmod(elsewhere.constData(), 01777);
         ::symlink(elsewhere.constData(), (v + "/.Trash").constData());
       },
       ".Trash-" + uid},
      {"a .Trash-<uid> planted as a link by someone else",
       [uid](const QByteArray& v, const QByteArray& elsewhere) {
         ::symlink(elsewhere.constData(), (v + "/.Trash-" + uid).constData());
       },
       {}},
      {"a .Trash-<uid> of another owner",
       [uid](const QByteArray& v, const QByteArray&) {
         const QByteArray own = v + "/.Trash-" + uid;
         ::mkdir(own.constData(), 0777);
         [[maybe_unused]] int r = ::chown(own.constData(), ::getuid() + 4321, ::getgid());
       },
       {}},
  };
  // Each case gets a fresh scratch folder, so no case sees another case's leftovers.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    const QByteArray v = scratch.MakeFolder("volume");
    const QByteArray elsewhere = scratch.MakeFolder("elsewhere");
    c.prepare(v, elsewhere);
    const QByteArray file = scratch.WriteFile("volume/b.jpg", "B");
    // Home Trash, a volume-root lookup that treats v as a volume top, and the uid.
    TrashPlaces places{scratch / "data/Trash",
                       [&](const QByteArray& path) { return IsPathInside(path, v) ? v : MountPointOf(path); },
                       ::getuid()};
    auto trashed = MoveToTrash(file, places);
    // When no Trash may be used, the delete fails with NoTrash, keeps the file, and writes nothing
    // through a planted link.
    if (c.expectedTrash.isEmpty()) {
      ASSERT_FALSE(trashed);
      EXPECT_EQ(trashed.error().error, TrashError::NoTrash);
      EXPECT_EQ(ReadAll(file), "B");
      EXPECT_EQ(TreeOf(elsewhere), Tree{});
      continue;
    }
    ASSERT_TRUE(trashed) << TrashFailureText(trashed.error()).toStdString();
    EXPECT_EQ(trashed->trash, JoinPath(v, c.expectedTrash));
    EXPECT_EQ(ReadAll(JoinPath(v, c.expectedTrash) + "/files/b.jpg"), "B");
    // On success too, nothing lands behind a link, including the case where .Trash links to a
    // sticky elsewhere.
    EXPECT_EQ(TreeOf(elsewhere), Tree{});
  }
}

TEST_F(TrashTest, AVolumeWhereNoTrashCanBeMadeSaysSoAndKeepsTheFile) {
  scratch_.MakeFolder("volume/sub");
  const QByteArray file = scratch_.WriteFile("volume/sub/c.jpg", "C");
  ::chmod(volume().constData(), 0555);
  PermissionDrop drop;
  auto trashed = MoveToTrash(file, places_);
  // The drop is undone straight after the call, then the top folder is made writable again so the
  // scratch folder can be removed.
  drop.Restore();
  ::chmod(volume().constData(), 0755);
  ASSERT_FALSE(trashed);
  EXPECT_EQ(trashed.error().error, TrashError::NoTrash);
  // The error keeps the errno of the failed creation and the Trash path it tried to make, and
  // TrashFailureText includes the system's text for that errno.
  EXPECT_EQ(trashed.error().systemError, EACCES);
  EXPECT_EQ(trashed.error().path, OwnVolumeTrash());
  EXPECT_EQ(ReadAll(file), "C");
  EXPECT_TRUE(TrashFailureText(trashed.error()).contains("Permission denied"));
}

TEST_F(TrashTest, AFullDiskOrAVanishedFileLosesNothingAndLeavesNoHalfEntry) {
  const QByteArray file = scratch_.WriteFile("home/photos/d.jpg", "D");
  // A write function that always fails as a full disk would, handed to MoveToTrash in place of the
  // real write.
  const WriteFunction full = [](int, const void*, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  auto trashed = MoveToTrash(file, places_, full);
  ASSERT_FALSE(trashed);
  // The failed info write leaves the file in place and both Trash folders empty.
  EXPECT_EQ(trashed.error().error, TrashError::InfoFailed);
  EXPECT_EQ(trashed.error().systemError, ENOSPC);
  EXPECT_EQ(ReadAll(file), "D");
  EXPECT_EQ(TreeOf(places_.homeTrash), (Tree{"files/", "info/"}));

  // A path that does not exist fails with SourceMissing rather than NoTrash or InfoFailed.
  auto gone = MoveToTrash(scratch_ / "home/photos/never.jpg", places_);
  ASSERT_FALSE(gone);
  EXPECT_EQ(gone.error().error, TrashError::SourceMissing);
}

TEST_F(TrashTest, SameNamesGetTheirOwnEntriesAndARestoreNeverOverwrites) {
  scratch_.MakeFolder("home/other");
  const QByteArray first = scratch_.WriteFile("home/photos/e.jpg", "first");
  const QByteArray second = scratch_.WriteFile("home/other/e.jpg", "second");
  auto a = MoveToTrash(first, places_);
  auto b = MoveToTrash(second, places_);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->name, "e.jpg");
  // The clash is resolved with the next free name, e (2).jpg.
  EXPECT_EQ(b->name, "e (2).jpg");
  // A new file took the first one's name in the meantime.
  scratch_.WriteFile("home/photos/e.jpg", "newcomer");
  // The original path is taken, so the restore fails with InTheWay, naming that path, and touches
  // neither the newcomer nor the trashed copy.
  auto blocked = RestoreFromTrash(*a);
  ASSERT_FALSE(blocked);
  EXPECT_EQ(blocked.error().error, TrashError::InTheWay);
  EXPECT_EQ(blocked.error().path, first);
  EXPECT_EQ(ReadAll(first), "newcomer");
  EXPECT_EQ(ReadAll(places_.homeTrash + "/files/e.jpg"), "first");
  // The second entry's original path is free, so it still comes back.
  ASSERT_TRUE(RestoreFromTrash(*b));
  EXPECT_EQ(ReadAll(second), "second");
}

// A file that vanishes after the confirmation stops the delete with a message
// naming it; what went to the Trash before is noted, what follows stays.
TEST_F(TrashTest, AFileVanishingDuringTheDeleteIsNamedAndNothingElseIsLost) {
  ::setenv("XDG_DATA_HOME", (scratch_ / "data").constData(), 1);
  // With XDG_DATA_HOME set, the XDG layout puts the home Trash at data/Trash inside the scratch
  // folder.
  const std::vector<QByteArray> files = {scratch_.WriteFile("home/photos/h1.jpg", "1"),
                                         scratch_.WriteFile("home/photos/h2.jpg", "2"),
                                         scratch_.WriteFile("home/photos/h3.jpg", "3")};
  struct Vanishing : ScriptedQuestions {
    QByteArray vanishes;
    // Deletes the chosen file at confirmation time, after the paths were chosen and before any of
    // them is trashed.
    bool ConfirmDelete(const std::vector<QByteArray>& paths, bool toTrash) override {
      ::unlink(vanishes.constData());
      return ScriptedQuestions::ConfirmDelete(paths, toTrash);
    }
  } questions;
  questions.vanishes = files[1];
  FileOperationLog log;
  // The operation reports failure once h2.jpg is found missing.
  EXPECT_FALSE(RunFileOperation(FileOperationRequest{FileOpKind::Delete, files, {}, false, true, &log}, questions));
  ::unsetenv("XDG_DATA_HOME");
  ASSERT_EQ(questions.errors.size(), 1u);
  EXPECT_TRUE(questions.errors[0].contains("h2.jpg\" no longer exists")) << questions.errors[0].toStdString();
  // Only h1.jpg, trashed before the missing file, is logged, and h3.jpg after it is left in place.
  ASSERT_EQ(log.trashed.size(), 1u);
  EXPECT_EQ(log.trashed[0].originalPath, files[0]);
  EXPECT_EQ(ReadAll(files[2]), "3");
}

TEST(TrashInfo, ReadsWhatOtherProgramsWriteAndRefusesUnsafePaths) {
  // No path means the text must be refused.
  struct Case {
    QByteArray text;
    std::optional<QByteArray> path;
  } cases[] = {
      {"[Trash Info]\nPath=/home/u/a%20b.jpg\nDeletionDate=2026-01-02T03:04:05\n", "/home/u/a b.jpg"},
      {"[Trash Info]\r\nPath=dir/caf%E9.jpg\r\nDeletionDate=2026-01-02T03:04:05\r\n", "dir/caf\xe9.jpg"},
      {"[Other]\nPath=/wrong\n[Trash Info]\nPath=/right\n", "/right"},
      {"[Trash Info]\nPath=/first\nPath=/second\n", "/first"},
      {"Path=/no/group\n", std::nullopt},
      {"[Trash Info]\nPath=\n", std::nullopt},
      {"[Trash Info]\nPath=../../etc/passwd\n", std::nullopt},
      {"[Trash Info]\nPath=/a/%00/b\n", std::nullopt},
      {"[Trash Info]\nDeletionDate=2026-01-02T03:04:05\n", std::nullopt},
      {"", std::nullopt},
  };
  // Accepted are CRLF endings, percent-decoding that includes a non-UTF-8 byte, only the [Trash
  // Info] group, and the first of two Path keys. Refused are a missing group, an empty path, ..
  // components, an encoded NUL, a missing Path key, and empty text.
  for (const Case& c : cases) {
    const std::optional<TrashInfo> info = ParseTrashInfo(c.text);
    ASSERT_EQ(info.has_value(), c.path.has_value()) << c.text.constData();
    if (info) {
      EXPECT_EQ(info->path, *c.path);
    }
  }
  // A name with a 0xFF byte, a slash and a space survives a write by TrashInfoText followed by a
  // read by ParseTrashInfo.
  const QByteArray name = "x\xff/y z";
  EXPECT_EQ(ParseTrashInfo(TrashInfoText(name, QDateTime::currentDateTime()))->path, name);
}

// Through the file operation: the confirmation says where the files go, and
// a volume without a Trash offers the permanent delete.
TEST_F(TrashTest, TheDeleteOperationTrashesOrOffersThePermanentDelete) {
  ::setenv("XDG_DATA_HOME", (scratch_ / "data").constData(), 1);
  // Unsets XDG_DATA_HOME on every way out, including the skip and any failed assertion.
  struct Unset {
    ~Unset() { ::unsetenv("XDG_DATA_HOME"); }
  } unset;
  const QByteArray file = scratch_.WriteFile("home/photos/f.jpg", "F");
  ScriptedQuestions questions;
  FileOperationLog log;
  FileOperationRequest request{FileOpKind::Delete, {file}, {}, false, true, &log};
  ASSERT_TRUE(RunFileOperation(request, questions));
  // The confirmation was asked once, and it said the file goes to the Trash.
  EXPECT_EQ(questions.deleteToTrash, std::vector<bool>{true});
  ASSERT_EQ(log.trashed.size(), 1u);
  EXPECT_EQ(ReadAll(log.trashed[0].trash + "/files/f.jpg"), "F");
  EXPECT_FALSE(log.deletedPermanently);

  // A read-only top folder of a volume: no Trash can be made there, while
  // the file's own folder lets it be deleted.
  ScopedTmpfs tmpfs(volume(), "1m");
  // The request carries no TrashPlaces, so the folder counts as another volume only when it is
  // truly mounted; without the mount the test stops here.
  if (!tmpfs.mounted()) GTEST_SKIP() << "mounting needs CAP_SYS_ADMIN";
  scratch_.MakeFolder("volume/sub");
  const QByteArray onVolume = scratch_.WriteFile("volume/sub/g.jpg", "G");
  ::chmod(volume().constData(), 0555);
  // Both answers to the offered permanent delete are tried: refusing keeps the file and fails,
  // agreeing deletes it and succeeds, and neither reports an error.
  for (const bool agree : {false, true}) {
    SCOPED_TRACE(agree);
    ScriptedQuestions asked;
    asked.permanentDelete = agree;
    FileOperationLog noted;
    PermissionDrop drop;
    const Status<FileOpError> status =
        RunFileOperation(FileOperationRequest{FileOpKind::Delete, {onVolume}, {}, false, true, &noted}, asked);
    drop.Restore();
    EXPECT_EQ(asked.permanentOffers, std::vector<QByteArray>{onVolume});
    EXPECT_EQ(bool(status), agree);
    EXPECT_EQ(Exists(onVolume), !agree);
    EXPECT_EQ(noted.deletedPermanently, agree);
    EXPECT_TRUE(asked.errors.empty());
  }
  ::chmod(volume().constData(), 0755);
}

}  // namespace
}  // namespace orvane::testing
