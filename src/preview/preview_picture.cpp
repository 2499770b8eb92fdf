/*
 * Holds the preview's loaded picture and an optional edited copy, both widened to 24 bits on
 * entry; the edited copy is drawn while it holds a picture, and every change moves the generation
 * on so cached scaled copies render again.
 */
#include "preview/preview_picture.h"

#include <utility>

#include "imaging/draw/qimage_conversion.h"

namespace orvane {

PictureSize PreviewPicture::SourceSize() const {
  if (!edit_.empty()) return {edit_.width(), edit_.height()};
  return fullSize_;
}

Bgr24Rows PreviewPicture::Source() const { return edit_.empty() ? RowsOf(surface_) : RowsOf(edit_); }

void PreviewPicture::Replace(PackedDib loaded, PictureSize fullSize) {
  // The few readers that deliver other depths (video frames, EPS previews)
  // are widened once here rather than on every draw.
  if (!loaded.empty() && loaded.bitsPerPixel() != 24) loaded = DibFromQImage(ToQImage(loaded));
  surface_ = std::move(loaded);
  // A non-positive fullSize means the load is unreduced: a 1000x750 surface given {4000,3000} is
  // held as reduced, given {} as 1000x750.
  fullSize_ = fullSize.width > 0 && fullSize.height > 0 ? fullSize : PictureSize{surface_.width(), surface_.height()};
  edit_.clear();
  ++generation_;
}

void PreviewPicture::Release() {
  surface_ = PackedDib();
  fullSize_ = {};
  edit_.clear();
  ++generation_;
}

void PreviewPicture::SetEditBitmap(Bitmap edited) {
  if (!edited.empty() && edited.bitsPerPixel() != 24) edited = BitmapFromQImage(ToQImage(edited));
  edit_ = std::move(edited);
  ++generation_;
}

void PreviewPicture::DiscardEditBitmap() {
  if (edit_.empty()) return;
  edit_.clear();
  ++generation_;
}

}  // namespace orvane
