#pragma once

#include <QObject>
#include <QPolygon>
#include <QRect>

class QWidget;
class QMouseEvent;

namespace orvane {

// The window style the user may choose instead of the desktop's frame: the
// caption shrinks to a tab at the top left with three painted caption buttons
// (minimise, maximise, close); the rest of the caption is cut away by the
// window's mask. The window is frameless meanwhile and this object paints the
// tab and the frame, moves and sizes the window and runs the buttons. It
// watches the window's events; with the style off it does nothing.
class CustomWindowStyle : public QObject {
  Q_OBJECT
 public:
  enum Button { kNoButton = -1, kMinimise, kMaximise, kClose };

  explicit CustomWindowStyle(QWidget* window);

  bool isOn() const { return on_; }
  void SetOn(bool on);

  int frameWidth() const { return kFrameWidth; }
  int captionHeight() const;
  // Tab width: the caption text in the caption font, the frame, four
  // caption-button widths and 16.
  int tabWidth() const;
  // The tab's height, where the window body begins.
  int tabHeight() const { return kFrameWidth + captionHeight() - 2; }
  QRect ButtonRect(Button button) const;
  Button ButtonAt(QPoint point) const;
  Button pressedButton() const { return pressed_; }
  // The window's outline: the tab and the body below it.
  QPolygon Outline() const;

 signals:
  // A right click on the tab or the frame: where the window menu belongs.
  void windowMenuRequested(QPoint globalPosition);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static constexpr int kFrameWidth = 4;
  static constexpr int kButtonWidth = 16;

  QFont CaptionFont() const;
  void Paint();
  void UpdateMask();
  bool Press(QMouseEvent* event);
  bool Release(QMouseEvent* event);
  bool DoubleClick(QMouseEvent* event);
  void Hover(QMouseEvent* event);
  Qt::Edges EdgesAt(QPoint point) const;
  bool active() const;

  QWidget* window_;
  bool on_ = false;
  Button pressed_ = kNoButton;
};

}  // namespace orvane
