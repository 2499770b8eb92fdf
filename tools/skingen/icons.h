#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace skingen {

// The line icons of the tool bar and the media panel, drawn on a 24-unit grid.
enum class Icon {
  Save, Print, OpenExternal, CopyImage, Rename, Convert, Delete,
  FullscreenPreview, FullscreenMosaic, Tag, TaggedList, SmallerThumbnails, BiggerThumbnails, Sort,
  Gear, Help, History, Chevron,
  FolderPane, PreviewPane, ThumbnailPane,
  ZoomOut, ZoomIn, RotateClockwise, FlipHorizontal, FlipVertical, Previous, Next, ViewOptions, Grip,
  PlayPause, Stop, Speaker, SpeakerMuted, Repeat, Playlist, Fullscreen, SeparateWindow, PlayOptions,
  Mountain,
};

struct Ink {
  QColor line;
  QColor accent;
  QColor paper;          // the inside of sheets and boxes
  double width = 1.8;    // in grid units
};

// Draws `icon` scaled into `box` (kept square, centred).
void DrawIcon(QPainter& painter, Icon icon, const QRectF& box, const Ink& ink);

}  // namespace skingen
