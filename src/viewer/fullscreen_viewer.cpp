/*
 * Runs the borderless viewer window: placing it, stepping through the host's items, painting, and
 * the keyboard and mouse. StartFullscreenViewer places the window and shows the host's current
 * item. StepViewer asks the free StepViewer function for the next position; it then either selects
 * and shows that item or, when the step leaves the list, enters the neighbouring folder and shows
 * a black screen with a label. paintEvent draws the first of these that applies: a running reveal,
 * the black folder screen, the mosaic page, or the held picture through the shared drawer. The
 * pan, drag, zoom and fit live in view_, which paint, keys and mouse all change in place.
 */
#include "viewer/fullscreen_viewer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include "common/locale_format.h"
#include "preview/preview_drawer.h"
#include "preview/preview_scroll.h"
#include "preview/preview_status.h"
#include "preview/transition_animation.h"
#include "preview/zoom_steps.h"
#include "viewer/viewer_host.h"
#include "viewer/viewer_menu.h"
#include "viewer/viewer_panel.h"

namespace orvane {
namespace {

// The folder label is a strip this tall across the full placed width at the top of the window.
constexpr int kLabelHeight = 22;
constexpr int kArrowStep = 3;
constexpr int kWheelScrollStep = 4;
// With IdlePointer's nine samples, a pointer resting this many milliseconds apart is hidden after
// about nine seconds.
constexpr int kIdleSampleInterval = 1000;
const QColor kAqua(0, 255, 255);

// The monitors' rectangles, the primary first.
std::vector<QRect> Monitors() {
  // The primary screen is put first because PlaceViewer treats entry 0 as the primary and entry 1
  // as the second monitor. The list is empty when Qt reports no screens.
  std::vector<QRect> monitors;
  if (const QScreen* primary = QGuiApplication::primaryScreen()) monitors.push_back(primary->geometry());
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen != QGuiApplication::primaryScreen()) monitors.push_back(screen->geometry());
  return monitors;
}

}  // namespace

// The window has no parent, so it is a top-level frameless window. The scroller, label, menu and
// reveal are owned as Qt children. mosaicContext.readers is dereferenced here, so it must be set
// before construction.
FullscreenViewer::FullscreenViewer(PreviewViewState& view, PreviewDrawer& drawer, PictureLoadContext& mosaicContext,
                                   ViewerHost& host)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      view_(view),
      drawer_(drawer),
      mosaicContext_(mosaicContext),
      host_(host),
      scroller_(new PreviewScroller(view, this)),
      label_(new QLabel(this)),
      menu_(new ViewerContextMenu(this)),
      panel_(new ViewerPanelSlider(*this)),
      reveal_(new TransitionAnimation(*this)),
      mosaicAhead_(std::make_unique<MosaicReadAhead>(*mosaicContext.readers, mosaicContext.limits)) {
  setObjectName(QStringLiteral("FullscreenViewer"));
  // Qt does not erase the background before paintEvent, so the branches there paint over the whole
  // window themselves.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // Tracking delivers mouseMoveEvent with no button held, which is what brings a hidden idle
  // pointer back.
  setMouseTracking(true);

  label_->setObjectName(QStringLiteral("Label_Path"));
  label_->setAlignment(Qt::AlignCenter);
  QFont labelFont(QStringLiteral("Arial"));
  labelFont.setPixelSize(19);
  labelFont.setBold(true);
  label_->setFont(labelFont);
  QPalette labelColours = label_->palette();
  labelColours.setColor(QPalette::WindowText, kAqua);
  label_->setPalette(labelColours);
  // The label stays hidden until EnterFolder names a folder. folderLabel() and SlideTick both read
  // its visibility.
  label_->hide();

  // Single shots restarted after each step: the interval counts from the
  // end of the step, and a slow picture never queues ticks.
  slideTimer_.setSingleShot(true);
  connect(&slideTimer_, &QTimer::timeout, this, &FullscreenViewer::SlideTick);

  idleTimer_.setInterval(kIdleSampleInterval);
  connect(&idleTimer_, &QTimer::timeout, this, &FullscreenViewer::SampleIdlePointer);
  // The timer runs for the window's whole life. SampleIdlePointer returns at once while the window
  // is hidden.
  idleTimer_.start();
  ShowWheelCursor();
  ConnectMenu();
  // The destructor hands back nullptr, so the drawer never keeps a pointer to this member after
  // the viewer is gone.
  drawer_.SetTransitionPlayer(&transitions_);
  drawer_.AddViewer(this);
}

