/*
 * Checks the wording and the answers of the delete and overwrite questions by answering the real
 * modal message boxes. MessageBoxAnswer starts a zero-delay timer that fires once the box's event
 * loop is running, keeps the box's title and text, and clicks the chosen button.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "navigation/file_operation_dialogs.h"
#include "platform/scratch_folder.h"

namespace orvane::testing {
namespace {

// Answers the next message box with `button` and keeps what it said.
struct MessageBoxAnswer {
  QString title, text;
  explicit MessageBoxAnswer(QMessageBox::StandardButton button) {
    // The lambda captures this, so each MessageBoxAnswer is declared in a scope that lasts until
    // the question has returned.
    QTimer::singleShot(0, [this, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      text = box->text();
      box->button(button)->click();
    });
  }
};

TEST(FileOperationDialogs, TheDeleteQuestionNamesWhatGoes) {
  ScratchFolder scratch;
  const QByteArray folder = scratch.MakeFolder("Trips 2020");
  const QByteArray file = scratch.WriteFile("caf\xe9.jpg", "x");
  FileOperationDialogs dialogs(nullptr);
  {
    MessageBoxAnswer answer(QMessageBox::No);
    EXPECT_FALSE(dialogs.ConfirmDelete({folder}, false));
    EXPECT_EQ(answer.title, "Confirm Folder Delete");
    EXPECT_TRUE(answer.text.contains("\"Trips 2020\" and everything in it"));
  }
  {
    MessageBoxAnswer answer(QMessageBox::Yes);
    EXPECT_TRUE(dialogs.ConfirmDelete({file}, false));
    EXPECT_EQ(answer.title, "Confirm File Delete");
    EXPECT_TRUE(answer.text.contains(QFile::decodeName("caf\xe9.jpg")));
  }
  {
    MessageBoxAnswer answer(QMessageBox::Yes);
    EXPECT_TRUE(dialogs.ConfirmDelete({folder, file}, false));
    // With more than one item the text gives the count instead of a name.
    EXPECT_TRUE(answer.text.contains("these 2 items"));
  }
}

TEST(FileOperationDialogs, TheOverwriteQuestionGivesEveryAnswer) {
  ScratchFolder scratch;
  const QByteArray existing = scratch.WriteFile("a.jpg", "old");
  const QByteArray incoming = scratch.WriteFile("b.jpg", "new");
  FileOperationDialogs dialogs(nullptr);
  const std::pair<QMessageBox::StandardButton, OverwriteAnswer> answers[] = {
      {QMessageBox::Yes, OverwriteAnswer::Yes},     {QMessageBox::YesToAll, OverwriteAnswer::YesToAll},
      {QMessageBox::No, OverwriteAnswer::No},       {QMessageBox::NoToAll, OverwriteAnswer::NoToAll},
      {QMessageBox::Cancel, OverwriteAnswer::Cancel},
  };
  // Each standard button maps to its OverwriteAnswer, while the title and the quoted name of the
  // existing file stay the same every time.
  for (const auto& [button, expected] : answers) {
    MessageBoxAnswer answer(button);
    EXPECT_EQ(dialogs.AskOverwrite(existing, incoming), expected);
    EXPECT_EQ(answer.title, "Confirm File Replace");
    EXPECT_TRUE(answer.text.contains("\"a.jpg\""));
  }
}

}  // namespace
}  // namespace orvane::testing
