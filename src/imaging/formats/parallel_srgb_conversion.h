#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "imaging/decoded_rows.h"
#include "imaging/formats/matrix_shaper_to_srgb.h"
#include "imaging/packed_dib.h"

namespace orvane {

// Converts a large picture's rows to sRGB on a second core while its decoder
// is still writing the rows below, so that a tagged photo costs hardly more
// than an untagged one. Whatever is left when the decode ends is shared
// between both cores. Small pictures are converted in one go at the end.
// The picture must outlive it, or be let go only after Finish or Abandon.
class ParallelSrgbConversion final : public DecodedRowsObserver {
 public:
  explicit ParallelSrgbConversion(const MatrixShaperToSrgb& conversion);
  ~ParallelSrgbConversion() override;
  ParallelSrgbConversion(const ParallelSrgbConversion&) = delete;
  ParallelSrgbConversion& operator=(const ParallelSrgbConversion&) = delete;

  void Begin(const PackedDib& dib) override;
  void RowsDone(std::int32_t count) override;
  void Abandon() override;
  // Returns once every row of the picture is converted, including rows the
  // decoder never reported (a truncated file's filler).
  void Finish();

 private:
  struct Band {
    std::int32_t first = 0, end = 0;
  };
  Band ClaimBand(std::int32_t rows);
  void ConvertBand(Band band) const;
  void Work();
  void StopWorker();

  const MatrixShaperToSrgb& conversion_;
  std::uint8_t* top_ = nullptr;
  std::ptrdiff_t rowStep_ = 0;
  std::int32_t width_ = 0, height_ = 0;

  std::mutex mutex_;
  std::condition_variable rowsCame_;
  std::int32_t ready_ = 0;     // rows the decoder has finished
  std::int32_t next_ = 0;      // the first row no core has claimed yet
  bool finishing_ = false;
  bool abandoned_ = false;
  std::thread worker_;
};

// Converts a 24-bit `dib` to sRGB in place, on two cores when it is large.
void ConvertPictureToSrgb(PackedDib& dib, const MatrixShaperToSrgb& conversion);

}  // namespace orvane