FullscreenViewer::~FullscreenViewer() { drawer_.SetTransitionPlayer(nullptr); }

void FullscreenViewer::StartFullscreenViewer(bool mosaic) {
  const int current = host_.CurrentIndex();
  // With no items or no current item, the window is neither placed nor shown.
  if (host_.ItemCount() == 0 || current < 0) return;
  mosaic_ = mosaic;
  view_.ResetPan();
  // Only the factor is reset; the fit mode is kept from the preview pane.
  view_.ZoomFactor = 1.0;
  position_ = {current, current};
  // The page cache in MosaicPage compares only the files and the size, so clearing it forces a
  // fresh compose with the present columns, quality and background.
  mosaicCells_.clear();  // the settings may have changed since the last start
  // The window is placed before it is raised and focused, so the keys come to this window.
  Place();
  raise();
  activateWindow();
  setFocus();
  ShowCurrentSlide();
  panel_->Start();
}

void FullscreenViewer::SetMediaPanel(QWidget* panel) { panel_->SetPanel(panel); }

void FullscreenViewer::resizeEvent(QResizeEvent*) { panel_->Place(); }

// Places the window from the settings' monitor choice. On a stretched two-monitor desktop, the
// main window's left edge (0 without an active window) picks the half to use. For example,
// 2048x768 with the main window at x 100 gives the right half, 1024 wide, shown normally.
void FullscreenViewer::Place() {
  const QWidget* main = QApplication::activeWindow();
  const ViewerPlacement placed = PlaceViewer(settings_.previewMonitor, Monitors(), main ? main->x() : 0);
  label_->setGeometry(0, 0, placed.geometry.width(), kLabelHeight);
  setGeometry(placed.geometry);
  if (placed.maximised) {
    showFullScreen();
  } else {
    showNormal();
  }
}

// Hiding twice does nothing. Scrolling is stopped with a step of 0, the same call a key release
// makes.
void FullscreenViewer::CloseViewer() {
  if (!isVisible()) return;
  reveal_->Finish();
  SetSlideShowRunning(false);
  scroller_->ScrollPreview(false, this, false, 0);
  if (mosaic_) {
    // Closing from a mosaic selects the page's first item in the host, clamped at 0 and skipped
    // past the end of the list.
    const int first = std::max(0, position_.mosaicFirst);
    if (first < host_.ItemCount()) host_.SelectItem(first);
  }
  label_->hide();
  // The pointer is shown and the wheel is put back to stepping, so the next start begins plainly.
  idle_.Moved();
  wheelCursor_ = WheelCursor::kStep;
  ShowWheelCursor();
  hide();
  host_.ViewerClosed();
}

void FullscreenViewer::ShowCurrentSlide() {
  // The new picture is revealed over what the window shows now.
  if (!mosaic_ && drawer_.RevealsNewPictures()) reveal_->CaptureShown();
  // Clearing this lets paintEvent draw an item again instead of the black folder screen.
  folderEntered_ = false;
  view_.ResetPan();
  if (!menu_->zoomLocked()) view_.ZoomFactor = 1.0;
  const std::string path = host_.ItemPath(position_.current);
  // In mosaic mode nothing is loaded here; paintEvent composes the page instead. An empty path
  // loads nothing.
  if (!mosaic_ && !path.empty()) (void)drawer_.LoadPreviewPicture(path, size());
  ShowItemInfo();
  update();
}

void FullscreenViewer::ShowSlides() {
  if (!mosaic_) return;
  mosaic_ = false;
  // The mosaic drew past the drawer: the current item is read anew.
  drawer_.ForgetPicture();
  ShowCurrentSlide();
}

void FullscreenViewer::ShowMosaic() {
  if (mosaic_) return;
  // The reveal is finished first because paintEvent draws a running reveal ahead of the mosaic.
  reveal_->Finish();
  mosaic_ = true;
  // The page starts at the host's selected item, not at a page boundary.
  position_.mosaicFirst = std::max(0, host_.CurrentIndex());
  update();
}

