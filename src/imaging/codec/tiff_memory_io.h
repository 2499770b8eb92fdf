#pragma once

#include <tiffio.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace orvane {

struct TiffCloser {
  void operator()(TIFF* tiff) const {
    if (tiff) TIFFClose(tiff);
  }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

// libtiff prints its complaints to stderr by default; a picture browser
// meets plenty of odd TIFFs and reports them through results instead.
void SilenceTiffMessages();

// Reads TIFF bytes held in memory; `bytes` must outlive the handle. libtiff
// refuses any single allocation above `maxAllocation` (a hostile header can
// otherwise ask for gigabytes of strip buffer).
TiffHandle OpenTiffMemory(std::span<const std::uint8_t> bytes, std::int64_t maxAllocation);

// A TIFF being written into memory.
class TiffMemoryWriter {
 public:
  TiffMemoryWriter();
  TIFF* tiff() const { return tiff_.get(); }
  // Closes the TIFF (writing its directory) and hands out the bytes.
  bool Finish(std::vector<std::uint8_t>* out);

  std::vector<std::uint8_t> bytes;
  std::uint64_t position = 0;
  bool failed = false;

 private:
  TiffHandle tiff_;
};

}  // namespace orvane
