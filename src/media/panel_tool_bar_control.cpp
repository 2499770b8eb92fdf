/*
 * Paints the top bar by copying columns from the skin and stretching two narrow strips to fill a
 * wider window. A right-anchored group of buttons slides with the right edge. Relayout places that
 * group for a client width, and HitTest runs it again before each search. HotTrack and ClearHot
 * keep one hot button and return the regions the host must repaint. The three toggles' flags
 * choose which skin band each toggle is drawn from.
 */
#include "media/panel_tool_bar_control.h"

#include <QImage>
#include <QPainter>

namespace orvane {

using namespace top_bar;

namespace {

// The text of the title strip; it reads dark on the light strip.
const QColor kCaptionColour(0x26, 0x30, 0x3c);

}  // namespace

ToolBarControl::ToolBarControl(int clientWidth, int designWidth)
    : designWidth_(designWidth), captionFont_(QStringLiteral("Tahoma"), 8) {
  buttons_.reserve(kButtons.size());
  // Every button starts with its placed rectangle equal to its home; Relayout then moves the
  // right-anchored ones.
  for (const ButtonEntry& entry : kButtons) buttons_.push_back({QString::fromLatin1(entry.hint), entry.home, entry.home});
  Relayout(clientWidth);
}

void ToolBarControl::Relayout(int clientWidth) {
  clientWidth_ = clientWidth;
  rightOffset_ = clientWidth - designWidth_;
  // With a client 100 pixels wider than the design, the right-anchored buttons move 100 to the
  // right. A narrower client gives a shift of 0, and they stay at home.
  const int shift = clientWidth >= designWidth_ ? rightOffset_ : 0;
  for (int i = kFirstRightAnchored; i <= kLastRightAnchored; ++i) {
    SkinButton& button = buttons_[i];
    // Every right-anchored button is given the same width, kRightAnchoredWidth, whatever its home
    // width.
    button.placed = QRect(button.home.left() + shift, button.home.top(), kRightAnchoredWidth, button.home.height());
  }
}

// The toggles must occupy consecutive indices from folder to thumbnails.
bool ToolBarControl::IsToggle(int index) const { return index >= kToggleFolder && index <= kToggleThumbnails; }

QRect ToolBarControl::ButtonRect(int index) const {
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return {};
  const SkinButton& button = buttons_[index];
  // Only the right-anchored buttons use their placed rectangle; the rest answer with their home.
  return index >= kFirstRightAnchored && index <= kLastRightAnchored ? button.placed : button.home;
}

QString ToolBarControl::ButtonHint(int index) const {
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return {};
  return buttons_[index].hint;
}

ToolBarControl::Hit ToolBarControl::HitTest(QPoint point) {
  // Laid out again with the last client width, so the search uses current places.
  Relayout(clientWidth_);
  for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
    const QRect rect = ButtonRect(i);
    if (rect.contains(point)) return {i, rect};
  }
  return {};
}

QRegion ToolBarControl::ClearHot() {
  QRegion dirty;
  // The dirty area is the old hot button's current rectangle, or empty if none was hot.
  if (hot_ >= 0) dirty = ButtonRect(hot_);
  hot_ = -1;
  hotPressed_ = false;
  return dirty;
}

QRegion ToolBarControl::HotTrack(bool pressed, QPoint point) {
  QRegion dirty = ClearHot();
  const Hit hit = HitTest(point);
  // Over no button only the old hot area needs repainting, and nothing stays hot.
  if (hit.index < 0) return dirty;
  hot_ = hit.index;
  hotPressed_ = pressed;
  return dirty | hit.rect;
}

QRegion ToolBarControl::SetToggle(bool& flag, bool shown, int index) {
  // The toggle's area is returned even when the flag did not change.
  flag = shown;
  return ButtonRect(index);
}

QRegion ToolBarControl::SetFolderShown(bool shown) { return SetToggle(folderShown_, shown, kToggleFolder); }
QRegion ToolBarControl::SetPreviewShown(bool shown) { return SetToggle(previewShown_, shown, kTogglePreview); }
QRegion ToolBarControl::SetThumbnailsShown(bool shown) {
  return SetToggle(thumbnailsShown_, shown, kToggleThumbnails);
}

