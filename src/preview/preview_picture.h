#pragma once

#include <cstdint>

#include "imaging/bitmap.h"
#include "imaging/fit_size.h"
#include "imaging/packed_dib.h"
#include "preview/picture_rows.h"

namespace orvane {

// The picture the preview shows: the loaded picture (the preview surface)
// and the working copy that editing makes of it (`EditBitmap`), which is
// drawn instead while it holds a picture. Both are kept at 24 bits. A JPEG
// shown smaller than it is may be held reduced: its size stays the whole
// picture's, only its rows are fewer. Every change moves the generation on,
// so scaled copies know to render again.
class PreviewPicture {
 public:
  bool empty() const { return surface_.empty(); }
  // The loaded picture's size, undivided.
  PictureSize SurfaceSize() const { return fullSize_; }
  // True while the surface holds fewer rows and columns than the picture has.
  bool reduced() const { return fullSize_ != PictureSize{surface_.width(), surface_.height()}; }
  PictureSize SourceSize() const;
  // The rows drawn: the working copy's when there is one.
  Bgr24Rows Source() const;
  std::uint64_t generation() const { return generation_; }

  // A newly loaded picture becomes the surface; the working copy goes.
  // `fullSize` is the picture's whole size when `loaded` is reduced.
  void Replace(PackedDib loaded, PictureSize fullSize = {});
  void Release();

  const PackedDib& Surface() const { return surface_; }
  const Bitmap& EditBitmap() const { return edit_; }
  void SetEditBitmap(Bitmap edited);
  void DiscardEditBitmap();

 private:
  PackedDib surface_;
  PictureSize fullSize_;
  Bitmap edit_;
  std::uint64_t generation_ = 0;
};

}  // namespace orvane
