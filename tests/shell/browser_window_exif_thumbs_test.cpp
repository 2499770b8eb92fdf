// The Options dialog's "Camera's own thumbs" as a person uses it: F4, a click
// on the box, &OK; the setting is stored and the next thumbnails of camera
// JPEGs are decoded from the picture instead of taken from its EXIF block.

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QPushButton>
#include <QTest>

#include "browser_window_fixture.h"
#include "options/options_dialog.h"
#include "support/camera_jpeg.h"

namespace orvane {
namespace {

class BrowserWindowExifThumbsTest : public testing::BrowserWindowTest {
 protected:
  // A camera JPEG in the shown folder as picture `i`: the picture itself has
  // the fixture's hue for `pictureHue`, its EXIF thumbnail the one for `thumbHue`.
  void CameraPicture(int i, int pictureHue, int thumbHue) {
    const auto colour = [](int hue) {
      const QColor c = QColor::fromHsv(60 * hue, 200, 220);
      return testing::JpegColour{static_cast<std::uint8_t>(c.blue()), static_cast<std::uint8_t>(c.green()),
                                 static_cast<std::uint8_t>(c.red())};
    };
    folder.writeBytes("photos/p" + std::to_string(i) + ".jpg",
                      testing::CameraJpeg(640, 480, 160, 120, 1, colour(pictureHue), colour(thumbHue)));
  }
  // Lists the folder anew and waits for its thumbnails.
  void Refresh(int files) {
    Key(Qt::Key_F5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Listed() == files && !browsing->sequence().workerRunning(); }, 20000));
  }
};

TEST_F(BrowserWindowExifThumbsTest, UncheckedWithOkTheNextCameraThumbnailsAreDecoded) {
  constexpr int kPicture = 4, kExifThumb = 2;
  CameraPicture(4, kPicture, kExifThumb);
  Refresh(5);
  EXPECT_TRUE(QTest::qWaitFor([&] { return PictureInCell(4) == kExifThumb; }, 10000)) << PictureInCell(4);

  bool shown = false, checkedAtOpening = false;
  WhenShown<OptionsDialog>([&](OptionsDialog& dialog) {
    shown = true;
    auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("Chk_ExifThumbs"));
    ASSERT_NE(box, nullptr);
    checkedAtOpening = box->isChecked();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Btn_OK")), Qt::LeftButton);
  });
  Key(Qt::Key_F4);

  ASSERT_TRUE(shown) << "F4 opened no modal Options dialog";
  EXPECT_TRUE(checkedAtOpening);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "&OK left the dialog open";
  EXPECT_EQ(ReadSettingInteger(store, kSectionAppRenderer, "ExifThumbs", -1), 0);
  // A camera photo arriving now gets the picture's own colours.
  CameraPicture(5, kPicture, kExifThumb);
  Refresh(6);
  EXPECT_TRUE(QTest::qWaitFor([&] { return PictureInCell(5) == kPicture; }, 10000)) << PictureInCell(5);
}

}  // namespace
}  // namespace orvane
