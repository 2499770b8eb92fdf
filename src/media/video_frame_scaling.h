#pragma once

#include <QImage>
#include <QSize>

class QVideoFrame;

namespace orvane {

// A decoded frame as an RGB32 picture of `size`, converted from its 4:2:0
// planes (I420, YV12, NV12, NV21: what video decoders hand out) straight at
// the size it is shown at, each pixel from the 2 x 2 luma samples around its
// place. A 1080p frame shown in the preview costs a small fraction of its
// full conversion. `reuse` is filled when it already has the size and
// format, so that playing allocates nothing per frame. A null image for
// other pixel formats or an empty size; the caller converts those whole.
QImage ScaleVideoFrame(const QVideoFrame& frame, QSize size, QImage reuse = {});

}  // namespace orvane
