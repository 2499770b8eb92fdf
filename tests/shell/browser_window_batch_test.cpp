/*
 * Drives the whole browser window: a full selection in the grid opens the batch dialog on F2, and
 * the tests check renaming, converting, the look of the dialog, and the export preview's size
 * bars. BatchWindowTest adds a second folder before the base fixture reads the tree. Its helpers
 * select and type the way a person would, through mouse clicks and key presses on the dialog's
 * window. Results are checked on disk and in the browser's file list, which catches up
 * asynchronously, so each check waits for it.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <set>

#include "batch/batch_files_dialog.h"
#include "shell/browser_window_fixture.h"
#include "skins/load_skin_picture.h"
#include "skins/skin_resources.h"

namespace orvane::testing {
namespace {

class BatchWindowTest : public BrowserWindowTest {
 protected:
  // A second folder beside the photos, there before the tree is read.
  void SetUp() override {
    // Made before the base SetUp so that the folder tree already contains it when the window reads
    // the tree.
    std::filesystem::create_directories(other);
    // Leaves one picture, o0.jpg, there; a rename must not reach it.
    Picture(other, "o", 0);
    BrowserWindowTest::SetUp();
  }
  std::string other = folder.file("other");

  // Selects every listed file the way a person does and presses F2.
  BatchFilesDialog* OpenOnAllFiles() {
    // Click the first cell, then shift-click the last, to select every listed file as a range.
    ClickCell(0);
    ClickCell(Listed() - 1, Qt::ShiftModifier);
    Key(Qt::Key_F2);
    BatchFilesDialog* dialog = nullptr;
    // The dialog appears asynchronously, so the test waits until it is visible, then until it is
    // exposed, before it is clicked.
    EXPECT_TRUE(QTest::qWaitFor([&] {
      dialog = window->findChild<BatchFilesDialog*>();
      return dialog && dialog->isVisible();
    }));
    if (dialog) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
    }
    return dialog;
  }
  static void TypeInto(QLineEdit* field, const QString& text) {
    // The click gives the field focus, so the keys that follow land in it.
    QTest::mouseClick(field, Qt::LeftButton);
    TypeIn(field->window(), text);
  }
  static void TypeIn(QWidget* dialog, const QString& text) {
    // Each character goes as a Latin-1 key to the dialog's window handle, so text outside Latin-1
    // would not type as given.
    for (const QChar c : text) QTest::keyClick(dialog->windowHandle(), c.toLatin1());
  }
  std::set<std::string> Files(const std::string& where) const {
    std::set<std::string> names;
    // Only regular files count, so subfolders such as "other" and "converted" do not show up among
    // the photos.
    for (const auto& entry : std::filesystem::directory_iterator(where)) {
      if (entry.is_regular_file()) names.insert(entry.path().filename().string());
    }
    return names;
  }
  std::set<std::string> ListedNames() const {
    std::set<std::string> names;
    // The names the browser now lists, which change only after it notices the renamed files.
    const FileList& list = browsing->sequence().list();
    for (std::size_t i = 0; i < list.size(); ++i) names.insert(list[i].Name);
    return names;
  }
};

TEST_F(BatchWindowTest, F2RenamesTheSelectedFilesAndTheGridFollows) {
  BatchFilesDialog* dialog = OpenOnAllFiles();
  ASSERT_NE(dialog, nullptr);
  // The title counts the four selected files.
  EXPECT_EQ(dialog->windowTitle(), "Rename 4 files");
  TypeInto(dialog->findChild<QLineEdit*>("Txt_Prefix"), "IMG_");
  QTest::mouseClick(dialog->findChild<QPushButton*>("Btn_OK"), Qt::LeftButton);

  // The files on disk are renamed as soon as OK returns, but the grid follows later, so the next
  // line waits for it.
  EXPECT_EQ(Files(photos), (std::set<std::string>{"IMG_0.jpg", "IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ListedNames().contains("IMG_0.jpg"); }, 10000));
  EXPECT_EQ(ListedNames(), Files(photos));
  // The current item follows its file to the new name.
  EXPECT_EQ(browsing->sequence().current().Name, "IMG_0.jpg");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->findChild<BatchFilesDialog*>(); }));
}

TEST_F(BatchWindowTest, ConvertWritesEveryFileAndSaysHowMany) {
  BatchFilesDialog* dialog = OpenOnAllFiles();
  ASSERT_NE(dialog, nullptr);
  auto* pages = dialog->findChild<QTabWidget*>("PageControl1");
  auto* tabs = pages->findChild<QTabBar*>();
  // Tab 1 switches the dialog to converting, and the title changes to match.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  EXPECT_EQ(dialog->windowTitle(), "Convert 4 files");
  auto* formats = dialog->findChild<QListWidget*>("ListBox1");
  // Item 6 of the format list writes the .png files checked below.
  QTest::mouseClick(formats->viewport(), Qt::LeftButton, {}, formats->visualItemRect(formats->item(6)).center());
  auto* output = dialog->findChild<QLineEdit*>("Txt_Dir");
  QTest::mouseClick(output, Qt::LeftButton);
  // Ctrl+A selects the field's existing text so that the typed folder replaces it.
  QTest::keyClick(dialog->windowHandle(), Qt::Key_A, Qt::ControlModifier);
  TypeIn(dialog, QString::fromStdString(folder.file("converted")));
  QTest::mouseClick(dialog->findChild<QPushButton*>("Btn_OK"), Qt::LeftButton);

  auto* status = dialog->findChild<QLabel*>("StatusText");
  // Converting runs in the background; the test waits up to 20 seconds for the status line to
  // report all four files.
  ASSERT_TRUE(QTest::qWaitFor([&] { return status->text() == "4 files successfully converted"; }, 20000))
      << status->text().toStdString();
  EXPECT_EQ(Files(folder.file("converted")), (std::set<std::string>{"p0.png", "p1.png", "p2.png", "p3.png"}));
  // Unlike a rename, a finished conversion leaves the dialog open.
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(BatchWindowTest, TheDialogKeepsItsFolderWhenTheWindowShowsAnother) {
  BatchFilesDialog* dialog = OpenOnAllFiles();
  ASSERT_NE(dialog, nullptr);
  // The window moves to the other folder while the dialog is still open.
  ASSERT_TRUE(browsing->SelectFolder(other));
  ASSERT_TRUE(QTest::qWaitFor([&] { return browsing->shownFolder() == other; }, 10000));

  TypeInto(dialog->findChild<QLineEdit*>("Txt_Prefix"), "K");
  QTest::mouseClick(dialog->findChild<QPushButton*>("Btn_OK"), Qt::LeftButton);
  // The rename still applies to the files picked in the photos folder, and the other folder's
  // o0.jpg is untouched.
  EXPECT_EQ(Files(photos), (std::set<std::string>{"K0.jpg", "K1.jpg", "K2.jpg", "K3.jpg"}));
  EXPECT_EQ(Files(other), (std::set<std::string>{"o0.jpg"}));
}

TEST_F(BatchWindowTest, TheDialogWearsTheSkinAndTheExportPreviewCarriesItsSizeBars) {
  BatchFilesDialog* dialog = OpenOnAllFiles();
  ASSERT_NE(dialog, nullptr);
  constexpr int kStripWidth = 36;
  const QImage skin = MakeSkinBitmap(kSkinDialogStrip, QSize(kStripWidth, 600), Qt::magenta);
  const QImage seen = dialog->grab().toImage();
  // The strip stands along the left edge, its bottom at the dialog's bottom.
  const int offset = skin.height() - seen.height();
  ASSERT_GE(offset, 0);
  for (int y : {0, seen.height() / 2, seen.height() - 1})
    for (int x : {0, kStripWidth - 1})
      EXPECT_EQ(seen.pixel(x, y), skin.pixel(x, y + offset)) << "at " << x << ',' << y;
  EXPECT_EQ(QColor(seen.pixel(kStripWidth + 2, 2)), QColor(0x89, 0xA2, 0xCF));

  auto* tabs = dialog->findChild<QTabWidget*>("PageControl1")->findChild<QTabBar*>();
  // Tab 2 holds the export preview with its width and height bars.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
  auto* preview = dialog->findChild<QLabel*>("XP_Preview");
  auto* width = dialog->findChild<QScrollBar*>("XW_Scroll");
  auto* height = dialog->findChild<QScrollBar*>("XH_Scroll");
  ASSERT_TRUE(preview->isVisible() && width->isVisible() && height->isVisible());
  const QRect picture(preview->mapTo(dialog, QPoint()), preview->size());
  const QRect across(width->mapTo(dialog, QPoint()), width->size());
  const QRect down(height->mapTo(dialog, QPoint()), height->size());
  EXPECT_EQ(across.top(), picture.bottom() + 1) << "the width bar runs along the preview's bottom edge";
  EXPECT_EQ(down.left(), picture.right() + 1) << "the height bar runs along the preview's right edge";

  // One click on the width bar's right arrow: two pixels wider.
  QTest::mouseClick(width, Qt::LeftButton, {}, QPoint(width->width() - 4, width->height() / 2));
  EXPECT_EQ(dialog->findChild<QLabel*>("XW_Edit")->text(), "74");
}

}  // namespace
}  // namespace orvane::testing
