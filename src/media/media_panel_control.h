#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include "media/play_rules.h"

class QImage;
class QPainter;

namespace orvane {

// Draws the 278 × 62 media control panel from the panel skin: the picture
// face (zoom, rotate, flip, stepping) or the media face (play, stop, the
// position and volume thumbs, mute and the two modes), the pressed look of
// the button under the pointer and the zoom caption. It owns no window: the
// host hands it a painter and asks it which button lies under a point.
class MediaPanelControl {
 public:
  struct Hit {
    int index = -1;  // the button of the current face, -1 for none
    QRect home;
  };

  // `buttons`: how many picture-face buttons there are (the player's panel
  // has the first five only).
  explicit MediaPanelControl(int pictureButtons = 10);

  void SetMediaFace(bool media) { mediaFace_ = media; }
  bool mediaFace() const { return mediaFace_; }
  // Off while the position thumb is held: playback does not move it then.
  void SetTracking(bool on) { tracking_ = on; }
  bool tracking() const { return tracking_; }
  // offset 0..105 along the track.
  void SetPositionThumb(int offset);
  int positionThumbX() const;
  int volumeThumbX() const;
  void SetMuted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }
  const play_rules::PlayModes& modes() const { return modes_; }
  // Button 5 (repeat) or 6 (playlist) of the media face.
  void ToggleMode(int button);

  int FaceOffset() const;
  int PressedOffset() const;

  // The face, the media state and, when `pressed` (the left button alone is
  // held), the pressed look of the button under `point`; pressing a thumb
  // moves it there. Returns false when the press is over no button.
  bool Redraw(QPainter& dest, const QImage& skin, bool pressed, QPoint point);
  // The thumbs and toggles of the media face; nothing on the picture face.
  void DrawMediaState(QPainter& dest, const QImage& skin) const;
  // The zoom caption of the picture face; ignored on the media face.
  void SetCaption(const QString& text);
  const QString& caption() const { return caption_; }

  Hit HitTest(QPoint point) const;
  QRect ButtonRect(int index) const;
  QString ButtonHint(int index) const;
  int buttonCount() const;

 private:
  void DrawCaption(QPainter& dest) const;
  void DrawPositionTrack(QPainter& dest, const QImage& skin) const;

  bool mediaFace_ = false;
  bool tracking_ = true;
  int positionThumbX_ = -1;  // -1: at its home
  int volumeThumbX_ = -1;
  bool muted_ = false;
  play_rules::PlayModes modes_;
  QString caption_;
  int pictureButtons_;
};

}  // namespace orvane
