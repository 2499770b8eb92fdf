#include "preview/preview_drawer.h"

#include <QPainter>

#include "imaging/draw/drawing_surfaces.h"
#include "imaging/load_picture.h"
#include "preview/preview_placement.h"

namespace orvane {

PreviewDrawer::PreviewDrawer(PreviewViewState& view, PictureLoadContext& context, DrawingSurfaces& surfaces)
    : view_(view), context_(context), surfaces_(surfaces) {}

void PreviewDrawer::SetTransitionPlayer(TransitionPlayer* player) {
  transition_ = player ? player : &wholeFrame_;
}

PreviewLoad PreviewDrawer::LoadPreviewPicture(const std::string& name) {
  PreviewLoad outcome;
  if (name == view_.LastDrawnName) return outcome;
  view_.LastDrawnName = name;
  if (name.empty()) return outcome;
  view_.LastZoom = 1.0;
  auto loaded = LoadPictureDib(name, true, context_);
  if (!loaded) {
    outcome.error = loaded.error();
    outcome.errorShown = context_.LastFailureShown;
    return outcome;
  }
  picture_.Replace(std::move(loaded).value());
  pictureIsNew_ = true;
  outcome.newPicture = true;
  return outcome;
}

void PreviewDrawer::DrawPreview(const std::string& name, QPainter& painter, const QRect& box, double defaultZoom) {
  if (box.width() <= 0 || box.height() <= 0) return;
  (void)LoadPreviewPicture(name);
  if (name.empty()) return;
  DrawHeldPicture(painter, box, defaultZoom);
}

void PreviewDrawer::DrawHeldPicture(QPainter& painter, const QRect& box, double defaultZoom) {
  const int width = box.width(), height = box.height();
  if (width <= 0 || height <= 0) return;
  if (picture_.empty()) {
    painter.fillRect(0, 0, width, height, look_.background);
    return;
  }
  const PreviewPlacement placed =
      PlacePreview(view_, {box.left(), box.top(), width, height}, picture_.SurfaceSize(), picture_.SourceSize(),
                   defaultZoom);
  const QSize pane(width, height), scaled(placed.scaledWidth, placed.scaledHeight);
  const QPoint origin(placed.x, placed.y);
  const bool covers = placed.x <= 0 && placed.y <= 0 && placed.x + placed.scaledWidth >= width &&
                      placed.y + placed.scaledHeight >= height;
  if (pictureIsNew_) {
    pictureIsNew_ = false;
    QImage& frame = surfaces_.OffscreenFill(width, height, look_.background);
    {
      QPainter composer(&frame);
      scaled_.Draw(composer, picture_.Source(), picture_.generation(), scaled, origin, pane);
    }
    transition_->PlayTransition(painter, frame, placed.x, placed.y, placed.scaledWidth, width, height,
                                look_.transitionEffect);
    return;
  }
  if (!covers) painter.fillRect(0, 0, width, height, look_.background);
  scaled_.Draw(painter, picture_.Source(), picture_.generation(), scaled, origin, pane);
}

void PreviewDrawer::ForgetPicture() { view_.LastDrawnName.clear(); }

void PreviewDrawer::ReleasePicture() {
  picture_.Release();
  pictureIsNew_ = false;
  view_.LastDrawnName.clear();
}

}  // namespace orvane
