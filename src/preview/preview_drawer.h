#pragma once

#include <QColor>
#include <QRect>

#include <optional>
#include <string>

#include "imaging/imaging_error.h"
#include "imaging/picture_load_context.h"
#include "preview/preview_picture.h"
#include "preview/preview_transition.h"
#include "preview/preview_view_state.h"
#include "preview/scaled_picture_cache.h"

class QPainter;

namespace orvane {

class DrawingSurfaces;

// The settings the drawing reads.
struct PreviewLook {
  QColor background = Qt::black;  // "ColorPreview"
  int transitionEffect = 0;       // "PreviewEffects"
};

// What loading a file for the preview gave.
struct PreviewLoad {
  bool newPicture = false;            // the picture held changed
  std::optional<ImagingError> error;  // the file gave no picture
  bool errorShown = false;            // the user is told why (PictureLoadContext::LastFailureShown)
};

// Loads and draws the preview's picture with the shared view values: the
// preview pane draws through it, and so does the fullscreen viewer, each
// with its own box.
class PreviewDrawer {
 public:
  PreviewDrawer(PreviewViewState& view, PictureLoadContext& context, DrawingSurfaces& surfaces);

  void SetLook(const PreviewLook& look) { look_ = look; }
  const PreviewLook& look() const { return look_; }
  // The player that reveals new pictures; null restores the whole-frame one.
  void SetTransitionPlayer(TransitionPlayer* player);

  // Loads `name` at full size unless it is the file last asked for. A file
  // that gives no picture leaves the previous picture, and is not read again
  // until another file has been asked for.
  PreviewLoad LoadPreviewPicture(const std::string& name);

  // Loads `name` when needed, then draws. The box has the size of the area
  // drawn (the painter's top-left corner up); its left and top carry the
  // pan. A picture just loaded is revealed through the transition player.
  void DrawPreview(const std::string& name, QPainter& painter, const QRect& box, double defaultZoom);
  // Draws the picture held without loading anything: what a paint event does.
  void DrawHeldPicture(QPainter& painter, const QRect& box, double defaultZoom);

  // Forgets which file is held, so that the next load reads it again.
  void ForgetPicture();
  // Lets go of the picture itself as well.
  void ReleasePicture();

  bool HasPicture() const { return !picture_.empty(); }
  PreviewPicture& picture() { return picture_; }
  const PreviewPicture& picture() const { return picture_; }
  const ScaledPictureCache& scaledCopy() const { return scaled_; }

 private:
  PreviewViewState& view_;
  PictureLoadContext& context_;
  DrawingSurfaces& surfaces_;
  PreviewLook look_;
  WholeFrameTransition wholeFrame_;
  TransitionPlayer* transition_ = &wholeFrame_;
  PreviewPicture picture_;
  ScaledPictureCache scaled_;
  bool pictureIsNew_ = false;
};

}  // namespace orvane