// Each step hides the folder label. The old position is saved, so a step that leaves the list can
// be undone before the folder change.
void FullscreenViewer::StepViewer(bool next) {
  label_->hide();
  label_->clear();
  const ViewerPosition before = position_;
  forward_ = next;
  // Stepping back into a folder just entered backwards shows its last item first.
  if (folderEntered_ && !next && position_.current >= 0) {
    host_.SelectItem(position_.current);
    ShowCurrentSlide();
    return;
  }
  const StepResult step = orvane::StepViewer(position_, host_.ItemCount(), next, mosaic_, Grid().columns);
  if (step.stopSlideShow) SetSlideShowRunning(false);
  position_ = step.position;
  if (step.outcome == StepOutcome::kShown) {
    host_.SelectItem(position_.current);
    ShowCurrentSlide();
    return;
  }
  // The position is restored so that EnterFolder starts from it. When no neighbouring folder
  // exists, the position stays and the window only repaints.
  position_ = before;
  EnterFolder(next);
}

void FullscreenViewer::EnterFolder(bool next) {
  reveal_->Finish();
  const std::optional<EnteredFolder> entered = host_.EnterAdjacentFolder(next);
  if (!entered) {
    update();
    return;
  }
  // An empty folder gives last = -1: nothing is selected, and the mosaic starts at 0.
  const int last = entered->itemCount - 1;
  position_.current = next ? -1 : last;
  if (!next && last >= 0) host_.SelectItem(last);
  const int page = Grid().cellCount();
  // Backwards, the page holding the last item is shown. For example, last 10 with a 9-cell page
  // gives 10 - 1 = 9, showing items 9 and 10.
  position_.mosaicFirst = next || last < 0 ? 0 : last - last % page;
  folderEntered_ = true;
  label_->setText((next ? QStringLiteral("Next folder: ") : QStringLiteral("Previous folder: ")) + entered->path +
                  QStringLiteral("   (") + FormatLocalNumber(u"#,##0", entered->itemCount) +
                  QStringLiteral(" images)"));
  label_->show();
  label_->raise();
  update();
}

void FullscreenViewer::SetSlideShowRunning(bool on) {
  if (on) {
    // The interval is read at each start, so a change from the keypad applies from the next tick.
    slideTimer_.start(slideInterval_);
  } else {
    slideTimer_.stop();
  }
}

void FullscreenViewer::SlideTick() {
  StepViewer(true);
  // The step may have ended the show at the end of the folders.
  if (isVisible() && !label_->isVisible() && position_.current >= 0) slideTimer_.start(slideInterval_);
}

void FullscreenViewer::SetZoom(double zoom) {
  // An explicit zoom drops the fit, so the factor is drawn as given.
  view_.FitMode = PreviewFit::kNone;
  view_.ZoomFactor = zoom;
  update();
}

void FullscreenViewer::StepZoom(bool in) {
  if (!drawer_.HasPicture()) return;
  const double step = ZoomStep(view_);
  // Each step's size comes from ZoomStep on the current view, and the result is clamped between
  // the smallest and largest step zoom.
  SetZoom(in ? std::min(kLargestStepZoom, view_.ZoomFactor + step)
             : std::max(kSmallestStepZoom, view_.ZoomFactor - step));
}

void FullscreenViewer::PublishZoomCaption() {
  const QString caption = ZoomCaption(view_.ZoomFactor);
  // paintEvent calls this on every frame, so the signal is emitted only when the text changes.
  if (caption == zoomCaption_) return;
  zoomCaption_ = caption;
  emit zoomCaptionChanged(caption);
}

void FullscreenViewer::SetFit(PreviewFit fit) {
  view_.FitMode = fit;
  // Leaving fit mode goes back to zoom 1. The other fits leave the factor for the drawer to set
  // while drawing.
  if (fit == PreviewFit::kNone) view_.ZoomFactor = 1.0;
  update();
}

MosaicGrid FullscreenViewer::Grid() const {
  const QScreen* primary = QGuiApplication::primaryScreen();
  // The grid follows the primary screen's size, not this window's, even when the window holds half
  // of a stretched desktop. The window size is used only when there is no primary screen.
  return ComputeMosaicGrid(settings_.mosaicColumns, primary ? primary->size() : size());
}

void FullscreenViewer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (reveal_->Paint(painter)) return;
  if (folderEntered_) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  if (mosaic_) {
    painter.drawImage(0, 0, MosaicPage());
    return;
  }
  // The pane size is stored in the shared view for the drawer's fit.
  view_.PaneWidth = width();
  view_.PaneHeight = height();
  // The box is offset by the committed pan plus the drag still in progress.
  const QRect box(view_.PanX + view_.DragX, view_.PanY + view_.DragY, width(), height());
  if (drawer_.HasPicture()) {
    drawer_.DrawHeldPicture(painter, box, 1.0, reveal_);
    // The fit decides the zoom while drawing.
    PublishZoomCaption();
  } else {
    painter.fillRect(rect(), settings_.background);
  }
  // This runs after drawing, so LastDrawnName already names the item just shown.
  ReadAhead();
}

