// Skin 1011: the media control panel, a dark pod in four faces of 62 rows:
// the picture face, its pressed looks, the media face, and its pressed and
// "on" looks with the two slider thumbs.

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "icons.h"
#include "media/media_panel_skin_layout.h"
#include "skin_palette.h"
#include "skin_pictures.h"

namespace skingen {
namespace {

using namespace orvane::media_panel;
namespace pal = palette;

// The zoom factor display's rectangle within one face; it is shifted by each face's top when
// drawn.
constexpr QRect kZoomDisplay = orvane::EdgeRect(118, 43, 162, 61);

// Art for one button: which icon, and the side in pixels of the square box it is centred in within
// the button's home rectangle.
struct ButtonArt {
  Icon icon;
  double size;
};

// Indexed like the button tables; a size of 0 draws nothing there.
constexpr ButtonArt kPictureArt[] = {
    {Icon::ZoomOut, 18}, {Icon::ZoomIn, 18}, {Icon::RotateClockwise, 22}, {Icon::FlipHorizontal, 17},
    {Icon::FlipVertical, 17}, {Icon::Mountain, 0}, {Icon::ViewOptions, 15}, {Icon::Previous, 12},
    {Icon::Next, 12}, {Icon::Grip, 14},
};
// Indexed like kMediaButtons. Entries 2 and 3 have size 0, so nothing is drawn in those slots.
// Entry 4's speaker is swapped for the muted speaker in the pressed face.
constexpr ButtonArt kMediaArt[] = {
    {Icon::PlayPause, 22}, {Icon::Stop, 20}, {Icon::Mountain, 0}, {Icon::Mountain, 0},
    {Icon::Speaker, 17}, {Icon::Repeat, 13}, {Icon::Playlist, 13}, {Icon::Fullscreen, 13},
    {Icon::SeparateWindow, 13}, {Icon::PlayOptions, 14},
};

// Builds the closed pod shape from kOutline moved down by top. One outline thus serves every face
// stacked in the skin.
QPainterPath Outline(int top) {
  QPainterPath path;
  QPolygonF outline;
  for (const QPoint& point : kOutline) outline << QPointF(point.x(), point.y() + top);
  path.addPolygon(outline);
  path.closeSubpath();
  return path;
}

// The black fill of the whole face rectangle comes first, because the RGB32 image has no
// transparency. Pixels outside the rounded outline must stay black rather than keep earlier
// contents. The body gradient, the clipped highlight row and then the 2-pixel edge stroke are
// drawn in that order, so the edge sits on top. save and restore undo the clip for the callers.
void DrawPod(QPainter& p, int top) {
  p.fillRect(QRect(0, top, kWidth, kHeight), Qt::black);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient body(0, top, 0, top + kHeight);
  body.setColorAt(0, pal::kPodTop);
  body.setColorAt(1, pal::kPodBottom);
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawPath(Outline(top));
  p.setClipPath(Outline(top));
  p.setPen(QPen(pal::kPodHighlight, 1));
  // The .5 offset puts the 1-pixel antialiased line on one pixel row instead of smearing it over
  // two.
  p.drawLine(QPointF(1, top + 1.5), QPointF(kWidth - 1, top + 1.5));
  p.setPen(QPen(pal::kPodEdge, 2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(Outline(top));
  p.restore();
}

// The colours DrawIcon gets for a resting button and for a pressed one.
Ink NormalInk() { return Ink{pal::kPodInk, pal::kPodLit, pal::kPodTop}; }
Ink LitInk() { return Ink{pal::kPodLit, Qt::white, pal::kPodPressed}; }

void DrawPressedFace(QPainter& p, const QRect& rect) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(pal::kPodEdge, 1));
  p.setBrush(pal::kPodPressed);
  // Inset by 1.5 so the 1-pixel pen falls on pixel centres just inside the button's rectangle.
  p.drawRoundedRect(QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
  p.restore();
}

// A size of 0 returns before anything is drawn. A pressed button gets its face and has its icon
// moved 1 pixel right and down. For example, a 30-wide home with an 18-pixel icon puts the box 6
// pixels in, or 7 when pressed.
void DrawButton(QPainter& p, const QRect& home, const ButtonArt& art, int top, bool pressed) {
  if (art.size <= 0) return;
  const QRect rect = home.translated(0, top);
  if (pressed) DrawPressedFace(p, rect);
  const double shift = pressed ? 1 : 0;
  const QRectF box(rect.left() + (rect.width() - art.size) / 2 + shift, rect.top() + (rect.height() - art.size) / 2 + shift,
                   art.size, art.size);
  DrawIcon(p, art.icon, box, pressed ? LitInk() : NormalInk());
}

// The black display where the zoom factor is written.
void DrawZoomDisplay(QPainter& p, int top, bool pressed) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // The display's border turns to the lit colour in the pressed face.
  p.setPen(QPen(pressed ? pal::kPodLit : pal::kPodEdge, 1));
  p.setBrush(Qt::black);
  p.drawRoundedRect(QRectF(kZoomDisplay.translated(0, top)).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  p.restore();
}

// With pressed set, every button is drawn pressed at once, each in its own home rectangle. One
// face then holds all the pressed looks.
void DrawPictureFace(QPainter& p, int top, bool pressed) {
  DrawPod(p, top);
  for (std::size_t i = 0; i < kPictureButtons.size(); ++i)
    DrawButton(p, kPictureButtons[i].home, kPictureArt[i], top, pressed);
  DrawZoomDisplay(p, top, pressed);
}

// The position groove and the volume groove: even along their length, so
// that a thumb copied anywhere onto them matches.
void DrawGrooves(QPainter& p, int top) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(pal::kGroove);
  // The position groove spans kTrackStrip with a 1-pixel margin, plus a highlight row under it.
  // The volume groove is at a fixed spot.
  p.drawRoundedRect(QRectF(kTrackStrip.left() + 1, top + 11.5, kTrackStrip.width() - 2, 6), 3, 3);
  p.fillRect(QRectF(kTrackStrip.left() + 2, top + 17.5, kTrackStrip.width() - 4, 1), pal::kPodHighlight);
  p.drawRoundedRect(QRectF(113, top + 33.5, 78, 3), 1.5, 1.5);
  p.restore();
}

void DrawThumb(QPainter& p, const QRectF& rect, double radius) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient metal(rect.topLeft(), rect.bottomLeft());
  metal.setColorAt(0, QColor(0xf4, 0xf7, 0xfa));
  metal.setColorAt(1, QColor(0xb4, 0xbf, 0xcb));
  p.setPen(QPen(pal::kPodEdge, 1));
  p.setBrush(metal);
  p.drawRoundedRect(rect, radius, radius);
  p.restore();
}

// Grooves go after the pod and before the buttons, so button art can overlap them.
void DrawMediaFace(QPainter& p, int top, bool pressed) {
  DrawPod(p, top);
  DrawGrooves(p, top);
  for (std::size_t i = 0; i < kMediaButtons.size(); ++i) {
    ButtonArt art = kMediaArt[i];
    if (pressed && i == 4) art.icon = Icon::SpeakerMuted;
    DrawButton(p, kMediaButtons[i].home, art, top, pressed);
  }
  // Only the pressed face carries the two slider thumbs; the resting media face ends here.
  if (!pressed) return;
  const QRectF position = QRectF(kPositionThumb.translated(0, top)).adjusted(1.5, 1.5, -1.5, -1.5);
  DrawThumb(p, position, 4);
  // A 1-pixel grip line down the middle of the position thumb, stopping 5 pixels short of each
  // end.
  p.fillRect(QRectF(position.center().x() - 0.5, position.top() + 5, 1, position.height() - 10), pal::kPodTop);
  DrawThumb(p, QRectF(kVolumeThumb.translated(0, top)).adjusted(1.5, 0.5, -1.5, -0.5), 2);
}

}  // namespace

// Four faces are drawn at their layout tops into one image. Each DrawPod clears its own rectangle
// first, so faces never bleed into each other. Four faces of 62 rows give the 248 rows listed in
// the header.
QImage DrawMediaPanelSkin() {
  QImage skin(kWidth, kSkinHeight, QImage::Format_RGB32);
  QPainter p(&skin);
  DrawPictureFace(p, kPictureFace, false);
  DrawPictureFace(p, kPicturePressed, true);
  DrawMediaFace(p, kMediaFace, false);
  DrawMediaFace(p, kMediaPressed, true);
  return skin;
}

}  // namespace skingen
