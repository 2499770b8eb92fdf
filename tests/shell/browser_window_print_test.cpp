#include <QComboBox>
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
    PrintPreviewWindow* shown = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] {
      shown = window->findChild<PrintPreviewWindow*>();
      return shown && shown->isVisible() && shown->PicturesLoading() == 0 &&
             static_cast<int>(shown->layout().pictures().size()) == pictures;
    }, 20000));
    if (shown) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(shown));
    }
    return shown;
  }
  static QString PanelText(QWidget* printWindow, const char* name) {
    return printWindow->findChild<QLabel*>(QString::fromLatin1(name))->text();
  }
  // The hue of the fixture's picture drawn at `point`, as in PictureInCell.
  static int PictureAt(const QImage& image, QPoint point) {
    const QColor colour = image.pixelColor(point);
    if (colour.hsvSaturation() < 100) return -1;
    return (colour.hsvHue() + 30) / 60 % 6;
  }
};

TEST_F(PrintWindowTest, CtrlPShowsTheClickedPictureOnAPageOfThePrinter) {
  ClickCell(2);
  Key(Qt::Key_P, Qt::ControlModifier);
  PrintPreviewWindow* shown = OpenedPrintWindow(1);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->windowTitle(), "Print Preview");
  // No printer in the test run: a PDF file printer at 600 dpi.
  EXPECT_TRUE(PanelText(shown, "PrinterName").startsWith("PDF file"));
  EXPECT_EQ(PanelText(shown, "PrinterDpi"), "600 dpi");
  EXPECT_EQ(PanelText(shown, "PageNumber"), "Page:  1");
  EXPECT_EQ(shown->findChild<QComboBox*>("PageNum_Combo")->count(), 1);

  const PrintPicture& picture = shown->layout().pictures().front();
  EXPECT_EQ(picture.bounds.width, 58);  // p2.jpg is 140 x 90, at 2.4 pixels per preview pixel
  QWidget* page = shown->findChild<QWidget*>("Pic_Preview");
  const QRect drawn(picture.bounds.left, picture.bounds.top, picture.bounds.width, picture.bounds.height);
  EXPECT_EQ(PictureAt(page->grab().toImage(), drawn.center()), 2);
}

TEST_F(PrintWindowTest, EachSelectedFileGetsItsOwnPageAndTheCurrentPagePrints) {
  ClickCell(0);
  ClickCell(3, Qt::ShiftModifier);
  ClickToolBarButton(1);  // "Print preview"
  PrintPreviewWindow* shown = OpenedPrintWindow(4);
  ASSERT_NE(shown, nullptr);
  auto* pages = shown->findChild<QComboBox*>("PageNum_Combo");
  ASSERT_EQ(pages->count(), 4);
  EXPECT_EQ(pages->itemText(3), "4");
  EXPECT_EQ(shown->layout().shownPage(), 3);

  const std::string pdf = folder.file("printed.pdf");
  shown->printer().setOutputFileName(QString::fromStdString(pdf));
  QTest::mouseClick(shown->findChild<QToolButton*>("Btn_Print"), Qt::LeftButton);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_GT(std::filesystem::file_size(pdf), 1000u);

  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
  // At 40 dpi one page pixel is one preview pixel: the picture lies where the layout put it.
  const QString raster = QString::fromStdString(folder.file("printed"));
  ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "40", "-png", "-singlefile", QString::fromStdString(pdf), raster}),
            0);
  const QImage printed(raster + ".png");
  ASSERT_FALSE(printed.isNull());
  const PrintPicture& picture = *shown->layout().PicturesOnPage(3).front();
  const LayoutRect& pageRect = shown->layout().page();
  const QRect onPage(picture.bounds.left - pageRect.left, picture.bounds.top - pageRect.top, picture.bounds.width,
                     picture.bounds.height);
  const QPoint margin = (QRectF(QPointF(), printed.size()).center() -
                         QRectF(0, 0, pageRect.width, pageRect.height).center()).toPoint();
  EXPECT_EQ(PictureAt(printed, onPage.center() + margin), 3);
  EXPECT_EQ(PictureAt(printed, onPage.topLeft() + margin + QPoint(-4, -4)), -1);
}

}  // namespace
}  // namespace orvane::testing
