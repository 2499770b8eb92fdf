/*
 * Constants giving the default of each stored value, named after the value they belong to. The
 * loader and the Options dialog both use them, so a change here reaches both.
 */
#pragma once

#include <cstdint>

namespace orvane::setting_defaults {

// Defaults of the stored values, shared by the loader and the Options dialog.
inline constexpr std::int32_t kCacheActivate = 1;
inline constexpr std::int32_t kCacheMode = 1;  // unified cache in the cache folder
inline constexpr std::int32_t kRenderQuality = 1;
inline constexpr std::int32_t kExifThumbs = 1;
// The thumbnail defaults of 96 × 72 with a frame of 6 match ThumbGeometry's member defaults and
// the fallback in BoundThumbSize. Those places hold their own copies of these numbers.
inline constexpr std::int32_t kThumbSizeWidth = 96;
inline constexpr std::int32_t kThumbSizeHeight = 72;
inline constexpr std::int32_t kThumbFrameW = 6;
inline constexpr std::int32_t kThumbShowFrames = 1;
inline constexpr std::int32_t kThumbShowFileName = 1;
inline constexpr std::int32_t kThumbShowFileSize = 1;
inline constexpr std::int32_t kThumbShowFileDate = 1;
inline constexpr std::int32_t kThumbShowFileProp = 0;
inline constexpr std::int32_t kPreviewMon = 1;
inline constexpr std::int32_t kPreviewEffects = 0;
// 3 is also the size that MosaicSizeFor gives for a stored size below 1.
inline constexpr std::int32_t kPreviewMosaics = 3;
inline constexpr std::int32_t kPreviewMosaicsQty = 1;
inline constexpr std::int32_t kColorButtonFace = static_cast<std::int32_t>(0xFF00000Fu);  // system colour 15
// The thumbnail background defaults to the same stored colour value as the button face.
inline constexpr std::int32_t kColorThumbBack = kColorButtonFace;
inline constexpr std::int32_t kColorThumbText = 0;
inline constexpr std::int32_t kColorPreview = 0;
inline constexpr std::int32_t kBeOs = 0;
inline constexpr std::int32_t kDesktopItem = 1;  // vertical layout
inline constexpr std::int32_t kLastOK = 1;
inline constexpr std::int32_t kFilterSize0 = -1;
inline constexpr std::int32_t kFilterSize1 = 0;
inline constexpr std::int32_t kFilterSize2 = 0;
inline constexpr std::int32_t kFilterDate0 = -1;
// These two defaults are texts, unlike the integer defaults around them.
inline constexpr const char* kFilterDate1 = "0";
inline constexpr const char* kFilterDate2 = "0";
inline constexpr std::int32_t kMediaMode = 1;
inline constexpr std::int32_t kDeleteToTrash = 1;

}  // namespace orvane::setting_defaults
