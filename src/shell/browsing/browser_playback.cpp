/*
 * Links MainWindowPlayback to the browser. It answers the playback's questions from the browsing
 * controller's list, tree and viewer and from the main window's panes, and it handles the
 * picture-face buttons of both the main media panel and the fullscreen viewer's panel. The main
 * panel's buttons act on the preview pane and step through the list, while the viewer panel's
 * buttons act on the viewer. The quarter turn and the flips from either panel go through an
 * optional picture editor. Construction attaches the playback to the controller and destruction
 * detaches it, so the controller is never left pointing at a destroyed playback.
 */
#include "shell/browsing/browser_playback.h"

#include <QFile>
#include <QMenu>

#include "browser/grid/thumbnail_grid_panel.h"
#include "browser/thumbnail_cache/thumbnail_cache_store.h"
#include "browser/thumbnail_worker/thumbnail_maker.h"
#include "imaging/draw/qimage_conversion.h"
#include "media/main_window_playback.h"
#include "media/media_panel_widget.h"
#include "preview/editing/picture_editor.h"
#include "preview/preview_menus.h"
#include "preview/preview_pane.h"
#include "shell/browsing/browsing_controller.h"
#include "shell/start/run_state.h"
#include "shell/window/layout_menu.h"
#include "shell/window/main_window.h"
#include "shell/window/skinned_status_bar.h"
#include "viewer/fullscreen_viewer.h"

