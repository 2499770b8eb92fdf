#pragma once

#include <QImage>
#include <QSize>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "imaging/decoded_rows.h"
#include "imaging/fit_size.h"
#include "preview/picture_area_scaler.h"
#include "preview/picture_rows.h"

namespace orvane {

// Scales a picture to the size it is drawn at fit while its decoder is still
// writing it: a thread of its own renders bands of the drawn picture as soon
// as the rows under them are decoded, so that it is ready to draw as the
// decode ends instead of after another pass over the rows. The bands are
// what the preview's own scaling makes of the same rows.
class FittedRowsScaler final : public DecodedRowsObserver {
 public:
  // The size a picture of `decoded` rows is drawn at; empty when it is not
  // drawn smaller than that.
  using DrawnSize = std::function<QSize(PictureSize decoded)>;
  explicit FittedRowsScaler(DrawnSize drawnSize);
  ~FittedRowsScaler() override;
  FittedRowsScaler(const FittedRowsScaler&) = delete;
  FittedRowsScaler& operator=(const FittedRowsScaler&) = delete;

  void Begin(const PackedDib& dib) override;
  void RowsDone(std::int32_t count) override;
  void Abandon() override;

  // The drawn picture of `loaded`, once all its rows are scaled; nothing
  // when the load gave other rows than those begun.
  std::optional<QImage> Finish(const PackedDib& loaded);

 private:
  void Run();
  void Stop();

  DrawnSize drawnSize_;
  Bgr24Rows rows_;
  QSize scaled_;
  QImage image_;
  PictureAreaScaler scaler_;
  std::mutex mutex_;
  std::condition_variable more_;
  std::int32_t done_ = 0;
  bool abandoned_ = false;
  std::thread thread_;
};

}  // namespace orvane