void FullscreenViewer::ReadAhead() {
  // Nothing is read while a new picture comes in, nor while the window
  // still shows the one before (the frame a reveal starts from).
  if (reveal_->running() || position_.current < 0 || view_.LastDrawnName != host_.ItemPath(position_.current))
    return;
  // The neighbour lies in the direction of the last step. For example, current 7 after a back step
  // reads item 6.
  const int next = position_.current + (forward_ ? 1 : -1);
  if (next < 0 || next >= host_.ItemCount() || host_.IsMediaItem(next)) return;
  drawer_.ReadAhead(host_.ItemPath(next), size());
}

// Composed once per page: the panel, the label and the pointer repaint the
// window often, and each cell is a picture read from its file.
const QImage& FullscreenViewer::MosaicPage() {
  // The page is composed again only when its files or the window size change.
  std::vector<std::string> cells = PageFiles(position_.mosaicFirst);
  if (cells != mosaicCells_ || mosaicPage_.size() != size()) {
    mosaicCells_ = std::move(cells);
    const MosaicReadAhead::Look look = MosaicLook();
    // A page the read-ahead has made, or is making, is taken. Otherwise the page is composed here
    // on the GUI thread.
    if (std::optional<QImage> ready = mosaicAhead_->Take(mosaicCells_, look)) {
      mosaicPage_ = std::move(*ready);
    } else {
      mosaicPage_ = QImage(size(), QImage::Format_RGB32);
      mosaicPage_.fill(settings_.background);
      mosaicComposer_.Compose(mosaicPage_, look.grid, mosaicCells_, look.highQuality, look.background,
                              mosaicContext_);
    }
  }
  // Every paint asks for the following page. The request is keyed by files and look, like the
  // take.
  ReadAheadMosaic();
  return mosaicPage_;
}

std::vector<std::string> FullscreenViewer::PageFiles(int first) const {
  std::vector<std::string> cells;
  // There is one name per cell. Cells past the end of the list carry whatever ItemPath returns
  // there, which the composer skips when it is empty.
  for (int i = 0; i < Grid().cellCount(); ++i) cells.push_back(host_.ItemPath(first + i));
  return cells;
}

MosaicReadAhead::Look FullscreenViewer::MosaicLook() const {
  // These values are part of the request key, so changing any of them makes an earlier request
  // miss.
  return {Grid(), size(), settings_.mosaicHighQuality, settings_.background};
}

void FullscreenViewer::ReadAheadMosaic() {
  const int page = Grid().cellCount();
  // The page a step shows: on while items lie past this page, back down to the first.
  if (forward_ ? position_.mosaicFirst + page > host_.ItemCount() - 1 : position_.mosaicFirst <= 0) return;
  mosaicAhead_->Request(PageFiles(std::max(0, position_.mosaicFirst + (forward_ ? page : -page))), MosaicLook());
}

void FullscreenViewer::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool keypad = event->modifiers() & Qt::KeypadModifier;
  // Keys 1 to 9 set that zoom factor. Key 0 falls outside this range and selects the auto fit
  // below.
  if (key >= Qt::Key_1 && key <= Qt::Key_9) {
    SetZoom(key - Qt::Key_0);
    return;
  }
  switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter: CloseViewer(); return;
    // The arrow keys start a scroll that the key release ends with a step of 0.
    case Qt::Key_Left: scroller_->ScrollPreview(false, this, false, kArrowStep); return;
    case Qt::Key_Right: scroller_->ScrollPreview(false, this, false, -kArrowStep); return;
    case Qt::Key_Up: scroller_->ScrollPreview(true, this, false, kArrowStep); return;
    case Qt::Key_Down: scroller_->ScrollPreview(true, this, false, -kArrowStep); return;
    case Qt::Key_0:
    case Qt::Key_A: SetFit(PreviewFit::kAuto); return;
    case Qt::Key_H: SetFit(PreviewFit::kHeight); return;
    case Qt::Key_N: SetFit(PreviewFit::kNone); return;
    case Qt::Key_W: SetFit(PreviewFit::kWidth); return;
    case Qt::Key_T: host_.ToggleTagOfSelected(); return;
    case Qt::Key_F1: ShowSlides(); return;
    case Qt::Key_F2: ShowMosaic(); return;
    case Qt::Key_F5: ToggleSlideShow(); return;
    case Qt::Key_PageUp: StepViewer(false); return;
    case Qt::Key_PageDown:
    case Qt::Key_Space: StepViewer(true); return;
    case Qt::Key_Plus:
    case Qt::Key_Equal: SetZoom(NextZoomFactor(view_.ZoomFactor, true)); return;
    case Qt::Key_Minus: SetZoom(NextZoomFactor(view_.ZoomFactor, false)); return;
    case Qt::Key_Asterisk:
    case Qt::Key_Slash:
      // Only the keypad's * and / change the slide interval; the main keyboard's do nothing.
      if (keypad) slideInterval_ = NextSlideInterval(slideInterval_, key == Qt::Key_Asterisk);
      return;
    default: update(); return;
  }
}

