#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "common/byte_reader.h"
#include "common/result.h"
#include "imaging/bitmap.h"
#include "imaging/color/color_layout.h"
#include "imaging/color/image_color_icc.h"
#include "imaging/image_limits.h"

namespace orvane {

enum class ImageGraphicError {
  kUnrecognised,      // no registered decoder claims the bytes
  kInvalidFormat,     // the header or picture structure cannot be read
  kTooLarge,          // refused by the image limits before allocating
  kColorConversion,   // the colour manager has no conversion for the layout
  kUnsupported,       // a well-formed file of a kind these decoders do not show
  kFileUnreadable,
  kNoPicture,         // a well-formed file without a picture (a GIF of extensions only)
};

// `formatName` fills the invalid-format message ("GIF", "PSD").
std::string ImageGraphicErrorText(ImageGraphicError error, std::string_view formatName = {});

// Option bits of ImageProperties.
inline constexpr std::uint8_t kPropertyBigEndian = 1 << 1;
inline constexpr std::uint8_t kPropertyMinIsWhite = 1 << 2;

// What a decoder learns from a file's headers without decoding it.
struct ImageProperties {
  std::uint32_t version = 0;  // GIF: 87 or 89
  std::uint8_t options = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  ColorScheme colorScheme = ColorScheme::kNone;
  std::uint8_t bitsPerSample = 0;
  std::uint8_t samplesPerPixel = 0;
  std::uint8_t bitsPerPixel = 0;
  std::uint32_t compression = 0;  // 1 none, 3 PackBits, 4 LZW
  double gamma = 1.0;
  bool interlaced = false;
  bool localColorTable = false;
  std::uint16_t channels = 0;  // PSD channel count as stored
};

inline constexpr std::uint32_t kCompressionNone = 1;
inline constexpr std::uint32_t kCompressionPackBits = 3;
inline constexpr std::uint32_t kCompressionLzw = 4;

// A decoder: a bitmap that decodes the first picture of a stream into its
// own pixels and palette. The stream is the file's bytes read through a
// bounds-checked reader; its position is where the picture starts.
class DecodedPicture : public Bitmap {
 public:
  DecodedPicture() = default;
  virtual ~DecodedPicture() = default;

  // Clears the properties and answers false; decoders read their headers.
  virtual bool ReadImageProperties(ByteReader& stream, int imageIndex);
  // Decodes the first picture from the stream's position.
  virtual Status<ImageGraphicError> LoadFromStream(ByteReader& stream) = 0;
  // Copies the picture; from another decoder, its properties too.
  void Assign(const Bitmap& source);
  void Assign(const DecodedPicture& source);

  const ImageProperties& Properties() const { return properties_; }
  ColorConverter& ColorManager() { return colorManager_; }
  // Tighter limits for untrusted callers (fuzzing); the defaults otherwise.
  void SetLimits(const ImageLimits& limits) { limits_ = limits; }
  const ImageLimits& Limits() const { return limits_; }

 protected:
  ImageProperties properties_;
  ColorConverter colorManager_;
  std::size_t startPosition_ = 0;
  ImageLimits limits_ = DefaultImageLimits();
};

// A decoder class as the format registry keeps it.
struct ImageGraphicClass {
  std::string_view name;
  // Whether the stream looks like this format; the position is left unchanged.
  bool (*canLoadStream)(ByteReader& stream);
  std::unique_ptr<DecodedPicture> (*create)();
};

// Opens the file and asks the class's can-load-stream of its first bytes.
bool CanLoadFile(const ImageGraphicClass& graphicClass, const std::filesystem::path& file);

}  // namespace orvane
