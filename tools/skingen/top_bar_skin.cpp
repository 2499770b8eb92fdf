// Skin 1010: the top bar in three bands (normal; hover and "on"; pressed and
// "off"), with the status bar strip, the left border tile and the layout
// menu's background in the places the frame takes them from.

#include <QLinearGradient>
#include <QPainter>

#include "icons.h"
#include "media/top_bar_skin_layout.h"
#include "skin_palette.h"
#include "skin_pictures.h"

namespace skingen {
namespace {

using namespace orvane::top_bar;
namespace pal = palette;

// Normal draws no button face. Hover draws a light face. Pressed draws a darker face and moves the
// icon by one pixel.
enum class Look { Normal, Hover, Pressed };

// Indexed by button index from 0 up to kFirstTitleButton. ButtonInk gives index 6 a
// danger-coloured line and indexes 9 and 10 the tag accent.
constexpr Icon kButtonIcons[] = {
    Icon::Save, Icon::Print, Icon::OpenExternal, Icon::CopyImage, Icon::Rename, Icon::Convert, Icon::Delete,
    Icon::FullscreenPreview, Icon::FullscreenMosaic, Icon::Tag, Icon::TaggedList, Icon::SmallerThumbnails,
    Icon::BiggerThumbnails, Icon::Sort,
};
// Indexed by toggle index minus kToggleFolder.
constexpr Icon kToggleIcons[] = {Icon::FolderPane, Icon::PreviewPane, Icon::ThumbnailPane};
const char* const kTitleLabels[] = {"File", "Edit", "View"};
// The x of each separator. Each one is a dark column with a white column right of it, which reads
// as a groove.
constexpr int kSeparators[] = {116, 228, 608};

QFont UiFont(int pixels, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

Ink ButtonInk(int index) {
  Ink ink{pal::kInk, pal::kAccent, Qt::white};
  if (index == 6) ink.line = pal::kDanger;
  if (index == 9 || index == 10) ink.accent = pal::kTag;
  return ink;
}

// Paints the title strip gradient, one dividing line, and then the bar gradient. The bar's height
// leaves out that line and the bottom line, hence the -2. A white row overwrites the bar's first
// row as a highlight.
void DrawBackground(QPainter& p, int band) {
  QLinearGradient title(0, band, 0, band + kTitleStripHeight);
  title.setColorAt(0, pal::kTitleTop);
  title.setColorAt(1, pal::kTitleBottom);
  p.fillRect(QRect(0, band, kSkinWidth, kTitleStripHeight), title);
  p.fillRect(QRect(0, band + kTitleStripHeight, kSkinWidth, 1), pal::kBarLine);
  QLinearGradient bar(0, band + kTitleStripHeight + 1, 0, band + kHeight);
  bar.setColorAt(0, pal::kBarTop);
  bar.setColorAt(1, pal::kBarBottom);
  p.fillRect(QRect(0, band + kTitleStripHeight + 1, kSkinWidth, kHeight - kTitleStripHeight - 2), bar);
  p.fillRect(QRect(0, band + kTitleStripHeight + 1, kSkinWidth, 1), Qt::white);
  p.fillRect(QRect(0, band + kHeight - 1, kSkinWidth, 1), pal::kBarLine);
  for (int x : kSeparators) {
    p.fillRect(QRect(x, band + 38, 1, 20), pal::kBarLine);
    p.fillRect(QRect(x + 1, band + 38, 1, 20), Qt::white);
  }
}

// The title strip's fixed contents: the menu buttons, the product's name
// above the media panel, the folder history spot.
void DrawTitleStrip(QPainter& p, int band) {
  p.setFont(UiFont(10));
  p.setPen(pal::kInk);
  // The three text labels take the first three title buttons. The gear and help icons take the
  // next two.
  for (int i = 0; i < 3; ++i) {
    p.drawText(kButtons[kFirstTitleButton + i].home.translated(0, band), Qt::AlignCenter,
               QString::fromLatin1(kTitleLabels[i]));
  }
  const Ink ink{pal::kInk, pal::kAccent, Qt::white, 2.0};
  const QRect options = kButtons[kFirstTitleButton + 3].home.translated(0, band);
  DrawIcon(p, Icon::Gear, QRectF(options.center().x() - 6.5, options.top() + 0.5, 13, 13), ink);
  const QRect help = kButtons[kFirstTitleButton + 4].home.translated(0, band);
  DrawIcon(p, Icon::Help, QRectF(help.center().x() - 6.5, help.top() + 0.5, 13, 13), ink);

  QFont name = UiFont(10, true);
  p.setFont(name);
  const QString first = QStringLiteral("Orvane"), second = QStringLiteral("10");
  const QFontMetrics metrics(name);
  // Measured as one run with no space, and centred on the centre piece. The baseline is the band
  // top plus 4 plus the ascent, so the text's top sits 4 rows into the band.
  const int width = metrics.horizontalAdvance(first + second);
  const int x = kCentrePieceX + kCentrePieceWidth / 2 - width / 2;
  const int baseline = band + 4 + metrics.ascent();
  p.setPen(pal::kInk);
  p.drawText(x, baseline, first);
  p.setPen(pal::kAccent);
  // The accent-coloured "10" starts at the advance of the first word, directly after it.
  p.drawText(x + metrics.horizontalAdvance(first), baseline, second);

  const QRect history = kHistorySpot.translated(0, band);
  DrawIcon(p, Icon::History, QRectF(history.center().x() - 7.5, history.top(), 16, 16), ink);
}

// Returns at once for Normal, so the normal band's buttons show only their icons. The 2.5 inset
// keeps the 1-pixel edge on pixel centres, 2 pixels inside the button.
void DrawButtonFace(QPainter& p, const QRect& rect, Look look) {
  if (look == Look::Normal) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(look == Look::Hover ? pal::kHoverEdge : pal::kPressedEdge, 1));
  p.setBrush(look == Look::Hover ? pal::kHover : pal::kPressed);
  p.drawRoundedRect(QRectF(rect).adjusted(2.5, 2.5, -2.5, -2.5), 4, 4);
  p.restore();
}

void DrawButton(QPainter& p, int index, int band, Look look) {
  const QRect rect = kButtons[index].home.translated(0, band);
  DrawButtonFace(p, rect, look);
  const QPointF shift = look == Look::Pressed ? QPointF(1, 1) : QPointF(0, 0);
  // A 20 × 20 box centred on the rectangle's centre; the +0.5 aligns it with half-pixel strokes.
  const QRectF box(rect.center().x() + 0.5 - 10 + shift.x(), rect.center().y() + 0.5 - 10 + shift.y(), 20, 20);
  DrawIcon(p, kButtonIcons[index], box, ButtonInk(index));
}

// The three layout toggles as chips: lit when on, grey when off.
void DrawToggle(QPainter& p, int index, int band, bool on) {
  // The home rectangle is not translated here; band is added to the top directly below. The
  // thumbnails chip loses its left column and the preview chip its right one.
  const QRect home = kButtons[index].home;
  const int left = index == kToggleThumbnails ? home.left() + 1 : home.left();
  const int right = index == kTogglePreview ? home.right() - 1 : home.right();
  const QRectF chip(left + 0.5, home.top() + band + 0.5, right - left, home.height() - 1);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(on ? pal::kHoverEdge : pal::kBarLine, 1));
  p.setBrush(on ? pal::kAccentSoft : QColor(0xee, 0xf2, 0xf6));
  p.drawRoundedRect(chip, 3, 3);
  p.restore();
  const Ink ink = on ? Ink{pal::kAccent.darker(130), pal::kAccent, Qt::white, 1.6}
                     : Ink{pal::kInkMuted, pal::kInkMuted.lighter(112), QColor(0xf6, 0xf8, 0xfa), 1.6};
  DrawIcon(p, kToggleIcons[index - kToggleFolder], QRectF(chip.center().x() - 9, chip.center().y() - 9, 18, 18), ink);
}

void DrawLayoutMenuSpot(QPainter& p, int band) {
  const QRect spot = kLayoutMenuSpot.translated(0, band);
  const Ink ink{pal::kInk, pal::kAccent, Qt::white};
  DrawIcon(p, Icon::Chevron, QRectF(spot.center().x() - 7.5, spot.top() + 1, 16, 16), ink);
}

// The background comes first so that text, buttons, toggles and the layout menu icon are drawn
// over it. Toggles are lit only in the hover band, so that band holds the "on" chips and the other
// two hold the "off" ones.
void DrawBand(QPainter& p, int band, Look look) {
  DrawBackground(p, band);
  DrawTitleStrip(p, band);
  for (int i = 0; i < kFirstTitleButton; ++i) DrawButton(p, i, band, look);
  for (int i = kToggleFolder; i <= kToggleThumbnails; ++i) DrawToggle(p, i, band, look == Look::Hover);
  DrawLayoutMenuSpot(p, band);
}

}  // namespace

