#pragma once

#include <QCursor>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

#include "browser/grid/cell_renderer.h"
#include "browser/grid/cell_strip.h"
#include "browser/file_list/click_selection.h"
#include "browser/grid/grid_appearance.h"
#include "browser/grid/hit_zones.h"
#include "browser/grid/pane_composer.h"
#include "browser/grid/pane_layout.h"
#include "browser/grid/wheel_notches.h"
#include "browser/thumbnail_grid_control.h"
#include "imaging/draw/drawing_surfaces.h"
#include "imaging/picture_load_context.h"
#include "platform/draw/cursor_confinement.h"

class QMouseEvent;
class QPainter;
class QScrollBar;
class QSplitter;
class QToolButton;
class QWheelEvent;

namespace orvane {

class FolderSequence;
class GridAutoScroll;
class GridPaintBox;

// The thumbnail panel's contents (`thumbnailPane_`): the upper and lower paint
// boxes on one list with the splitter between them (the lower one a thin
// strip until dragged open) and the scroll bar at the right. Cells come from
// the thumbnail buffer only, rendered once into each pane's strip. It is the
// folder sequence's grid from its construction to its end. Main thread only.
class ThumbnailGridPanel : public QWidget, public ThumbnailGridControl {
  Q_OBJECT
 public:
  // Lays itself into `thumbnailPane` (filling it) when one is given.
  ThumbnailGridPanel(FolderSequence& sequence, ThumbnailGridHost& host, const GridAppearance& appearance,
                     QWidget* thumbnailPane = nullptr);
  ~ThumbnailGridPanel() override;

  // ThumbnailGridControl.
  void ResetForFolder() override;
  void ClearThumbnailPanes() override;
  void LayoutGrid() override;
  void LayoutPane() override;
  GridRequest PriorityRange() override;
  int UpperPaneColumns() override;
  void ActivateItem(int index) override;
  void ScrollToItem(int index, bool centred) override;
  void ListChanged() override;
  void StopAutoScroll() override;
  void ThumbnailsReady(bool firstScreenful) override;

  // New colours, font, sizes or caption lines: the strips are rebuilt.
  void setAppearance(const GridAppearance& appearance);
  const GridAppearance& appearance() const { return renderer_.appearance(); }

  // Makes list item `index` current according to the gesture (or deselects
  // it without `select`), scrolls it into view, repaints and shows it.
  void ActivateItem(int index, bool select, SelectGesture gesture);
  // Every record becomes selected; the active pane is repainted.
  void SelectAll();
  // The enlarged card of the current item over the active pane (right button
  // and the Space key), while the preview pane is hidden.
  void ShowPictureCard();

  // The scroll buttons: a pressed one starts scrolling its way, a released
  // one stops. With an empty list nothing starts.
  void TB_ScrollAuto(bool down, bool pressed);
  void StartAutoScroll(bool down);
  bool autoScrollActive() const;
  // Pixels per tick, 1 to 6 (keys change it).
  void setAutoScrollStep(int pixels);
  int autoScrollStep() const;
  // The window's two scroll buttons follow automatic scrolling and start it.
  void AttachScrollButtons(QToolButton* up, QToolButton* down);

  // Paints pane 0 or 1 now.
  void PaintPane(int pane);
  // Selected thumbnails dropped at a pane point: they move before the item
  // there. False when nothing moved.
  bool DropSelectedAt(int pane, QPoint point);

  // Event handlers of the paint boxes.
  void PicThumbsPaint(int pane, QPainter& painter);
  void PicThumbsMouseDown(int pane, QMouseEvent* event);
  void PicThumbsMouseMove(int pane, QMouseEvent* event);
  void PicThumbsMouseUp(int pane, QMouseEvent* event);
  void PicThumbsWheel(int pane, QWheelEvent* event);
  void ShowDropMarker(int pane, QPoint point);
  void HideDropMarker(int pane);

  // For the window and tests.
  const PaneLayout& paneLayout(int pane) const { return panes_[Index(pane)].layout; }
  int currentPane() const { return CurrentPane; }
  bool gridNotReady() const { return GridNotReady; }
  bool relayoutPending(int pane) const { return panes_[Index(pane)].relayoutPending; }
  QWidget* paintBox(int pane) const;
  QScrollBar* scrollBar() const { return scrollBar_; }
  QSplitter* splitter() const { return paneSplitter_; }
  // Opens the lower pane to `height` pixels (the splitter dragged up).
  void OpenLowerPane(int height);

 signals:
  // Automatic scrolling started or ended: check or uncheck the menu entries.
  void autoScrollChanged(bool active, bool down);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Pane {
    explicit Pane(DrawingSurfaces& surfaces, int index) : strip(surfaces, index) {}
    PaneLayout layout;
    CellStrip strip;
    PaneComposer composer;
    int paintedColumns = -1;
    int paintedHeight = -1;
    bool relayoutPending = true;
    bool builtFinished = false;     // the strip was rendered after the worker was done
    QImage card;                 // the picture card until the pane is painted again
    std::optional<QRect> marker; // the drop marker
  };
  static std::size_t Index(int pane) { return pane == 1 ? 1 : 0; }
  Pane& pane(int index) { return panes_[Index(index)]; }

  std::optional<LayoutOutcome> LayoutPaneAt(int index);
  void ApplyScrollMaximum(int index, const LayoutOutcome& outcome);
  void ScrollPaneToItem(int index, int item, bool centre);
  void SetRelayoutPending();
  bool PaneHasContent() const;
  void OnScrollBarMoved(int position);
  bool AutoScrollStep(bool down, int pixels);
  int ItemAt(int index, QPoint point);
  void ConfinePointer(int index, QPoint global);
  void DragFilesOut();
  void UpdateNameHint(int index, QPoint point);
  void ScrollPaneBy(int index, int pixels);
  void SetPaneCursor(int index, int cursor);

  FolderSequence& sequence_;
  ThumbnailGridHost& host_;
  CellRenderer renderer_;
  DrawingSurfaces surfaces_;
  std::array<Pane, 2> panes_;
  PictureLoadContext loadContext_;
  CursorConfinement confinement_;
  WheelNotches wheel_;
  std::unique_ptr<GridAutoScroll> autoScroll_;
  std::array<QCursor, 3> cursors_;  // hand, drag files, file menu
  std::array<int, 2> paneCursor_{-1, -1};

  GridPaintBox* upperPane_ = nullptr;
  GridPaintBox* lowerPane_ = nullptr;
  QSplitter* paneSplitter_ = nullptr;
  QScrollBar* scrollBar_ = nullptr;
  QToolButton* scrollUpButton_ = nullptr;
  QToolButton* scrollDownButton_ = nullptr;

  int CurrentPane = 0;
  bool GridNotReady = true;
  int dragStartY_ = -1;
  int lastY_ = -1;
  bool pressedInGrid_ = false;
};

}  // namespace orvane
