#pragma once

#include <libexif/exif-data.h>

#include <cstdint>
#include <memory>
#include <span>

namespace orvane {

using ExifDataHandle = std::unique_ptr<ExifData, void (*)(ExifData*)>;

// An EXIF block (the body of a JPEG APP1 marker, with or without its "Exif\0\0"
// header) parsed as stored: libexif's default fix-ups would add entries and its
// maker-note handling costs time we never need. Null only when allocation fails.
ExifDataHandle LoadExifBlock(std::span<const std::uint8_t> block);

}  // namespace orvane
