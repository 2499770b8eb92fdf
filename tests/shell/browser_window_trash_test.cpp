/*
 * Drives the browser window with real file operations inside a scratch folder, with XDG_DATA_HOME
 * pointed at its "data" folder so the Trash is a folder the tests can list. ConfirmingPrompts acts
 * as the person: file operations run through the real RunFileOperation, questions are answered by
 * ScriptedQuestions, whose deleteToTrash list the tests compare, messages are collected, and every
 * folder choice returns picked. SetUp sets the environment before the base fixture builds the
 * window, and TearDown clears it only after the window is gone. Shown waits for the listing to
 * settle before reading names, so each check sees the grid after the operation.
 */
#include <sys/stat.h>
#include <fcntl.h>
#include <stdlib.h>

#include <QFile>

#include "browser_window_fixture.h"
#include "platform/file_operations.h"
#include "platform/scratch_folder.h"
#include "platform/scripted_questions.h"
#include "shell/commands/browser_commands.h"

namespace orvane {
namespace {

// The title bar button that opens the file menu, clicked by OpenFileCommands.
constexpr int kFileCommandsButton = 14;

// A person who picks the given folder, confirms what is asked and reads the
// messages, while the file operations run for real.
class ConfirmingPrompts : public testing::NoPrompts {
 public:
  // Holds references to the fixture's members, so a test can set picked after the window is built,
  // as CtrlZTakesBackAMoveAndACopy does, and read messages later.
  ConfirmingPrompts(testing::ScriptedQuestions& questions, QStringList& messages, QByteArray& picked)
      : questions_(questions), messages_(messages), picked_(picked) {}
  // Every folder question gets the same answer, whatever the window passes in.
  QByteArray PickFolder(QWidget*, const QByteArray&, const QString&) override { return picked_; }
  void ShowMessage(QWidget*, const QString& text) override { messages_ << text; }
  // The operation really runs on disk, and each question it asks goes to the scripted questions,
  // which record it.
  Status<FileOpError> RunFileOperation(QWidget*, const FileOperationRequest& request) override {
    return orvane::RunFileOperation(request, questions_);
  }

 private:
  testing::ScriptedQuestions& questions_;
  QStringList& messages_;
  QByteArray& picked_;
};

class BrowserWindowTrashTest : public testing::BrowserWindowTest {
 protected:
  // The variable is set before the base SetUp so the window built there already sees the scratch
  // Trash; "other" is the target for the move and copy cases.
  void SetUp() override {
    ::setenv("XDG_DATA_HOME", folder.file("data").c_str(), 1);
    std::filesystem::create_directories(folder.file("other"));
    BrowserWindowTest::SetUp();
  }
  // The base teardown runs first, so the window is gone before the data folder setting is removed.
  void TearDown() override {
    BrowserWindowTest::TearDown();
    ::unsetenv("XDG_DATA_HOME");
  }
  // Puts ConfirmingPrompts in place of the base fixture's prompts.
  void ChoosePrompts(NavigationBackends& backends) override {
    backends.prompts = std::make_unique<ConfirmingPrompts>(questions, messages, picked);
  }

