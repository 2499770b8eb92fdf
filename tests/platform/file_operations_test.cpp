/*
 * These tests cover copy, move and delete through RunFileOperation in a scratch folder.
 * ScriptedQuestions plays the user: it answers confirmations and overwrite prompts, cancels after
 * a set amount of progress, and records the errors shown. The tests check awkward names,
 * collisions, refusals made before anything is touched, cancellation, a full disk, moves across
 * volumes, unreadable input and symlinks. Each failure must leave every file whole on one side or
 * the other.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

#include "platform/file_operations.h"
#include "platform/permission_drop.h"
#include "platform/scratch_folder.h"
#include "platform/scripted_questions.h"

namespace orvane {
namespace {

using testing::Exists;
using testing::ReadAll;
using testing::ScratchFolder;
using testing::ScriptedQuestions;
using testing::TreeOf;

using Tree = std::vector<std::string>;

// Names that break programs which pass paths through a shell or assume UTF-8.
const QByteArray kAwkwardNames[] = {"with blank.jpg", "quote\"s'.jpg", "new\nline.jpg",
                                    "-rf.jpg", "caf\xe9.jpg"};

// A fixed byte pattern whose seed tells files apart. For example, seed 1 gives 1, 8, 15, ...,
// wrapping in char, so a size mismatch or a shifted byte changes the comparison.
QByteArray Bytes(qsizetype size, char seed) {
  QByteArray data(size, '\0');
  for (qsizetype i = 0; i < size; ++i) data[i] = static_cast<char>(seed + i * 7);
  return data;
}

// Fields after rename keep their defaults.
FileOperationRequest Request(FileOpKind kind, std::vector<QByteArray> sources,
                             QByteArray destination = {}, bool rename = false) {
  return {kind, std::move(sources), std::move(destination), rename};
}

// One questions_ object serves every call in a test, so its error list and counters grow across
// calls.
class FileOperationsTest : public ::testing::Test {
 protected:
  QByteArray Source(const QByteArray& relative) const { return scratch_ / ("src/" + relative); }
  QByteArray Target(const QByteArray& relative) const { return scratch_ / ("dst/" + relative); }
  Tree SourceTree() const { return TreeOf(scratch_ / "src"); }
  Tree TargetTree() const { return TreeOf(scratch_ / "dst"); }

  void SetUp() override {
    scratch_.MakeFolder("src");
    scratch_.MakeFolder("dst");
  }

  ScratchFolder scratch_;
  ScriptedQuestions questions_;
};

TEST_F(FileOperationsTest, CopiesAndMovesAwkwardNamesByteForByte) {
  std::vector<QByteArray> sources;
  for (const QByteArray& name : kAwkwardNames)
    sources.push_back(scratch_.WriteFile("src/" + name, "content of " + name));
  scratch_.MakeFolder("src/sub dir\xff/inner");
  scratch_.WriteFile("src/sub dir\xff/inner/-n", "deep");
  sources.push_back(Source("sub dir\xff"));
  // Gives the first file an old modification time, so the copy can be checked for keeping it.
  struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ::utimensat(AT_FDCWD, sources[0].constData(), old, 0);

  ASSERT_TRUE(RunFileOperation(Request(FileOpKind::Copy, sources, scratch_ / "dst"), questions_));
  EXPECT_EQ(TargetTree(), SourceTree());
  for (const QByteArray& name : kAwkwardNames)
    EXPECT_EQ(ReadAll(Target(name)), "content of " + name);
  struct stat st {};
  ::stat(Target(kAwkwardNames[0]).constData(), &st);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);  // a copy keeps the picture's date
  // The progress report reached the total.
  EXPECT_EQ(questions_.lastUnits, questions_.totalUnits);

  const Tree before = SourceTree();
  scratch_.MakeFolder("moved");
  ASSERT_TRUE(RunFileOperation(Request(FileOpKind::Move, sources, scratch_ / "moved"), questions_));
  EXPECT_TRUE(SourceTree().empty());
  EXPECT_EQ(TreeOf(scratch_ / "moved"), before);
  EXPECT_TRUE(questions_.errors.empty());
}

TEST_F(FileOperationsTest, DeletesOnlyAfterConfirmationNamingEveryItem) {
  const QByteArray file = scratch_.WriteFile("src/a.jpg", "a");
  const QByteArray folder = scratch_.MakeFolder("src/folder/inner");
  scratch_.WriteFile("src/folder/inner/b.jpg", "b");
  const std::vector<QByteArray> doomed = {file, Source("folder")};

  questions_.confirmDelete = false;
  const Status<FileOpError> declined = RunFileOperation(Request(FileOpKind::Delete, doomed), questions_);
  ASSERT_FALSE(declined);
  EXPECT_EQ(declined.error(), FileOpError::Cancelled);
  // Nothing was removed: a.jpg, folder/, folder/inner/ and b.jpg are still there.
  EXPECT_EQ(SourceTree().size(), 4u);
  ASSERT_EQ(questions_.deleteQuestions.size(), 1u);
  // One question lists exactly the two items given, in the order given.
  EXPECT_EQ(questions_.deleteQuestions[0], doomed);

  questions_.confirmDelete = true;
  ASSERT_TRUE(RunFileOperation(Request(FileOpKind::Delete, doomed), questions_));
  EXPECT_TRUE(SourceTree().empty());
  EXPECT_TRUE(questions_.errors.empty());
}

TEST_F(FileOperationsTest, CollisionsRenameOrAskBeforeReplacing) {
  struct Case {
    const char* what;
    bool rename;
    std::vector<OverwriteAnswer> answers;
    bool ok;
    Tree expected;
    QByteArray aContent;
    QByteArray bContent;
  };
  // Each case copies a, b and c into a dst already holding a and b. Answers are used in order, one
  // per collision, and YesToAll or NoToAll covers the rest. Cancel at a stops before c is copied
  // and reports no error.
  const Case cases[] = {
      {"rename", true, {}, true,
       {"a (2).jpg", "a.jpg", "b (2).jpg", "b.jpg", "c.jpg"}, "old a", "old b"},
      {"yes, no", false, {OverwriteAnswer::Yes, OverwriteAnswer::No}, true,
       {"a.jpg", "b.jpg", "c.jpg"}, "new a", "old b"},
      {"yes to all", false, {OverwriteAnswer::YesToAll}, true,
       {"a.jpg", "b.jpg", "c.jpg"}, "new a", "new b"},
      {"no to all", false, {OverwriteAnswer::NoToAll}, true,
       {"a.jpg", "b.jpg", "c.jpg"}, "old a", "old b"},
      {"cancel", false, {OverwriteAnswer::Cancel}, false, {"a.jpg", "b.jpg"}, "old a", "old b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh scratch per case, so earlier cases leave no copies behind.
    ScratchFolder scratch;
    scratch.MakeFolder("dst");
    std::vector<QByteArray> sources = {scratch.WriteFile("a.jpg", "new a"),
                                       scratch.WriteFile("b.jpg", "new b"),
                                       scratch.WriteFile("c.jpg", "new c")};
    scratch.WriteFile("dst/a.jpg", "old a");
    scratch.WriteFile("dst/b.jpg", "old b");
    ScriptedQuestions questions;
    questions.overwriteAnswers.assign(c.answers.begin(), c.answers.end());
    const Status<FileOpError> status =
        RunFileOperation(Request(FileOpKind::Copy, sources, scratch / "dst", c.rename), questions);
    EXPECT_EQ(bool(status), c.ok);
    EXPECT_EQ(TreeOf(scratch / "dst"), c.expected);
    EXPECT_EQ(ReadAll(scratch / "dst/a.jpg"), c.aContent);
    EXPECT_EQ(ReadAll(scratch / "dst/b.jpg"), c.bContent);
    EXPECT_TRUE(questions.errors.empty());
  }
}

TEST_F(FileOperationsTest, CopyIntoItsOwnFolderNeedsANewName) {
  const QByteArray file = scratch_.WriteFile("src/a.jpg", "a");
  scratch_.MakeFolder("src/Trips/2020");
  scratch_.WriteFile("src/Trips/2020/x.jpg", "x");

  // Copying a file into its own folder without rename would target the file itself.
  const Status<FileOpError> refused =
      RunFileOperation(Request(FileOpKind::Copy, {file}, scratch_ / "src"), questions_);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), FileOpError::SameFile);
  ASSERT_EQ(questions_.errors.size(), 1u);
  EXPECT_TRUE(questions_.errors[0].contains("a.jpg"));

  // With rename on, the file and the folder get " (2)" copies, and the folder is copied with its
  // contents.
  ASSERT_TRUE(RunFileOperation(
      Request(FileOpKind::Copy, {file, Source("Trips")}, scratch_ / "src", true), questions_));
  const Tree expected = {"Trips (2)/", "Trips (2)/2020/", "Trips (2)/2020/x.jpg", "Trips/",
                         "Trips/2020/", "Trips/2020/x.jpg", "a (2).jpg", "a.jpg"};
  EXPECT_EQ(SourceTree(), expected);
}

TEST_F(FileOperationsTest, RefusesMovesThatGoNowhereOrIntoThemselves) {
  scratch_.MakeFolder("src/A/B");
  scratch_.WriteFile("src/A/B/x.jpg", "x");
  const QByteArray file = scratch_.WriteFile("src/y.jpg", "y");
  ::symlink((scratch_ / "src/A/B").constData(), (scratch_ / "alias-of-B").constData());
  struct Case {
    FileOpKind kind;
    std::vector<QByteArray> sources;
    QByteArray destination;
    FileOpError error;
  };
  // Cases: a move into the folder the item already sits in (also with a trailing slash), a folder
  // moved or copied into itself or below itself, directly or through the link, a missing source,
  // and a missing destination.
  const Case cases[] = {
      {FileOpKind::Move, {file}, scratch_ / "src", FileOpError::SameFolder},
      {FileOpKind::Move, {Source("A/B/x.jpg")}, Source("A/B/"), FileOpError::SameFolder},
      {FileOpKind::Move, {Source("A")}, Source("A"), FileOpError::TargetInsideSource},
      {FileOpKind::Move, {file, Source("A")}, Source("A/B"), FileOpError::TargetInsideSource},
      {FileOpKind::Copy, {Source("A")}, Source("A/B"), FileOpError::TargetInsideSource},
      {FileOpKind::Copy, {Source("A")}, scratch_ / "alias-of-B", FileOpError::TargetInsideSource},
      {FileOpKind::Copy, {Source("gone.jpg")}, scratch_ / "dst", FileOpError::SourceMissing},
      {FileOpKind::Copy, {file}, scratch_ / "nowhere", FileOpError::DestinationMissing},
  };
  const Tree before = SourceTree();
  for (const Case& c : cases) {
    ScriptedQuestions questions;
    const Status<FileOpError> status =
        RunFileOperation(Request(c.kind, c.sources, c.destination), questions);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), c.error) << FileOpErrorText(status.error());
    EXPECT_EQ(questions.errors.size(), 1u);
    // Every refusal comes before the operation begins, shows exactly one error and leaves both
    // trees unchanged.
    EXPECT_EQ(questions.begun, 0);  // refused before anything was touched
    EXPECT_EQ(SourceTree(), before);
    EXPECT_TRUE(TargetTree().empty());
  }
}

TEST_F(FileOperationsTest, CancelLeavesNoPartialCopyBehind) {
  // The small file comes first in the request, so it completes before the cancel lands part way
  // through the 3 MiB file.
  const QByteArray big = scratch_.WriteFile("src/big.bin", Bytes(3 << 20, 1));
  const QByteArray small = scratch_.WriteFile("src/small.bin", "small");
  // One MiB plus ten units, so the cancel falls inside big.bin.
  questions_.cancelAfterUnits = (1 << 20) + 10;
  const Status<FileOpError> status =
      RunFileOperation(Request(FileOpKind::Copy, {small, big}, scratch_ / "dst"), questions_);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error(), FileOpError::Cancelled);
  EXPECT_TRUE(questions_.errors.empty());
  EXPECT_EQ(ReadAll(big), Bytes(3 << 20, 1));
  EXPECT_EQ(ReadAll(Target("small.bin")), "small");
  EXPECT_EQ(TargetTree(), Tree{"small.bin"});  // no partial "big.bin", no temporary file
}

// A disk that fills up, either a real 1 MiB tmpfs or a write that fails with
// ENOSPC after half a megabyte, for machines where mounting is not permitted.
class DiskFullTest : public FileOperationsTest, public ::testing::WithParamInterface<bool> {};

// The injected write fails with ENOSPC once the next write would pass 512 KiB. first.jpg fits, and
// the 2 MiB file fails part way. A real 1 MiB tmpfs runs out the same way.
TEST_P(DiskFullTest, RemovesThePartialTargetAndKeepsTheSource) {
  const bool realTmpfs = GetParam();
  testing::ScopedTmpfs tmpfs(scratch_ / "dst", "1m");
  if (realTmpfs && !tmpfs.mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
  std::atomic<qint64> written = 0;
  WriteFunction write;
  if (!realTmpfs) {
    write = [&](int fd, const void* data, size_t size) -> ssize_t {
      if (written + qint64(size) > (512 << 10)) {
        errno = ENOSPC;
        return -1;
      }
      written += size;
      return ::write(fd, data, size);
    };
  }
  const QByteArray big = scratch_.WriteFile("src/big.bin", Bytes(2 << 20, 3));
  scratch_.WriteFile("src/first.jpg", "first");
  for (const FileOpKind kind : {FileOpKind::Copy, FileOpKind::Move}) {
    SCOPED_TRACE(kind == FileOpKind::Copy ? "copy" : "move");
    ScriptedQuestions questions;
    written = 0;
    const Status<FileOpError> status = RunFileOperation(
        Request(kind, {Source("first.jpg"), big}, scratch_ / "dst"), questions, write);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), FileOpError::WriteFailed);
    ASSERT_EQ(questions.errors.size(), 1u);
    EXPECT_TRUE(questions.errors[0].contains("big.bin")) << questions.errors[0].toStdString();
    // The message carries the system's text for ENOSPC.
    EXPECT_TRUE(questions.errors[0].contains("No space left on device"));
    EXPECT_EQ(ReadAll(big), Bytes(2 << 20, 3));
    EXPECT_EQ(TargetTree(), Tree{"first.jpg"});  // complete, and nothing else
    ::unlink(Target("first.jpg").constData());
    if (kind == FileOpKind::Copy) continue;
    // After the failed move only big.bin is left in the source.
    EXPECT_EQ(SourceTree(), Tree{"big.bin"});  // "first.jpg" went across whole
  }
}

// Names the two instances Tmpfs and InjectedWrite in test output.
std::string SeamName(const ::testing::TestParamInfo<bool>& seam) {
  return seam.param ? "Tmpfs" : "InjectedWrite";
}

INSTANTIATE_TEST_SUITE_P(Seams, DiskFullTest, ::testing::Values(true, false), SeamName);

// dst is a tmpfs, so moving the album must copy across volumes and then delete. The album holds a
// nested folder, a name with a non-UTF-8 byte, a relative symlink and a 2 MiB file.
TEST_F(FileOperationsTest, MoveAcrossVolumesCopiesVerifiesThenDeletes) {
  testing::ScopedTmpfs tmpfs(scratch_ / "dst", "16m");
  if (!tmpfs.mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
  scratch_.MakeFolder("src/Album/Day 1");
  scratch_.WriteFile("src/Album/Day 1/a.jpg", Bytes(300000, 5));
  scratch_.WriteFile("src/Album/b\xff.jpg", "b");
  ::symlink("Day 1/a.jpg", Source("Album/latest").constData());
  scratch_.WriteFile("src/Album/c.jpg", Bytes(2 << 20, 9));
  const Tree before = SourceTree();

  // Cancelled half way: each file is whole at one place or the other.
  ScriptedQuestions cancelling;
  // Stops after one MiB of progress, part way through the album.
  cancelling.cancelAfterUnits = 1 << 20;
  ASSERT_FALSE(RunFileOperation(Request(FileOpKind::Move, {Source("Album")}, scratch_ / "dst"),
                                cancelling));
  for (const char* name : {"Album/Day 1/a.jpg", "Album/b\xff.jpg", "Album/c.jpg"}) {
    const bool there = Exists(Target(name)), here = Exists(Source(name));
    // Every file is in exactly one place, never in both and never in neither.
    EXPECT_TRUE(there != here) << name;
  }
  EXPECT_EQ(ReadAll(Source("Album/c.jpg")), Bytes(2 << 20, 9));

  // Running the move again from the cancelled state finishes it. The source ends empty, the target
  // matches the original tree, and the link keeps its relative text.
  ASSERT_TRUE(RunFileOperation(Request(FileOpKind::Move, {Source("Album")}, scratch_ / "dst"),
                               questions_));
  EXPECT_TRUE(SourceTree().empty());
  EXPECT_EQ(TargetTree(), before);
  EXPECT_EQ(ReadAll(Target("Album/Day 1/a.jpg")), Bytes(300000, 5));
  char link[64] = {};
  ASSERT_GT(::readlink(Target("Album/latest").constData(), link, sizeof link), 0);
  EXPECT_STREQ(link, "Day 1/a.jpg");
}

TEST_F(FileOperationsTest, StopsAtWhatItCannotReadWithoutLosingAnything) {
  scratch_.MakeFolder("src/Album/locked");
  scratch_.WriteFile("src/Album/a.jpg", "a");
  scratch_.WriteFile("src/Album/locked/z.jpg", "z");
  ::chmod(Source("Album/locked").constData(), 0);
  ::mkfifo(Source("pipe").constData(), 0644);
  {
    testing::PermissionDrop drop;
    const Status<FileOpError> copied =
        RunFileOperation(Request(FileOpKind::Copy, {Source("Album")}, scratch_ / "dst"), questions_);
    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error(), FileOpError::ReadFailed);
    ASSERT_EQ(questions_.errors.size(), 1u);
    EXPECT_TRUE(questions_.errors[0].contains("Permission denied"));
    EXPECT_TRUE(questions_.errors[0].contains("locked"));
    // a.jpg was copied before the locked folder stopped the run, and it is complete.
    EXPECT_EQ(ReadAll(Target("Album/a.jpg")), "a");  // what was done is complete
  }
  ::chmod(Source("Album/locked").constData(), 0755);
  EXPECT_EQ(ReadAll(Source("Album/locked/z.jpg")), "z");

  // A pipe is neither copied nor read (reading it would wait for a writer).
  const Status<FileOpError> piped =
      RunFileOperation(Request(FileOpKind::Copy, {Source("pipe")}, scratch_ / "dst"), questions_);
  ASSERT_FALSE(piped);
  EXPECT_EQ(piped.error(), FileOpError::NotRegularFile);
}

// One link leads to an absolute folder outside the album and the other to "..", which would loop
// if followed. Both arrive as links, with nothing of their targets copied.
TEST_F(FileOperationsTest, LinksAreCopiedAsLinksNotFollowed) {
  scratch_.MakeFolder("elsewhere/huge");
  scratch_.WriteFile("elsewhere/huge/x.jpg", "x");
  scratch_.MakeFolder("src/Album");
  ::symlink((scratch_ / "elsewhere/huge").constData(), Source("Album/shortcut").constData());
  ::symlink("..", Source("Album/loop").constData());
  ASSERT_TRUE(RunFileOperation(Request(FileOpKind::Copy, {Source("Album")}, scratch_ / "dst"),
                               questions_));
  EXPECT_EQ(TargetTree(), (Tree{"Album/", "Album/loop", "Album/shortcut"}));
}

}  // namespace
}  // namespace orvane
