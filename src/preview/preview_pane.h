#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include "platform/draw/cursor_confinement.h"
#include "preview/preview_view_state.h"

namespace orvane {

class PreviewDrawer;
struct PreviewLoad;
class PreviewHost;
class PreviewMenus;
class PreviewScroller;
class TransitionAnimation;

// The preview pane (`GDI_View`): shows the current item's picture fitted or
// zoomed, dragged with the left button, scrolled by the wheel and the arrow
// keys. The main window places it in its video window (`previewPane_`), pops
// up its fit and zoom menus, and routes its keys and zoom buttons here.
class PreviewPane : public QWidget {
  Q_OBJECT
 public:
  PreviewPane(PreviewViewState& view, PreviewDrawer& drawer, PreviewHost& host, QWidget* parent = nullptr);
  ~PreviewPane() override;

  // Shows list item `index`: forgets the pan, loads the file at full size
  // unless it is the one held, and draws it at once.
  void ShowPreviewItem(int index);

  // One zoom step, drawn at once; nothing while no picture is held.
  void ZoomIn();
  void ZoomOut();
  // A digit key: 1-9 zoom to that factor, 0 fits the picture automatically.
  void ZoomToDigit(int digit);

  // Menu handlers: a fit mode ("Actual Size" also sets the zoom to 1), a
  // fixed zoom (tag = zoom × 1000), linear or non-linear steps.
  void mPrev_FitNClick(PreviewFit fit);
  void MenuZoom_Actions(int tag);
  void MenuZoom_Options(bool linear);

  // Scrolls the picture (see PreviewScroller); `target` is this pane or the
  // fullscreen viewer.
  void ScrollPreview(bool vertical, QWidget* target, bool animated, int step);
  // The wheel over the video area: 3 steps per notch, animated; sideways
  // with the right button held.
  void PreviewWheel(int notches, bool rightButtonHeld);
  // The arrow keys while the pane has the focus: pressing one pans by single
  // steps until any arrow key comes up. False for other keys.
  bool PreviewArrowKey(int key, bool pressed);

  PreviewMenus& menus() { return *menus_; }
  PreviewScroller& scroller() { return *scroller_; }
  // The reveal of a newly shown picture.
  TransitionAnimation& transition() { return *reveal_; }
  // The zoom as the media control panel shows it.
  QString ZoomText() const;

 signals:
  // The media control panel's zoom caption.
  void zoomTextChanged(const QString& text);
  // A new picture was loaded and shown: the enhancement controls go back to
  // their start and the pasted copies are refreshed.
  void newPictureShown();
  // The fit mode changed (the fullscreen viewer's fit items follow it).
  void fitModeChanged(orvane::PreviewFit fit);
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void OnPaintBoxPaint(QPainter& painter);
  void OnPaintBoxMouseDown(QMouseEvent* event);
  void OnPaintBoxMouseMove(QMouseEvent* event);
  void OnPaintBoxMouseUp(QMouseEvent* event);

  std::string CurrentPath() const;
  // Loads the current item outside a paint; a paint that finds another file
  // current than the one held asks for it.
  void LoadCurrentItem();
  void Report(const PreviewLoad& load);
  // Has the neighbour in the direction of the last step read meanwhile.
  void ReadAhead();
  // After a change of fit or zoom: the viewer redraws when it shows a
  // picture, else the pane.
  void ViewChanged();
  void PublishZoomText(bool always);
  void ShowDragCursor();
  // A right click opens the fit and zoom menus, unless the button was held
  // for the wheel.
  void OnRightButton(QMouseEvent* event);

  PreviewViewState& view_;
  PreviewDrawer& drawer_;
  PreviewHost& host_;
  PreviewMenus* menus_ = nullptr;
  PreviewScroller* scroller_ = nullptr;
  TransitionAnimation* reveal_ = nullptr;
  CursorConfinement confinement_;
  QPoint pressPosition_;
  bool dragging_ = false;
  bool rightButtonWheeled_ = false;
  bool loadQueued_ = false;
  int shownIndex_ = -1;
  bool forward_ = true;
  QString zoomText_;
};

}  // namespace orvane
