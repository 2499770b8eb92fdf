/*
 * Paints the media panel onto the host's painter by copying rectangles out of the skin image,
 * whose faces are stacked 62 rows apart. The current face picks both the button table and the row
 * offsets that are read. Redraw is the entry point. It hit-tests the pressed point, moves a held
 * thumb to the pointer, blits the face, then the thumbs and toggles, then the pressed look, then
 * the caption. Thumb positions are stored as skin x coordinates, with -1 meaning not yet moved
 * from home.
 */
#include "media/media_panel_control.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

#include "media/media_panel_skin_layout.h"

namespace orvane {

using namespace media_panel;

namespace {

constexpr int kPositionGrip = 11;  // half the position thumb's width
// Half the volume thumb's 10-pixel width, so the thumb centres on the pointer.
constexpr int kVolumeGrip = 5;
constexpr int kVolumeThumbFirst = 114;
// Indices into kMediaButtons, which must follow that table's order: 2 and 3 are the two thumbs, 4
// is mute, 5 repeat and 6 playlist.
constexpr int kMuteButton = 4;
constexpr int kRepeatButton = 5;
constexpr int kPlaylistButton = 6;
constexpr int kPositionButton = 2;
constexpr int kVolumeButton = 3;

// Copies `rect` to the same place on the panel, reading the skin `fromBand` rows lower. For
// example, a button at y 46 with band 186 is read from skin row 232.
void Copy(QPainter& dest, const QImage& skin, QRect rect, int fromBand) {
  dest.drawImage(rect.topLeft(), skin, rect.translated(0, fromBand));
}

}  // namespace

MediaPanelControl::MediaPanelControl(int pictureButtons)
    : pictureButtons_(std::clamp(pictureButtons, 0, static_cast<int>(kPictureButtons.size()))) {}

// The offset is relative to home x 108, so offset 40 puts the thumb at x 148.
void MediaPanelControl::SetPositionThumb(int offset) { positionThumbX_ = kPositionThumbHome + offset; }

int MediaPanelControl::positionThumbX() const {
  return positionThumbX_ < 0 ? kPositionThumbHome : positionThumbX_;
}

int MediaPanelControl::volumeThumbX() const { return volumeThumbX_ < 0 ? kVolumeThumbHome : volumeThumbX_; }

void MediaPanelControl::ToggleMode(int button) {
  // Any other index is ignored.
  if (button == kRepeatButton) modes_.ToggleRepeat();
  if (button == kPlaylistButton) modes_.TogglePlaylist();
}

int MediaPanelControl::FaceOffset() const { return mediaFace_ ? kMediaFace : kPictureFace; }

int MediaPanelControl::PressedOffset() const { return mediaFace_ ? kMediaPressed : kPicturePressed; }

int MediaPanelControl::buttonCount() const {
  // The media face always has all ten buttons; the picture face has only the count given at
  // construction.
  return mediaFace_ ? static_cast<int>(kMediaButtons.size()) : pictureButtons_;
}

MediaPanelControl::Hit MediaPanelControl::HitTest(QPoint point) const {
  // The first matching button wins. The position thumb's hit rectangle reaches x 224, so a press
  // anywhere on the track selects it, but the returned `home` is still the thumb's own rectangle.
  for (int i = 0; i < buttonCount(); ++i) {
    const auto& entry = mediaFace_ ? kMediaButtons[static_cast<std::size_t>(i)] : kPictureButtons[static_cast<std::size_t>(i)];
    const QRect area = entry.hit.isEmpty() ? entry.home : entry.hit;
    if (area.contains(point)) return {i, entry.home};
  }
  return {};
}

QRect MediaPanelControl::ButtonRect(int index) const {
  if (index < 0 || index >= buttonCount()) return {};
  return mediaFace_ ? kMediaButtons[static_cast<std::size_t>(index)].home
                    : kPictureButtons[static_cast<std::size_t>(index)].home;
}

QString MediaPanelControl::ButtonHint(int index) const {
  if (index < 0 || index >= buttonCount()) return {};
  return QString::fromLatin1(mediaFace_ ? kMediaButtons[static_cast<std::size_t>(index)].hint
                                        : kPictureButtons[static_cast<std::size_t>(index)].hint);
}

bool MediaPanelControl::Redraw(QPainter& dest, const QImage& skin, bool pressed, QPoint point) {
  const Hit hit = pressed ? HitTest(point) : Hit{};
  // A held thumb follows the pointer before the state is drawn.
  if (mediaFace_ && hit.index == kPositionButton)
    positionThumbX_ = std::clamp(point.x() - kPositionGrip, kPositionThumbHome, kPositionThumbLast);
  // Only a lower bound is applied here, so x 150 gives 145 and x 100 gives 114.
  if (mediaFace_ && hit.index == kVolumeButton) volumeThumbX_ = std::max(point.x() - kVolumeGrip, kVolumeThumbFirst);
  // The whole face is blitted first, which erases the previous thumbs and pressed look before they
  // are drawn again.
  dest.drawImage(QPoint(0, 0), skin, QRect(0, FaceOffset(), kWidth, kHeight));
  DrawMediaState(dest, skin);
  // The thumbs have no pressed look of their own; DrawMediaState already drew them at their
  // current x.
  if (hit.index >= 0 && hit.index != kPositionButton && hit.index != kVolumeButton)
    Copy(dest, skin, hit.home, PressedOffset());
  DrawCaption(dest);
  // A redraw with no press always returns true.
  return !pressed || hit.index >= 0;
}

void MediaPanelControl::DrawPositionTrack(QPainter& dest, const QImage& skin) const {
  // The bare track is restored first so the old thumb image is covered; the thumb itself comes
  // from the pressed band.
  dest.drawImage(kTrackStrip.topLeft(), skin, kTrackStrip.translated(0, kMediaFace));
  dest.drawImage(QPoint(positionThumbX(), kPositionThumb.top()), skin, kPositionThumb.translated(0, kMediaPressed));
}

void MediaPanelControl::DrawMediaState(QPainter& dest, const QImage& skin) const {
  if (!mediaFace_) return;
  DrawPositionTrack(dest, skin);
  dest.drawImage(QPoint(volumeThumbX(), kVolumeThumb.top()), skin, kVolumeThumb.translated(0, kMediaPressed));
  const struct {
    int button;
    bool on;
  } toggles[] = {{kMuteButton, muted_}, {kRepeatButton, modes_.repeat}, {kPlaylistButton, modes_.playlist}};
  for (const auto& toggle : toggles)
    Copy(dest, skin, kMediaButtons[static_cast<std::size_t>(toggle.button)].home, toggle.on ? kMediaPressed : kMediaFace);
}

void MediaPanelControl::SetCaption(const QString& text) {
  if (mediaFace_) return;
  caption_ = text;
}

void MediaPanelControl::DrawCaption(QPainter& dest) const {
  if (mediaFace_ || caption_.isEmpty()) return;
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  dest.setFont(font);
  const QFontMetrics metrics(font);
  // The caption is centred over 280 pixels, so text 60 pixels wide starts at x 110. The black box
  // covers exactly the text's width and height.
  const int x = (kCaptionCentreWidth - metrics.horizontalAdvance(caption_)) / 2;
  const QRect box(x, kCaptionTop, metrics.horizontalAdvance(caption_), metrics.height());
  dest.fillRect(box, Qt::black);
  dest.setPen(QColor(0, 255, 255));
  // Text is drawn on its baseline, one ascent below the box top.
  dest.drawText(box.left(), box.top() + metrics.ascent(), caption_);
}

}  // namespace orvane
