/*
 * Exercises TransferSelectedFiles on a five-file Album folder, checking which files end up where
 * and which file the folder memory names as current afterwards. The fixture lists the names in
 * grid order, remembers 3.jpg as current and answers the folder picker with Elsewhere. The prompts
 * decide whether deletes are confirmed and record each picker caption.
 */
#include "navigation/file_transfer.h"
#include "navigation/navigation_fixture.h"

namespace orvane::testing {
namespace {

class FileTransferTest : public NavigationTest {
 protected:
  FileTransferTest() {
    folder_ = scratch_.MakeFolder("disk/Album");
    scratch_.MakeFolder("disk/Elsewhere");
    for (const char* name : {"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg"}) {
      scratch_.WriteFile(QByteArray("disk/Album/") + name, name);
      listed_.names.push_back(name);
    }
    memory_.entry(folder_.toStdString()).currentFile = "3.jpg";
    prompts_.pickAnswer = Disk() + "/Elsewhere";
  }

  // The selection is the folder, the chosen names and the listing index of the first of them.
  bool Transfer(TransferCommand command, QList<QByteArray> names, int first) {
    return TransferSelectedFiles(command, {folder_, std::move(names), first}, services_, nullptr);
  }
  std::string Remembered() const { return memory_.find(folder_.toStdString())->currentFile; }

  QByteArray folder_;
};

TEST_F(FileTransferTest, DeletingTheThirdAndFourthMakesTheSecondCurrent) {
  // 3.jpg and 4.jpg go and the first index is 2, so the memory moves to 2.jpg, the file at index
  // 1.
  ASSERT_TRUE(Transfer(TransferCommand::DeleteFiles, {"3.jpg", "4.jpg"}, 2));
  EXPECT_EQ(TreeOf(folder_), (std::vector<std::string>{"1.jpg", "2.jpg", "5.jpg"}));
  EXPECT_EQ(Remembered(), "2.jpg");
  EXPECT_TRUE(prompts_.pickCaptions.empty());  // deleting asks for no folder
}

TEST_F(FileTransferTest, TheRememberedFileFollowsOnlyMovesAndDeletesBelowTheFirst) {
  struct Case {
    const char* what;
    TransferCommand command;
    QList<QByteArray> names;
    int first;
    bool confirm;
    QByteArray pick;
    bool ran;
    std::string remembered;
  };
  const QByteArray elsewhere = Disk() + "/Elsewhere";
  // Cases run in order on the same folder, each starting with 3.jpg remembered: moving 2.jpg at
  // index 1 leaves 1.jpg current even though 3.jpg stayed, deleting 1.jpg at index 0 keeps 3.jpg,
  // and a copy, a cancelled picker, a declined delete and an empty selection change nothing.
  const Case cases[] = {
      {"delete the first", TransferCommand::DeleteFiles, {"1.jpg"}, 0, true, {}, true, "3.jpg"},
      {"move the second", TransferCommand::MoveTo, {"2.jpg"}, 1, true, elsewhere, true, "1.jpg"},
      {"copy", TransferCommand::CopyTo, {"4.jpg"}, 3, true, elsewhere, true, "3.jpg"},
      {"picker cancelled", TransferCommand::MoveTo, {"4.jpg"}, 3, true, {}, false, "3.jpg"},
      {"deletion declined", TransferCommand::DeleteFiles, {"4.jpg"}, 3, false, {}, false, "3.jpg"},
      {"nothing selected", TransferCommand::DeleteFiles, {}, -1, true, {}, false, "3.jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    memory_.entry(folder_.toStdString()).currentFile = "3.jpg";
    prompts_.questions.confirmDelete = c.confirm;
    prompts_.pickAnswer = c.pick;
    EXPECT_EQ(Transfer(c.command, c.names, c.first), c.ran);
    EXPECT_EQ(Remembered(), c.remembered);
  }
  // Elsewhere holds only the moved 2.jpg and the copied 4.jpg; the picker was asked three times
  // and never for a delete.
  EXPECT_EQ(TreeOf(Disk() + "/Elsewhere"), (std::vector<std::string>{"2.jpg", "4.jpg"}));
  EXPECT_EQ(prompts_.pickCaptions,
            (std::vector<QString>{"Move File to:", "Copy File to:", "Move File to:"}));
}

TEST_F(FileTransferTest, AFolderNotVisitedInThisRunRemembersNothing) {
  // With no memory entry for the folder, a delete creates none.
  memory_.clear();
  ASSERT_TRUE(Transfer(TransferCommand::DeleteFiles, {"4.jpg"}, 3));
  EXPECT_FALSE(memory_.has(folder_.toStdString()));
}

}  // namespace
}  // namespace orvane::testing
