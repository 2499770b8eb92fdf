/*
 * Drives the print preview window from the browser fixture: each test opens it from the grid with
 * Ctrl+P or the toolbar, waits until it shows with every picture read, then works it with the
 * mouse and keys. Results are checked in the layout's bounds, in the window's labels and in
 * pixels, from a grab of the page widget, a PDF rasterised by pdftoppm, or a saved PNG. The
 * pictures carry hues 60 degrees apart, and PictureAt maps a pixel back to the cell index it came
 * from, so a test can tell which picture lies where.
 */
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QLineEdit>
#include <QMenu>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <filesystem>

#include "print/print_preview_window.h"
#include "shell/browser_window_fixture.h"

namespace orvane::testing {
namespace {

class PrintWindowTest : public BrowserWindowTest {
 protected:
  // The print window once it shows and has read every picture it was given.
  PrintPreviewWindow* OpenedPrintWindow(int pictures) {
    // Stays null if the window never appears; callers ASSERT_NE on the result because an ASSERT
    // cannot return from a function that gives a value.
    PrintPreviewWindow* shown = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] {
      // Looked up on each poll because the window only exists some time after the key or button
      // that opens it.
      shown = window->findChild<PrintPreviewWindow*>();
      // The test goes on only when loading has finished and the layout holds the expected count,
      // so a half-filled layout is never read.
      return shown && shown->isVisible() && shown->PicturesLoading() == 0 &&
             static_cast<int>(shown->layout().pictures().size()) == pictures;
    }, 20000));
    if (shown) {
      // Lets later clicks and grabs act on a window that is really on screen.
      EXPECT_TRUE(QTest::qWaitForWindowExposed(shown));
    }
    return shown;
  }
  // A click on one cell and Ctrl+P: the print window with that picture.
  PrintPreviewWindow* CtrlPOnCell(int cell) {
    ClickCell(cell);
    Key(Qt::Key_P, Qt::ControlModifier);
    return OpenedPrintWindow(1);
  }
  // Opens a drop-down list with the mouse and takes the entry below the chosen one.
  static void ChooseNextEntry(QComboBox* list) {
    // The click opens the popup list; the wait lets Down and Return reach its view and not the
    // closed box.
    QTest::mouseClick(list, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }));
    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Return);
  }
  static QString PanelText(QWidget* printWindow, const char* name) {
    return printWindow->findChild<QLabel*>(QString::fromLatin1(name))->text();
  }
  // The hue of the fixture's picture drawn at `point`, as in PictureInCell.
  static int PictureAt(const QImage& image, QPoint point) {
    const QColor colour = image.pixelColor(point);
    // Paper, lines and caption text are grey or white and fall under this saturation, so they
    // count as no picture.
    if (colour.hsvSaturation() < 100) return -1;
    // Rounds the hue to the nearest multiple of 60: hue 118 gives 148 / 60 = 2, and hue 350 gives
    // 380 / 60 = 6, which % 6 wraps to 0.
    return (colour.hsvHue() + 30) / 60 % 6;
  }
};

TEST_F(PrintWindowTest, CtrlPShowsTheClickedPictureOnAPageOfThePrinter) {
  PrintPreviewWindow* shown = CtrlPOnCell(2);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->windowTitle(), "Print Preview");
  // No printer in the test run: a PDF file printer at 600 dpi.
  EXPECT_TRUE(PanelText(shown, "PrinterName").startsWith("PDF file"));
  EXPECT_EQ(PanelText(shown, "PrinterDpi"), "600 dpi");
  // Two spaces after the colon, as the label shows them.
  EXPECT_EQ(PanelText(shown, "PageNumber"), "Page:  1");
  EXPECT_EQ(shown->findChild<QComboBox*>("PageNum_Combo")->count(), 1);

  // Bounds are in the page widget's pixels, so their centre is a point of the grab below.
  const PrintPicture& picture = shown->layout().pictures().front();
  EXPECT_EQ(picture.bounds.width, 58);  // p2.jpg is 140 x 90, at 2.4 pixels per preview pixel
  QWidget* page = shown->findChild<QWidget*>("Pic_Preview");
  const QRect drawn(picture.bounds.left, picture.bounds.top, picture.bounds.width, picture.bounds.height);
  // Cell 2's picture, index 2 by hue.
  EXPECT_EQ(PictureAt(page->grab().toImage(), drawn.center()), 2);
}

