/*
 * Converts preview-pane coordinates to picture pixels and back, using the view's picture origin
 * and zoom factor and rounding half to even. SelectionInPicture maps a selection and clips it to
 * the picture. PaneRectInPicture maps any bounds without clipping, and PastedSize scales a picture
 * to its size on the pane.
 */
#include "preview/editing/pane_mapping.h"

#include "common/rounding.h"

namespace orvane {
namespace {

struct Span {
  int start = 0;
  int length = 0;
};

// One axis of the selection: a start before the picture's origin counts
// from the picture's first pixel with the overhang taken off the length.
Span PictureSpan(int start, int length, int origin, double zoom) {
  // E.g. origin 10, zoom 2, start 4, length 30: the 6 pixels of overhang leave start 0 and length
  // 12.
  if (start < origin) return {0, RoundHalfEven((length - (origin - start)) / zoom)};
  return {RoundHalfEven((start - origin) / zoom), RoundHalfEven(length / zoom)};
}

}  // namespace

std::optional<QRect> SelectionInPicture(const QRect& selection, const PreviewViewState& view, const QSize& picture) {
  const double zoom = view.ZoomFactor;
  // A zero or negative zoom, or an empty selection, gives nothing here; the other two functions
  // fall back to zoom 1 instead.
  if (zoom <= 0 || selection.width() <= 0 || selection.height() <= 0) return std::nullopt;
  const Span x = PictureSpan(selection.x(), selection.width(), view.PictureOriginX, zoom);
  const Span y = PictureSpan(selection.y(), selection.height(), view.PictureOriginY, zoom);
  // Intersecting with the picture trims a selection running past the right or bottom edge. Nothing
  // remains if it lies wholly outside.
  const QRect part = QRect(x.start, y.start, x.length, y.length) & QRect(QPoint(0, 0), picture);
  if (part.isEmpty()) return std::nullopt;
  return part;
}

QRect PaneRectInPicture(const QRect& bounds, const PreviewViewState& view) {
  const double zoom = view.ZoomFactor > 0 ? view.ZoomFactor : 1.0;
  return QRect(RoundHalfEven((bounds.x() - view.PictureOriginX) / zoom),
               RoundHalfEven((bounds.y() - view.PictureOriginY) / zoom), RoundHalfEven(bounds.width() / zoom),
               RoundHalfEven(bounds.height() / zoom));
}

QSize PastedSize(const QSize& picture, const PreviewViewState& view) {
  const double zoom = view.ZoomFactor > 0 ? view.ZoomFactor : 1.0;
  return {RoundHalfEven(picture.width() * zoom), RoundHalfEven(picture.height() * zoom)};
}

}  // namespace orvane
