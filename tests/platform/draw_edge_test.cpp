#include "platform/draw/draw_edge.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>

#include "qt_test_application.h"

namespace orvane {
namespace {

// One letter per colour: Light (highlight), Midlight (light), Dark (shadow),
// Shadow (dark shadow), Button (face), and '.' for untouched.
QPalette LetteredPalette() {
  QPalette palette;
  palette.setColor(QPalette::Light, QColor(250, 0, 0));
  palette.setColor(QPalette::Midlight, QColor(0, 250, 0));
  palette.setColor(QPalette::Dark, QColor(0, 0, 250));
  palette.setColor(QPalette::Shadow, QColor(250, 250, 0));
  palette.setColor(QPalette::Button, QColor(0, 250, 250));
  return palette;
}

char Letter(QRgb pixel) {
  switch (pixel & 0xFFFFFF) {
    case 0xFA0000: return 'H';
    case 0x00FA00: return 'L';
    case 0x0000FA: return 'S';
    case 0xFAFA00: return 'D';
    case 0x00FAFA: return 'F';
    case 0x000000: return '.';
  }
  return '?';
}

std::string Drawn(unsigned kind, unsigned flags, QRect rect = QRect(0, 0, 4, 4)) {
  QImage canvas(5, 5, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  QPainter painter(&canvas);
  DrawEdge(painter, rect, kind, flags, LetteredPalette());
  painter.end();
  std::string rows;
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) rows += Letter(canvas.pixel(x, y));
    rows += '/';
  }
  return rows;
}

TEST(DrawEdge, LinesAndCornersMatchTheWindowSystemsEdges) {
  const struct {
    const char* name;
    unsigned kind, flags;
    const char* rows;
  } cases[] = {
      // Raised: light outer and white inner at the top left, the dark lines win the far corners.
      {"raised", kEdgeRaised, kEdgeRect, "LLLD./LHSD./LSSD./DDDD./...../"},
      {"sunken", kEdgeSunken, kEdgeRect, "SSSH./SDLH./SLLH./HHHH./...../"},
      {"raised inner alone", kRaisedInner, kEdgeRect, "HHHS./H..S./H..S./SSSS./...../"},
      {"soft raised inner", kRaisedInner, kEdgeRect | kEdgeSoft, "LLLS./L..S./L..S./SSSS./...../"},
      {"soft sunken inner", kSunkenInner, kEdgeRect | kEdgeSoft, "SSSL./S..L./S..L./LLLL./...../"},
      {"bottom only", kRaisedInner, kEdgeBottom, "...../...../...../SSSS./...../"},
      {"filled", kEdgeRaised, kEdgeRect | kEdgeMiddle, "LLLD./LHSD./LSSD./DDDD./...../"},
  };
  for (const auto& c : cases) EXPECT_EQ(Drawn(c.kind, c.flags), c.rows) << c.name;
  // A larger filled box keeps its face inside both lines.
  EXPECT_EQ(Drawn(kEdgeRaised, kEdgeRect | kEdgeMiddle, QRect(0, 0, 5, 5)), "LLLLD/LHHSD/LHFSD/LSSSD/DDDDD/");
}

}  // namespace
}  // namespace orvane