  QByteArray Path(const std::string& relative) const { return QByteArray::fromStdString(folder.file(relative)); }
  // Every entry below a folder, relative and sorted, folders marked with "/".
  std::vector<std::string> Entries(const std::string& relative) const {
    std::vector<std::string> entries;
    // With the error_code overload a missing folder gives an empty list instead of throwing.
    std::error_code ec;
    const std::filesystem::path top = folder.file(relative);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top, ec))
      entries.push_back(entry.path().lexically_relative(top).string() + (entry.is_directory() ? "/" : ""));
    std::sort(entries.begin(), entries.end());
    return entries;
  }
  // The names the grid lists, once the listing after a file operation is done.
  std::string Shown(int expected) {
    // The count alone could match while a listing is still running, so the worker must also be
    // idle; EXPECT rather than ASSERT lets the names still be returned and compared.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Listed() == expected && !browsing->sequence().workerRunning(); }, 20000));
    std::string names;
    const FileList& list = browsing->sequence().list();
    // Names are joined with single spaces, for example "p0.jpg p3.jpg".
    for (std::size_t i = 0; i < list.size(); ++i) names += (names.empty() ? "" : " ") + list[i].Name;
    return names;
  }
  // The file menu opened from its title button, as a person opens it.
  QMenu* OpenFileCommands() {
    QMenu* menu = browser->commands().fileMenu().menu;
    ClickToolBarButton(kFileCommandsButton);
    // The click opens the menu through the event loop, so the test waits up to 5 s for it to show.
    EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000));
    return menu;
  }
  QAction* UndoEntry() { return browser->commands().fileMenu().mFile_UndoFiles; }

  // Spoils a file's bytes while keeping its size and times, so only a
  // thumbnail from the cache can still show its picture.
  static void SpoilKeepingSizeAndTime(const QByteArray& path) {
    struct stat before {};
    ASSERT_EQ(::stat(path.constData(), &before), 0);
    {
      QFile spoil(QFile::decodeName(path));
      ASSERT_TRUE(spoil.open(QIODevice::ReadWrite));
      // ReadWrite does not truncate, so writing st_size bytes of 'x' over the start keeps the size
      // exactly.
      spoil.write(QByteArray(static_cast<int>(before.st_size), 'x'));
    }
    // The write moved the modification time; utimensat puts the access and modification times back
    // to the values stat read.
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
  }

  testing::ScriptedQuestions questions;
  QStringList messages;
  QByteArray picked;
};

