#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

#include "shell/window/align_layout.h"

class QPainter;

namespace orvane {

// The splitters' colour (stored colour value 15184252).
inline const QColor kSplitterColour(124, 176, 231);
// Widths of the splitter beside the folder pane and the one beside the
// thumbnail panel.
inline constexpr int kFolderSplitterWidth = 8;
inline constexpr int kThumbnailSplitterWidth = 9;

// A splitter bar of the main window: dragging it changes the extent of the
// pane it belongs to, the widget on the same side next to it, live while the
// pointer moves. The bar lies across the side of its pane.
class PaneSplitter : public QWidget {
  Q_OBJECT
 public:
  // The smallest and largest extent the pane may take; asked at each press.
  using Limits = std::function<std::pair<int, int>()>;

  PaneSplitter(AlignLayout& layout, QWidget* pane, QWidget* parent);
  void setLimits(Limits limits) { limits_ = std::move(limits); }

 signals:
  // The pane's extent changed by a drag.
  void moved(int extent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  bool acrossWidth() const;  // the pane lies left or right of the bar
  void updateCursor();

  AlignLayout& layout_;
  QWidget* pane_;
  Limits limits_;
  bool dragging_ = false;
  int startPointer_ = 0;
  int startExtent_ = 0;
  std::pair<int, int> dragLimits_{0, 0};
};

// The splitter bar's look: the splitter colour, a soft raised edge around it
// and a raised ridge along its middle.
void PaintSplitterBar(QPainter& painter, const QRect& rect, bool acrossWidth, const QPalette& palette);

}  // namespace orvane
