#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <filesystem>

#include "browser/file_list/file_selection.h"
#include "browser/grid/thumbnail_grid_panel.h"
#include "browser/file_list/media_kinds.h"
#include "media/panel_tool_bar_control.h"
#include "platform/fake_volume_source.h"
#include "preview/preview_drawer.h"
#include "qt_test_application.h"
#include "shell/browsing/browser_assembly.h"
#include "shell/browsing/browsing_controller.h"
#include "shell/start/run_state.h"
#include "shell/window/main_window.h"
#include "settings/settings_access.h"
#include "support/no_prompts.h"
#include "support/temp_folder.h"

namespace orvane::testing {

// Answers nothing and keeps the file operations it was asked to run.
class RecordingPrompts : public NoPrompts {
 public:
  explicit RecordingPrompts(std::vector<FileOperationRequest>& runs) : runs_(runs) {}
  Status<FileOpError> RunFileOperation(QWidget* owner, const FileOperationRequest& request) override {
    runs_.push_back(request);
    return NoPrompts::RunFileOperation(owner, request);
  }

 private:
  std::vector<FileOperationRequest>& runs_;
};

// The real window, controller, grid and commands on a folder of four JPEGs.
class BrowserWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_CACHE_HOME", folder.file("cache").c_str(), 1);
    std::filesystem::create_directories(photos);
    for (int i = 0; i < 4; ++i) Picture(i);
    WriteSettingValue(store, kSectionStartUp, "LastFolder", photos);
    WriteSettingValue(store, kSectionStartUp, "LastFile", "p0.jpg");

    run = std::make_unique<RunState>(store, commandLine, [] { return MediaKindLines(DefaultMediaKinds()); });
    window = std::make_unique<MainWindow>(*run);
    window->resize(1000, 700);
    NavigationBackends backends;
    auto volumes = std::make_unique<testing::FakeVolumeSource>();
    volumes->volumes = {testing::MakeVolume("/", DriveType::Fixed, "System")};
    backends.volumes = std::move(volumes);
    backends.mountTable = std::make_unique<MountTableMonitor>();
    mountTable = backends.mountTable.get();
    backends.specialFolders = std::make_unique<SpecialFolders>([](int) { return std::optional<QByteArray>(); });
    ChoosePrompts(backends);
    controller = std::make_unique<BrowsingController>(*window, *run, std::move(backends));
    browsing = controller.get();
    browser = std::make_unique<BrowserAssembly>(*window, *run, *browsing);
    browsing->Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Listed() == 4 && !browsing->sequence().workerRunning(); }, 20000));
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  // The person at the dialogs: by default one who answers nothing.
  virtual void ChoosePrompts(NavigationBackends& backends) {
    backends.prompts = std::make_unique<RecordingPrompts>(runs);
  }

  void TearDown() override {
    browser.reset();
    controller.reset();
    window.reset();
  }

  void Picture(int i) { Picture(photos, "p", i); }

  int Listed() const { return static_cast<int>(browsing->sequence().list().size()); }
  QWidget* thumbnails() const { return browser->grid().paintBox(0); }

  // Where a person clicks to pick list item `index` in the upper pane.
  QPoint CellCentre(int index) const {
    const ThumbnailGridPanel& grid = browser->grid();
    const PaneLayout& layout = grid.paneLayout(0);
    const ThumbGeometry& g = grid.appearance().geometry;
    const int columns = std::max(1, layout.columns);
    return {(index % columns) * g.CellWidth + g.CellWidth / 2,
            (index / columns) * g.CellHeight + layout.scrollOffset + g.CellHeight / 2};
  }
  void ClickCell(int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(thumbnails(), Qt::LeftButton, modifiers, CellCentre(index));
  }
  // Keys go to the window, which hands them to whatever has the focus.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window->windowHandle(), static_cast<Qt::Key>(key), modifiers);
  }
  // One wheel notch (or `notches`, negative: towards the user) over `widget`
  // at `point`, as the window system delivers it to the widget under the pointer.
  void Wheel(QWidget* widget, QPoint point, int notches) {
    QWheelEvent event(point, widget->mapToGlobal(point), {}, {0, notches * QWheelEvent::DefaultDeltasPerStep},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
  }

  TempFolder folder;
  std::string photos = folder.file("photos");
  SettingsStore store{folder.file("config/settings.reg")};
  std::vector<FileOperationRequest> runs;
  std::unique_ptr<RunState> run;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<BrowsingController> controller;
  BrowsingController* browsing = nullptr;
  std::unique_ptr<BrowserAssembly> browser;

  // The picture drawn in the upper pane's cell `index`, told by its hue (picture
  // i is filled with hue 60 × i); -1 for a cell without a coloured picture.
  int PictureInCell(int index) const {
    const ThumbGeometry& g = browser->grid().appearance().geometry;
    const QPoint centre = CellCentre(index);
    const QPoint picture(centre.x(), centre.y() - g.CellHeight / 2 + (g.CellHeight - g.CaptionHeight) / 2);
    const QColor colour = thumbnails()->grab().toImage().pixelColor(picture);
    if (colour.hsvSaturation() < 100) return -1;
    return (colour.hsvHue() + 30) / 60 % 6;
  }
  std::vector<int> PicturesInCells() const {
    std::vector<int> shown;
    for (int i = 0; i < Listed(); ++i) shown.push_back(PictureInCell(i));
    return shown;
  }
  // A left click on tool bar or title button `button` of the top band.
  void ClickToolBarButton(int button) {
    const QWidget* band = window->findChild<QWidget*>(QStringLiteral("topBand"));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      band->mapTo(window.get(), window->toolBar().ButtonRect(button).center()));
  }
  // A right click on `widget`, through the window as the window system sends it.
  void RightClick(QWidget* widget, QPoint point) {
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, widget->mapTo(window.get(), point));
  }
  // Picks `entry` in the open popup `menu` with the mouse.
  static void PickMenuEntry(QMenu* menu, QAction* entry) {
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
  }
  // What the program was started with; a fixture sets it before SetUp.
  StartRequest commandLine;
  // Tells the tree of mounts and unmounts; tests speak for the kernel.
  MountTableMonitor* mountTable = nullptr;

  // Picture `i` of the kind the fixture makes, as `folder`/`prefix``i`.jpg.
  void Picture(const std::string& where, const std::string& prefix, int i) {
    QImage image(QSize(120 + 10 * i, 90), QImage::Format_RGB32);
    image.fill(QColor::fromHsv(60 * i, 200, 220));
    ASSERT_TRUE(image.save(QString::fromStdString(where + "/" + prefix + std::to_string(i) + ".jpg")));
  }
  FakeVolumeSource& fakeVolumes() { return static_cast<FakeVolumeSource&>(browsing->services().volumes); }
  QTreeWidget* folderTreeView() const { return window->findChild<QTreeWidget*>(QStringLiteral("FolderTreeView")); }
  // Typed into whatever has the focus, one key at a time.
  void Type(const QString& text) {
    for (const QChar c : text) QTest::keyClick(window->windowHandle(), c.toLatin1());
  }
  // Runs `act` on the modal dialog of type T once it is up; polled, since
  // the dialog runs its own event loop above whoever waits for it.
  template <typename T, typename Act>
  static void WhenShown(Act act) {
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
      if (T* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
        poll->stop();
        poll->deleteLater();
        act(*dialog);
      }
    });
    poll->start();
  }
};

}  // namespace orvane::testing
