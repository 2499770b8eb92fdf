#pragma once

#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>

#include "media/media_engine.h"
#include "media/play_rules.h"
#include "player/player_playlist.h"

namespace orvane {

class MediaPanelWidget;
class VideoSurface;

// The player's window (`TAPPWindowMainPlayer`): the top bar with the media
// panel on it, the video below, the status bar with the playing file, and
// the playlist in a popup menu. It plays one file at a time, over and over
// in repeat mode, on through the playlist in playlist mode.
class PlayerWindow : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr int kTopBarHeight = 68;

  PlayerWindow(const QImage& topBarSkin, const QImage& panelSkin);
  ~PlayerWindow() override;

  // Opens `path` and plays it; a file that is not media, missing or does not
  // play leaves a message in the status bar.
  void OpenAndPlay(const QString& path);
  void StopPlayback();

  const QString& currentFile() const { return current_; }
  const PlayerPlaylist& playlist() const { return playlist_; }
  MediaEngine& engine() { return engine_; }
  MediaPanelWidget& panel() { return *panel_; }
  QMenu& playlistMenu() { return menu_; }
  QString statusText() const { return status_->text(); }
  // Dropped files, as a drop on the window or the video hands them over.
  void AddDroppedFiles(const QStringList& paths);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnPanelButton(bool mediaFace, int index);
  void OnFinished();
  void OnFailed(const QString& reason);
  void RebuildMenu();
  void ToggleFullscreen();
  void Place();

  const QImage& topBarSkin_;
  MediaEngine engine_;
  QWidget* client_;
  MediaPanelWidget* panel_;
  VideoSurface* video_;
  QLabel* status_;
  QMenu menu_;
  PlayerPlaylist playlist_;
  QString current_;
  play_rules::MuteState mute_;
};

}  // namespace orvane
