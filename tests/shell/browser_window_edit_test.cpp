#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <fstream>

#include "browser_window_fixture.h"
#include "preview/editing/enhance_panel.h"
#include "preview/editing/movable_frame.h"
#include "preview/editing/picture_editor.h"
#include "preview/preview_pane.h"
#include "shell/browsing/picture_editing_assembly.h"
#include "shell/commands/browser_commands.h"
#include "shell/commands/file_menu.h"

namespace orvane {
namespace {

constexpr int kEditCommandsButton = 15;
constexpr int kSaveButton = 0;

// The fixture's window with the way to the preview, the editor and its panel.
class EditWindowTest : public testing::BrowserWindowTest {
 protected:
  // The save dialog keeps its history among Qt's settings of the user; a
  // history left by other runs (even one holding /proc) stays out of these.
  void SetUp() override {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(folder.file("qt")));
    testing::BrowserWindowTest::SetUp();
  }
  void TearDown() override {
    testing::BrowserWindowTest::TearDown();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  }

  PreviewPane& preview() const { return browsing->previewPane(); }
  const PreviewViewState& view() const { return browsing->previewView(); }
  PictureEditor& editor() const { return browser->editing().editor(); }
  EnhancePanel* panel() const { return window->findChild<EnhancePanel*>(QStringLiteral("Panel_Edit")); }
  PictureSize HeldSize() const { return browsing->previewDrawer().picture().SourceSize(); }

  void ShowPicture(const std::string& name) {
    const int index = FindFileByName(browsing->sequence().list(), name);
    ASSERT_GE(index, 0) << name;
    ClickCell(index);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view().LastDrawnName == photos + "/" + name; }, 5000));
  }
  void ClickPicture() { QTest::mouseClick(&preview(), Qt::LeftButton, Qt::NoModifier, preview().rect().center()); }
  // What the preview shows at `point` once the recomputation asked for is done.
  QColor Shown(QPoint point) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !editor().computing(); }, 20000));
    QApplication::processEvents();
    return preview().grab().toImage().pixelColor(point);
  }
  QPoint PictureCentre() const {
    return {view().PictureOriginX + view().ScaledWidth / 2, view().PictureOriginY + view().ScaledHeight / 2};
  }
  // Picks `item` of Menu_File as it opens from the edit commands' title button.
  void PickEditCommand(QAction* FileMenu::*item) {
    ClickToolBarButton(kEditCommandsButton);
    FileMenu& menu = browser->commands().fileMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.menu->isVisible(); }, 2000));
    QAction* entry = menu.*item;
    ASSERT_TRUE(entry->isVisible() && entry->isEnabled()) << entry->text().toStdString();
    PickMenuEntry(menu.menu, entry);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu.menu->isVisible(); }, 2000));
  }
  // A press at `from`, a move with the button held and a release at `to`,
  // in the widget's coordinates.
  static void Drag(QWidget* widget, QPoint from, QPoint to) {
    const auto send = [widget](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
      QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
      QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  }
  // A click on a scroll bar beyond its handle: one large step that way.
  static void ClickBeyondHandle(QScrollBar* bar, bool increase) {
    const QRect r = bar->rect();
    const QPoint at = bar->orientation() == Qt::Horizontal ? QPoint(increase ? r.right() - 20 : r.left() + 20, r.center().y())
                                                           : QPoint(r.center().x(), increase ? r.bottom() - 20 : r.top() + 20);
    QTest::mouseClick(bar, Qt::LeftButton, {}, at);
  }
};

TEST_F(EditWindowTest, F8OpensThePanelAndTheBrightnessBarLightensThePicture) {
  ShowPicture("p2.jpg");
  const QColor before = Shown(PictureCentre());
  Key(Qt::Key_F8);
  ASSERT_TRUE(panel() && panel()->isVisible());
  ClickBeyondHandle(panel()->scb_Bright, true);
  EXPECT_EQ(panel()->lbl_Bright->text(), "20");
  const QColor lighter = Shown(PictureCentre());
  EXPECT_GT(lighter.lightness(), before.lightness() + 5);
  // The click gave the bar the keys: the arrow moves it a small step.
  Key(Qt::Key_Right);
  EXPECT_EQ(panel()->lbl_Bright->text(), "30");
  EXPECT_GT(Shown(PictureCentre()).lightness(), lighter.lightness());
  // Never cumulative: back at 0 the picture is as loaded.
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);
  EXPECT_EQ(panel()->lbl_Bright->text(), "0");
  EXPECT_EQ(Shown(PictureCentre()), before);
  Key(Qt::Key_F8);
  EXPECT_FALSE(panel()->isVisible());
}

