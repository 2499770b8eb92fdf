#pragma once

#include <cstdint>

#include "imaging/packed_dib.h"

namespace orvane {

// Told of a picture's rows while its decoder writes them, so that work on
// the top rows can start before the bottom ones are read. Only decoders
// whose rows are final as written report; rows turned or recoloured after
// the decode are not reported.
class DecodedRowsObserver {
 public:
  virtual ~DecodedRowsObserver() = default;
  // The picture the rows go into; its pixels stay where they are until the
  // load returns.
  virtual void Begin(const PackedDib& dib) = 0;
  // Rows 0 to `count` - 1, counted from the top, hold their final pixels.
  virtual void RowsDone(std::int32_t count) = 0;
  // The picture is dropped (the file broke early): returns once its rows
  // are no longer read.
  virtual void Abandon() = 0;
};

}  // namespace orvane
