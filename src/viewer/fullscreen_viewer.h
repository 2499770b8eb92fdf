#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "preview/preview_view_state.h"
#include "viewer/idle_pointer.h"
#include "viewer/mosaic_page.h"
#include "viewer/mosaic_read_ahead.h"
#include "viewer/viewer_geometry.h"
#include "viewer/viewer_steps.h"
#include "viewer/viewer_transitions.h"

namespace orvane {

class PictureLoadContext;
class PreviewDrawer;
class PreviewScroller;
class TransitionAnimation;
class ViewerContextMenu;
class ViewerHost;
class ViewerPanelSlider;

// The settings the viewer reads.
struct ViewerSettings {
  int previewMonitor = 1;  // "PreviewMon"
  int mosaicColumns = 3;   // "PreviewMosaics"
  bool mosaicHighQuality = true;  // "PreviewMosaicsQty"
  QColor background = Qt::black;  // "ColorPreview"
};

// The borderless fullscreen viewer: one picture at a time (slides) or a
// page of reduced pictures (mosaic), stepping through the main window's
// list and on into the neighbouring folders. It draws with the preview's
// drawer and view values, so zoom and fit are shared with the pane.
class FullscreenViewer : public QWidget {
  Q_OBJECT
 public:
  FullscreenViewer(PreviewViewState& view, PreviewDrawer& drawer, PictureLoadContext& mosaicContext, ViewerHost& host);
  ~FullscreenViewer() override;

  void SetSettings(const ViewerSettings& settings) { settings_ = settings; }
  // Shows the viewer on the current item, in mosaic mode or slides; nothing
  // without a current item.
  void StartFullscreenViewer(bool mosaic);
  void CloseViewer();

  bool mosaicMode() const { return mosaic_; }
  bool slideShowRunning() const { return slideTimer_.isActive(); }
  int slideInterval() const { return slideInterval_; }
  int mosaicFirst() const { return position_.mosaicFirst; }
  QString folderLabel() const { return label_->isVisible() ? label_->text() : QString(); }

  void StepViewer(bool next);
  // One zoom step in or out at "Fit Normal" (the panel's buttons, the
  // right-button wheel); nothing without a picture.
  void StepZoom(bool in);
  void SetSlideShowRunning(bool on);
  void ToggleSlideShow() { SetSlideShowRunning(!slideShowRunning()); }
  void ShowSlides();
  void ShowMosaic();

  ViewerContextMenu& contextMenu() { return *menu_; }
  // The next mosaic page, made while this one is shown.
  MosaicReadAhead& mosaicReadAhead() { return *mosaicAhead_; }
  // The reveal of a newly shown picture.
  TransitionAnimation& transition() { return *reveal_; }
  // The media control panel, shown from the top edge.
  void SetMediaPanel(QWidget* panel);

 signals:
  // The zoom the slide is drawn at changed: the panel's caption text.
  void zoomCaptionChanged(const QString& caption);

 public:
  // Idle-pointer sampling runs once a second; tests make it quicker.
  void SetIdleSampleInterval(int milliseconds) { idleTimer_.setInterval(milliseconds); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A new item starts unpanned and, unless the zoom is locked, at zoom 1.
  void ShowCurrentSlide();
  // Has the next picture in the stepping direction read meanwhile.
  void ReadAhead();
  void Place();
  void EnterFolder(bool next);
  void SetZoom(double zoom);
  void SetFit(PreviewFit fit);
  void PublishZoomCaption();
  void SlideTick();
  MosaicGrid Grid() const;
  const QImage& MosaicPage();
  // The files of the page whose first cell shows item `first`.
  std::vector<std::string> PageFiles(int first) const;
  MosaicReadAhead::Look MosaicLook() const;
  // Has the page the next step shows made meanwhile.
  void ReadAheadMosaic();
  void ConnectMenu();
  void PopupMenu(QPoint pointer);
  void ShowMenuState();
  void ShowItemInfo();
  void SampleIdlePointer();
  void SetAsWallpaper();
  // What the wheel does without a button held: step, or scroll the picture.
  enum class WheelCursor { kStep, kScrollVertical, kScrollHorizontal };
  void ShowWheelCursor();

  PreviewViewState& view_;
  PreviewDrawer& drawer_;
  PictureLoadContext& mosaicContext_;
  ViewerHost& host_;
  PreviewScroller* scroller_;
  QLabel* label_;
  ViewerSettings settings_;
  ViewerPosition position_;
  bool mosaic_ = false;
  bool folderEntered_ = false;  // black until the next step shows an item
  bool forward_ = true;         // the direction of the last step
  bool eatNextPopup_ = false;
  ViewerContextMenu* menu_;
  ViewerPanelSlider* panel_;
  ViewerTransitions transitions_;
  TransitionAnimation* reveal_;
  IdlePointer idle_;
  QTimer idleTimer_;
  WheelCursor wheelCursor_ = WheelCursor::kStep;
  QTimer slideTimer_;
  int slideInterval_ = kSlideIntervalStart;
  QPoint dragOrigin_;
  QString zoomCaption_;
  QImage mosaicPage_;
  MosaicPageComposer mosaicComposer_;
  std::vector<std::string> mosaicCells_;  // the files the page shows
  std::unique_ptr<MosaicReadAhead> mosaicAhead_;
};

}  // namespace orvane
