/*
 * Paints the status bar itself instead of Qt's panels. The skin strip is stretched to the bar's
 * width and given a raised edge. The summary panel's text is drawn clipped between kLeadStart and
 * leadEnd_, and then three sunken boxes follow, laid out from the right edge by the widths of the
 * sample texts. Panel texts are only stored, and only the summary panel repaints when written. The
 * box setters store their value and schedule a repaint.
 */
#include "shell/window/skinned_status_bar.h"

#include <QImage>
#include <QPainter>

#include "media/top_bar_skin_layout.h"
#include "platform/draw/draw_edge.h"

namespace orvane {
namespace {

// Sample texts that size the two right-hand boxes.
const QString kCountSample = QStringLiteral("00,000 objects  00,000,000 KB ");
// Box widths come from these samples, not from the shown texts, so boxes keep their size as the
// texts change.
const QString kSizeSample = QStringLiteral(" 00,000,000 KB ");
constexpr int kBoxTop = 4;
// With the exclusive bottom, every box is 15 px tall.
constexpr int kBoxBottom = 19;  // exclusive
constexpr int kTextTop = 5;
constexpr int kLeadStart = 12;  // where the progress counter stands

}  // namespace

SkinnedStatusBar::SkinnedStatusBar(const QImage& skin, QWidget* parent) : QStatusBar(parent), skin_(skin) {
  setObjectName(QStringLiteral("statusBar"));
  setSizeGripEnabled(false);
  setFixedHeight(kHeight);
}

void SkinnedStatusBar::setPanelText(int panel, const QString& text) {
  // Out-of-range panels are ignored. Only the summary repaints, since no other panel is drawn.
  if (panel < 0 || panel >= kPanelCount) return;
  panels_[static_cast<std::size_t>(panel)] = text;
  if (panel == kSummaryPanel) update();
}

QString SkinnedStatusBar::panelText(int panel) const {
  // Out-of-range panels read as an empty QString.
  return panel >= 0 && panel < kPanelCount ? panels_[static_cast<std::size_t>(panel)] : QString();
}

void SkinnedStatusBar::setBoxTexts(const BoxTexts& texts) {
  texts_ = texts;
  update();
}

void SkinnedStatusBar::setLeftBoxStart(int x) {
  leftStart_ = x;
  update();
}

void SkinnedStatusBar::setLeadEnd(int x) {
  leadEnd_ = x;
  update();
}

QString SkinnedStatusBar::FittedLeftText(const QFontMetrics& metrics, int width) const {
  const QString& text = texts_.left;
  if (metrics.horizontalAdvance(text) <= width) return text;
  // A narrow window shortens the item's name and keeps its picture size.
  const QString end = text.endsWith(texts_.leftEnd) ? texts_.leftEnd : QString();
  const QString head = text.left(text.size() - end.size());
  // Example: a 100 px box whose end takes 40 px leaves 60 px for the elided head, with the end
  // appended unshortened.
  return metrics.elidedText(head, Qt::ElideRight, width - metrics.horizontalAdvance(end)) + end;
}

// Works leftwards from the bar's right edge. Example with w 800, w1 200, w2 90: right 570..782,
// middle 472..562, left 180..464 when leftStart_ is 180.
SkinnedStatusBar::Boxes SkinnedStatusBar::BoxRects() const {
  const QFontMetrics metrics(font());
  const int w = width();
  const int w1 = metrics.horizontalAdvance(kCountSample);
  const int w2 = metrics.horizontalAdvance(kSizeSample);
  // A negative span gives width 0, and drawBox skips such boxes.
  auto box = [](int left, int right) { return QRect(left, kBoxTop, std::max(right - left, 0), kBoxBottom - kBoxTop); };
  const QRect right = box(w - w1 - 30, w - 18);
  const QRect middle = box(right.left() - w2 - 8, right.left() - 8);
  const QRect left = box(leftStart_, middle.left() - 8);
  return {left, middle, right};
}

void SkinnedStatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int w = width(), h = height();
  // The skin's status strip is scaled into the bar's full width and fixed height.
  painter.drawImage(QRect(0, 0, w, kHeight), skin_, top_bar::kStatusStrip);
  DrawEdge(painter, QRect(0, 0, w, h), kRaisedInner, kEdgeBottom | kEdgeLeft | kEdgeRight, palette());

  const Boxes boxes = BoxRects();
  const QFontMetrics metrics(font());
  const int baseline = kTextTop + metrics.ascent();
  painter.setPen(palette().color(QPalette::WindowText));
  auto drawBox = [&](const QRect& box, const QString& text, int textX) {
    if (box.width() <= 0) return;
    DrawEdge(painter, box, kSunkenInner, kEdgeRect | kEdgeSoft, palette());
    painter.save();
    // Text is clipped one pixel inside each side of the box.
    painter.setClipRect(box.adjusted(1, 0, -1, 0));
    painter.drawText(textX, baseline, text);
    painter.restore();
  };
  const QString& summary = panels_[kSummaryPanel];
  // The summary is drawn only when it holds non-blank text and leadEnd_ leaves room past
  // kLeadStart.
  if (!summary.trimmed().isEmpty() && leadEnd_ > kLeadStart) {
    painter.save();
    painter.setClipRect(QRect(kLeadStart, kBoxTop, leadEnd_ - kLeadStart, kBoxBottom - kBoxTop));
    painter.drawText(kLeadStart, baseline, summary);
    painter.restore();
  }
  // Left text starts 8 px into the box and is fitted to the width minus those 8 px and a 2 px
  // margin.
  drawBox(boxes.left, FittedLeftText(metrics, boxes.left.width() - 8 - 2), boxes.left.left() + 8);
  drawBox(boxes.middle, texts_.middle,
          boxes.middle.left() + (boxes.middle.width() - metrics.horizontalAdvance(texts_.middle)) / 2);
  const int w1 = metrics.horizontalAdvance(kCountSample);
  // The right box is w1 + 12 wide, but its text is centred within the first w1 px only.
  drawBox(boxes.right, texts_.right, boxes.right.left() + (w1 - metrics.horizontalAdvance(texts_.right)) / 2);
  // The raised top edge starts at x 12 and leaves the bar's first 12 columns without it.
  DrawEdge(painter, QRect(12, 1, w - 12, h - 1), kRaisedInner, kEdgeTop, palette());
}

}  // namespace orvane
