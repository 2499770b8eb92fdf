#pragma once

#include <QPoint>
#include <QWidget>

#include "preview/editing/frame_geometry.h"

namespace orvane {

// A rectangle on the preview pane that the left button moves by its inside
// and resizes by its edges and corners (`SetImageObjectPos`): the selection
// rectangle and the floating copies.
class MovableFrame : public QWidget {
  Q_OBJECT
 public:
  MovableFrame(bool keepAspect, QWidget* pane);

 signals:
  void pressed(Qt::MouseButton button, const QPoint& globalPos);
  void released();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool keepAspect_;
  QPoint press_;
  FrameZone zone_ = FrameZone::kInside;
  bool dragging_ = false;
};

// `Shape_Selection`: a dotted outline over the picture.
class SelectionFrame : public MovableFrame {
  Q_OBJECT
 public:
  explicit SelectionFrame(QWidget* pane);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A pasted picture floating over the preview, stretched to its bounds.
class FloatingCopy : public MovableFrame {
  Q_OBJECT
 public:
  FloatingCopy(QImage picture, QWidget* pane);
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace orvane
