#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QVideoFrame>

#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QVideoSink;

namespace orvane {

// Plays one media file at a time (`DS_FGraph`): Qt Multimedia's player with
// an audio output, whose picture either comes out of a video sink for the
// program's own video surfaces to draw, or goes to a video widget the host
// gives it. Without an audio device a sound file still plays, silently, so
// its position clock runs. Main thread only.
class MediaEngine : public QObject {
  Q_OBJECT
 public:
  // Graph states as the rest of playback counts them.
  enum class State { kInactive = 0, kStopped = 1, kPaused = 2, kPlaying = 3 };

  explicit MediaEngine(QObject* parent = nullptr);
  ~MediaEngine() override;

  // Stops what plays and starts `path`; whether it renders is reported
  // later (`failed`, `frameChanged`).
  void Open(const QString& path);
  void Play();
  void Pause();
  // Stops and lets the file go: the engine is inactive.
  void Stop();
  void Seek(qint64 milliseconds);

  State state() const;
  bool active() const { return active_; }
  qint64 position() const;
  qint64 duration() const;
  const QString& path() const { return path_; }

  // 0..10000, mapped logarithmically onto the output's amplitude.
  void SetVolume(int volume);
  int volume() const { return volume_; }

  // Frames go to `output` (a QVideoWidget) instead of the engine's sink;
  // nullptr returns them to the sink.
  void SetVideoOutput(QObject* output);
  // A frame of the file has arrived (the sink's or the widget's).
  bool rendersVideo() const;
  // The last frame the sink received; null without one.
  const QVideoFrame& frame() const { return frame_; }
  QImage FrameImage() const;

 signals:
  void frameChanged();
  // Position and duration in ms, as playback moves on.
  void positionChanged(qint64 position, qint64 duration);
  // The file played to its end.
  void finished();
  // The file has been read and holds no picture (a sound file).
  void videoAbsent();
  // The file cannot be played; `reason` tells the user why.
  void failed(const QString& reason);
  void stateChanged();

 private:
  std::unique_ptr<QMediaPlayer> player_;
  QAudioOutput* audio_ = nullptr;
  QVideoSink* sink_ = nullptr;
  QObject* widgetOutput_ = nullptr;
  QVideoFrame frame_;
  QString path_;
  bool active_ = false;
  int volume_ = 10000;
};

}  // namespace orvane