namespace orvane {

namespace {

// Picture-face buttons.
enum PictureButton { kZoomOut = 0, kZoomIn = 1, kZoomMenu = 5, kViewOptions = 6, kPrevious = 7, kNext = 8, kClose = 9 };
// These indices share one button numbering with PictureButton: 2 to 4 lie between zoom-in and the
// zoom menu.
enum PictureEditButton { kRotate = 2, kFlipHorizontal = 3, kFlipVertical = 4 };

}  // namespace

// panel_ is initialised before playback_, which is built with it.
BrowserPlayback::BrowserPlayback(MainWindow& window, RunState& run, BrowsingController& browsing,
                                 ThumbnailGridPanel& grid)
    : window_(window), run_(run), browsing_(browsing), grid_(grid),
      panel_(*qobject_cast<MediaPanelWidget*>(window.mediaControlPanel())),
      // The renderer setting (off with "--dsvmr"): the program's own surface, else Qt's video widget.
      playback_(std::make_unique<MainWindowPlayback>(*this, panel_, run.settings.VideoMixingRenderer)) {
  // The viewer panel is handed over as the controller has it, and that may be null, as the check
  // below allows.
  playback_->SetViewerPanel(browsing_.viewerPanel());
  connect(playback_.get(), &MainWindowPlayback::pictureButtonReleased, this, &BrowserPlayback::OnPictureButton);
  if (MediaPanelWidget* viewerPanel = browsing_.viewerPanel()) {
    // Only picture-face releases (media = false) from the viewer's panel are handled here.
    connect(viewerPanel, &MediaPanelWidget::buttonReleased, this, [this](bool media, int index) {
      if (!media) OnViewerPictureButton(index);
    });
  }
  // The zoom caption belongs to the picture face.
  connect(&panel_, &MediaPanelWidget::faceChanged, &browsing_.zoomCaption(),
          [this](bool media) { browsing_.zoomCaption().setVisible(!media); });
  browsing_.AttachPlayback(playback_.get());
}

BrowserPlayback::~BrowserPlayback() { browsing_.AttachPlayback(nullptr); }

// Menus pop up under the pressed button, at the bottom-left of its rectangle in global
// coordinates. Previous moves only when current > 0, and next only when a following item exists.
// With no current item (-1) neither moves, and with 10 items and current 9, next does nothing.
void BrowserPlayback::OnPictureButton(int index) {
  PreviewPane& preview = browsing_.previewPane();
  const QRect button = panel_.control().ButtonRect(index);
  const QPoint below = panel_.mapToGlobal(button.bottomLeft());
  const int current = CurrentItem();
  switch (index) {
    case kZoomOut:
      preview.ZoomOut();
      break;
    case kZoomIn:
      preview.ZoomIn();
      break;
    case kZoomMenu:
      preview.menus().ShowViewState();
      preview.menus().Menu_Zoom->popup(below);
      break;
    case kViewOptions:
      preview.menus().ShowViewState();
      preview.menus().Menu_Preview->popup(below);
      break;
    case kPrevious:
      if (current > 0) SelectAndShowItem(current - 1);
      break;
    case kNext:
      if (current >= 0 && current + 1 < Items().count()) SelectAndShowItem(current + 1);
      break;
    case kRotate:
    case kFlipHorizontal:
    case kFlipVertical:
      EditShownPicture(index);
      break;
    default:
      break;
  }
}

// Both zoom buttons go to StepZoom, with true for zoom in. The menus are the main window's preview
// menus, placed under the viewer panel's button. Only this panel handles the close button.
void BrowserPlayback::OnViewerPictureButton(int index) {
  FullscreenViewer& viewer = browsing_.viewer();
  // The main window's zoom and preview menus, below the viewer's button.
  const auto popupBelow = [&](QMenu* menu) {
    MediaPanelWidget* panel = browsing_.viewerPanel();
    browsing_.previewPane().menus().ShowViewState();
    menu->popup(panel->mapToGlobal(panel->control().ButtonRect(index).bottomLeft()));
  };
  switch (index) {
    case kZoomOut:
    case kZoomIn:
      viewer.StepZoom(index == kZoomIn);
      break;
    case kZoomMenu:
      popupBelow(browsing_.previewPane().menus().Menu_Zoom);
      break;
    case kViewOptions:
      popupBelow(browsing_.previewPane().menus().Menu_Preview);
      break;
    case kPrevious:
      viewer.StepViewer(false);
      break;
    case kNext:
      viewer.StepViewer(true);
      break;
    case kClose:
      viewer.CloseViewer();
      break;
    case kRotate:
    case kFlipHorizontal:
    case kFlipVertical:
      EditShownPicture(index);
      break;
    default:
      break;
  }
}

// editor_ is a QPointer, so once the editor is destroyed the edit buttons do nothing.
void BrowserPlayback::SetPictureEditor(PictureEditor* editor) { editor_ = editor; }

// kRotate turns the picture a quarter. Any other index flips it, horizontally for kFlipHorizontal
// and vertically otherwise.
void BrowserPlayback::EditShownPicture(int index) {
  if (!editor_) return;
  if (index == kRotate) {
    editor_->RotateQuarter();
  } else {
    editor_->FlipPicture(index == kFlipHorizontal);
  }
}

// This is an empty string when no folder is shown.
std::string BrowserPlayback::PlaybackFolder() const {
  return browsing_.shownFolder().value_or(std::string());
}

const FileList& BrowserPlayback::Items() const { return browsing_.sequence().list(); }

int BrowserPlayback::CurrentItem() const { return browsing_.CurrentIndex(); }

void BrowserPlayback::SelectAndShowItem(int index) { browsing_.SelectItem(index); }

QWidget* BrowserPlayback::VideoWindow() const { return window_.previewPane(); }

// The layout action is checked first so the menu matches, and then the layout is applied.
void BrowserPlayback::ShowPreviewPane() {
  window_.layoutMenu()->showPreviewAction->setChecked(true);
  window_.ApplyLayout(MainWindow::LayoutComponent::ShowPreview);
}

QWidget* BrowserPlayback::Viewer() const { return &browsing_.viewer(); }

void BrowserPlayback::StartViewer() { browsing_.StartFullscreenViewer(); }

void BrowserPlayback::CloseViewer() { browsing_.viewer().CloseViewer(); }

// An index outside the list, or a sequence with no folder, gives false. The frame is converted to
// 24-bit RGB before the DIB conversion, and the stored picture info records the frame's width, its
// height and 24 bits. The grid is redrawn whether or not the store succeeded, and the store's
// result is returned.
bool BrowserPlayback::WriteFrameThumbnail(int index, const QImage& frame) {
  FolderSequence& sequence = browsing_.sequence();
  const FileList& list = sequence.list();
  if (index < 0 || index >= list.count() || sequence.folder().empty()) return false;
  const AppSettings& settings = run_.settings;
  const ThumbnailOptions options{settings.Geometry.ThumbWidth, settings.Geometry.ThumbHeight,
                                 settings.HighQualityThumbs};
  const std::vector<std::uint8_t> bytes =
      MakeFrameThumbnail(DibFromQImage(frame.convertToFormat(QImage::Format_RGB888)), options);
  const FileRecord& record = list[static_cast<std::size_t>(index)];
  const PictureInfo info{"MEDI", frame.width(), frame.height(), 24};
  const bool stored = StoreFrameThumbnail(sequence.folder(), record, info, bytes, sequence.buffer(),
                                          {settings.UnifiedCache, settings.CacheFolder});
  sequence.RedrawGrid();
  return stored;
}

void BrowserPlayback::ShowPlaybackStatus(const QString& text) {
  window_.skinnedStatusBar()->setPanelText(SkinnedStatusBar::kSummaryPanel, text);
}

}  // namespace orvane
