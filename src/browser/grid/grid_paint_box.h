#pragma once

#include <QWidget>

namespace orvane {

class ThumbnailGridPanel;

// One of the two paint boxes of the thumbnail panel (`upperPane_`,
// `lowerPane_`): it hands its paint, mouse, wheel and drop events to the
// panel with its pane number.
class GridPaintBox : public QWidget {
  Q_OBJECT
 public:
  GridPaintBox(ThumbnailGridPanel& panel, int pane, QWidget* parent);
  int pane() const { return pane_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  ThumbnailGridPanel& panel_;
  int pane_;
};

}  // namespace orvane