TEST_F(EditWindowTest, TheMenuOpensThePanelAndTheLockedChannelsMoveTogether) {
  ShowPicture("p1.jpg");
  const QColor before = Shown(PictureCentre());
  PickEditCommand(&FileMenu::mFile_Enhance);
  ASSERT_TRUE(panel() && panel()->isVisible());
  // Up the red bar: all three channels stronger.
  ClickBeyondHandle(panel()->scb_Red, false);
  for (QScrollBar* bar : {panel()->scb_Red, panel()->scb_Green, panel()->scb_Blue}) EXPECT_EQ(bar->value(), 241);
  EXPECT_EQ(panel()->Lbl_G->text(), "14");
  const QColor after = Shown(PictureCentre());
  EXPECT_GT(after.red(), before.red());
  EXPECT_GT(after.blue(), before.blue());
  // Unlocked, one channel moves alone.
  QTest::mouseClick(panel()->Chk_LockRGB, Qt::LeftButton, {}, QPoint(4, panel()->Chk_LockRGB->height() / 2));
  ASSERT_FALSE(panel()->Chk_LockRGB->isChecked());
  ClickBeyondHandle(panel()->scb_Blue, false);
  EXPECT_EQ(panel()->scb_Blue->value(), 237);
  EXPECT_EQ(panel()->scb_Red->value(), 241);
  // The close button puts the tree back.
  QTest::mouseClick(panel()->closeButton_, Qt::LeftButton);
  EXPECT_FALSE(panel()->isVisible());
}

// With a video current there is nothing to enhance: F8 hides the panel.
TEST_F(EditWindowTest, AVideoClosesThePanelInsteadOfOpeningIt) {
  { std::ofstream(photos + "/clip.avi") << "RIFF"; }
  Key(Qt::Key_F5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Listed() == 5 && !browsing->sequence().workerRunning(); }, 20000));
  ShowPicture("p1.jpg");
  Key(Qt::Key_F8);
  ASSERT_TRUE(panel()->isVisible());
  ClickCell(FindFileByName(browsing->sequence().list(), "clip.avi"));
  Key(Qt::Key_F8);
  EXPECT_FALSE(panel()->isVisible());
  Key(Qt::Key_F8);
  EXPECT_FALSE(panel()->isVisible());
}

TEST_F(EditWindowTest, ASelectionAtZoomTwoCropsHalfItsScreenSizeAndRevertReadsTheFileAgain) {
  ShowPicture("p3.jpg");
  ClickPicture();
  Key(Qt::Key_2);
  ASSERT_EQ(view().ZoomFactor, 2.0);
  Key(Qt::Key_F8);
  QTest::mouseClick(panel()->Btn_Img_Select, Qt::LeftButton);
  auto* selection = preview().findChild<SelectionFrame*>(QStringLiteral("Shape_Selection"));
  ASSERT_TRUE(selection && selection->isVisible());
  ASSERT_EQ(selection->size(), QSize(120, 80));
  // The bottom-right corner dragged in to make it 100 × 60.
  Drag(selection, QPoint(116, 76), QPoint(100, 60));
  ASSERT_EQ(selection->size(), QSize(100, 60));
  PickEditCommand(&FileMenu::mFile_Crop);
  EXPECT_EQ(HeldSize(), (PictureSize{50, 30}));
  EXPECT_FALSE(selection->isVisible());
  QApplication::processEvents();
  EXPECT_EQ(view().ScaledWidth, 102);
  // A quarter turn of the crop, then everything undone: the file as stored.
  QTest::mouseClick(panel()->Btn_Img_Rotate, Qt::LeftButton);
  EXPECT_EQ(HeldSize(), (PictureSize{30, 50}));
  QTest::mouseClick(panel()->Btn_Undo, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return HeldSize() == PictureSize{150, 90}; }, 5000));
  EXPECT_FALSE(editor().edited());
}

