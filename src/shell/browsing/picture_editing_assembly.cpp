/*
 * Wires picture editing into the browser window. The constructor creates the editor over the
 * preview view, drawer and pane with itself as host. It registers as the edit target of the
 * commands, enables the Enhance button and the wallpaper action, and watches the folder tree so
 * the editor's panel covers it. The destructor undoes the target, the filter and the button. Edit
 * commands are forwarded to the editor, and the editor's host calls are answered from the browsing
 * controller.
 */
#include "shell/browsing/picture_editing_assembly.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

#include "imaging/draw/qimage_conversion.h"
#include "imaging/fit_size.h"
#include "navigation/folder_tree.h"
#include "preview/editing/enhance_panel.h"
#include "preview/editing/picture_editor.h"
#include "preview/preview_menus.h"
#include "preview/preview_pane.h"
#include "shell/browsing/browsing_controller.h"
#include "shell/commands/browser_commands.h"
#include "shell/commands/file_menu.h"
#include "shell/window/main_window.h"
#include "viewer/fullscreen_viewer.h"
#include "viewer/viewer_wallpaper.h"

namespace orvane {
namespace {

// The wallpaper picture fits into this share of the screen's width and height.
constexpr double kWallpaperShare = 0.9;

}  // namespace

PictureEditingAssembly::PictureEditingAssembly(MainWindow& window, BrowsingController& browsing,
                                               BrowserCommands& commands)
    : window_(window), browsing_(browsing), commands_(commands) {
  editor_ = std::make_unique<PictureEditor>(browsing.previewView(), browsing.previewDrawer(), browsing.previewPane(),
                                            *this, window.folderPane());
  // Resizes and moves of the tree reach eventFilter, which keeps the panel's geometry equal to the
  // tree's.
  browsing.folderTree().installEventFilter(this);
  // A menu on the selection frame shows only Copy, Paste and Crop of the file menu.
  connect(editor_.get(), &PictureEditor::selectionMenuRequested, this, [this](const QPoint& globalPos) {
    const FileMenu& m = commands_.fileMenu();
    PopupEditItems({m.mFile_Copy, m.mFile_Paste, m.mFile_Crop}, globalPos);
  });
  connect(editor_.get(), &PictureEditor::copyMenuRequested, this, [this](const QPoint& globalPos) {
    PopupEditItems({commands_.fileMenu().mFile_Clear}, globalPos);
  });
  // The full-screen viewer repaints whenever the editor's shown picture changes.
  connect(editor_.get(), &PictureEditor::shownPictureChanged, &browsing.viewer(), qOverload<>(&QWidget::update));
  // The destructor clears the target again, so the commands never call this object after it is
  // gone.
  commands.SetEditTarget(this);

  QToolButton* enhance = window.enhanceButton();
  enhance->setEnabled(true);
  connect(enhance, &QToolButton::clicked, this, &PictureEditingAssembly::ToggleEnhancePanel);
  QAction* wallpaper = browsing.previewPane().menus().saveAsWallpaperAction_;
  wallpaper->setEnabled(true);
  connect(wallpaper, &QAction::triggered, this, &PictureEditingAssembly::SetPreviewAsWallpaper);
}

PictureEditingAssembly::~PictureEditingAssembly() {
  commands_.SetEditTarget(nullptr);
  browsing_.folderTree().removeEventFilter(this);
  window_.enhanceButton()->setEnabled(false);
}

bool PictureEditingAssembly::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
    // The cast relies on the only watched object being the folder tree installed in the
    // constructor.
    editor_->panel().setGeometry(static_cast<QWidget*>(watched)->geometry());
  }
  return false;
}

EditMenuState PictureEditingAssembly::EditState() const {
  EditMenuState state;
  state.pictureShown = editor_->hasPicture();
  state.previewVisible = window_.previewPane()->isVisible();
  state.enhancePanelVisible = editor_->panelVisible();
  state.selectionFrameVisible = editor_->selectionVisible();
  state.hasSelectionObject = editor_->hasFloatingCopies();
  state.hasWorkingCopy = editor_->edited();
  const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
  // The clipboard may have no mime data; that counts as no bitmap.
  state.clipboardHasBitmap = clipboard && clipboard->hasImage();
  return state;
}

void PictureEditingAssembly::ToggleEnhancePanel() {
  // The geometry is set before toggling, so the panel covers the tree even if the tree has not
  // resized since the assembly was built.
  editor_->panel().setGeometry(browsing_.folderTree().geometry());
  editor_->ToggleEnhancePanel();
}

void PictureEditingAssembly::CopyPicture() { editor_->CopyPicture(); }
void PictureEditingAssembly::PastePicture() { editor_->PastePicture(); }
void PictureEditingAssembly::CropPicture() { editor_->CropPicture(); }
void PictureEditingAssembly::ClearFloatingCopy() { editor_->ClearFloatingCopy(); }
void PictureEditingAssembly::RevertPicture() { editor_->RevertPicture(); }
void PictureEditingAssembly::SavePicture() { editor_->SavePictureAs(); }

bool PictureEditingAssembly::CurrentIsMedia() const { return browsing_.IsMediaItem(browsing_.CurrentIndex()); }

QString PictureEditingAssembly::SelectedFolder() const {
  const std::optional<std::string> folder = browsing_.shownFolder();
  // Turns the stored bytes into a QString with the file-name decoding; no shown folder gives an
  // empty string.
  return folder ? QFile::decodeName(QByteArray::fromStdString(*folder)) : QString();
}

void PictureEditingAssembly::PictureSaved(const QString& path) {
  // A picture saved into the listed folder shows up in the grid.
  if (QFileInfo(path).absolutePath() == SelectedFolder()) browsing_.Refresh();
}

void PictureEditingAssembly::ShowError(const QString& message) { browsing_.ShowError(message); }

void PictureEditingAssembly::PopupEditItems(const QList<QAction*>& items, const QPoint& globalPos) {
  FileMenu& m = commands_.fileMenu();
  // The enabled state of the edit items is worked out first, so the popup shows them as the
  // commands currently allow.
  PrepareEditCommands(m, EditState());
  for (QAction* item : m.menu->actions()) item->setVisible(items.contains(item));
  // exec blocks until the menu closes, and only then are the visibilities swapped back.
  m.menu->exec(globalPos);
  for (QAction* item : m.menu->actions()) item->setVisible(!items.contains(item));
}

void PictureEditingAssembly::SetPreviewAsWallpaper() {
  const PreviewDrawer& drawer = browsing_.previewDrawer();
  const QScreen* screen = window_.screen();
  // Does nothing without a shown picture or a screen for the window.
  if (!drawer.HasPicture() || !screen) return;
  const QSize size = screen->size();
  QImage wallpaper(size, QImage::Format_RGB32);
  wallpaper.fill(Qt::black);
  const QImage picture = ToQImage(drawer.picture().Surface());
  // Example: a 1920x1080 screen gives a box of 1728x972. A fitted 1296x972 picture then lands at
  // (312, 54).
  const PictureSize fitted = FitSize(FitMode::kInside, picture.width(), picture.height(),
                                     static_cast<int>(size.width() * kWallpaperShare),
                                     static_cast<int>(size.height() * kWallpaperShare));
  {
    // The painter lives in its own block, so it has finished with the image before the image is
    // handed on.
    QPainter painter(&wallpaper);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRect((size.width() - fitted.width) / 2, (size.height() - fitted.height) / 2, fitted.width,
                            fitted.height),
                      picture);
  }
  SetDesktopWallpaper(wallpaper, QStringLiteral("Orvane-Wallpaper.bmp"), &window_);
}

}  // namespace orvane