void FullscreenViewer::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeat releases are ignored, so holding an arrow key keeps scrolling.
  if (!event->isAutoRepeat()) scroller_->ScrollPreview(false, this, false, 0);
}

void FullscreenViewer::wheelEvent(QWheelEvent* event) {
  event->accept();
  const int delta = event->angleDelta().y();
  if (delta == 0) return;
  if (event->buttons() & Qt::RightButton) {
    // With the right button held, turning towards the user zooms in.
    StepZoom(delta < 0);
    // Letting go of the right button ends the zoom, not opens the menu.
    eatNextPopup_ = true;
    return;
  }
  // Any other button or any modifier makes the wheel do nothing.
  if (event->buttons() != Qt::NoButton || event->modifiers() != Qt::NoModifier) return;
  const int step = delta > 0 ? kWheelScrollStep : -kWheelScrollStep;
  switch (wheelCursor_) {
    case WheelCursor::kScrollVertical: scroller_->ScrollPreview(true, this, true, step); return;
    case WheelCursor::kScrollHorizontal: scroller_->ScrollPreview(false, this, true, step); return;
    case WheelCursor::kStep: break;
  }
  // Towards the user goes on, away goes back.
  StepViewer(delta < 0);
}

void FullscreenViewer::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragOrigin_ = event->position().toPoint();
  if (event->button() == Qt::MiddleButton) {
    // Each middle click moves the wheel's job on: step, vertical scroll, horizontal scroll, then
    // step again.
    wheelCursor_ = wheelCursor_ == WheelCursor::kStep             ? WheelCursor::kScrollVertical
                   : wheelCursor_ == WheelCursor::kScrollVertical ? WheelCursor::kScrollHorizontal
                                                                   : WheelCursor::kStep;
    ShowWheelCursor();
  }
}

void FullscreenViewer::mouseMoveEvent(QMouseEvent* event) {
  if (idle_.hidden()) {
    idle_.Moved();
    ShowWheelCursor();
  }
  // Dragging works only in slides. The drag stays in DragX and DragY until the release commits it.
  if (!(event->buttons() & Qt::LeftButton) || mosaic_) return;
  const QPoint drag = event->position().toPoint() - dragOrigin_;
  view_.DragX = drag.x();
  view_.DragY = drag.y();
  update();
}

void FullscreenViewer::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) PopupMenu(event->globalPosition().toPoint());
  if (event->button() != Qt::LeftButton) return;
  // Committing the drag into the pan and zeroing it keeps paintEvent's box unchanged at the
  // release.
  view_.PanX += view_.DragX;
  view_.PanY += view_.DragY;
  view_.DragX = view_.DragY = 0;
}

void FullscreenViewer::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!mosaic_) {
    CloseViewer();
    return;
  }
  // For example, 3 columns with 300x200 cells and a click at (650, 250) give cell 2 + 1 * 3 = 5;
  // with first 9 that is item 14.
  const int index = MosaicCellAt(Grid(), event->position().toPoint()) + position_.mosaicFirst;
  // The first cell is set even when the index lies outside the list. The shown item changes only
  // when the index is inside it.
  position_.mosaicFirst = index;
  if (index >= 0 && index < host_.ItemCount()) {
    position_.current = index;
    host_.SelectItem(index);
  }
  ShowSlides();
}

}  // namespace orvane
