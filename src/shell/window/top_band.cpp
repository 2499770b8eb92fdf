/*
 * The top band widget paints its tool bar from a cached pixmap that ToolBarControl draws from the
 * skin. Repaint takes the region the control reports as changed, marks the cache stale and updates
 * only that region; paintEvent recomposes when the cache is stale or the size differs. Pointer
 * moves, presses and releases all go through TrackPointer, which sets the cursor, shows hints, hot
 * tracks and emits buttonReleased. Resizing relays out the tool bar and moves the controls
 * attached through the setters; unset ones are skipped.
 */
#include "shell/window/top_band.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "media/media_panel_skin_layout.h"
#include "media/top_bar_skin_layout.h"

namespace orvane {
namespace {

// Moves at or below this row clear the hover without a hit test; presses and releases there are
// still hit tested.
constexpr int kToolBarMouseRows = 88;
constexpr int kMediaPanelTop = 20;
// From kDesignWidth up, the media panel is centred instead.
constexpr int kMediaPanelNarrowX = 260;  // when the window is narrower than the tool bar's design
constexpr int kSearchLabelTop = 68;
constexpr int kSearchLabelHeight = 16;

}  // namespace

// The tool bar is laid out for the parent's width here; resizeEvent relays it out for the band's
// own width.
TopBand::TopBand(const QImage& skin, QWidget* parent) : QWidget(parent), skin_(skin), toolBar_(parent->width()) {
  setObjectName(QStringLiteral("topBand"));
  setMouseTracking(true);
}

void TopBand::SetCaption(const QString& text) { Repaint(toolBar_.SetCaption(text)); }

void TopBand::SetToggles(bool folder, bool preview, bool thumbnails) {
  // The three changed regions are united so one Repaint covers them.
  Repaint(toolBar_.SetFolderShown(folder) | toolBar_.SetPreviewShown(preview) |
          toolBar_.SetThumbnailsShown(thumbnails));
}

void TopBand::Repaint(const QRegion& region) {
  // An empty region means nothing changed, so the cached bar stays valid.
  if (region.isEmpty()) return;
  // Any change makes the whole cache stale, though only the touched region is updated on screen.
  composedStale_ = true;
  update(region);
}

// Resizing and the controls lying on the band repaint it often; the bar is
// stretched out of the skin only when it looks different.
void TopBand::Compose() {
  // The pixmap is sized in device pixels so the bar stays sharp on high-density screens.
  const qreal ratio = devicePixelRatioF();
  composed_ = QPixmap(size() * ratio);
  composed_.setDevicePixelRatio(ratio);
  // Black shows wherever the tool bar and the border tile paint nothing.
  composed_.fill(Qt::black);
  QPainter painter(&composed_);
  toolBar_.Paint(painter, skin_);
  // The left border's first tile starts inside the band.
  painter.drawImage(QPoint(0, top_bar::kBorderTop), skin_, top_bar::kBorderTile);
  composedStale_ = false;
  ++compositions_;
}

void TopBand::paintEvent(QPaintEvent*) {
  // A resize does not mark the cache stale; the size comparison here catches it.
  if (composedStale_ || composed_.deviceIndependentSize() != QSizeF(size())) Compose();
  QPainter painter(this);
  painter.drawPixmap(0, 0, composed_);
}

void TopBand::resizeEvent(QResizeEvent*) {
  const int band = width();
  toolBar_.Relayout(band);
  // Otherwise the media panel is centred at (band - media_panel::kWidth) / 2.
  const int panelX = band < top_bar::kDesignWidth ? kMediaPanelNarrowX : (band - media_panel::kWidth) / 2;
  if (mediaPanel_) mediaPanel_->move(panelX, kMediaPanelTop);
  const int panelRight = panelX + media_panel::kWidth;
  if (searchLabel_) {
    // The label starts 42 px left of the panel's right edge and ends 6 px past the band's right
    // edge. Example: panelRight 700 and band 1000 give x 658 and width 348.
    searchLabel_->setGeometry(panelRight - 42, kSearchLabelTop, band - panelRight + 48, kSearchLabelHeight);
  }
  if (historySpot_) {
    // The spot keeps its design x until the band exceeds kDesignWidth, then shifts by the excess.
    historySpot_->move(top_bar::kHistorySpot.left() + std::max(band - top_bar::kDesignWidth, 0),
                       top_bar::kHistorySpot.top());
  }
}

void TopBand::mouseMoveEvent(QMouseEvent* event) { TrackPointer(event); }
void TopBand::mousePressEvent(QMouseEvent* event) { TrackPointer(event); }
void TopBand::mouseReleaseEvent(QMouseEvent* event) { TrackPointer(event); }

// Also when the pointer goes onto a control lying on the band.
void TopBand::leaveEvent(QEvent*) { ClearHover(); }

// A right click anywhere on the band asks for the window menu at the global position.
void TopBand::contextMenuEvent(QContextMenuEvent* event) { emit windowMenuRequested(event->globalPos()); }

void TopBand::ClearHover() {
  hoveredButton_ = -1;
  QToolTip::hideText();
  Repaint(toolBar_.ClearHot());
}

// A hint appears only when the pointer reaches a different button. Buttons before
// kFirstTitleButton hot track on every event. Toggles take a hot look only on a left press,
// passing false as the pressed flag. A left release over any button emits buttonReleased, after a
// toggle has dropped its hot look.
void TopBand::TrackPointer(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseMove && point.y() >= kToolBarMouseRows) {
    if (hoveredButton_ >= 0) ClearHover();
    unsetCursor();
    return;
  }
  const ToolBarControl::Hit hit = toolBar_.HitTest(point);
  if (hit.index < 0) {
    unsetCursor();
    ClearHover();
    return;
  }
  setCursor(Qt::PointingHandCursor);
  if (hit.index != hoveredButton_) {
    QToolTip::hideText();
    hoveredButton_ = hit.index;
    const QString hint = toolBar_.ButtonHint(hit.index);
    if (!hint.isEmpty()) QToolTip::showText(event->globalPosition().toPoint(), hint, this, hit.rect);
  }
  // True only while the left button is the one button held, and never on a release.
  const bool leftOnly = type != QEvent::MouseButtonRelease && event->buttons() == Qt::LeftButton;
  const bool toggle = hit.index >= top_bar::kToggleFolder;
  if (hit.index < top_bar::kFirstTitleButton) {
    Repaint(toolBar_.HotTrack(leftOnly, point));
  } else if (toggle && type == QEvent::MouseButtonPress && leftOnly) {
    Repaint(toolBar_.HotTrack(false, point));
  }
  if (type == QEvent::MouseButtonRelease && event->button() == Qt::LeftButton) {
    if (toggle) Repaint(toolBar_.ClearHot());
    emit buttonReleased(hit.index);
  }
}

}  // namespace orvane
