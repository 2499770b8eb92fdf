#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "imaging/imaging_error.h"
#include "imaging/picture_load_context.h"
#include "preview/picture_read_ahead.h"
#include "preview/preview_picture.h"
#include "preview/preview_transition.h"
#include "preview/preview_view_state.h"
#include "preview/scaled_picture_cache.h"

class QPainter;

namespace orvane {

class TransitionAnimation;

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
  PreviewDrawer(PreviewViewState& view, PictureLoadContext& context);
  ~PreviewDrawer();

  void SetLook(const PreviewLook& look) { look_ = look; }
  const PreviewLook& look() const { return look_; }
  // New pictures come in with an effect: the frame shown before is kept.
  bool RevealsNewPictures() const { return look_.transitionEffect != 0; }
  // The effects that reveal new pictures; null restores the whole-frame one.
  void SetTransitionPlayer(TransitionPlayer* player);

  // Loads `name` unless it is the file last asked for. A file that gives no
  // picture leaves the previous picture, and is not read again until another
  // file has been asked for. With the `area` it is drawn in and a fit mode, a
  // JPEG larger than the fitted size comes reduced (see LoadForPreview); the
  // full size follows on the read-ahead worker once a zoom needs it. A
  // picture read ahead for the same area is taken as it is.
  PreviewLoad LoadPreviewPicture(const std::string& name, QSize area = {});
  // Has `name` read on the worker for `area` while the current one is shown.
  void ReadAhead(const std::string& name, QSize area);
  // Replaces a reduced picture by its full size at once (for editing).
  void EnsureFullSize();
  // Widgets that show the picture and repaint when its full size arrives.
  void AddViewer(QWidget* widget) { viewers_.emplace_back(widget); }

  // Loads `name` when needed, then draws. The box has the size of the area
  // drawn (the painter's top-left corner up); its left and top carry the
  // pan.
  void DrawPreview(const std::string& name, QPainter& painter, const QRect& box, double defaultZoom);
  // Draws the picture held without loading anything: what a paint event does.
  // A picture not drawn before is revealed through `reveal` when one is
  // given and the effect has steps.
  void DrawHeldPicture(QPainter& painter, const QRect& box, double defaultZoom, TransitionAnimation* reveal = nullptr);

  // Forgets which file is held, so that the next load reads it again.
  void ForgetPicture();
  // Lets go of the picture itself as well.
  void ReleasePicture();

  bool HasPicture() const { return !picture_.empty(); }
  PreviewPicture& picture() { return picture_; }
  const PreviewPicture& picture() const { return picture_; }
  const ScaledPictureCache& scaledCopy() const { return scaled_; }
  PictureReadAhead& readAhead() { return *ahead_; }

 private:
  PictureSize DrawnTarget(QSize area) const;
  // The size a picture is drawn at in `area` at the current fit, for loads
  // that scale it on their own thread; nothing when no fit decides it.
  DrawnSizeOf DrawnSizeFor(QSize area) const;
  void TakeFullSize();

  PreviewViewState& view_;
  PictureLoadContext& context_;
  PreviewLook look_;
  WholeFrameTransition wholeFrame_;
  TransitionPlayer* transition_ = &wholeFrame_;
  PreviewPicture picture_;
  ScaledPictureCache scaled_;
  bool pictureIsNew_ = false;
  std::unique_ptr<PictureReadAhead> ahead_;
  std::string heldPath_;         // the file the picture came from
  bool fullSizeWanted_ = false;  // asked of the worker and not yet taken
  bool fullSizeAsked_ = false;   // once per picture, also when it fails
  std::vector<QPointer<QWidget>> viewers_;
};

}  // namespace orvane
