/*
 * Draws the tool-bar and media icons as vector paths on a 24-by-24 grid. DrawIcon maps the largest
 * square that fits in the caller's box onto that grid, then hands Draw a Pen bound to the painter
 * and the Ink. Draw's switch builds each icon from small path helpers such as rounded rectangles,
 * polygons, circles, arrow heads, corner brackets and gears. Pen sets the pen and brush for each
 * call, so a stroke uses the ink's width and round caps unless a width is given. FlipVertical has
 * no drawing of its own: DrawIcon turns the grid by 90 degrees and draws FlipHorizontal.
 */
#include "icons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace skingen {
namespace {

// Drawing on the 24-unit grid with the icon's ink.
class Pen {
 public:
  // Holds references to the painter and the ink, so both must outlive the Pen; in DrawIcon both
  // outlive the call.
  Pen(QPainter& painter, const Ink& ink) : p_(painter), ink_(ink) {}

  // A width of 0 or less selects the ink's width. The brush is cleared, so closed paths are only
  // outlined.
  void Stroke(const QPainterPath& path, const QColor& colour, double width = 0) {
    p_.setBrush(Qt::NoBrush);
    p_.setPen(QPen(colour, width > 0 ? width : ink_.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p_.drawPath(path);
  }
  void Stroke(const QPainterPath& path) { Stroke(path, ink_.line); }
  // No pen is set, so the filled area is exactly the path, with no outline widening it.
  void Fill(const QPainterPath& path, const QColor& colour) {
    p_.setPen(Qt::NoPen);
    p_.setBrush(colour);
    p_.drawPath(path);
  }
  // Filled with `colour`, outlined with the line ink.
  void Shape(const QPainterPath& path, const QColor& colour) {
    // Filling first lets the outline lie over the fill's edge rather than being half covered by
    // it.
    Fill(path, colour);
    Stroke(path);
  }
  void Line(double x1, double y1, double x2, double y2, const QColor& colour, double width = 0) {
    QPainterPath path;
    path.moveTo(x1, y1);
    path.lineTo(x2, y2);
    Stroke(path, colour, width);
  }
  void Line(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, ink_.line); }

  const Ink& ink() const { return ink_; }

 private:
  QPainter& p_;
  const Ink& ink_;
};

// Takes two corner points rather than a corner and a size, matching the grid coordinates used in
// Draw.
QPainterPath RoundRect(double x1, double y1, double x2, double y2, double r) {
  QPainterPath path;
  path.addRoundedRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)), r, r);
  return path;
}

// Closing the subpath makes a stroke also draw the last edge back to the first point.
QPainterPath Polygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(points));
  path.closeSubpath();
  return path;
}

QPainterPath Circle(double x, double y, double r) {
  QPainterPath path;
  path.addEllipse(QPointF(x, y), r, r);
  return path;
}

// An arrow head at (x, y) pointing along `angle` degrees (0 right, 90 down).
QPainterPath ArrowHead(double x, double y, double angle, double size = 3.6) {
  // Each arm runs back from the tip at the angle plus or minus 0.6 rad (about 34 degrees). For
  // example, a tip at 18.5, 9 with angle 90 and size 3 has arm ends at about 16.8, 6.5 and 20.2,
  // 6.5, so the head points down. The path is open and must be stroked, not filled.
  const double a = angle * M_PI / 180;
  const double spread = 0.6;
  QPainterPath path;
  path.moveTo(x - size * std::cos(a - spread), y - size * std::sin(a - spread));
  path.lineTo(x, y);
  path.lineTo(x - size * std::cos(a + spread), y - size * std::sin(a + spread));
  return path;
}

// Builds four L-shaped brackets at the corners of the square from `from` to `to`, with legs `arm`
// long; Corners(3, 21, 5) gives legs from 3 to 8 and from 16 to 21 along each edge.
QPainterPath Corners(double from, double to, double arm) {
  QPainterPath path;
  path.moveTo(from, from + arm); path.lineTo(from, from); path.lineTo(from + arm, from);
  path.moveTo(to - arm, from); path.lineTo(to, from); path.lineTo(to, from + arm);
  path.moveTo(to, to - arm); path.lineTo(to, to); path.lineTo(to - arm, to);
  path.moveTo(from + arm, to); path.lineTo(from, to); path.lineTo(from, to - arm);
  return path;
}

