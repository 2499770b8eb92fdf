#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "media/media_engine.h"
#include "media/play_rules.h"

class QAction;
class QMenu;
class QWidget;

namespace orvane {

class MediaPanelWidget;
class PlaybackHost;

// Playback in the main window: video and sound files of the shown folder
// play in the preview's video window, in their own thumbnail cell while the
// preview pane is hidden, or fullscreen in the viewer. It answers the media
// face of both panels, the media menu, the wheel and double-clicks over the
// video, the thumbnails' play and stop zones and the end of each file.
class MainWindowPlayback : public QObject {
  Q_OBJECT
 public:
  // `ownSurface`: the program draws frames itself (and can put the video in
  // a cell); otherwise a Qt video widget shows them.
  MainWindowPlayback(PlaybackHost& host, MediaPanelWidget& panel, bool ownSurface);
  ~MainWindowPlayback() override;

  // The viewer's panel, whose media face drives the same playback.
  void SetViewerPanel(MediaPanelWidget* panel);

  // A new current item: the panel's face follows; a file that plays starts
  // unless it is the one already playing or paused; anything else stops it.
  void CurrentItemShown();
  // The name test on the current item; chooses the main panel's face.
  bool IsCurrentMedia();
  void OpenAndPlay(const std::string& name);
  void StopMedia();
  // A folder is listed: playback ends where it is, the viewer stays.
  void FolderReset();
  void PauseMedia();
  void ResumeMedia();
  void SeekMedia(int thumbX);
  void SetMediaFullscreen(bool on);
  void PlaceVideo(bool inCell);
  // Double-click, "Play Fullscreen", "Switch to Fullscreen".
  void ToggleFullscreen();
  void PlayInNewWindow();
  void SetCurrentFrameAsThumbnail();
  void WheelOverVideo(int notches);
  // The viewer was started or closed by its own means.
  void ViewerShown();
  void ViewerClosed();

  // The video shows in the preview pane, or is starting there and its
  // first frame has not come yet.
  bool VideoInPane() const;
  bool VideoFullscreen() const;
  bool MediaActive() const;
  int CellVideoIndex() const { return cellVideoIndex_; }
  QWidget* videoWidget() const { return video_; }
  MediaEngine& engine() { return engine_; }
  QMenu& menu() { return *menu_; }
  const QString& lastMediaPath() const { return lastMediaPath_; }
  // Where "Play in new Window" finds the player; found next to the program,
  // else on PATH, unless set.
  void SetPlayerProgram(const QString& program) { playerProgram_ = program; }
  QString PlayerProgram() const;

 signals:
  // A picture-face button was released on the main window's panel.
  void pictureButtonReleased(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateMenu();
  void OnPanelButton(MediaPanelWidget& panel, bool mediaFace, int index);
  void OnModePressed(MediaPanelWidget& panel, int index);
  void OnFinished();
  void OnFailed(const QString& reason);
  void StopNow();
  // No first frame is coming soon (stopped, a file without a picture, or
  // nothing after a while): the preview gets the pane back.
  void EndFrameWait();
  void ShowPlayPosition(qint64 position, qint64 duration);
  void SetVolume(int volume);
  void ToggleMute();
  void TrackCellVideo();
  bool ViewerVisible() const;
  std::vector<std::string> ItemNames() const;
  std::string CurrentName() const;
  MediaPanelWidget& VisiblePanel();

  PlaybackHost& host_;
  MediaPanelWidget& panel_;
  QPointer<MediaPanelWidget> viewerPanel_;
  bool ownSurface_;
  MediaEngine engine_;
  QWidget* video_ = nullptr;  // the surface or the video widget
  std::unique_ptr<QMenu> menu_;
  QAction* repeatItem_ = nullptr;
  QAction* playlistItem_ = nullptr;
  QAction* thumbnailItem_ = nullptr;
  QTimer completeTimer_;  // Timer_DSComplete
  QString lastMediaPath_;
  int cellVideoIndex_ = -1;
  bool fullscreen_ = false;
  bool placePending_ = false;  // the first frame places the picture
  bool previewHeld_ = false;   // the preview leaves the pane to the starting video
  QTimer frameWaitTimer_;
  play_rules::MuteState mute_;
  QString playerProgram_;
};

}  // namespace orvane
