/*
 * Reads a HEIF file's primary picture through libheif into a 24-bit packed DIB. The whole file is
 * read into memory and parsed in place. Handles and images are owned by unique_ptrs whose deleters
 * call libheif's own free and release functions. For a reduced load, ServingThumbnail picks the
 * smallest stored thumbnail that covers the target; otherwise the primary is decoded and marked
 * for shrinking. Colour is converted with the primary's ICC profile, and the reported size and
 * depth always describe the primary, not a decoded thumbnail.
 */
#include "imaging/formats/heif_reader.h"

#include <libheif/heif.h>

#include <memory>
#include <vector>

#include "imaging/file_bytes.h"
#include "imaging/formats/embedded_thumbnail_fit.h"
#include "imaging/formats/icc_to_srgb.h"
#include "imaging/formats/rgb_rows.h"

namespace orvane {
namespace {

// Deleters that let unique_ptr hand each libheif object back through its matching free or release
// call.
struct ContextFree {
  void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HandleRelease {
  void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct ImageRelease {
  void operator()(heif_image* i) const { heif_image_release(i); }
};
struct OptionsFree {
  void operator()(heif_decoding_options* o) const { heif_decoding_options_free(o); }
};
using Context = std::unique_ptr<heif_context, ContextFree>;
using Handle = std::unique_ptr<heif_image_handle, HandleRelease>;
using Image = std::unique_ptr<heif_image, ImageRelease>;

// The stored thumbnail of `primary` that serves `target`, the smallest such.
Handle ServingThumbnail(heif_image_handle* primary, const PictureRequest& request) {
  // A zero or negative count gives no thumbnail; otherwise the ID list is sized to exactly `count`
  // entries.
  const int count = heif_image_handle_get_number_of_thumbnails(primary);
  if (count <= 0) return nullptr;
  std::vector<heif_item_id> ids(static_cast<std::size_t>(count));
  heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.data(), count);
  Handle best;
  for (heif_item_id id : ids) {
    heif_image_handle* raw = nullptr;
    // A thumbnail that cannot be opened is skipped rather than failing the read.
    if (heif_image_handle_get_thumbnail(primary, id, &raw).code != heif_error_Ok) continue;
    Handle thumb(raw);
    const int w = heif_image_handle_get_width(thumb.get()), h = heif_image_handle_get_height(thumb.get());
    // Only thumbnails at least as large as the primary fitted into the target qualify; their shape
    // is not compared.
    if (!EmbeddedThumbnailCovers(w, h, heif_image_handle_get_width(primary), heif_image_handle_get_height(primary),
                                 request.target))
      continue;
    // The narrowest qualifying thumbnail wins. Moving into `best` releases the previous one, and a
    // rejected `thumb` is released at the end of its iteration.
    if (!best || w < heif_image_handle_get_width(best.get())) best = std::move(thumb);
  }
  return best;
}

std::vector<std::uint8_t> IccProfile(heif_image_handle* handle) {
  const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
  // Only raw ICC profiles (prof, rICC) are returned. Any other colour description, or none, gives
  // an empty vector, which ConvertProfileToSrgb ignores.
  if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC) return {};
  std::vector<std::uint8_t> profile(heif_image_handle_get_raw_color_profile_size(handle));
  if (profile.empty() || heif_image_handle_get_raw_color_profile(handle, profile.data()).code != heif_error_Ok) {
    return {};
  }
  return profile;
}

// Decodes `handle` turned as the file says, 8 bits a channel.
Result<PackedDib, ImagingError> Decode(heif_image_handle* handle, const PictureRequest& request) {
  const bool alpha = heif_image_handle_has_alpha_channel(handle) != 0;
  std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
  if (!options) return Fail(ImagingError::kCorrupt);
  // Deeper pictures are reduced to 8 bits a channel, since PackRgbRows takes byte samples.
  options->convert_hdr_to_8bit = 1;
  heif_image* raw = nullptr;
  const heif_error error = heif_decode_image(handle, &raw, heif_colorspace_RGB,
                                             alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                                             options.get());
  // The image is wrapped before the error check, so a result returned alongside an error is still
  // released.
  Image image(raw);
  if (error.code != heif_error_Ok || !image) return Fail(ImagingError::kCorrupt);
  int stride = 0;
  const std::uint8_t* pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
  const int w = heif_image_get_width(image.get(), heif_channel_interleaved);
  const int h = heif_image_get_height(image.get(), heif_channel_interleaved);
  if (!pixels || stride <= 0) return Fail(ImagingError::kCorrupt);
  // Alpha pictures arrive as interleaved RGBA, which PackRgbRows learns through the channel count
  // of 4.
  return PackRgbRows(pixels, static_cast<std::size_t>(stride), w, h, alpha ? 4 : 3, request.limits);
}

}  // namespace

ModernReadResult ReadHeifPicture(const std::string& path, const PictureRequest& request) {
  // The file is bounded by maxAllocation before libheif sees any of it.
  auto bytes = ReadFileBytes(path, request.limits.maxAllocation);
  if (!bytes) return Fail(bytes.error());
  Context context(heif_context_alloc());
  if (!context) return Fail(ImagingError::kCorrupt);
  // libheif refuses pictures whose side exceeds CodecSideLimit of the request's limits.
  heif_context_set_maximum_image_size_limit(context.get(), static_cast<int>(CodecSideLimit(request.limits)));
  // Parsed without copying. `bytes` is declared before `context`, so it is destroyed after it and
  // the buffer stays valid for every libheif call.
  if (heif_context_read_from_memory_without_copy(context.get(), bytes->data(), bytes->size(), nullptr).code !=
      heif_error_Ok) {
    return Fail(ImagingError::kCorrupt);
  }
  heif_image_handle* rawPrimary = nullptr;
  if (heif_context_get_primary_image_handle(context.get(), &rawPrimary).code != heif_error_Ok) {
    return Fail(ImagingError::kCorrupt);
  }
  Handle primary(rawPrimary);
  const int width = heif_image_handle_get_width(primary.get()), height = heif_image_handle_get_height(primary.get());
  // A full-size load never looks at thumbnails.
  Handle thumbnail = request.fullSize ? nullptr : ServingThumbnail(primary.get(), request);
  heif_image_handle* chosen = thumbnail ? thumbnail.get() : primary.get();
  // The limits are checked against the picture that will actually be decoded, thumbnail or
  // primary, before any pixels are made.
  if (!AdmitsClaimedPicture(bytes->size(), heif_image_handle_get_width(chosen), heif_image_handle_get_height(chosen),
                            request.limits)) {
    return Fail(ImagingError::kTooLarge);
  }
  auto dib = Decode(chosen, request);
  if (!dib) return Fail(dib.error());
  // A thumbnail is converted with the primary's profile.
  ConvertProfileToSrgb(*dib, IccProfile(primary.get()));
  ModernPicture picture;
  picture.dib = std::move(*dib);
  // Only a primary decoded for a reduced load needs shrinking, since a chosen thumbnail already
  // covers the target.
  picture.shrink = !request.fullSize && !thumbnail;
  picture.width = width;
  picture.height = height;
  const int luma = heif_image_handle_get_luma_bits_per_pixel(primary.get());
  // Records luma bits times channels. A 10-bit picture with alpha records 40, and an 8-bit one
  // without records 24; a non-positive luma depth counts as 8.
  picture.bits = (luma > 0 ? luma : 8) * (heif_image_handle_has_alpha_channel(primary.get()) ? 4 : 3);
  return picture;
}

}  // namespace orvane
