/*
 * Hosts a MediaPanelControl in a widget shaped to the panel outline. The widget feeds the control
 * the pointer's position and pressed state, and holds the pointer inside a pressed button or thumb
 * through CursorConfinement. A press records the point, confines the pointer and paints. Moves
 * follow the confined pointer, and a release frees it and reports what was chosen. The control's
 * tracking flag marks the held position thumb from press to release. Repeat, playlist and volume
 * are reported on press or drag, so the release skips them.
 */
#include "media/media_panel_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QToolTip>

#include "media/media_panel_skin_layout.h"

namespace orvane {

using namespace media_panel;

namespace {

// Indices into kMediaButtons; they must match that table's order.
constexpr int kPlayButton = 0;
constexpr int kStopButton = 1;
constexpr int kPositionButton = 2;
constexpr int kVolumeButton = 3;
constexpr int kRepeatButton = 5;
constexpr int kPlaylistButton = 6;
constexpr int kPositionGrip = 11;
// A held play or stop button confines the pointer to a 28-pixel square at the button's top-left.
constexpr int kHeldSquare = 28;  // the pointer stays on a held play or stop button

}  // namespace

MediaPanelWidget::MediaPanelWidget(const QImage& skin, QWidget* parent, int pictureButtons)
    : QWidget(parent), skin_(skin), control_(pictureButtons) {
  setObjectName(QStringLiteral("mediaControlPanel"));
  resize(kWidth, kHeight);
  // The mask from the outline polygon limits both painting and mouse input to the panel's shape.
  setMask(QRegion(QPolygon(QList<QPoint>(kOutline.begin(), kOutline.end()))));
  // Tracking is needed so hover hints and cursors update with no button held.
  setMouseTracking(true);
}

void MediaPanelWidget::SetMediaFace(bool media) {
  // An unchanged face neither repaints nor signals; the hover is reset because indices mean
  // different buttons on the other face.
  if (control_.mediaFace() == media) return;
  control_.SetMediaFace(media);
  hovered_ = -1;
  update();
  emit faceChanged(media);
}

void MediaPanelWidget::ShowPlayPosition(int offset) {
  // Ignored while the thumb is held, so playback does not pull the thumb away from the pointer;
  // only the track strip repaints.
  if (!control_.tracking()) return;
  control_.SetPositionThumb(offset);
  update(kTrackStrip);
}

void MediaPanelWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  control_.Redraw(painter, skin_, pressed_, point_);
}

QPoint MediaPanelWidget::Local(QMouseEvent* event) const {
  // While confined, the local point is taken from where the confinement moves the global position.
  if (!confinement_.active()) return event->position().toPoint();
  return mapFromGlobal(confinement_.Follow(event->globalPosition().toPoint()));
}

void MediaPanelWidget::Hover(QPoint point) {
  const MediaPanelControl::Hit hit = control_.HitTest(point);
  if (hit.index < 0) {
    hovered_ = -1;
    unsetCursor();
    setToolTip(QString());
    QToolTip::hideText();
    return;
  }
  setCursor(Qt::PointingHandCursor);
  // The hint is replaced only when the button changes, so moving within one button does not reset
  // the tooltip.
  if (hit.index == hovered_) return;
  hovered_ = hit.index;
  QToolTip::hideText();
  setToolTip(control_.ButtonHint(hit.index));
}

void MediaPanelWidget::mousePressEvent(QMouseEvent* event) {
  // Only a plain left press counts; a left press while another button is held is ignored.
  if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton) return;
  point_ = event->position().toPoint();
  pressed_ = true;
  Hover(point_);
  const MediaPanelControl::Hit hit = control_.HitTest(point_);
  const QPoint origin = mapToGlobal(QPoint(0, 0));
  if (control_.mediaFace()) {
    switch (hit.index) {
      case kPlayButton:
      case kStopButton:
        confinement_.Confine(QRect(origin + hit.home.topLeft(), QSize(kHeldSquare, kHeldSquare)));
        break;
      case kPositionButton:
        // With the thumb's home at x 108, the pointer is kept between local x 119 and 214. Turning
        // tracking off marks the thumb as held until release.
        confinement_.Confine(QRect(origin + QPoint(hit.home.left() + 11, hit.home.top() + 6),
                                   origin + QPoint(hit.home.left() + 106, hit.home.top() + 10)));
        control_.SetTracking(false);
        break;
      case kVolumeButton:
        // With the volume thumb's home at x 180, the pointer is kept between local x 120 and 186.
        confinement_.Confine(QRect(origin + QPoint(hit.home.left() - 60, hit.home.top() + 2),
                                   origin + QPoint(hit.home.left() + 6, hit.home.top() + 6)));
        break;
      case kRepeatButton:
      case kPlaylistButton:
        // Modes toggle on press, which is why the release ignores these two buttons.
        control_.ToggleMode(hit.index);
        emit modePressed(hit.index);
        break;
      default:
        break;
    }
  } else if (hit.index >= 0 && hit.index <= 4) {
    confinement_.Confine(QRect(origin + hit.home.topLeft(), origin + hit.home.bottomRight()).adjusted(-2, -2, 2, 2));
  }
  // The synchronous repaint runs Redraw, which moves the volume thumb, before its x is read for
  // the signal below.
  repaint();
  if (control_.mediaFace() && hit.index == kVolumeButton) emit volumeChosen(play_rules::VolumeFromThumb(control_.volumeThumbX()));
}

void MediaPanelWidget::mouseMoveEvent(QMouseEvent* event) {
  point_ = Local(event);
  // Only the left button alone counts as pressed, the same rule as a press.
  pressed_ = event->buttons() == Qt::LeftButton;
  Hover(point_);
  update();
  if (!pressed_ || !control_.mediaFace()) return;
  if (control_.HitTest(point_).index == kVolumeButton) {
    // Repainting first moves the thumb to the pointer, so the volume is taken from its new x.
    repaint();
    emit volumeChosen(play_rules::VolumeFromThumb(control_.volumeThumbX()));
  }
}

void MediaPanelWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The point is read through the confinement before it is released.
  point_ = Local(event);
  confinement_.Release();
  pressed_ = false;
  update();
  const bool media = control_.mediaFace();
  const int index = control_.HitTest(point_).index;
  // Tracking is off only while the position thumb is held. A release at x 160 gives thumb x 149;
  // that point lies in the thumb's hit area, so seekChosen(149) is emitted. Tracking resumes
  // either way.
  if (media && !control_.tracking()) {
    // The held position thumb: a release still over the track seeks.
    const int x = std::max(point_.x() - kPositionGrip, kPositionThumbHome);
    const bool onTrack = control_.HitTest(QPoint(x, point_.y())).index == kPositionButton;
    control_.SetTracking(true);
    if (onTrack) emit seekChosen(x);
    return;
  }
  // Volume, repeat and playlist were already reported on press.
  if (index < 0 || (media && (index == kVolumeButton || index == kRepeatButton || index == kPlaylistButton))) return;
  emit buttonReleased(media, index);
}

void MediaPanelWidget::leaveEvent(QEvent*) {
  // The tooltip set by Hover is left in place.
  hovered_ = -1;
  unsetCursor();
}

}  // namespace orvane
