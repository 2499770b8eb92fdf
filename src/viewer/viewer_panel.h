#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

namespace orvane {

// Which way the panel moves for the pointer at screen height `pointerY`:
// in when the pointer touches the top edge, out when it has gone well below.
enum class PanelSlide { kStay, kIn, kOut };
PanelSlide DecidePanelSlide(int pointerY, int panelTop);

// The viewer's media control panel, hidden above the top edge until the
// pointer touches it (`Timer_Panel`).
class ViewerPanelSlider : public QObject {
  Q_OBJECT
 public:
  explicit ViewerPanelSlider(QWidget& viewer);

  // Takes the panel into the viewer, hidden.
  void SetPanel(QWidget* panel);
  QWidget* panel() const { return panel_; }
  // The pointer is watched from the first start on.
  void Start() { timer_.start(); }
  // Centred on the viewer's width.
  void Place();

 private:
  void Tick();
  void Slide(bool in);

  QWidget& viewer_;
  QWidget* panel_ = nullptr;
  QTimer timer_;
};

}  // namespace orvane
