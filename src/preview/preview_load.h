#pragma once

#include <QImage>
#include <QSize>

#include <functional>
#include <optional>
#include <string>

#include "imaging/fit_size.h"
#include "imaging/imaging_error.h"
#include "imaging/packed_dib.h"
#include "imaging/picture_load_context.h"

namespace orvane {

// What the reader recorded of a file while loading it.
struct RecordedPictureInfo {
  std::string typeName;
  std::int32_t width = 0;
  int bits = 24;
  std::int32_t height = 0;
};

// A picture loaded for the preview, as the GUI thread takes it over.
struct PreparedPicture {
  std::string path;
  PictureSize target;       // what the load aimed at; 0 x 0 is full size
  PackedDib dib;            // empty when the file gave no picture
  PictureSize fullSize;     // the picture's size undivided (the dib's own unless reduced)
  std::optional<ImagingError> error;
  bool errorShown = false;  // PictureLoadContext::LastFailureShown
  std::optional<RecordedPictureInfo> info;
  std::string lastType;     // PictureLoadContext::LastPictureType
  int lastBits = 24;
  QImage fitted;            // the picture at its drawn size when the load made it

  bool reduced() const { return !dib.empty() && (dib.width() < fullSize.width || dib.height() < fullSize.height); }
};

// The size a picture of `whole` size is drawn at; empty when not known.
using DrawnSizeOf = std::function<QSize(PictureSize whole)>;

// Loads `path` for the preview: at full size, or with a `target` (the size
// the picture is drawn at, fitted inside it) a JPEG comes at the DCT
// reduction that still covers it. Other formats always come whole, so the
// picture looks the same at any zoom. With `drawnSize` a reduced JPEG is
// also scaled to its drawn size while it is decoded (`fitted`). Records
// through the context's sink as any load does.
PreparedPicture LoadForPreview(const std::string& path, PictureSize target, PictureLoadContext& context,
                               const DrawnSizeOf& drawnSize = {});

// Hands a picture prepared elsewhere over to `context`: its sink records
// what the reader saw, and its last-picture values are set.
void RecordPrepared(const PreparedPicture& prepared, PictureLoadContext& context);

}  // namespace orvane
