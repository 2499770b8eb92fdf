#include "shell/browsing/browser_playback.h"

#include <QFile>
#include <QMenu>

#include "browser/grid/thumbnail_grid_panel.h"
#include "media/main_window_playback.h"
#include "media/media_panel_widget.h"
#include "preview/preview_menus.h"
#include "preview/preview_pane.h"
#include "shell/browsing/browsing_controller.h"
#include "shell/window/main_window.h"
#include "shell/window/skinned_status_bar.h"
#include "viewer/fullscreen_viewer.h"

namespace orvane {

namespace {

// Picture-face buttons.
enum PictureButton { kZoomOut = 0, kZoomIn = 1, kZoomMenu = 5, kViewOptions = 6, kPrevious = 7, kNext = 8, kClose = 9 };

}  // namespace

BrowserPlayback::BrowserPlayback(MainWindow& window, BrowsingController& browsing, ThumbnailGridPanel& grid,
                                 bool ownSurface)
    : window_(window), browsing_(browsing), grid_(grid),
      panel_(*qobject_cast<MediaPanelWidget*>(window.mediaControlPanel())),
      playback_(std::make_unique<MainWindowPlayback>(*this, panel_, ownSurface)) {
  playback_->SetViewerPanel(browsing_.viewerPanel());
  connect(playback_.get(), &MainWindowPlayback::pictureButtonReleased, this, &BrowserPlayback::OnPictureButton);
  if (MediaPanelWidget* viewerPanel = browsing_.viewerPanel()) {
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
    default:
      break;  // rotating and flipping belong to the enhancement panel
  }
}

void BrowserPlayback::OnViewerPictureButton(int index) {
  FullscreenViewer& viewer = browsing_.viewer();
  switch (index) {
    case kPrevious:
      viewer.StepViewer(false);
      break;
    case kNext:
      viewer.StepViewer(true);
      break;
    case kClose:
      viewer.CloseViewer();
      break;
    default:
      break;
  }
}

std::string BrowserPlayback::PlaybackFolder() const {
  return browsing_.shownFolder().value_or(std::string());
}

const FileList& BrowserPlayback::Items() const { return browsing_.sequence().list(); }

int BrowserPlayback::CurrentItem() const { return browsing_.CurrentIndex(); }

void BrowserPlayback::SelectAndShowItem(int index) { browsing_.SelectItem(index); }

QWidget* BrowserPlayback::VideoWindow() const { return window_.previewPane(); }

void BrowserPlayback::ShowPreviewPane() {}

QWidget* BrowserPlayback::Viewer() const { return &browsing_.viewer(); }

void BrowserPlayback::StartViewer() { browsing_.StartFullscreenViewer(); }

void BrowserPlayback::CloseViewer() { browsing_.viewer().CloseViewer(); }

bool BrowserPlayback::WriteFrameThumbnail(int, const QImage&) { return false; }

void BrowserPlayback::ShowPlaybackStatus(const QString& text) {
  window_.skinnedStatusBar()->setPanelText(SkinnedStatusBar::kSummaryPanel, text);
}

}  // namespace orvane