// The three bands are drawn first. The fills after them overwrite fixed, untranslated places in
// the image with the menu background, the status bar strip and the border tile, so they must stay
// after the DrawBand calls.
QImage DrawTopBarSkin() {
  QImage skin(kSkinWidth, kSkinHeight, QImage::Format_RGB32);
  QPainter p(&skin);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  DrawBand(p, kBandNormal, Look::Normal);
  DrawBand(p, kBandHover, Look::Hover);
  DrawBand(p, kBandPressed, Look::Pressed);

  // The layout menu's item background, where no hover look is ever shown.
  p.fillRect(kMenuStrip.adjusted(-4, -4, 4, 6), pal::kMenu);

  // The pressed band's top rows: the status bar strip and the left border
  // tile, whose two outer columns give the window its edge.
  p.fillRect(QRect(0, kBandPressed, kSkinWidth, kBorderTile.height() + 2), pal::kFrame);
  // The tile's leftmost column takes the frame edge colour and the next one a near-white. Together
  // they form the window's two-pixel edge.
  p.fillRect(QRect(kBorderTile.left(), kBorderTile.top(), 1, kBorderTile.height()), pal::kFrameEdge);
  p.fillRect(QRect(kBorderTile.left() + 1, kBorderTile.top(), 1, kBorderTile.height()), QColor(0xf7, 0xf9, 0xfc));
  return skin;
}

}  // namespace skingen