// The restored files' thumbnails come from the cache: their bytes were spoiled
// in the Trash, so thumbnails made anew would be empty.
TEST_F(BrowserWindowTrashTest, DelMovesThePhotosToTheTrashAndCtrlZBringsThemBackWithTheirThumbnails) {
  // A click on cell 1 and a shift-click on cell 2 select p1 and p2.
  ClickCell(1);
  ClickCell(2, Qt::ShiftModifier);
  Key(Qt::Key_Delete);
  // Del asks exactly one question, and asks it for a move to the Trash.
  EXPECT_EQ(questions.deleteToTrash, std::vector<bool>{true});
  EXPECT_EQ(Shown(2), "p0.jpg p3.jpg");
  EXPECT_EQ(Entries("data/Trash"), (std::vector<std::string>{"files/", "files/p1.jpg", "files/p2.jpg", "info/",
                                                             "info/p1.jpg.trashinfo", "info/p2.jpg.trashinfo"}));
  // The trashinfo Path is percent-encoded with "/" left as it is, so a photos path with spaces
  // still matches.
  EXPECT_TRUE(testing::ReadAll(Path("data/Trash/info/p1.jpg.trashinfo"))
                  .contains("\nPath=" + QByteArray::fromStdString(photos).toPercentEncoding("/") + "/p1.jpg\n"));

  SpoilKeepingSizeAndTime(Path("data/Trash/files/p1.jpg"));
  SpoilKeepingSizeAndTime(Path("data/Trash/files/p2.jpg"));

  ClickCell(0);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Shown(4), "p0.jpg p1.jpg p2.jpg p3.jpg");
  // Restoring empties both folders but leaves them in place.
  EXPECT_EQ(Entries("data/Trash"), (std::vector<std::string>{"files/", "info/"}));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  // Thumbnails arrive after the listing, so the test waits for cell 2's picture before comparing
  // every cell.
  ASSERT_TRUE(QTest::qWaitFor([&] { return PictureInCell(2) >= 0; }, 5000));
  EXPECT_EQ(PicturesInCells(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(BrowserWindowTrashTest, ShiftDelDeletesPermanentlyAndLeavesNothingToUndo) {
  ClickCell(3);
  Key(Qt::Key_Delete, Qt::ShiftModifier);
  // Shift+Del asks its question for a permanent delete.
  EXPECT_EQ(questions.deleteToTrash, std::vector<bool>{false});
  EXPECT_EQ(Shown(3), "p0.jpg p1.jpg p2.jpg");
  EXPECT_FALSE(testing::Exists(Path("data/Trash/files/p3.jpg")));
  OpenFileCommands();
  // A permanent delete leaves nothing to undo, so the entry stays hidden.
  EXPECT_FALSE(UndoEntry()->isVisible());
  browser->commands().fileMenu().menu->close();
}

TEST_F(BrowserWindowTrashTest, TheUndoEntryNamesTheDeleteAndStopsAtANameTaken) {
  ClickCell(1);
  Key(Qt::Key_Delete);
  EXPECT_EQ(Shown(3), "p0.jpg p2.jpg p3.jpg");
  const QByteArray trashed = Path("data/Trash/files/p1.jpg");

  // Another file took the name in the meantime.
  Picture(photos, "p", 5);
  // Renaming p5.jpg onto p1.jpg puts a different file where the undo would restore.
  ASSERT_EQ(::rename((photos + "/p5.jpg").c_str(), (photos + "/p1.jpg").c_str()), 0);
  QMenu* menu = OpenFileCommands();
  ASSERT_TRUE(UndoEntry()->isVisible());
  EXPECT_EQ(UndoEntry()->text(), "&Undo Delete\tCtrl+Z");
  PickMenuEntry(menu, UndoEntry());
  // The blocked undo reports once, keeps the file in the Trash, and the listing shows the new
  // p1.jpg.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(QString::fromStdString(photos + "/p1.jpg\" is in the way")))
      << messages[0].toStdString();
  EXPECT_TRUE(testing::Exists(trashed));
  EXPECT_EQ(Shown(4), "p0.jpg p1.jpg p2.jpg p3.jpg");

  // With the blocker removed, the undo entry, still offered after the failure, now restores the
  // file without a second message.
  ASSERT_EQ(::unlink((photos + "/p1.jpg").c_str()), 0);
  PickMenuEntry(OpenFileCommands(), UndoEntry());
  EXPECT_EQ(messages.size(), 1);
  EXPECT_EQ(Shown(4), "p0.jpg p1.jpg p2.jpg p3.jpg");
  EXPECT_FALSE(testing::Exists(trashed));
  OpenFileCommands();
  EXPECT_FALSE(UndoEntry()->isVisible());
  browser->commands().fileMenu().menu->close();
}

TEST_F(BrowserWindowTrashTest, CtrlZTakesBackAMoveAndACopy) {
  struct Case {
    const char* name;
    int key;
    std::string shownAfter;
    std::vector<std::string> otherAfter;
    std::vector<std::string> trashAfterUndo;
  } cases[] = {
      {"Ctrl+M", Qt::Key_M, "p1.jpg p2.jpg p3.jpg", {"p0.jpg"}, {}},
      {"Ctrl+C", Qt::Key_C, "p0.jpg p1.jpg p2.jpg p3.jpg", {"p0.jpg"}, {"files/", "files/p0.jpg", "info/",
                                                                        "info/p0.jpg.trashinfo"}},
  };
  // Both cases move or copy p0.jpg into "other". Undoing the move brings it back, while undoing
  // the copy sends the copy to the Trash, as trashAfterUndo shows.
  picked = Path("other");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClickCell(0);
    Key(c.key, Qt::ControlModifier);
    // A move leaves 3 names in the grid; a copy keeps all 4.
    EXPECT_EQ(Shown(c.key == Qt::Key_M ? 3 : 4), c.shownAfter);
    EXPECT_EQ(Entries("other"), c.otherAfter);
    ClickCell(0);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(4), "p0.jpg p1.jpg p2.jpg p3.jpg");
    // Each undo empties "other", so the second case starts from the same state as the first.
    EXPECT_EQ(Entries("other"), std::vector<std::string>{});
    EXPECT_EQ(Entries("data/Trash"), c.trashAfterUndo);
  }
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// With the setting switched to permanent deletion, Del says so and deletes.
class BrowserWindowPermanentDeleteTest : public BrowserWindowTrashTest {
 protected:
  void SetUp() override {
    // The setting is written before the base SetUp, so the window reads it when it is built.
    WriteSettingValue(store, kSectionAppRenderer, "DeleteToTrash", 0);
    BrowserWindowTrashTest::SetUp();
  }
};

TEST_F(BrowserWindowPermanentDeleteTest, DelFollowsTheSetting) {
  ClickCell(2);
  Key(Qt::Key_Delete);
  EXPECT_EQ(questions.deleteToTrash, std::vector<bool>{false});
  EXPECT_EQ(Shown(3), "p0.jpg p1.jpg p3.jpg");
  EXPECT_FALSE(testing::Exists(Path("data/Trash/files/p2.jpg")));
}

}  // namespace
}  // namespace orvane