TEST_F(PrintWindowTest, EachSelectedFileGetsItsOwnPageAndTheCurrentPagePrints) {
  ClickCell(0);
  // Shift extends the selection from cell 0 to cell 3: four files.
  ClickCell(3, Qt::ShiftModifier);
  ClickToolBarButton(1);  // "Print preview"
  PrintPreviewWindow* shown = OpenedPrintWindow(4);
  ASSERT_NE(shown, nullptr);
  auto* pages = shown->findChild<QComboBox*>("PageNum_Combo");
  ASSERT_EQ(pages->count(), 4);
  EXPECT_EQ(pages->itemText(3), "4");
  // Zero-based: the last of the four pages is the one on show.
  EXPECT_EQ(shown->layout().shownPage(), 3);

  const std::string pdf = folder.file("printed.pdf");
  // Sends the print into a file in the temp folder.
  shown->printer().setOutputFileName(QString::fromStdString(pdf));
  QTest::mouseClick(shown->findChild<QToolButton*>("Btn_Print"), Qt::LeftButton);
  // Checked right after the click, so the print has been written by the time the click returns.
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_GT(std::filesystem::file_size(pdf), 1000u);

  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
  // At 40 dpi one page pixel is one preview pixel: the picture lies where the layout put it.
  const QString raster = QString::fromStdString(folder.file("printed"));
  // -singlefile writes one PNG named raster + ".png"; the shown page's picture, index 3, is
  // expected on it.
  ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "40", "-png", "-singlefile", QString::fromStdString(pdf), raster}),
            0);
  const QImage printed(raster + ".png");
  ASSERT_FALSE(printed.isNull());
  // Bounds are relative to the widget, so the page's corner is taken off to get the picture's
  // place on paper.
  const PrintPicture& picture = *shown->layout().PicturesOnPage(3).front();
  const LayoutRect& pageRect = shown->layout().page();
  const QRect onPage(picture.bounds.left - pageRect.left, picture.bounds.top - pageRect.top, picture.bounds.width,
                     picture.bounds.height);
  // Centres the layout's page in the rendered page; if the PNG were 340 wide and the page rect
  // 330, the x offset would be 5.
  const QPoint margin = (QRectF(QPointF(), printed.size()).center() -
                         QRectF(0, 0, pageRect.width, pageRect.height).center()).toPoint();
  EXPECT_EQ(PictureAt(printed, onPage.center() + margin), 3);
  // Four pixels up and left of the picture's corner lie on paper.
  EXPECT_EQ(PictureAt(printed, onPage.topLeft() + margin + QPoint(-4, -4)), -1);
}

TEST_F(PrintWindowTest, APictureIsMovedAndResizedWithTheMouseKeepingItsAspectFromTheRightEdge) {
  PrintPreviewWindow* shown = CtrlPOnCell(1);
  ASSERT_NE(shown, nullptr);
  QWidget* page = shown->findChild<QWidget*>("Pic_Preview");
  const LayoutRect before = shown->layout().pictures().front().bounds;  // 130 x 90 pixels: 54 x 38

  // The right edge, dragged 50 pixels further: the height follows.
  const QPoint edge(before.right() - 3, before.top + before.height / 2);
  QTest::mousePress(page, Qt::LeftButton, {}, edge);
  QTest::mouseMove(page, edge + QPoint(50, 0));
  QTest::mouseRelease(page, Qt::LeftButton, {}, edge + QPoint(50, 0));
  LayoutRect after = shown->layout().pictures().front().bounds;
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.width, before.width - 3 + 50);  // the right edge goes where the pointer is
  // Height keeps the aspect, rounded: from 54 x 38 the width becomes 54 - 3 + 50 = 101, and the
  // height (38 * 101 + 27) / 54 = 71.
  EXPECT_EQ(after.height, (before.height * after.width + before.width / 2) / before.width);

  // Squeezed to 24 pixels from the bottom-right corner: refused.
  const QPoint corner(after.right() - 2, after.bottom() - 2);
  QTest::mousePress(page, Qt::LeftButton, {}, corner);
  QTest::mouseMove(page, QPoint(after.left + 24, after.bottom() - 2));
  QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(after.left + 24, after.bottom() - 2));
  // A 24-pixel width is refused: the bounds compare equal to those before the drag.
  EXPECT_EQ(shown->layout().pictures().front().bounds, after);

  // Dragged from inside: it moves, and the page shows it there.
  const QPoint inside(after.left + after.width / 2, after.top + after.height / 2);
  QTest::mousePress(page, Qt::LeftButton, {}, inside);
  QTest::mouseMove(page, inside + QPoint(-20, 30));
  QTest::mouseRelease(page, Qt::LeftButton, {}, inside + QPoint(-20, 30));
  // Read again after the move before sampling the centre.
  after = shown->layout().pictures().front().bounds;
  EXPECT_EQ(PictureAt(page->grab().toImage(), QPoint(after.left + after.width / 2, after.top + after.height / 2)), 1);
}

