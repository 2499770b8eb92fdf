/*
 * Plans the output paths for a batch and carries out one convert or thumbnail export per plan.
 * Each job returns a JobResult saying whether a file was written, its size and, for exports, its
 * dimension. PlanOutputs runs first over the whole batch and marks outputs that would land on
 * another source. ConvertPicture and ExportThumbnail then each handle a single plan with their own
 * load context.
 */
#include "batch/picture_jobs.h"

#include <filesystem>
#include <set>

#include "batch/new_names.h"
#include "imaging/codec/jpeg_codec.h"
#include "imaging/load_picture.h"
#include "imaging/processing/gif_writer.h"
#include "imaging/processing/scale_dib.h"
#include "imaging/processing/sharpen.h"
#include "imaging/save_picture.h"

namespace orvane {
namespace {

constexpr int kExportSharpening = 6;

// Paths are compared after lexical normalising, so a/./b.jpg and a/b.jpg match. Links are not
// resolved.
std::string Normal(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

JobResult WrittenFile(const std::string& path, PictureSize dimension = {}) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // An output whose size cannot be read counts as a failed write.
  if (ec) return {JobOutcome::kWriteFailed, 0, {}};
  return {JobOutcome::kWritten, size, dimension};
}

}  // namespace

std::vector<OutputPlan> PlanOutputs(const std::string& sourceFolder, const std::vector<std::string>& currentNames,
                                    const std::vector<std::string>& newNames, const std::string& outputFolder,
                                    const std::string& extension) {
  std::set<std::string> sources;
  // Every source is collected first, so each row's output can be checked against the sources of
  // all other rows.
  for (const std::string& name : currentNames) sources.insert(Normal(sourceFolder + "/" + name));
  std::vector<OutputPlan> plans;
  for (std::size_t i = 0; i < currentNames.size() && i < newNames.size(); ++i) {
    OutputPlan plan;
    plan.source = Normal(sourceFolder + "/" + currentNames[i]);
    plan.output = Normal(outputFolder + "/" + OutputFileName(newNames[i], extension));
    // An output equal to its own source is allowed. Converting x.jpg to jpg in the source folder
    // writes over x.jpg itself.
    plan.wouldReplaceSource = plan.output != plan.source && sources.contains(plan.output);
    plans.push_back(std::move(plan));
  }
  return plans;
}

JobResult ConvertPicture(const OutputPlan& plan, int bits, int quality) {
  // The check comes before loading, so a clashing row costs no decoding.
  if (plan.wouldReplaceSource) return {JobOutcome::kWouldReplaceSource, 0, {}};
  PictureLoadContext context;
  auto picture = LoadPictureDib(plan.source, true, context);
  if (!picture) return {JobOutcome::kUnreadable, 0, {}};
  if (!SavePictureDib(plan.output, *picture, bits, quality)) return {JobOutcome::kWriteFailed, 0, {}};
  return WrittenFile(plan.output);
}

PackedDib MakeExportThumbnail(const std::string& source, const ThumbnailSettings& settings,
                              PictureLoadContext& context, PictureSize& fitted) {
  // For the whole of this call the context carries the box, so the loader can read the picture
  // reduced towards it.
  ScopedThumbTarget target(context, settings.box);
  auto loaded = LoadPictureDib(source, false, context);
  if (!loaded) return {};
  PackedDib picture = std::move(*loaded);
  fitted = FitSize(settings.mode, picture.width(), picture.height(), settings.box.width, settings.box.height);
  // Pictures of at most 30 by 30 are returned unscaled and unsharpened, even though fitted still
  // receives the fitted size.
  if (picture.width() <= kUnscaledThumbnailSide && picture.height() <= kUnscaledThumbnailSide) return picture;
  // If scaling fails, the loaded picture is kept.
  if (auto scaled = ScaleDib(picture, fitted.width, fitted.height, 24)) picture = std::move(*scaled);
  // Sharpening is applied only when the load recorded 16 or more bits per pixel.
  if (context.LastPictureBits >= 16) {
    if (auto sharpened = Better(picture, kExportSharpening)) picture = std::move(*sharpened);
  }
  return picture;
}

JobResult ExportThumbnail(const OutputPlan& plan, const ThumbnailSettings& settings) {
  if (plan.wouldReplaceSource) return {JobOutcome::kWouldReplaceSource, 0, {}};
  PictureLoadContext context;
  PictureSize fitted;
  const PackedDib thumbnail = MakeExportThumbnail(plan.source, settings, context, fitted);
  if (thumbnail.empty()) return {JobOutcome::kUnreadable, 0, {}};
  // A thumbnail whose packed data takes 1024 bytes or less is skipped.
  if (thumbnail.block().size() <= kSmallestExportBlock) return {JobOutcome::kTooSmall, 0, {}};
  // GIF is written at 8 bits, and JPEG at 24 bits with the chosen quality.
  const bool written = settings.gif ? static_cast<bool>(wrgiffiledib(plan.output, 8, thumbnail))
                                    : static_cast<bool>(wrjpgfiledib(plan.output, settings.quality, thumbnail, 24));
  if (!written) return {JobOutcome::kWriteFailed, 0, {}};
  // The reported dimension is the thumbnail's real size, which for small pictures is their own
  // size.
  return WrittenFile(plan.output, {thumbnail.width(), thumbnail.height()});
}

}  // namespace orvane
