/*
 * These tests undo trash deletes, moves, copies and renames and check that the scratch tree is
 * back at its start. Each test points XDG_DATA_HOME into the scratch folder, so the home Trash is
 * scratch/data/Trash and can be inspected. Operations run through RunFileOperation with a log
 * attached, or with the log filled by hand for a rename. UndoFileOperation then replays the log
 * and empties it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>

#include "platform/file_copier.h"
#include "platform/file_operation_undo.h"
#include "platform/file_operations.h"
#include "platform/scratch_folder.h"
#include "platform/scripted_questions.h"

namespace orvane {
namespace {

using testing::ReadAll;
using testing::ScratchFolder;
using testing::ScriptedQuestions;
using testing::TreeOf;

using Tree = std::vector<std::string>;

class FileOperationUndoTest : public ::testing::Test {
 protected:
  // Set before any operation, so trashing in these tests lands inside the scratch folder and not
  // in the real home Trash.
  void SetUp() override {
    ::setenv("XDG_DATA_HOME", (scratch_ / "data").constData(), 1);
    scratch_.MakeFolder("src");
    scratch_.MakeFolder("dst");
    scratch_.WriteFile("src/a.jpg", "A");
    scratch_.WriteFile("src/b.jpg", "B");
  }
  // Unset so tests outside this fixture see no scratch data home.
  void TearDown() override { ::unsetenv("XDG_DATA_HOME"); }

  // Points the request's log at the returned operation, so everything the run places is recorded
  // for the undo.
  UndoableOperation Run(UndoableKind kind, FileOperationRequest request) {
    UndoableOperation operation{kind, {}};
    request.log = &operation.log;
    ScriptedQuestions questions;
    EXPECT_TRUE(RunFileOperation(request, questions));
    return operation;
  }
  UndoableOperation Trash() {
    return Run(UndoableKind::Delete, {FileOpKind::Delete, {scratch_ / "src/a.jpg", scratch_ / "src/b.jpg"}, {}, false, true});
  }
  UndoableOperation MoveOrCopy(FileOpKind kind, const QByteArray& to = {}, bool rename = false) {
    return Run(kind == FileOpKind::Move ? UndoableKind::Move : UndoableKind::Copy,
               {kind, {scratch_ / "src/a.jpg", scratch_ / "src/b.jpg"}, to.isEmpty() ? scratch_ / "dst" : to, rename});
  }
  // A rename does not go through RunFileOperation, so its log is filled by hand with the old and
  // new path pair.
  UndoableOperation Rename() {
    EXPECT_EQ(RenameEntry(scratch_ / "src/a.jpg", scratch_ / "src/z.jpg", false), 0);
    UndoableOperation operation{UndoableKind::Rename, {}};
    operation.log.placed = {{scratch_ / "src/a.jpg", scratch_ / "src/z.jpg"}};
    return operation;
  }

  void ExpectAsAtStart() {
    EXPECT_EQ(TreeOf(scratch_ / "src"), (Tree{"a.jpg", "b.jpg"}));
    EXPECT_EQ(ReadAll(scratch_ / "src/a.jpg"), "A");
    EXPECT_EQ(ReadAll(scratch_ / "src/b.jpg"), "B");
    EXPECT_EQ(TreeOf(scratch_ / "dst"), Tree{});
  }

  ScratchFolder scratch_;
};

// Undoing a copy trashes the copies rather than unlinking them, so they show up in trashAfterUndo,
// renamed ones with their " (2)" names. The other undos leave the Trash empty. Only entries under
// files/ are compared, with that prefix cut off. The Trash is removed after each case so cases do
// not see each other's entries.
TEST_F(FileOperationUndoTest, EachOperationIsTakenBack) {
  struct Case {
    const char* name;
    std::function<UndoableOperation()> run;
    Tree trashAfterUndo;  // what the home Trash holds afterwards
  } cases[] = {
      {"delete to the Trash", [&] { return Trash(); }, {}},
      {"move", [&] { return MoveOrCopy(FileOpKind::Move); }, {}},
      {"copy", [&] { return MoveOrCopy(FileOpKind::Copy); }, {"a.jpg", "b.jpg"}},
      {"copy beside the originals", [&] { return MoveOrCopy(FileOpKind::Copy, scratch_ / "src", true); },
       {"a (2).jpg", "b (2).jpg"}},
      {"rename", [&] { return Rename(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UndoableOperation operation = c.run();
    ASSERT_FALSE(operation.log.empty());
    const Status<UndoFailure> undone = UndoFileOperation(operation, TrashPlaces::OfUser());
    ASSERT_TRUE(undone) << undone.error().message.toStdString();
    ExpectAsAtStart();
    EXPECT_TRUE(operation.log.empty());
    Tree trashed;
    for (const std::string& entry : TreeOf(scratch_ / "data/Trash"))
      if (entry.rfind("files/", 0) == 0 && entry != "files/") trashed.push_back(entry.substr(6));
    EXPECT_EQ(trashed, c.trashAfterUndo);
    testing::RemoveTree(scratch_ / "data/Trash");
  }
}

// A name taken since the operation stops the undo before anything moves; once
// the name is free again the undo goes through.
TEST_F(FileOperationUndoTest, ANameTakenInTheMeantimeStopsTheUndoAndNamesTheFile) {
  struct Case {
    const char* name;
    std::function<UndoableOperation()> run;
    QByteArray blocker;
  } cases[] = {
      {"delete to the Trash", [&] { return Trash(); }, "src/b.jpg"},
      {"move", [&] { return MoveOrCopy(FileOpKind::Move); }, "src/b.jpg"},
      {"rename", [&] { return Rename(); }, "src/a.jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UndoableOperation operation = c.run();
    const Tree before = TreeOf(scratch_.path());
    // Takes the very name the undo must put a file back to.
    scratch_.WriteFile(c.blocker, "newcomer");
    const Status<UndoFailure> stopped = UndoFileOperation(operation, TrashPlaces::OfUser());
    // The undo fails and names the blocking path, and the tree is the one from before plus the
    // blocker, so nothing moved.
    ASSERT_FALSE(stopped);
    EXPECT_TRUE(stopped.error().message.contains(QFile::decodeName(scratch_ / c.blocker)));
    EXPECT_EQ(ReadAll(scratch_ / c.blocker), "newcomer");
    Tree withBlocker = before;
    withBlocker.push_back(c.blocker.toStdString());
    std::sort(withBlocker.begin(), withBlocker.end());
    EXPECT_EQ(TreeOf(scratch_.path()), withBlocker);

    ::unlink((scratch_ / c.blocker).constData());
    // The failed undo left the log usable, so the same operation undoes once the name is free.
    ASSERT_TRUE(UndoFileOperation(operation, TrashPlaces::OfUser()));
    ExpectAsAtStart();
  }
}

// A tmpfs mounted on dst puts the target on another file system, so the move cannot be a plain
// rename.
TEST_F(FileOperationUndoTest, AMoveToAnotherVolumeComesBackWhole) {
  testing::ScopedTmpfs tmpfs(scratch_ / "dst", "1m");
  if (!tmpfs.mounted()) GTEST_SKIP() << "mounting needs CAP_SYS_ADMIN";
  UndoableOperation operation = MoveOrCopy(FileOpKind::Move);
  EXPECT_EQ(TreeOf(scratch_ / "dst"), (Tree{"a.jpg", "b.jpg"}));
  ASSERT_TRUE(UndoFileOperation(operation, TrashPlaces::OfUser()));
  ExpectAsAtStart();
}

}  // namespace
}  // namespace orvane
