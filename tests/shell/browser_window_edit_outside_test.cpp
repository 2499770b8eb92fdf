// The edits that reach outside the window: "Set as Wallpaper" from the
// preview, with the desktop's tool replaced by a script that writes down
// what it was asked, and a clipboard picture too large to paste.

#include <QClipboard>
#include <QFile>
#include <QMessageBox>
#include <QScreen>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <system_error>

#include "browser_window_fixture.h"
#include "imaging/image_limits.h"
#include "media/media_panel_skin_layout.h"
#include "media/media_panel_widget.h"
#include "preview/editing/movable_frame.h"
#include "preview/editing/picture_editor.h"
#include "preview/preview_menus.h"
#include "preview/preview_pane.h"
#include "shell/browsing/picture_editing_assembly.h"

namespace orvane {
namespace {

constexpr int kViewOptions = 6;

// Sets an environment variable for the fixture's life; set before the
// window's threads start, so no thread reads it while it changes.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class EditOutsideWindowTest : public testing::BrowserWindowTest {
 protected:
  // A GNOME session whose `gsettings` appends each call's arguments, one a
  // line, and "--" after them.
  void SetUp() override {
    std::filesystem::create_directories(tools);
    const std::string script = tools + "/gsettings";
    std::ofstream(script) << "#!/bin/sh\n{ printf '%s\\n' \"$@\"; echo --; } >> '" << calls << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    desktop.emplace("XDG_CURRENT_DESKTOP", "GNOME");
    dataHome.emplace("XDG_DATA_HOME", data);
    path.emplace("PATH", tools + ":" + ::getenv("PATH"));
    testing::BrowserWindowTest::SetUp();
  }
  void TearDown() override {
    testing::BrowserWindowTest::TearDown();
    path.reset();
    dataHome.reset();
    desktop.reset();
  }

  PreviewPane& preview() const { return browsing->previewPane(); }
  PictureEditor& editor() const { return browser->editing().editor(); }
  PictureSize HeldSize() const { return browsing->previewDrawer().picture().SourceSize(); }
  void ShowPicture(int index) {
    ClickCell(index);
    const std::string name = photos + "/p" + std::to_string(index) + ".jpg";
    ASSERT_TRUE(QTest::qWaitFor([&] { return browsing->previewView().LastDrawnName == name; }, 5000));
  }
  // "Set as Wallpaper" in the preview menu, opened from the panel's "view options".
  void PickSetAsWallpaper() {
    auto* panel = qobject_cast<MediaPanelWidget*>(window->mediaControlPanel());
    const QRect button = media_panel::kPictureButtons[kViewOptions].home;
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, panel->mapTo(window.get(), button.center()));
    QMenu* menu = preview().menus().Menu_Preview;
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
    PickMenuEntry(menu, preview().menus().saveAsWallpaperAction_);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 2000));
  }
  // The calls the fake tool has written down so far, each its arguments joined by blanks.
  std::multiset<std::string> Calls() const {
    std::multiset<std::string> found;
    std::ifstream in(calls);
    std::string line, call;
    while (std::getline(in, line)) {
      if (line == "--") {
        found.insert(call);
        call.clear();
      } else {
        call += (call.empty() ? "" : " ") + line;
      }
    }
    return found;
  }

  std::string tools = folder.file("tools");
  std::string calls = folder.file("gsettings-calls");
  std::string data = folder.file("data");
  std::string wallpaperFolder = data + "/Orvane1000/Wallpaper";
  std::optional<ScopedVariable> desktop, dataHome, path;
};

TEST_F(EditOutsideWindowTest, SetAsWallpaperSavesTheFittedPictureAndAsksTheDesktop) {
  ShowPicture(1);
  PickSetAsWallpaper();

  const std::string saved = wallpaperFolder + "/Orvane-Wallpaper.bmp";
  const QImage wallpaper(QString::fromStdString(saved), "BMP");
  ASSERT_FALSE(wallpaper.isNull()) << saved << " was not written";
  const QSize screen = window->screen()->size();
  EXPECT_EQ(wallpaper.size(), screen);
  // The picture in the middle, black around it.
  EXPECT_EQ((wallpaper.pixelColor(screen.width() / 2, screen.height() / 2).hsvHue() + 30) / 60 % 6, 1);
  EXPECT_EQ(wallpaper.pixelColor(2, 2), QColor(Qt::black));

  const std::string uri = "file://" + saved;
  const std::multiset<std::string> expected = {"set org.gnome.desktop.background picture-uri " + uri,
                                               "set org.gnome.desktop.background picture-uri-dark " + uri};
  EXPECT_TRUE(QTest::qWaitFor([&] { return Calls().size() >= 2; }, 10000));
  EXPECT_EQ(Calls(), expected);
  EXPECT_EQ(window->findChild<QMessageBox*>(QStringLiteral("WallpaperError")), nullptr);
}

// A file stands where the wallpaper folder should be made: nothing is
// written, the desktop is not asked, and a box says why.
TEST_F(EditOutsideWindowTest, AWallpaperFolderThatCannotBeMadeChangesNothingAndSaysWhy) {
  std::filesystem::create_directories(data + "/Orvane1000");
  std::ofstream(wallpaperFolder) << "in the way";
  ShowPicture(1);
  PickSetAsWallpaper();

  QMessageBox* box = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return (box = window->findChild<QMessageBox*>(QStringLiteral("WallpaperError"))) != nullptr; }, 2000));
  EXPECT_TRUE(box->text().contains(QString::fromStdString(wallpaperFolder))) << box->text().toStdString();
  EXPECT_TRUE(box->text().contains(QString::fromLocal8Bit(
      std::make_error_code(std::errc::not_a_directory).message())))
      << box->text().toStdString();
  EXPECT_TRUE(std::filesystem::is_regular_file(wallpaperFolder));
  std::ifstream left(wallpaperFolder);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(left), {}), "in the way");
  EXPECT_FALSE(std::filesystem::exists(calls));
  box->close();
}

// A clipboard picture wider than any picture may be: the paste makes no
// floating copy, the picture shown stays as it was, and the user is told why.
TEST_F(EditOutsideWindowTest, AClipboardPictureBeyondTheLimitsIsNotPastedAndTheUserIsTold) {
  ShowPicture(2);
  const PictureSize before = HeldSize();
  QImage huge(DefaultImageLimits().maxWidth + 1, 1, QImage::Format_Mono);
  huge.fill(0);
  QGuiApplication::clipboard()->setImage(huge);
  QTest::mouseClick(&preview(), Qt::LeftButton, Qt::NoModifier, preview().rect().center());
  Key(Qt::Key_V, Qt::ControlModifier);

  QMessageBox* box = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (box = window->findChild<QMessageBox*>()) && box->isVisible(); }, 2000))
      << "the paste said nothing";
  EXPECT_TRUE(box->text().contains(QStringLiteral("too large"))) << box->text().toStdString();
  EXPECT_EQ(preview().findChild<FloatingCopy*>(), nullptr);
  EXPECT_EQ(HeldSize().width, before.width);
  EXPECT_EQ(HeldSize().height, before.height);
  EXPECT_FALSE(editor().edited());
  box->close();
  QGuiApplication::clipboard()->clear();
}

}  // namespace
}  // namespace orvane
