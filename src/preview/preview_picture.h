#pragma once

#include <cstdint>

#include "imaging/bitmap.h"
#include "imaging/fit_size.h"
#include "imaging/packed_dib.h"
#include "preview/picture_rows.h"

namespace orvane {

// The picture the preview shows: the loaded picture at full size (the
// preview surface) and the working copy that editing makes of it
// (`EditBitmap`), which is drawn instead while it holds a picture. Both are
// kept at 24 bits. Every change moves the generation on, so scaled copies
// know to render again.
class PreviewPicture {
 public:
  bool empty() const { return surface_.empty(); }
  PictureSize SurfaceSize() const { return {surface_.width(), surface_.height()}; }
  PictureSize SourceSize() const;
  // The rows drawn: the working copy's when there is one.
  Bgr24Rows Source() const;
  std::uint64_t generation() const { return generation_; }

  // A newly loaded picture becomes the surface; the working copy goes.
  void Replace(PackedDib loaded);
  void Release();

  const PackedDib& Surface() const { return surface_; }
  const Bitmap& EditBitmap() const { return edit_; }
  void SetEditBitmap(Bitmap edited);
  void DiscardEditBitmap();

 private:
  PackedDib surface_;
  Bitmap edit_;
  std::uint64_t generation_ = 0;
};

}  // namespace orvane
