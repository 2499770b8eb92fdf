/*
 * Loads the preview picture and draws it where the shared view values place it. The picture comes
 * from the read-ahead worker when it has one, otherwise it is read directly, and it is held in a
 * PreviewPicture with a scaled copy. view_.LastDrawnName decides whether a name is loaded again,
 * and pictureIsNew_ lets the first draw after a load run a reveal effect. A reduced JPEG is drawn
 * until a zoom past its rows asks the worker for the full size. The prepared signal then hands
 * that to TakeFullSize, or EnsureFullSize reads it at once.
 */
#include "preview/preview_drawer.h"

#include <QPainter>

#include <utility>

#include "preview/preview_placement.h"
#include "preview/transition_animation.h"

namespace orvane {

namespace {

// A side long enough for any picture: fitting to the other side alone.
constexpr std::int32_t kAnyLength = 1 << 16;

}  // namespace

PreviewDrawer::PreviewDrawer(PreviewViewState& view, PictureLoadContext& context)
    : view_(view),
      context_(context),
      ahead_(std::make_unique<PictureReadAhead>(*context.readers, context.limits)) {
  // The connection's context object is the worker itself, so the call ends when ahead_ is
  // destroyed.
  QObject::connect(ahead_.get(), &PictureReadAhead::prepared, ahead_.get(), [this] { TakeFullSize(); });
}

PreviewDrawer::~PreviewDrawer() = default;

void PreviewDrawer::SetTransitionPlayer(TransitionPlayer* player) {
  // transition_ never stays null, so drawing uses it without a check.
  transition_ = player ? player : &wholeFrame_;
}

PictureSize PreviewDrawer::DrawnTarget(QSize area) const {
  // An empty area aims at 0 x 0, which loads the whole picture. For example, Fit Width in 800 x
  // 600 aims at 800 x 65536, so only the width limits the reduction.
  if (area.isEmpty()) return {};
  switch (view_.FitMode) {
    case PreviewFit::kAuto: return {area.width(), area.height()};
    case PreviewFit::kWidth: return {area.width(), kAnyLength};
    case PreviewFit::kHeight: return {kAnyLength, area.height()};
    default: return {};  // drawn at the zoom: whole
  }
}

DrawnSizeOf PreviewDrawer::DrawnSizeFor(QSize area) const {
  if (area.isEmpty() || view_.FitMode == PreviewFit::kNone) return {};
  // A copy of the view values: the load may run on another thread.
  return [view = view_, area](PictureSize whole) {
    // PlacePreview gets a mutable copy, so the shared view is not touched from the loading thread.
    PreviewViewState fitted = view;
    const PreviewPlacement placed = PlacePreview(fitted, {0, 0, area.width(), area.height()}, whole, whole, 1.0);
    return QSize(placed.scaledWidth, placed.scaledHeight);
  };
}

PreviewLoad PreviewDrawer::LoadPreviewPicture(const std::string& name, QSize area) {
  PreviewLoad outcome;
  if (name == view_.LastDrawnName) return outcome;
  view_.LastDrawnName = name;
  if (name.empty()) return outcome;
  view_.LastZoom = 1.0;
  const PictureSize target = DrawnTarget(area);
  std::optional<PreparedPicture> loaded = ahead_->Take(name, target);
  if (loaded) {
    // A picture prepared on the worker is handed to this context's sink and last-picture values,
    // as a direct load would record them.
    RecordPrepared(*loaded, context_);
  } else {
    loaded = LoadForPreview(name, target, context_, DrawnSizeFor(area));
  }
  // On failure the previous picture stays, while LastDrawnName already names the failed file.
  if (loaded->dib.empty()) {
    outcome.error = loaded->error;
    outcome.errorShown = loaded->errorShown;
    return outcome;
  }
  // A new picture may ask the worker once for its own full size.
  fullSizeWanted_ = fullSizeAsked_ = false;
  heldPath_ = name;
  picture_.Replace(std::move(loaded->dib), loaded->fullSize);
  // The fitted copy is tagged with the generation of the picture just replaced, so the two match.
  scaled_.Adopt(std::move(loaded->fitted), picture_.generation());
  pictureIsNew_ = true;
  outcome.newPicture = true;
  return outcome;
}

void PreviewDrawer::ReadAhead(const std::string& name, QSize area) {
  // The full size of the picture shown goes first.
  if (name.empty() || name == view_.LastDrawnName || fullSizeWanted_) return;
  ahead_->Request(name, DrawnTarget(area), DrawnSizeFor(area));
}

void PreviewDrawer::TakeFullSize() {
  // Only an answer to this drawer's own full-size request is taken.
  if (!fullSizeWanted_) return;
  std::optional<PreparedPicture> full = ahead_->TakeReady(heldPath_, {});
  if (!full) return;
  fullSizeWanted_ = false;
  // The result is dropped when the held picture is no longer reduced or has an edit bitmap.
  if (full->dib.empty() || !picture_.reduced() || !picture_.EditBitmap().empty()) return;
  picture_.Replace(std::move(full->dib), full->fullSize);
  for (const QPointer<QWidget>& viewer : viewers_)
    if (viewer) viewer->update();
}

void PreviewDrawer::EnsureFullSize() {
  if (!picture_.reduced()) return;
  // This is cleared first, so a later prepared signal is ignored by TakeFullSize.
  fullSizeWanted_ = false;
  std::optional<PreparedPicture> full = ahead_->Take(heldPath_, {});
  if (!full) full = LoadForPreview(heldPath_, {}, context_);
  if (!full->dib.empty()) picture_.Replace(std::move(full->dib), full->fullSize);
}

void PreviewDrawer::DrawPreview(const std::string& name, QPainter& painter, const QRect& box, double defaultZoom) {
  if (box.width() <= 0 || box.height() <= 0) return;
  (void)LoadPreviewPicture(name, box.size());
  if (name.empty()) return;
  DrawHeldPicture(painter, box, defaultZoom);
}

void PreviewDrawer::DrawHeldPicture(QPainter& painter, const QRect& box, double defaultZoom,
                                    TransitionAnimation* reveal) {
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
  // Take a pane of 800 x 600 with the picture placed at -100, 0 and scaled to 1000 x 600: it
  // covers the pane, so the background fill is skipped.
  const bool covers = placed.x <= 0 && placed.y <= 0 && placed.x + placed.scaledWidth >= width &&
                      placed.y + placed.scaledHeight >= height;
  // A zoom past the reduced rows has the full size read on the worker.
  const PackedDib& rows = picture_.Surface();
  // The one-pixel slack allows for rounding: reduced rows 1000 wide ask at a scaled width of 1002,
  // not 1001. fullSizeAsked_ keeps this to one request per picture.
  if (picture_.reduced() && !fullSizeAsked_ &&
      (placed.scaledWidth > rows.width() + 1 || placed.scaledHeight > rows.height() + 1)) {
    fullSizeWanted_ = fullSizeAsked_ = true;
    ahead_->Request(heldPath_, {});
  }
  // Only the first draw after a load may reveal.
  const bool isNew = std::exchange(pictureIsNew_, false);
  const TransitionArea area{placed.x, placed.y, placed.scaledWidth, width, height};
  if (isNew && reveal && transition_->StepCount(area, look_.transitionEffect) > 0) {
    QImage& frame = reveal->ComposeFrame(width, height, look_.background);
    {
      QPainter composer(&frame);
      scaled_.Draw(composer, picture_.Source(), picture_.generation(), scaled, origin, pane);
    }
    // When the effect does not start or paint, the picture is drawn directly below.
    if (reveal->Start(*transition_, area, look_.transitionEffect) && reveal->Paint(painter)) return;
  }
  if (!covers) painter.fillRect(0, 0, width, height, look_.background);
  scaled_.Draw(painter, picture_.Source(), picture_.generation(), scaled, origin, pane);
}

void PreviewDrawer::ForgetPicture() { view_.LastDrawnName.clear(); }

void PreviewDrawer::ReleasePicture() {
  picture_.Release();
  heldPath_.clear();
  pictureIsNew_ = false;
  view_.LastDrawnName.clear();
}

}  // namespace orvane
