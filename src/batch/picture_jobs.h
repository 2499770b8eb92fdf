#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/fit_size.h"
#include "imaging/packed_dib.h"
#include "imaging/picture_load_context.h"

namespace orvane {

// One source and the file made from it.
struct OutputPlan {
  std::string source;
  std::string output;
  // The output would land on another file of the batch: it is not written.
  bool wouldReplaceSource = false;
};

// Output paths for sources of `sourceFolder` written into `outputFolder` as
// the new names' stems with `extension`. A source may only be replaced by its
// own output (the same name and format chosen), never by another's.
std::vector<OutputPlan> PlanOutputs(const std::string& sourceFolder, const std::vector<std::string>& currentNames,
                                    const std::vector<std::string>& newNames, const std::string& outputFolder,
                                    const std::string& extension);

enum class JobOutcome {
  kWritten,
  kUnreadable,          // gone, unreadable or not a picture
  kTooSmall,            // an export whose thumbnail takes at most 1024 bytes
  kWouldReplaceSource,
  kWriteFailed,         // nothing of it left at the output
};

struct JobResult {
  JobOutcome outcome = JobOutcome::kUnreadable;
  std::uintmax_t size = 0;  // of the written file
  PictureSize dimension;    // of an exported thumbnail
};

// Convert: the whole picture written at `bits` (JPEG at `quality`).
JobResult ConvertPicture(const OutputPlan& plan, int bits, int quality);

struct ThumbnailSettings {
  PictureSize box{72, 54};
  FitMode mode = FitMode::kInside;
  bool gif = false;
  int quality = 80;
};

// Thumbnails at most this big in both directions keep their own size.
inline constexpr std::int32_t kUnscaledThumbnailSide = 30;
// A thumbnail whose packed picture takes no more is not worth a file.
inline constexpr std::size_t kSmallestExportBlock = 1024;

// The thumbnail of a picture, read reduced towards the box, fitted into it,
// scaled and sharpened; `fitted` gets the size it was fitted to. Empty when
// the file does not load.
PackedDib MakeExportThumbnail(const std::string& source, const ThumbnailSettings& settings,
                              PictureLoadContext& context, PictureSize& fitted);

// Export: the thumbnail written as JPEG or GIF.
JobResult ExportThumbnail(const OutputPlan& plan, const ThumbnailSettings& settings);

}  // namespace orvane