TEST_F(EditWindowTest, CopyPasteMoveAndMergeCarryThePixels) {
  ShowPicture("p1.jpg");
  Key(Qt::Key_F8);
  PickEditCommand(&FileMenu::mFile_Copy);
  // Another program reads the whole picture from the clipboard.
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_EQ(copied.size(), QSize(130, 90));
  const QColor yellow = copied.pixelColor(65, 45);

  ShowPicture("p3.jpg");
  const QColor other = Shown(PictureCentre());
  ClickPicture();
  Key(Qt::Key_V, Qt::ControlModifier);
  auto* copy = preview().findChild<FloatingCopy*>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->pos(), QPoint(2, 2));
  EXPECT_TRUE(panel()->Btn_Merge->isEnabled());
  // Moved onto the middle of the picture by its inside, then merged.
  const QPoint grip(copy->width() / 2, copy->height() / 2);
  Drag(copy, grip, grip + PictureCentre() - copy->geometry().center());
  ASSERT_TRUE(copy->geometry().contains(PictureCentre()));
  QTest::mouseClick(panel()->Btn_Merge, Qt::LeftButton);
  EXPECT_EQ(preview().findChild<FloatingCopy*>(), nullptr);
  EXPECT_FALSE(panel()->Btn_Merge->isEnabled());
  const QColor merged = Shown(PictureCentre());
  EXPECT_LT(std::abs(merged.hue() - yellow.hue()), 8);
  EXPECT_EQ(Shown(QPoint(std::max(view().PictureOriginX, 0) + 4, std::max(view().PictureOriginY, 0) + 4)), other);

  // A picture another program copied pastes here too; text does not.
  QImage outside(40, 30, QImage::Format_RGB32);
  outside.fill(Qt::magenta);
  QGuiApplication::clipboard()->setImage(outside);
  Key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_NE(preview().findChild<FloatingCopy*>(), nullptr);
  EXPECT_EQ(preview().findChild<FloatingCopy*>()->picture().pixelColor(5, 5), QColor(Qt::magenta));
  PickEditCommand(&FileMenu::mFile_Clear);
  EXPECT_EQ(preview().findChild<FloatingCopy*>(), nullptr);
  QGuiApplication::clipboard()->setText(QStringLiteral("just words"));
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(preview().findChild<FloatingCopy*>(), nullptr);
}

TEST_F(EditWindowTest, SaveGoesThroughTheDialogAndTheExtensionPicksTheFormat) {
  ShowPicture("p2.jpg");
  // Unedited, "&Save" and its button do nothing.
  ClickToolBarButton(kSaveButton);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  Key(Qt::Key_F8);
  ClickBeyondHandle(panel()->scb_Contrast, true);
  (void)Shown(PictureCentre());
  const std::string target = folder.file("saved");
  std::filesystem::create_directories(target);
  QString title, filter, firstFolder;
  QStringList filters;
  QTimer answer;
  answer.setInterval(20);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    answer.stop();
    title = dialog->windowTitle();
    firstFolder = dialog->directory().absolutePath();
    filters = dialog->nameFilters();
    filter = dialog->selectedNameFilter();
    dialog->selectFile(QString::fromStdString(target + "/edited.png"));
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
  });
  answer.start();
  ClickToolBarButton(kSaveButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(target + "/edited.png"); }, 5000));
  EXPECT_EQ(title, "Save current image as");
  // The first save of the run starts in the folder shown.
  EXPECT_EQ(firstFolder, QString::fromStdString(photos));
  // Qt's dialog folds the captions' runs of blanks into one.
  EXPECT_EQ(filters.join(u'|'), "Bitmap image (*.bmp)|GIF image (*.gif)|JPEG image (*.jpg)|PNG image (*.png)|"
                                "TIFF image (*.tif)");
  EXPECT_EQ(filter, "JPEG image (*.jpg)");
  std::ifstream saved(target + "/edited.png", std::ios::binary);
  char signature[4] = {};
  saved.read(signature, 4);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");

  // The next save starts in the folder of the last one.
  QString startFolder;
  QTimer look;
  look.setInterval(20);
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    look.stop();
    startFolder = dialog->directory().absolutePath();
    QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
  });
  look.start();
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(startFolder, QString::fromStdString(target));
}

}  // namespace
}  // namespace orvane
