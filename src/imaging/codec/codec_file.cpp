/*
 * Reads whole picture files for codec readers within the allocation limit, refusing those too
 * short to hold a picture, and writes an encoder's bytes only when encoding succeeded.
 */
#include "imaging/codec/codec_file.h"

#include "imaging/file_bytes.h"

namespace orvane {

Result<std::vector<std::uint8_t>, ImagingError> ReadCodecFile(const std::string& path, const ImageLimits& limits) {
  auto bytes = ReadFileBytes(path, limits.maxAllocation);
  if (!bytes) return Fail(bytes.error());
  if (bytes->size() < kMinimumPictureFile) return Fail(ImagingError::kTooShort);
  return bytes;
}

Status<ImagingError> WriteEncoded(const std::string& path,
                                  const Result<std::vector<std::uint8_t>, ImagingError>& encoded) {
  if (!encoded) return Fail(encoded.error());
  return WriteFileAtomically(path, *encoded);
}

}  // namespace orvane
