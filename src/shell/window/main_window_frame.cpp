// The painted frame of the main window: the top band (through the tool bar
// drawer), the left border, the folder pane's foot, the media control panel's
// place and face, and the search label.

#include <QAbstractItemView>
#include <QFrame>
#include <QLabel>
#include <QPainter>

#include "media/media_panel_skin_layout.h"
#include "media/panel_tool_bar_control.h"
#include "media/top_bar_skin_layout.h"
#include "platform/draw/draw_edge.h"
#include "shell/window/main_window.h"

namespace orvane {
namespace {

constexpr int kMediaPanelTop = 20;
constexpr int kMediaPanelNarrowX = 260;  // when the window is narrower than the tool bar's design
constexpr int kSearchLabelTop = 68;
constexpr int kSearchLabelHeight = 16;
constexpr int kBorderTop = 84;
constexpr int kFolderPaneFoot = 40;

}  // namespace

void MainWindow::PaintFrame() {
  QPainter painter(clientArea_);
  toolBar_->Paint(painter, skinTopBar_);
  const QRect tile = top_bar::kBorderTile;
  const int tiles = (clientArea_->height() - top_bar::kHeight) / tile.height();
  for (int i = 0; i <= tiles; ++i) painter.drawImage(QPoint(0, kBorderTop + tile.height() * i), skinTopBar_, tile);
}

// The controls of the top band follow the window's width.
void MainWindow::OnClientResized() {
  const int width = clientArea_->width();
  toolBar_->Relayout(width);
  const int panelX = width < top_bar::kDesignWidth ? kMediaPanelNarrowX : (width - media_panel::kWidth) / 2;
  mediaControlPanel_->move(panelX, kMediaPanelTop);
  const int panelRight = panelX + media_panel::kWidth;
  searchLabel_->setGeometry(panelRight - 42, kSearchLabelTop, width - panelRight + 48, kSearchLabelHeight);
  historySpot_->move(top_bar::kHistorySpot.left() + std::max(width - top_bar::kDesignWidth, 0), top_bar::kHistorySpot.top());
}

void MainWindow::RepaintTopBand(const QRegion& region) {
  if (!region.isEmpty()) clientArea_->update(region);
}

void MainWindow::SetFolderCaption(const QString& text) { RepaintTopBand(toolBar_->SetCaption(text)); }

void MainWindow::PaintMediaControlPanel() {
  QPainter painter(mediaControlPanel_);
  painter.drawImage(QPoint(0, 0), skinPanel_,
                    QRect(0, media_panel::kPictureFace, media_panel::kWidth, media_panel::kHeight));
}

void MainWindow::PaintSearchLabel() {
  QPainter painter(searchLabel_);
  const int width = searchLabel_->width(), height = searchLabel_->height();
  DrawEdge(painter, QRect(QPoint(0, 1), QPoint(width - 32 - 1, height - 2 - 1)), kEdgeSunken, kEdgeRect | kEdgeSoft,
           searchLabel_->palette());
  painter.setPen(searchLabel_->palette().color(QPalette::WindowText));
  painter.drawText(2, 1 + painter.fontMetrics().ascent(), searchLabel_->text());
}

void MainWindow::SetFolderTree(QWidget* tree) {
  folderTree_ = tree;
  tree->setParent(folderPane_);
  tree->show();
  OnFolderPaneResized();
}

// The tree keeps the frame's top; its foot shows the status strip.
void MainWindow::OnFolderPaneResized() {
  if (!folderTree_) return;
  folderTree_->setGeometry(0, 0, folderPane_->width(), std::max(folderPane_->height() - kFolderPaneFoot, 0));
  auto* view = qobject_cast<QAbstractItemView*>(folderTree_);
  if (!view) view = folderTree_->findChild<QAbstractItemView*>();
  if (view && view->currentIndex().isValid()) view->scrollTo(view->currentIndex());
}

void MainWindow::PaintFolderPaneFoot() {
  QPainter painter(folderPane_);
  const int footTop = folderTree_ ? folderTree_->geometry().bottom() + 1 : folderPane_->height() - kFolderPaneFoot;
  painter.fillRect(QRect(0, 0, folderPane_->width(), footTop), folderPane_->palette().color(QPalette::Base));
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(QRect(0, footTop, folderPane_->width(), folderPane_->height() - footTop), skinTopBar_, top_bar::kStatusStrip);
}

}  // namespace orvane
