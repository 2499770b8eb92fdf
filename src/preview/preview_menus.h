#pragma once

#include <QObject>

#include <array>

#include "preview/preview_view_state.h"

class QAction;
class QMenu;
class QWidget;

namespace orvane {

// The fit menu (`Menu_Preview`) and the zoom menu (`Menu_Zoom`) of the
// preview, which the main window pops up from the media control panel's
// buttons; a right click on the picture opens both in one context menu.
// Choices come out as signals; the checks follow the view values whenever a
// menu opens.
class PreviewMenus : public QObject {
  Q_OBJECT
 public:
  explicit PreviewMenus(const PreviewViewState& view, QWidget* parent);

  QMenu* Menu_Preview = nullptr;
  QAction* mPrev_FitN = nullptr;
  QAction* mPrev_FitA = nullptr;
  QAction* mPrev_FitW = nullptr;
  QAction* mPrev_FitH = nullptr;
  // Belongs to the wallpaper command, which arrives with the selection and
  // saving work; disabled until then.
  QAction* saveAsWallpaperAction_ = nullptr;

  QMenu* Menu_Zoom = nullptr;
  std::array<QAction*, 8> ZoomItems{};  // "zoom 5x" .. "zoom 1/8x", tags 5000 .. 125
  QMenu* Menu_ZoomOptions = nullptr;
  QAction* mZoom_Linear = nullptr;
  QAction* mZoom_NonLinear = nullptr;

  // The fit menu's entries followed by the zoom menu as a submenu.
  QMenu* Menu_PreviewContext = nullptr;

  // Sets the checks from the view: the fit item of the fit mode ("Actual
  // Size" for none), the fixed zoom that equals the zoom, the step kind.
  void ShowViewState();

 signals:
  void fitChosen(PreviewFit fit);
  void zoomChosen(int tag);
  void zoomOptionChosen(bool linear);

 private:
  const PreviewViewState& view_;
};

// The tags of the zoom menu's items, in menu order: the zoom factor times 1000.
inline constexpr std::array<int, 8> kZoomMenuTags{5000, 4000, 3000, 2000, 1000, 500, 250, 125};

}  // namespace orvane
