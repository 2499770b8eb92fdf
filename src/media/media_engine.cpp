/*
 * Wraps one QMediaPlayer that has an audio output and a video sink, and turns the player's signals
 * into the engine's own signals. The shared `active_` flag decides what gets through. Open sets it
 * before giving the player a source. Stop clears it first, so frames, status changes and errors
 * from a file being let go are dropped. Frames reach `frame_` only through the sink, and a widget
 * output set by SetVideoOutput bypasses it. Volume is kept as 0..10000 and converted to a linear
 * amplitude for the audio output.
 */
#include "media/media_engine.h"

#include <QAudio>
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoSink>

#include <algorithm>

namespace orvane {

// `player_` is owned by its unique_ptr, while the audio output and the sink are Qt children of the
// engine.
MediaEngine::MediaEngine(QObject* parent)
    : QObject(parent), player_(std::make_unique<QMediaPlayer>()), audio_(new QAudioOutput(this)),
      sink_(new QVideoSink(this)) {
  player_->setObjectName(QStringLiteral("DS_FGraph"));
  // Without an output GStreamer leaves the audio unlinked and fails the
  // file; an output with no device plays silently on a running clock.
  player_->setAudioOutput(audio_);
  player_->setVideoSink(sink_);
  // Frames are dropped while inactive, so a frame arriving after Stop cannot refill the `frame_`
  // that Stop just cleared.
  connect(sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
    if (!active_) return;
    frame_ = frame;
    emit frameChanged();
  });
  connect(player_.get(), &QMediaPlayer::positionChanged, this,
          [this](qint64 position) { emit positionChanged(position, player_->duration()); });
  connect(player_.get(), &QMediaPlayer::playbackStateChanged, this, [this] { emit stateChanged(); });
  connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    if (!active_) return;
    // Loaded and buffered are separate statuses, so `videoAbsent` can be emitted more than once
    // for the same file.
    if ((status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) && !player_->hasVideo())
      emit videoAbsent();
    if (status == QMediaPlayer::EndOfMedia) emit finished();
    if (status == QMediaPlayer::InvalidMedia) emit failed(QStringLiteral("This file cannot be played."));
  });
  connect(player_.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString& text) {
    // An empty error text is replaced with the same message used for invalid media.
    if (!active_ || error == QMediaPlayer::NoError) return;
    emit failed(text.isEmpty() ? QStringLiteral("This file cannot be played.") : text);
  });
}

MediaEngine::~MediaEngine() {
  // Clearing the flag before stopping silences the gated handlers during teardown; the
  // playback-state forward is not gated.
  active_ = false;
  player_->stop();
}

void MediaEngine::Open(const QString& path) {
  // Stop clears the old frame and source first, and emits `stateChanged` only if a file was
  // active.
  Stop();
  path_ = path;
  // The flag is set before `setSource`, so the new file's status and errors reach listeners.
  active_ = true;
  player_->setSource(QUrl::fromLocalFile(path));
  player_->play();
}

void MediaEngine::Play() {
  if (active_) player_->play();
}

void MediaEngine::Pause() {
  if (active_) player_->pause();
}

void MediaEngine::Stop() {
  // Remembered so that Stop on an idle engine emits no `stateChanged`.
  const bool was = active_;
  active_ = false;
  frame_ = QVideoFrame();
  player_->stop();
  // An empty URL makes the player release the file.
  player_->setSource(QUrl());
  if (was) emit stateChanged();
}

void MediaEngine::Seek(qint64 milliseconds) {
  if (active_) player_->setPosition(milliseconds);
}

MediaEngine::State MediaEngine::state() const {
  // With no file the player's own state is ignored, so a stopped player with no file reports
  // kInactive, not kStopped.
  if (!active_) return State::kInactive;
  switch (player_->playbackState()) {
    case QMediaPlayer::PlayingState:
      return State::kPlaying;
    case QMediaPlayer::PausedState:
      return State::kPaused;
    case QMediaPlayer::StoppedState:
      break;
  }
  return State::kStopped;
}

qint64 MediaEngine::position() const { return player_->position(); }

qint64 MediaEngine::duration() const { return player_->duration(); }

void MediaEngine::SetVolume(int volume) {
  // Out-of-range input is clamped, e.g. 12000 becomes 10000. The value is then read as a 0..1
  // logarithmic level, e.g. 5000 as 0.5, and converted to linear amplitude.
  volume_ = std::clamp(volume, 0, 10000);
  audio_->setVolume(
      QAudio::convertVolume(volume_ / 10000.0f, QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale));
}

void MediaEngine::SetVideoOutput(QObject* output) {
  // Remembered for rendersVideo: with a widget output, frames no longer pass through the sink or
  // reach `frame_`.
  widgetOutput_ = output;
  if (output) {
    player_->setVideoOutput(output);
  } else {
    player_->setVideoSink(sink_);
  }
}

bool MediaEngine::rendersVideo() const {
  if (!active_) return false;
  // A widget's frames are not visible here, so having a video stream stands in for having drawn a
  // frame.
  if (widgetOutput_) return player_->hasVideo();
  return frame_.isValid();
}

QImage MediaEngine::FrameImage() const {
  // No frame yields a null QImage.
  if (!frame_.isValid()) return {};
  QVideoFrame copy = frame_;
  return copy.toImage();
}

}  // namespace orvane
