/*
 * Writes small DNG files with libtiff for the raw-loading tests. With a preview, the first
 * directory holds an 8-bit reduced image, the camera tags and a one-entry SubIFD tag. The sensor
 * directory written right after it becomes that sub-directory. Without a preview, the sensor data
 * is the only directory and carries the camera tags itself. Every writer returns false as soon as
 * a libtiff write fails, and the file is closed on each path.
 */
#include "imaging/formats/minimal_dng.h"

#include <tiffio.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace orvane::test {
namespace {

// The deleter lets `std::unique_ptr` call `TIFFClose` on every return path, which also ends the
// file libtiff is writing.
struct TiffClose {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

void CameraTags(TIFF* tiff) {
  static const std::uint8_t kDngVersion[] = {1, 4, 0, 0};
  TIFFSetField(tiff, TIFFTAG_DNGVERSION, kDngVersion);
  TIFFSetField(tiff, TIFFTAG_MAKE, "Orvane");
  TIFFSetField(tiff, TIFFTAG_MODEL, "Test Camera");
  TIFFSetField(tiff, TIFFTAG_UNIQUECAMERAMODEL, "Orvane Test Camera");
  // An identity matrix: the tag is present with nine values, without giving the sensor any colour
  // cast.
  static const float kColorMatrix[] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  TIFFSetField(tiff, TIFFTAG_COLORMATRIX1, 9, kColorMatrix);
  TIFFSetField(tiff, TIFFTAG_CALIBRATIONILLUMINANT1, 21);
}

bool WriteSensor(TIFF* tiff, int width, int height, bool subfile) {
  TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, 0);
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 16);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, 32803);  // colour filter array
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // One strip holds the whole picture, so every scanline lands in strip 0.
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
  static const std::uint16_t kRepeat[] = {2, 2};
  // The colour indices of a 2 x 2 cell that repeats across the sensor, as set by the repeat
  // dimensions.
  static const std::uint8_t kPattern[] = {0, 1, 1, 2};
  TIFFSetField(tiff, TIFFTAG_CFAREPEATPATTERNDIM, kRepeat);
  TIFFSetField(tiff, TIFFTAG_CFAPATTERN, 4, kPattern);
  // As a sub-directory, the sensor leaves the camera tags to the preview directory that holds
  // them.
  if (!subfile) CameraTags(tiff);
  std::vector<std::uint16_t> row(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    // Each sample is 4000 + 200x + 100y, so at x = 3, y = 2 it is 4800, and a 128 x 96 sensor
    // peaks at 38900 in its far corner.
    for (int x = 0; x < width; ++x) row[static_cast<std::size_t>(x)] = static_cast<std::uint16_t>(4000 + 200 * x + 100 * y);
    if (TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0) < 0) return false;
  }
  // `TIFFWriteDirectory` returns 0 on failure; after a preview, this directory is the one the
  // SubIFD entry refers to.
  return TIFFWriteDirectory(tiff) != 0;
}

// The first directory's tags: a reduced picture with the camera's tags and one sub-directory to come.
void PreviewTags(TIFF* tiff, int width, int height, int orientation, int compression, int photometric) {
  TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE);
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
  CameraTags(tiff);
  // The offset is a placeholder: with the SubIFD tag set, libtiff records the position of the next
  // directory it writes as the sub-directory.
  std::uint64_t subIfd = 0;
  TIFFSetField(tiff, TIFFTAG_SUBIFD, 1, &subIfd);
}

}  // namespace

bool WriteMinimalDng(const std::string& path, const PackedDib& preview, int orientation, int sensorWidth,
                     int sensorHeight) {
  std::unique_ptr<TIFF, TiffClose> tiff(TIFFOpen(path.c_str(), "w"));
  if (!tiff) return false;
  // An empty preview makes the sensor the first and only directory, carrying the camera tags.
  if (preview.empty()) return WriteSensor(tiff.get(), sensorWidth, sensorHeight, false);
  TIFF* t = tiff.get();
  PreviewTags(t, preview.width(), preview.height(), orientation, COMPRESSION_NONE, PHOTOMETRIC_RGB);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(preview.width()) * 3);
  for (std::int32_t y = 0; y < preview.height(); ++y) {
    const std::uint8_t* bgr = preview.row(y);
    for (std::int32_t x = 0; x < preview.width(); ++x) {
      // The preview's pixels are stored blue, green, red, and TIFF RGB wants red first, so the
      // outer bytes trade places: BGR (10, 20, 30) goes out as 30, 20, 10.
      row[3 * x] = bgr[3 * x + 2];
      row[3 * x + 1] = bgr[3 * x + 1];
      row[3 * x + 2] = bgr[3 * x];
    }
    if (TIFFWriteScanline(t, row.data(), static_cast<std::uint32_t>(y), 0) < 0) return false;
  }
  if (!TIFFWriteDirectory(t)) return false;
  // The sensor directory follows the preview directory, so the SubIFD entry refers to it.
  return WriteSensor(t, sensorWidth, sensorHeight, true);
}

bool WriteDngWithJpegPreview(const std::string& path, std::span<const std::uint8_t> jpeg, int width, int height,
                             int orientation, int sensorWidth, int sensorHeight) {
  std::unique_ptr<TIFF, TiffClose> tiff(TIFFOpen(path.c_str(), "w"));
  if (!tiff) return false;
  TIFF* t = tiff.get();
  PreviewTags(t, width, height, orientation, COMPRESSION_JPEG, PHOTOMETRIC_YCBCR);
  TIFFSetField(t, TIFFTAG_JPEGTABLESMODE, 0);  // the strip is a whole JPEG of its own
  // Written as it is: libtiff's own JPEG coding stays out of it.
  if (TIFFWriteRawStrip(t, 0, const_cast<std::uint8_t*>(jpeg.data()), static_cast<tmsize_t>(jpeg.size())) < 0 ||
      !TIFFWriteDirectory(t))
    return false;
  // As in `WriteMinimalDng`, the sensor follows the preview so that it becomes the sub-directory.
  return WriteSensor(t, sensorWidth, sensorHeight, true);
}

}  // namespace orvane::test