QRegion ToolBarControl::SetCaption(const QString& text) {
  caption_ = text;
  // The whole title strip across the client width repaints.
  return QRect(0, 0, clientWidth_, kTitleStripHeight);
}

void ToolBarControl::DrawToggles(QPainter& dest, const QImage& skin) const {
  const bool shown[] = {folderShown_, previewShown_, thumbnailsShown_};
  for (int i = kToggleFolder; i <= kToggleThumbnails; ++i) {
    const QRect home = buttons_[i].home;
    const int band = shown[i - kToggleFolder] ? kBandHover : kBandPressed;
    dest.drawImage(home.topLeft(), skin, home.translated(0, band));
  }
}

void ToolBarControl::DrawCaption(QPainter& dest) const {
  if (caption_.isEmpty()) return;
  const int w = clientWidth_;
  // In a wider window the clip runs from (w−278)/2+192 to 54 pixels short of the right edge. For w
  // = 1000 that is x 553 to 945.
  const QRect clip = w > designWidth_ ? QRect(QPoint((w - 278) / 2 + 192, kCaptionClip.top()),
                                              QPoint(w - 54 - 1, kCaptionClip.bottom()))
                                      : kCaptionClip;
  // Saved and restored so the clip, font and pen do not leak into the drawing that follows.
  dest.save();
  dest.setClipRect(clip);
  dest.setFont(captionFont_);
  dest.setPen(kCaptionColour);
  dest.drawText(clip.left(), clip.top() + dest.fontMetrics().ascent(), caption_);
  dest.restore();
}

void ToolBarControl::PaintRows(QPainter& dest, const QImage& skin, int rows) const {
  const int w = clientWidth_;
  // `copy` draws skin columns unscaled at `destX`. `stretch` scales the kStretchStripWidth-wide
  // column across `destWidth`, and a width of zero or less is skipped.
  auto copy = [&](int sourceX, int width, int destX) {
    dest.drawImage(QPoint(destX, 0), skin, QRect(sourceX, 0, width, rows));
  };
  auto stretch = [&](int sourceX, int destX, int destWidth) {
    if (destWidth <= 0) return;
    dest.drawImage(QRect(destX, 0, destWidth, rows), skin, QRect(sourceX, 0, kStretchStripWidth, rows));
  };
  dest.save();
  // Smoothing is turned off so stretched columns keep hard pixel edges.
  dest.setRenderHint(QPainter::SmoothPixmapTransform, false);
  copy(0, kLeftPartWidth, 0);
  if (w > designWidth_) {
    // For w = 1000 the first strip is stretched over 172 pixels and the second, starting at x 561,
    // over 232. The right part sits flush with the right edge, and the centre piece is at x 428.
    stretch(kStretchStripA, kStretchStripA, (w - 536) / 2 - 60);
    stretch(kStretchStripB, w / 2 + 61, (w - 536) / 2);
    copy(kRightPartX, kRightPartWidth, w - kRightPartWidth);
    copy(kCentrePieceX, kCentrePieceWidth, (w - 264) / 2 + 60);
  } else {
    // At or below the design width the right part stays at its skin x, and the strip up to it is
    // copied unscaled.
    copy(kRightPartX, kRightPartWidth, kRightPartX);
    copy(kStretchStripA, kRightPartX - kStretchStripA, kStretchStripA);
  }
  DrawCaption(dest);
  dest.restore();
}

void ToolBarControl::Paint(QPainter& dest, const QImage& skin) const {
  PaintRows(dest, skin, kHeight);
  DrawToggles(dest, skin);
  if (hot_ < 0) return;
  // The hot button's look: a toggle held down shows its "on" look.
  const int band = hotPressed_ && !IsToggle(hot_) ? kBandPressed : kBandHover;
  const QRect home = buttons_[hot_].home;
  dest.drawImage(ButtonRect(hot_).topLeft(), skin, home.translated(0, band));
}

void ToolBarControl::PaintTitleStrip(QPainter& dest, const QImage& skin) const {
  // Uses the same column layout as the full bar, but limited to the title strip's rows.
  PaintRows(dest, skin, kTitleStripHeight);
}

}  // namespace orvane