// Each tooth takes four rim points, two on the outer radius and two on the inner one, so the teeth
// have flat tops. The -0.5 shifts every point half a step, which centres tooth 0 on the 0-degree
// direction; with 8 teeth the points are 11.25 degrees apart.
QPainterPath Gear(double cx, double cy, double outer, double inner, int teeth) {
  QPainterPath path;
  QPolygonF rim;
  for (int i = 0; i < teeth * 4; ++i) {
    const double a = (i - 0.5) * M_PI * 2 / (teeth * 4);
    const double r = (i % 4 < 2) ? outer : inner;
    rim << QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  path.addPolygon(rim);
  path.closeSubpath();
  return path;
}

QPainterPath Window(double x1, double y1, double x2, double y2) { return RoundRect(x1, y1, x2, y2, 1.6); }

// The mountain is scaled into the box: a peak at 38 % across and 35 % down, a dip at 58 %/62 %, a
// second peak at 74 %/45 %, and its base along the bottom edge.
QPainterPath MountainIn(double x1, double y1, double x2, double y2) {
  const double w = x2 - x1, h = y2 - y1;
  return Polygon({{x1, y2}, {x1 + w * 0.38, y1 + h * 0.35}, {x1 + w * 0.58, y1 + h * 0.62},
                  {x1 + w * 0.74, y1 + h * 0.45}, {x2, y2}});
}

void Magnifier(Pen& pen, bool plus) {
  pen.Shape(Circle(10, 10, 6.2), pen.ink().paper);
  // The lens edge on the diagonal is at about 14.4, so a handle starting at 14.6 begins just
  // outside it; it is 3.0 wide, heavier than the ink.
  pen.Line(14.6, 14.6, 20.5, 20.5, pen.ink().line, 3.0);
  pen.Line(7, 10, 13, 10, pen.ink().accent);
  if (plus) pen.Line(10, 7, 10, 13, pen.ink().accent);
}

void Speaker(Pen& pen) {
  // The speaker body is shared by Speaker and SpeakerMuted.
  pen.Shape(Polygon({{3, 9}, {7, 9}, {12, 4.5}, {12, 19.5}, {7, 15}, {3, 15}}), pen.ink().paper);
}

void Flip(Pen& pen) {
  // The two triangles mirror each other about x 12: the left one is only outlined and the right
  // one is filled.
  pen.Stroke(Polygon({{10, 5}, {10, 19}, {2.5, 19}}));
  pen.Fill(Polygon({{14, 5}, {14, 19}, {21.5, 19}}), pen.ink().accent);
  // Outlining the filled half in accent gives it the same edge thickness as the left half's
  // outline without a dark rim.
  pen.Stroke(Polygon({{14, 5}, {14, 19}, {21.5, 19}}), pen.ink().accent);
  // The mirror axis is drawn as 1.8-long dashes starting at y 3, 7, 11, 15 and 19.
  for (double y = 3; y < 22; y += 4) pen.Line(12, y, 12, y + 1.8, pen.ink().line, 1.2);
}

// A box open at its top right with an arrow leaving it there.
void ArrowOutOfBox(Pen& pen) {
  QPainterPath box;
  // The box path stays open, running from 11, 5 on the top edge round to 19, 13 on the right edge,
  // so a gap is left at the top right for the arrow.
  box.moveTo(11, 5); box.lineTo(6, 5); box.quadTo(4, 5, 4, 7); box.lineTo(4, 18); box.quadTo(4, 20, 6, 20);
  box.lineTo(17, 20); box.quadTo(19, 20, 19, 18); box.lineTo(19, 13);
  pen.Stroke(box);
  pen.Line(11, 13, 20, 4, pen.ink().accent);
  QPainterPath head;
  head.moveTo(14, 4); head.lineTo(20, 4); head.lineTo(20, 10);
  pen.Stroke(head, pen.ink().accent);
}

// All coordinates are in grid units; DrawIcon has already set the transform.
void Draw(Pen& pen, Icon icon) {
  const Ink& ink = pen.ink();
  switch (icon) {
    case Icon::Save: {
      QPainterPath disk;
      // The top right corner is cut from 16.5, 4 to 20, 7.5, which gives the disk's notch.
      disk.moveTo(4, 6); disk.quadTo(4, 4, 6, 4); disk.lineTo(16.5, 4); disk.lineTo(20, 7.5);
      disk.lineTo(20, 18); disk.quadTo(20, 20, 18, 20); disk.lineTo(6, 20); disk.quadTo(4, 20, 4, 18);
      disk.closeSubpath();
      pen.Shape(disk, ink.paper);
      pen.Shape(RoundRect(7.5, 13, 16.5, 20, 0.8), ink.accent);
      pen.Stroke(RoundRect(8, 4, 15, 9, 0.5));
      break;
    }
    case Icon::Print:
      // The shapes are drawn back to front (paper tray, body, sheet), so each later one covers
      // part of the one before.
      pen.Shape(RoundRect(7, 3, 17, 10, 0.8), ink.paper);
      pen.Shape(RoundRect(3, 9, 21, 17, 2), ink.paper);
      pen.Shape(RoundRect(7, 14, 17, 21, 0.8), ink.paper);
      pen.Line(9.5, 17, 14.5, 17, ink.line, 1.2);
      pen.Fill(Circle(18, 12, 1.1), ink.accent);
      break;
    case Icon::OpenExternal: ArrowOutOfBox(pen); break;
    case Icon::CopyImage:
      pen.Shape(RoundRect(4.5, 4, 19.5, 21.5, 2), ink.paper);
      pen.Shape(RoundRect(8.5, 2, 15.5, 6.5, 1), ink.paper);
      pen.Fill(Polygon({{7.5, 18.5}, {11, 13}, {13.5, 16}, {15.2, 13.8}, {17, 18.5}}), ink.accent);
      pen.Fill(Circle(10, 10.3, 1.4), ink.accent);
      break;
    case Icon::Rename: {
      pen.Shape(RoundRect(2, 6.5, 22, 17.5, 2), ink.paper);
      QPainterPath text;
      QFont font(QStringLiteral("DejaVu Sans"));
      font.setPixelSize(9);
      font.setBold(true);
      // The 9-pixel font is in grid units too, because the path is drawn under the painter's
      // scaling.
      text.addText(4.6, 15.2, font, QStringLiteral("ab"));
      pen.Fill(text, ink.line);
      // An accent text cursor with short serifs after the letters.
      pen.Line(17, 9, 17, 15, ink.accent, 1.6);
      pen.Line(15.5, 8.6, 18.5, 8.6, ink.accent, 1.2);
      pen.Line(15.5, 15.4, 18.5, 15.4, ink.accent, 1.2);
      break;
    }
    case Icon::Convert: {
      pen.Shape(RoundRect(2.5, 2.5, 11, 12.5, 1.2), ink.paper);
      pen.Shape(RoundRect(13, 11.5, 21.5, 21.5, 1.2), ink.accent);
      QPainterPath forth;
      forth.moveTo(14, 4.5); forth.quadTo(18.5, 4.5, 18.5, 9);
      pen.Stroke(forth, ink.accent);
      pen.Stroke(ArrowHead(18.5, 9, 90, 3), ink.accent);
      QPainterPath back;
      back.moveTo(10, 19.5); back.quadTo(5.5, 19.5, 5.5, 15);
      pen.Stroke(back);
      pen.Stroke(ArrowHead(5.5, 15, -90, 3));
      break;
    }
    case Icon::Delete: {
      pen.Line(3.5, 6.5, 20.5, 6.5);
      QPainterPath handle;
      handle.moveTo(9, 6.5); handle.lineTo(9, 3.8); handle.lineTo(15, 3.8); handle.lineTo(15, 6.5);
      pen.Stroke(handle);
      QPainterPath can;
      can.moveTo(5.8, 6.5); can.lineTo(7, 19.5); can.quadTo(7.2, 21, 8.7, 21); can.lineTo(15.3, 21);
      can.quadTo(16.8, 21, 17, 19.5); can.lineTo(18.2, 6.5);
      pen.Stroke(can);
      pen.Line(10, 10.5, 10, 17, ink.line, 1.5);
      pen.Line(14, 10.5, 14, 17, ink.line, 1.5);
      break;
    }
    case Icon::FullscreenPreview:
      pen.Stroke(Corners(3, 21, 5));
      pen.Fill(Polygon({{9.5, 7.5}, {16.5, 12}, {9.5, 16.5}}), ink.accent);
      break;
    case Icon::FullscreenMosaic:
      pen.Stroke(Corners(3, 21, 5));
      // Builds a 2 by 2 mosaic of 4.4 squares with a 1.2 gap, centred inside the corner brackets.
      for (double x : {7.0, 12.6})
        for (double y : {7.0, 12.6}) pen.Fill(RoundRect(x, y, x + 4.4, y + 4.4, 0.8), ink.accent);
      break;
    case Icon::Tag: {
      QPainterPath tag;
      tag.moveTo(3, 12.5); tag.lineTo(11.5, 4); tag.lineTo(20, 4); tag.lineTo(20, 12.5); tag.lineTo(11.5, 21);
      tag.closeSubpath();
      pen.Shape(tag, ink.accent);
      pen.Shape(Circle(15.8, 8.2, 1.6), ink.paper);
      break;
    }
    case Icon::TaggedList: {
      QPainterPath tag;
      tag.moveTo(2, 8); tag.lineTo(6, 4); tag.lineTo(10.5, 4); tag.lineTo(10.5, 8.5); tag.lineTo(6.5, 12.5);
      tag.closeSubpath();
      pen.Shape(tag, ink.accent);
      pen.Line(13.5, 6, 21.5, 6);
      pen.Line(13.5, 12, 21.5, 12);
      pen.Line(4, 18, 21.5, 18);
      break;
    }
    case Icon::SmallerThumbnails:
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) pen.Fill(RoundRect(3.6 + i * 6, 3.6 + j * 6, 8.4 + i * 6, 8.4 + j * 6, 0.8), ink.line);
      break;
    case Icon::BiggerThumbnails:
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
          pen.Shape(RoundRect(3.5 + i * 9.5, 3.5 + j * 9.5, 11 + i * 9.5, 11 + j * 9.5, 1), ink.paper);
      // Only the top left of the four cells gets a mountain.
      pen.Fill(MountainIn(4.5, 6.5, 10, 10.2), ink.accent);
      break;
    case Icon::Sort:
      pen.Line(3.5, 6, 14, 6);
      pen.Line(3.5, 12, 11.5, 12);
      pen.Line(3.5, 18, 9, 18);
      pen.Line(18.5, 4, 18.5, 20, ink.accent);
      pen.Stroke(ArrowHead(18.5, 20, 90, 4), ink.accent);
      break;
    case Icon::Gear:
      pen.Shape(Gear(12, 12, 9.2, 6.8, 8), ink.paper);
      pen.Shape(Circle(12, 12, 2.8), ink.accent);
      break;
    case Icon::Help: {
      pen.Shape(Circle(12, 12, 9), ink.paper);
      QPainterPath mark;
      mark.moveTo(9.2, 9.6); mark.cubicTo(9.2, 6.2, 15, 6.2, 15, 9.6); mark.cubicTo(15, 11.8, 12, 11.8, 12, 14.2);
      pen.Stroke(mark, ink.accent, 2.0);
      pen.Fill(Circle(12, 17.4, 1.3), ink.accent);
      break;
    }
    case Icon::History: {
      pen.Shape(Circle(9.5, 12, 7), ink.paper);
      QPainterPath hands;
      hands.moveTo(9.5, 8); hands.lineTo(9.5, 12); hands.lineTo(12.5, 13.5);
      pen.Stroke(hands, ink.accent);
      pen.Fill(Polygon({{17.5, 10.5}, {23, 10.5}, {20.25, 14}}), ink.line);
      break;
    }
    case Icon::Chevron:
      pen.Fill(Polygon({{7, 9.5}, {17, 9.5}, {12, 15.5}}), ink.line);
      break;
    case Icon::FolderPane:
      pen.Shape(Window(2, 4, 22, 20), ink.paper);
      pen.Fill(RoundRect(2.9, 4.9, 9, 19.1, 0.8), ink.accent);
      break;
    case Icon::PreviewPane:
      pen.Shape(Window(2, 4, 22, 20), ink.paper);
      pen.Fill(MountainIn(5, 8, 19, 17.5), ink.accent);
      pen.Fill(Circle(8.5, 9, 1.4), ink.accent);
      break;
    case Icon::ThumbnailPane:
      pen.Shape(Window(2, 4, 22, 20), ink.paper);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) pen.Fill(RoundRect(4.6 + i * 5.4, 6.6 + j * 6.2, 8.8 + i * 5.4, 11 + j * 6.2, 0.6), ink.accent);
      break;
    case Icon::ZoomOut: Magnifier(pen, false); break;
    case Icon::ZoomIn: Magnifier(pen, true); break;
    // In Qt's arc angles 0 is three o'clock and positive angles turn counter-clockwise, so 250 is
    // just left of the bottom, and a sweep of -290 runs clockwise to -40 degrees.
    case Icon::RotateClockwise: {
      // An arc turning clockwise from the bottom round to the lower right.
      const QRectF circle(4.5, 4.5, 15, 15);
      QPainterPath arc;
      arc.arcMoveTo(circle, 250);
      arc.arcTo(circle, 250, -290);
      pen.Stroke(arc);
      const QPointF end = arc.currentPosition();
      // At -40 degrees a clockwise sweep is heading down and to the left, which on the y-down
      // screen is 130 degrees. The head's tip is 3.2 ahead of the arc's end along that direction,
      // and its base is 1.6 behind with a half-width of 3.4.
      const double a = 130 * M_PI / 180;
      const QPointF along(std::cos(a), std::sin(a)), across(-std::sin(a), std::cos(a));
      pen.Fill(Polygon({end + along * 3.2, end - along * 1.6 + across * 3.4, end - along * 1.6 - across * 3.4}),
               ink.line);
      pen.Fill(Circle(12, 12, 1.8), ink.accent);
      break;
    }
    case Icon::FlipHorizontal: Flip(pen); break;
    case Icon::FlipVertical: break;  // drawn turned by DrawIcon
    case Icon::Previous:
      pen.Line(6, 5.5, 6, 18.5, ink.line, 2.4);
      pen.Fill(Polygon({{19, 5}, {9, 12}, {19, 19}}), ink.line);
      break;
    case Icon::Next:
      pen.Line(18, 5.5, 18, 18.5, ink.line, 2.4);
      pen.Fill(Polygon({{5, 5}, {15, 12}, {5, 19}}), ink.line);
      break;
    case Icon::ViewOptions:
      pen.Stroke(Window(1.5, 5, 15, 19));
      pen.Fill(MountainIn(3.5, 9, 13, 17), ink.accent);
      pen.Fill(Polygon({{16.5, 10}, {23, 10}, {19.75, 14}}), ink.line);
      break;
    case Icon::Grip:
      for (double x : {6.0, 12.0, 18.0}) pen.Fill(Circle(x, 12, 1.7), ink.line);
      break;
    case Icon::PlayPause:
      pen.Fill(Polygon({{2.5, 5}, {12, 12}, {2.5, 19}}), ink.accent);
      pen.Fill(RoundRect(14.5, 5.5, 17, 18.5, 0.6), ink.line);
      pen.Fill(RoundRect(19.5, 5.5, 22, 18.5, 0.6), ink.line);
      break;
    case Icon::Stop: pen.Fill(RoundRect(6, 6, 18, 18, 1.6), ink.line); break;
    case Icon::Speaker: {
      Speaker(pen);
      QPainterPath waves;
      // Two arcs, each spanning 100 degrees clockwise from 50 to -50 and opening to the right of
      // the speaker. The second arc has a larger rectangle and a centre further right, so it lies
      // outside the first.
      waves.arcMoveTo(QRectF(9, 8, 8, 8), 50);
      waves.arcTo(QRectF(9, 8, 8, 8), 50, -100);
      waves.arcMoveTo(QRectF(7, 4.5, 15, 15), 50);
      waves.arcTo(QRectF(7, 4.5, 15, 15), 50, -100);
      pen.Stroke(waves, ink.accent);
      break;
    }
    case Icon::SpeakerMuted:
      Speaker(pen);
      pen.Line(15, 9, 21, 15, ink.accent, 2.2);
      pen.Line(21, 9, 15, 15, ink.accent, 2.2);
      break;
    case Icon::Repeat: {
      QPainterPath top;
      top.moveTo(4, 12); top.lineTo(4, 9.5); top.quadTo(4, 7, 6.5, 7); top.lineTo(19, 7);
      pen.Stroke(top);
      // The tip at 19.5 sits just past the line's end at 19, so the head is not swallowed by the
      // round cap.
      pen.Stroke(ArrowHead(19.5, 7, 0, 3.4));
      QPainterPath bottom;
      bottom.moveTo(20, 12); bottom.lineTo(20, 14.5); bottom.quadTo(20, 17, 17.5, 17); bottom.lineTo(5, 17);
      pen.Stroke(bottom);
      pen.Stroke(ArrowHead(4.5, 17, 180, 3.4));
      break;
    }
    case Icon::Playlist:
      pen.Line(3, 6.5, 15, 6.5);
      pen.Line(3, 12, 15, 12);
      pen.Line(3, 17.5, 10, 17.5);
      pen.Fill(Polygon({{14, 14}, {21, 17.5}, {14, 21}}), ink.line);
      break;
    case Icon::Fullscreen: {
      QPainterPath arrows;
      // The sign pairs pick the four diagonals. Each arrow's shaft runs from 3.5 to 9 out from the
      // centre, and two 4.5-long legs along the outer edges form its head.
      for (const auto& [fx, fy] : {std::pair{-1.0, -1.0}, {1.0, -1.0}, {1.0, 1.0}, {-1.0, 1.0}}) {
        arrows.moveTo(12 + fx * 3.5, 12 + fy * 3.5);
        arrows.lineTo(12 + fx * 9, 12 + fy * 9);
        arrows.moveTo(12 + fx * 9, 12 + fy * 4.5);
        arrows.lineTo(12 + fx * 9, 12 + fy * 9);
        arrows.lineTo(12 + fx * 4.5, 12 + fy * 9);
      }
      pen.Stroke(arrows);
      break;
    }
    case Icon::SeparateWindow:
      ArrowOutOfBox(pen);
      pen.Line(4, 9, 9.5, 9, ink.line, 1.4);  // the title bar of a window
      break;
    case Icon::PlayOptions:
      // A smaller, 7-tooth gear on the left, beside a drop-down triangle.
      pen.Shape(Gear(9, 12, 7.8, 5.6, 7), ink.paper);
      pen.Fill(Circle(9, 12, 2.2), ink.accent);
      pen.Fill(Polygon({{17, 10.5}, {23, 10.5}, {20, 14}}), ink.line);
      break;
    case Icon::Mountain:
      pen.Fill(MountainIn(2, 6, 22, 20), ink.accent);
      pen.Fill(Circle(7, 7, 2.2), ink.accent);
      break;
  }
}

}  // namespace

void DrawIcon(QPainter& painter, Icon icon, const QRectF& box, const Ink& ink) {
  // The largest square that fits in the box is scaled to the grid and centred on the box's centre.
  // For a 48 by 32 box, side is 32 and the scale is 4/3, leaving 8 pixels free on the left and
  // right.
  const double side = std::min(box.width(), box.height());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.translate(box.center());
  painter.scale(side / 24, side / 24);
  // The rotation comes after the scaling and before the -12 shift, so it turns the grid about its
  // own centre.
  if (icon == Icon::FlipVertical) painter.rotate(90);
  painter.translate(-12, -12);
  Pen pen(painter, ink);
  // The save and restore keep the caller's transform, pen, brush and render hints unchanged.
  Draw(pen, icon == Icon::FlipVertical ? Icon::FlipHorizontal : icon);
  painter.restore();
}

}  // namespace skingen
