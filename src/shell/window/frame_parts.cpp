/*
 * Small widgets drawn from the top-bar skin or in the system edge style: the tiled left border,
 * the folder pane with its status-strip foot and the sunken search label. The two remaining
 * widgets only turn an event into a signal. Skin images are held by reference, so they must
 * outlive these widgets.
 */
#include "shell/window/frame_parts.h"

#include <QAbstractItemView>
#include <QPainter>
#include <algorithm>

#include "media/top_bar_skin_layout.h"
#include "platform/draw/draw_edge.h"

namespace orvane {
namespace {

constexpr int kFolderPaneFoot = 40;

}  // namespace

LeftBorder::LeftBorder(const QImage& skin, QWidget* parent) : QWidget(parent), skin_(skin) {
  setObjectName(QStringLiteral("leftBorder"));
  // Mouse events pass through to whatever lies beneath the border.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LeftBorder::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect tile = top_bar::kBorderTile;
  // Tiles start at a fixed skin offset measured from the parent's top, so the pattern lines up
  // wherever the border sits. Example: at y 50 with an offset of 60, the first tile starts at 10.
  const int first = top_bar::kBorderTop - y();
  for (int top = first; top < height(); top += tile.height()) painter.drawImage(QPoint(0, top), skin_, tile);
}

FolderPane::FolderPane(const QImage& skin, QWidget* parent) : QFrame(parent), skin_(skin) {
  setObjectName(QStringLiteral("folderPane"));
}

void FolderPane::SetTree(QWidget* tree) {
  tree_ = tree;
  // Reparenting makes the pane the tree's parent; show is needed because a reparented widget is
  // hidden.
  tree->setParent(this);
  tree->show();
  PlaceTree();
}

void FolderPane::resizeEvent(QResizeEvent*) { PlaceTree(); }

// The tree keeps the frame's top; its foot shows the status strip.
void FolderPane::PlaceTree() {
  if (!tree_) return;
  // The height stays at zero when the pane is shorter than its foot.
  tree_->setGeometry(0, 0, width(), std::max(height() - kFolderPaneFoot, 0));
  auto* view = qobject_cast<QAbstractItemView*>(tree_);
  if (!view) view = tree_->findChild<QAbstractItemView*>();
  // After a resize the current item is scrolled back into view; the view may be the tree itself or
  // a child of it.
  if (view && view->currentIndex().isValid()) view->scrollTo(view->currentIndex());
}

void FolderPane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The foot starts below the tree, or 40 pixels above the bottom when there is no tree.
  const int footTop = tree_ ? tree_->geometry().bottom() + 1 : height() - kFolderPaneFoot;
  painter.fillRect(QRect(0, 0, width(), footTop), palette().color(QPalette::Base));
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(QRect(0, footTop, width(), height() - footTop), skin_, top_bar::kStatusStrip);
}

SearchLabel::SearchLabel(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("searchLabel"));
  setText(QStringLiteral("Search:  "));
}

void SearchLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The box leaves 32 pixels free on the right, with one pixel of room above it and two below.
  DrawEdge(painter, QRect(QPoint(0, 1), QPoint(width() - 32 - 1, height() - 2 - 1)), kEdgeSunken,
           kEdgeRect | kEdgeSoft, palette());
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(2, 1 + painter.fontMetrics().ascent(), text());
}

void ClickSpot::mouseReleaseEvent(QMouseEvent*) { emit released(); }

void BasePanel::resizeEvent(QResizeEvent*) { emit resized(); }

}  // namespace orvane
