#include "imaging/formats/icc_to_srgb.h"

#include <lcms2.h>

#include <array>
#include <memory>
#include <string_view>

namespace orvane {
namespace {

struct ProfileCloser {
  void operator()(void* profile) const { cmsCloseProfile(profile); }
};
struct TransformDeleter {
  void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;
using Transform = std::unique_ptr<void, TransformDeleter>;

// Cameras and phones tag most pictures with sRGB itself; converting those
// would only cost time.
bool NamedSrgb(cmsHPROFILE profile) {
  std::array<char, 128> text{};
  const cmsUInt32Number n =
      cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text.data(), text.size());
  if (n == 0) return false;
  return std::string_view(text.data()).find("sRGB") != std::string_view::npos;
}

}  // namespace

void ConvertProfileToSrgb(PackedDib& dib, std::span<const std::uint8_t> profile) {
  if (dib.empty() || dib.bitsPerPixel() != 24 || profile.size() < 128) return;
  Profile source(cmsOpenProfileFromMem(profile.data(), static_cast<cmsUInt32Number>(profile.size())));
  if (!source || cmsGetColorSpace(source.get()) != cmsSigRgbData || NamedSrgb(source.get())) return;
  // Cameras and phones tag matrix-and-curves profiles (Adobe RGB, Display P3);
  // a table-based one can be made to keep lcms2 busy for many seconds.
  if (!cmsIsMatrixShaper(source.get())) return;
  Profile srgb(cmsCreate_sRGBProfile());
  if (!srgb) return;
  Transform transform(cmsCreateTransform(source.get(), TYPE_BGR_8, srgb.get(), TYPE_BGR_8,
                                         INTENT_PERCEPTUAL, 0));
  if (!transform) return;
  const auto width = static_cast<cmsUInt32Number>(dib.width());
  for (std::int32_t y = 0; y < dib.height(); ++y) {
    std::uint8_t* row = dib.row(y);
    cmsDoTransform(transform.get(), row, row, width);
  }
}

}  // namespace orvane