TEST_F(PrintWindowTest, TypedCoordinatesPlaceThePictureAndTheUnitSwitchConvertsThem) {
  PrintPreviewWindow* shown = CtrlPOnCell(0);
  ASSERT_NE(shown, nullptr);
  auto* x = shown->findChild<QLineEdit*>("Edit1");
  QTest::mouseClick(x, Qt::LeftButton);
  // Selects the field's text so the typing replaces it.
  QTest::keyClick(x, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(x, "1.x.5");  // the letter and the second point are refused
  EXPECT_EQ(x->text(), "1.5");
  QTest::keyClick(x, Qt::Key_Return);
  // The unit is inches here, at 40 preview pixels each: 1.5 gives 60.
  EXPECT_EQ(shown->layout().pictures().front().bounds.left, shown->layout().page().left + 60);

  auto* unit = shown->findChild<QComboBox*>("Combo_Unit");
  ChooseNextEntry(unit);
  EXPECT_EQ(unit->currentText(), "cm");
  // 1.5 inches times 2.54 gives 3.81 cm.
  EXPECT_EQ(x->text(), "3.81");
}

TEST_F(PrintWindowTest, MoveToPageEmptiesAndRemovesAPageAndCaptionsStackUnderThePicture) {
  ASSERT_NE(CtrlPOnCell(0), nullptr);
  // The print window takes the focus, so the main window is activated again before each click and
  // Ctrl+P; each call adds its picture to the open print window.
  const auto again = [&](int cell, int pictures) {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ClickCell(cell);
    Key(Qt::Key_P, Qt::ControlModifier);
    return OpenedPrintWindow(pictures);
  };
  PrintPreviewWindow* shown = again(1, 2);
  ASSERT_NE(shown, nullptr);
  QTest::mouseClick(shown->findChild<QCheckBox*>("DragBtn_SamePage"), Qt::LeftButton);
  // Without the box ticked picture 1 went to a page of its own; with it ticked picture 2 joins it,
  // leaving two pages, the second with two pictures.
  shown = again(2, 3);
  ASSERT_NE(shown, nullptr);
  auto* pages = shown->findChild<QComboBox*>("PageNum_Combo");
  ASSERT_EQ(pages->count(), 2);
  EXPECT_EQ(shown->layout().PicturesOnPage(1).size(), 2u);

  // Picture 2, right-clicked on page 2, goes to page 1 through the menu.
  QWidget* page = shown->findChild<QWidget*>("Pic_Preview");
  // Returns a copy, or an empty PrintPicture when no path ends with the name.
  const auto pictureNamed = [&](const char* name) {
    for (const PrintPicture& p : shown->layout().pictures()) {
      if (p.facts.path.ends_with(name)) return p;
    }
    return PrintPicture{};
  };
  const auto moveToFirstPage = [&](const PrintPicture& picture) {
    // Ten pixels inside the picture's top-left corner, so the click lands on the picture.
    QTest::mouseClick(page, Qt::RightButton, {}, QPoint(picture.bounds.left + 10, picture.bounds.top + 10));
    auto* menu = shown->findChild<QMenu*>("PopupMenu1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    auto* movePage = shown->findChild<QMenu*>("m_MovePage");
    ASSERT_GE(movePage->actions().size(), 1);
    EXPECT_EQ(movePage->actions()[0]->text(), "Page 1");
    // The popup is closed before the entry is triggered.
    menu->close();
    movePage->actions()[0]->trigger();
  };
  moveToFirstPage(pictureNamed("p2.jpg"));
  EXPECT_EQ(pages->currentText(), "1");
  // Page 2 still holds picture 1, so it stays.
  EXPECT_EQ(pages->count(), 2);
  EXPECT_EQ(pictureNamed("p2.jpg").page, 0);

  // Page 2 chosen in the list, its last picture moved away: the page goes.
  ChooseNextEntry(pages);
  ASSERT_EQ(shown->layout().shownPage(), 1);
  moveToFirstPage(pictureNamed("p1.jpg"));
  // The emptied page is removed, leaving one page with all three pictures.
  EXPECT_EQ(pages->count(), 1);
  EXPECT_EQ(shown->layout().PicturesOnPage(0).size(), 3u);
  EXPECT_EQ(PanelText(shown, "PageNumber"), "Page:  1");

  // "Hide All" then "Show file size": one caption line right under each picture.
  auto* captions = shown->findChild<QMenu*>("ImageCaption1");
  QAction* hideAll = nullptr;
  QAction* showSize = nullptr;
  for (QAction* item : captions->actions()) {
    if (item->text() == "Hide All") hideAll = item;
    if (item->text() == "Show file size") showSize = item;
  }
  ASSERT_TRUE(hideAll && showSize);
  // Hide All unchecks every caption entry, file size included.
  hideAll->trigger();
  EXPECT_FALSE(showSize->isChecked());
  showSize->trigger();
  const PrintPicture front = shown->layout().pictures().front();
  const QImage drawn = page->grab().toImage();
  // One caption line tall, in the font this test expects captions to use.
  const int line = QFontMetrics(QFont("Arial", 7)).height();
  const int centreLine = shown->layout().page().left + shown->layout().page().width / 2;  // dotted
  const auto inkBetween = [&](int top, int bottom) {
    int ink = 0;
    for (int y = top; y < bottom; ++y) {
      // A 40-pixel strip from the picture's left edge; the page's centre column is skipped.
      for (int x = front.bounds.left; x < front.bounds.left + 40; ++x) {
        if (x != centreLine) ink += qGray(drawn.pixel(x, y)) < 128;
      }
    }
    return ink;
  };
  // Ink in the first line under the picture and none in the two lines after it: exactly one
  // caption line.
  EXPECT_GT(inkBetween(front.bounds.bottom() + 1, front.bounds.bottom() + 1 + line), 0);
  EXPECT_EQ(inkBetween(front.bounds.bottom() + 1 + line, front.bounds.bottom() + 1 + 3 * line), 0);
}

TEST_F(PrintWindowTest, SaveAsWritesThePageAsOnePictureAndAFolderThatRefusesItIsNamed) {
  PrintPreviewWindow* shown = CtrlPOnCell(3);
  ASSERT_NE(shown, nullptr);
  auto* saveAs = shown->findChild<QToolButton*>("Btn_SaveAs");
  const std::string saved = folder.file("page.png");
  // Answers the file dialog with the file name and accepts it.
  WhenShown<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Save current image as");
    dialog.selectFile(QString::fromStdString(saved));
    static_cast<QDialog&>(dialog).accept();  // QFileDialog's own accept is protected
  });
  QTest::mouseClick(saveAs, Qt::LeftButton);
  const QImage page(QString::fromStdString(saved));
  ASSERT_FALSE(page.isNull());
  const LayoutRect& pageRect = shown->layout().page();
  // The layout has 40 pixels per inch and the image 96, a factor of 2.4: a page 330 wide is saved
  // 792 wide.
  EXPECT_EQ(page.width(), qRound(pageRect.width * 2.4));
  const LayoutRect& b = shown->layout().pictures().front().bounds;
  // At 96 per inch the picture lies 2.4 times further from the page's corner.
  EXPECT_EQ(PictureAt(page, QPoint(qRound((b.left - pageRect.left + b.width / 2) * 2.4),
                                   qRound((b.top - pageRect.top + b.height / 2) * 2.4))),
            3);

  // A folder nobody writes into, root included, that holds only folders.
  const std::string locked = "/sys";
  QString told;
  // The message box handler is set inside the dialog's answer, so it is ready when saving fails
  // after the dialog closes.
  WhenShown<QFileDialog>([&](QFileDialog& dialog) {
    dialog.selectFile(QString::fromStdString(locked + "/page.jpg"));
    static_cast<QDialog&>(dialog).accept();  // QFileDialog's own accept is protected
    WhenShown<QMessageBox>([&](QMessageBox& box) {
      told = box.text();
      box.accept();
    });
  });
  QTest::mouseClick(saveAs, Qt::LeftButton);
  EXPECT_TRUE(told.contains("page.jpg")) << told.toStdString();
  EXPECT_FALSE(std::filesystem::exists(locked + "/page.jpg"));
  // The failed save leaves the layout with its one picture.
  EXPECT_EQ(shown->layout().pictures().size(), 1u);
}

}  // namespace
}  // namespace orvane::testing
