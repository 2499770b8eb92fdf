#pragma once

#include <QImage>
#include <QWidget>

#include "media/media_panel_control.h"
#include "platform/draw/cursor_confinement.h"

namespace orvane {

// The window of a media control panel (`Panel_MediaControl`): paints its
// MediaPanelControl, hot-tracks the pressed look, shows the buttons' hints,
// holds the pointer on a pressed button or thumb and reports what the user
// did. The host decides what a button does.
class MediaPanelWidget : public QWidget {
  Q_OBJECT
 public:
  MediaPanelWidget(const QImage& skin, QWidget* parent, int pictureButtons = 10);

  MediaPanelControl& control() { return control_; }
  const MediaPanelControl& control() const { return control_; }
  // Chooses the face and repaints.
  void SetMediaFace(bool media);
  // Playback moved on: the position thumb follows unless it is held.
  void ShowPlayPosition(int offset);

 signals:
  void faceChanged(bool mediaFace);
  // A button of the face shown was released on (the thumbs report below).
  void buttonReleased(bool mediaFace, int index);
  // Repeat (5) or playlist (6) was pressed; the panel's modes changed already.
  void modePressed(int index);
  // The volume thumb was pressed or dragged: 0..10000.
  void volumeChosen(int volume);
  // The position thumb was let go over the track at `thumbX`.
  void seekChosen(int thumbX);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Hover(QPoint point);
  QPoint Local(QMouseEvent* event) const;

  const QImage& skin_;
  MediaPanelControl control_;
  CursorConfinement confinement_;
  bool pressed_ = false;
  QPoint point_;
  int hovered_ = -1;
};

}  // namespace orvane
