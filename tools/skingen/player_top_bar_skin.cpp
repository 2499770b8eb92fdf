// Skin 1020: the player's 640 × 68 top bar, on which its media panel sits
// centred; the program's name at the left, the bar's light gradient around.

#include <QLinearGradient>
#include <QPainter>

#include "player/player_top_bar.h"
#include "skin_palette.h"
#include "skin_pictures.h"

namespace skingen {

namespace pal = palette;

// Fills the whole bar with the vertical gradient. A white top row and a dark bottom row are
// painted over it. The name and subtitle are then drawn at fixed positions from the left edge.
QImage DrawPlayerTopBarSkin() {
  using orvane::kPlayerTopBarHeight;
  using orvane::kPlayerTopBarWidth;
  QImage skin(kPlayerTopBarWidth, kPlayerTopBarHeight, QImage::Format_RGB32);
  QPainter p(&skin);
  QLinearGradient bar(0, 0, 0, kPlayerTopBarHeight);
  bar.setColorAt(0, pal::kBarTop);
  bar.setColorAt(1, pal::kBarBottom);
  p.fillRect(skin.rect(), bar);
  p.fillRect(QRect(0, 0, kPlayerTopBarWidth, 1), Qt::white);
  p.fillRect(QRect(0, kPlayerTopBarHeight - 1, kPlayerTopBarWidth, 1), pal::kBarLine);
  QFont name(QStringLiteral("DejaVu Sans"));
  name.setPixelSize(12);
  name.setBold(true);
  p.setFont(name);
  p.setPen(pal::kInk);
  p.drawText(QRect(14, 8, 150, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvane"));
  p.setPen(pal::kAccent);
  // The "10" starts after the advance of "Orvane " including its trailing space, so the two
  // differently coloured words keep a normal word gap.
  p.drawText(QRect(14 + QFontMetrics(name).horizontalAdvance(QStringLiteral("Orvane ")), 8, 60, 20),
             Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("10"));
  QFont sub(QStringLiteral("DejaVu Sans"));
  sub.setPixelSize(10);
  p.setFont(sub);
  p.setPen(pal::kInkMuted);
  // The subtitle sits in rows 28 to 43, below the name's rows 8 to 27.
  p.drawText(QRect(14, 28, 150, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Media Player"));
  return skin;
}

}  // namespace skingen
