#pragma once

#include <QSplitter>

class QPainter;
class QPalette;

namespace orvane {

// Height of the painted strip between the grid's upper and lower pane.
inline constexpr int kPaneSplitterHeight = 11;

// The upper and lower grid panes with the painted strip between them.
class GridPaneSplitter : public QSplitter {
  Q_OBJECT
 public:
  explicit GridPaneSplitter(QWidget* parent = nullptr);

 protected:
  QSplitterHandle* createHandle() override;
};

// The strip's look: a soft raised outer edge around it, filled, and a soft
// raised ridge across its middle.
void PaintPaneSplitter(QPainter& painter, const QRect& rect, const QPalette& palette);

}  // namespace orvane
