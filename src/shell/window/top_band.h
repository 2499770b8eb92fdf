#pragma once

#include <QPixmap>
#include <QWidget>

#include "media/panel_tool_bar_control.h"

class QImage;

namespace orvane {

// The painted band at the top of the main window with its tool bar: the
// buttons' hot tracking, hints and presses, the folder caption, and the
// window menu on a right click. A released button goes out as
// buttonReleased; the band places the controls lying on it as its width
// changes.
class TopBand : public QWidget {
  Q_OBJECT
 public:
  TopBand(const QImage& skin, QWidget* parent);

  ToolBarControl& toolBar() { return toolBar_; }
  const ToolBarControl& toolBar() const { return toolBar_; }

  // The folder path shown in the title strip.
  void SetCaption(const QString& text);
  // The pane toggles as the layout menu's checks show them.
  void SetToggles(bool folder, bool preview, bool thumbnails);
  // Repaints what a change of the tool bar's state touched.
  void Repaint(const QRegion& region);

  // Controls that lie on the band and follow its width.
  void SetMediaControlPanel(QWidget* panel) { mediaPanel_ = panel; }
  void SetSearchLabel(QWidget* label) { searchLabel_ = label; }
  void SetHistorySpot(QWidget* spot) { historySpot_ = spot; }

  // How often the bar was composed from the skin: once per change of its
  // look or width; paints in between copy the composed bar.
  int compositions() const { return compositions_; }

 signals:
  void buttonReleased(int button);
  void windowMenuRequested(QPoint globalPos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void TrackPointer(QMouseEvent* event);
  void ClearHover();
  void Compose();

  const QImage& skin_;
  ToolBarControl toolBar_;
  int hoveredButton_ = -1;
  QWidget* mediaPanel_ = nullptr;
  QWidget* searchLabel_ = nullptr;
  QWidget* historySpot_ = nullptr;
  QPixmap composed_;
  bool composedStale_ = true;
  int compositions_ = 0;
};

}  // namespace orvane
