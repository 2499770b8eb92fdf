/*
 * Loads a file for the preview through LoadPictureDib, aiming a JPEG decode at the drawn size. It
 * packs the result, the reader's records and the context's last-picture values into a
 * PreparedPicture. For the duration of the load it swaps its own sink, a scaling observer and
 * ShrinkBitmaps into the context, then restores them. RecordPrepared later replays those values
 * into a context.
 */
#include "preview/preview_load.h"

#include "imaging/load_picture.h"
#include "preview/fitted_rows_scaler.h"

namespace orvane {
namespace {

// Keeps the last record and passes every record on.
class RecordingSink final : public PictureInfoSink {
 public:
  // Records are forwarded to the sink the context had, so the usual recording still happens.
  explicit RecordingSink(PictureInfoSink& next) : next_(next) {}
  void RecordPictureInfo(std::string_view fileName, std::string_view typeName, std::int32_t width, int bits,
                         std::int32_t height) override {
    last = RecordedPictureInfo{std::string(typeName), width, bits, height};
    next_.RecordPictureInfo(fileName, typeName, width, bits, height);
  }
  std::optional<RecordedPictureInfo> last;

 private:
  PictureInfoSink& next_;
};

bool IsJpegType(const std::string& type) { return type == "JPG" || type == "JPEG"; }

}  // namespace

PreparedPicture LoadForPreview(const std::string& path, PictureSize target, PictureLoadContext& context,
                               const DrawnSizeOf& drawnSize) {
  PreparedPicture prepared;
  prepared.path = path;
  prepared.target = target;
  RecordingSink sink(*context.infoSink);
  PictureInfoSink* const sinkBefore = context.infoSink;
  const bool shrinkBefore = context.ShrinkBitmaps;
  DecodedRowsObserver* const observerBefore = context.rowsObserver;
  context.infoSink = &sink;
  context.ShrinkBitmaps = false;
  // A target with either side 0 or less loads at full size.
  const bool whole = target.width <= 0 || target.height <= 0;
  // Runs on the decoding thread once the reader has recorded the whole size.
  std::optional<FittedRowsScaler> fitter;
  if (!whole && drawnSize) {
    fitter.emplace([&](PictureSize decoded) {
      // The reader's recorded size is the whole picture's, while the decoded size would be the
      // reduced one for a divided JPEG.
      return drawnSize(sink.last ? PictureSize{sink.last->width, sink.last->height} : decoded);
    });
    context.rowsObserver = &*fitter;
  }
  auto loaded = [&] {
    if (whole) return LoadPictureDib(path, true, context);
    const ScopedThumbTarget aim(context, target);
    return LoadPictureDib(path, false, context);
  }();
  // These are restored before the error check, so a failed load also leaves the context as it was.
  context.infoSink = sinkBefore;
  context.ShrinkBitmaps = shrinkBefore;
  context.rowsObserver = observerBefore;
  prepared.info = sink.last;
  prepared.lastType = context.LastPictureType;
  prepared.lastBits = context.LastPictureBits;
  if (!loaded) {
    prepared.error = loaded.error();
    prepared.errorShown = context.LastFailureShown;
    return prepared;
  }
  prepared.dib = std::move(loaded).value();
  // A fit that gives nothing leaves fitted as a null image.
  if (fitter) prepared.fitted = fitter->Finish(prepared.dib).value_or(QImage());
  prepared.fullSize = {prepared.dib.width(), prepared.dib.height()};
  // Only the JPEG decoder divides; the size it recorded is the whole picture's.
  if (!whole && sink.last && IsJpegType(context.LastPictureType) && sink.last->width >= prepared.fullSize.width &&
      sink.last->height >= prepared.fullSize.height) {
    prepared.fullSize = {sink.last->width, sink.last->height};
  }
  return prepared;
}

void RecordPrepared(const PreparedPicture& prepared, PictureLoadContext& context) {
  if (prepared.info) {
    const RecordedPictureInfo& info = *prepared.info;
    context.infoSink->RecordPictureInfo(prepared.path, info.typeName, info.width, info.bits, info.height);
  }
  context.LastPictureName = prepared.path;
  context.LastPictureType = prepared.lastType;
  context.LastPictureBits = prepared.lastBits;
  // LastFailureShown is set only for a picture that failed.
  context.LastFailureShown = prepared.error && prepared.errorShown;
}

}  // namespace orvane
