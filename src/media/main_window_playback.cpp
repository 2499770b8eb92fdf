/*
 * Drives the MediaEngine for the current item of the host's file list and decides where its
 * picture goes: the preview's video window, the current thumbnail cell, or the viewer. Item
 * changes come in through CurrentItemShown, which opens the file with OpenAndPlay; the engine's
 * first frameChanged then places the picture, while frameWaitTimer_ and videoAbsent end the time
 * in which the preview leaves the pane empty. Both panels, the media menu and the event filters
 * feed the same slots. cellVideoIndex_, fullscreen_, placePending_ and previewHeld_ are the state
 * that these paths read and must keep in step.
 */
#include "media/main_window_playback.h"

#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QVideoWidget>
#include <QWheelEvent>

#include <utility>

#include "browser/file_list/file_list.h"
#include "browser/file_list/media_kinds.h"
#include "browser/grid/thumbnail_grid_panel.h"
#include "media/media_panel_skin_layout.h"
#include "media/media_panel_widget.h"
#include "media/playback_host.h"
#include "media/video_surface.h"

namespace orvane {

namespace {

constexpr int kCompleteDelay = 500;  // ms from the end of the last file to the stop
// How long the preview leaves the pane to a starting video; a file that
// neither shows a frame nor fails by then gets the preview's picture.
constexpr int kFrameWait = 1000;

// Media-face buttons.
enum MediaButton { kPlay = 0, kStop = 1, kMute = 4, kFullscreen = 7, kNewWindow = 8, kOptions = 9 };

// Decodes the byte path with Qt's local file-name encoding, so SetCurrentFrameAsThumbnail can turn
// it back with QFile::encodeName.
QString Native(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace

MainWindowPlayback::MainWindowPlayback(PlaybackHost& host, MediaPanelWidget& panel, bool ownSurface)
    : host_(host), panel_(panel), ownSurface_(ownSurface) {
  QWidget* window = host_.VideoWindow();
  if (ownSurface_) {
    // The surface is given the engine and draws the frames itself.
    video_ = new VideoSurface(engine_, window);
  } else {
    auto* widget = new QVideoWidget(window);
    widget->setObjectName(QStringLiteral("videoWidget"));
    // Otherwise the engine renders into the Qt video widget.
    engine_.SetVideoOutput(widget);
    video_ = widget;
  }
  // Hidden until PlaceVideo or SetMediaFullscreen gives it a place.
  video_->hide();
  // Ahead of the window's own wheel handling, which scrolls the preview.
  qApp->installEventFilter(this);
  // The window's resize, show and hide events keep the video filling it or move it to a cell.
  window->installEventFilter(this);
  // Pane 0's paint box is filtered for double-clicks and for paints that move a cell video.
  host_.Grid().paintBox(0)->installEventFilter(this);
  if (QWidget* viewer = host_.Viewer()) viewer->installEventFilter(this);
  CreateMenu();
  completeTimer_.setSingleShot(true);
  completeTimer_.setInterval(kCompleteDelay);
  // The delayed stop that OnFinished starts when no further file is to play.
  connect(&completeTimer_, &QTimer::timeout, this, &MainWindowPlayback::StopNow);
  frameWaitTimer_.setSingleShot(true);
  frameWaitTimer_.setInterval(kFrameWait);
  connect(&frameWaitTimer_, &QTimer::timeout, this, &MainWindowPlayback::EndFrameWait);
  connect(&engine_, &MediaEngine::finished, this, &MainWindowPlayback::OnFinished);
  connect(&engine_, &MediaEngine::failed, this, &MainWindowPlayback::OnFailed);
  connect(&engine_, &MediaEngine::positionChanged, this, &MainWindowPlayback::ShowPlayPosition);
  // The first frame decides where the picture goes: a sound file has none.
  connect(&engine_, &MediaEngine::frameChanged, this, [this] {
    // std::exchange clears the flag, so only the first frame after an Open places the picture;
    // later frames change nothing here.
    if (std::exchange(placePending_, false)) {
      previewHeld_ = false;
      frameWaitTimer_.stop();
      if (ViewerVisible()) {
        SetMediaFullscreen(true);
      } else {
        // A hidden video window sends the picture to the current cell.
        PlaceVideo(!host_.VideoWindow()->isVisible());
      }
    }
  });
  // A file without a video stream ends the wait at once instead of after kFrameWait.
  connect(&engine_, &MediaEngine::videoAbsent, this, &MainWindowPlayback::EndFrameWait);
  connect(&panel_, &MediaPanelWidget::buttonReleased, this,
          [this](bool media, int index) { OnPanelButton(panel_, media, index); });
  connect(&panel_, &MediaPanelWidget::modePressed, this, [this](int index) { OnModePressed(panel_, index); });
  connect(&panel_, &MediaPanelWidget::volumeChosen, this, &MainWindowPlayback::SetVolume);
  connect(&panel_, &MediaPanelWidget::seekChosen, this, &MainWindowPlayback::SeekMedia);
}

MainWindowPlayback::~MainWindowPlayback() {
  qApp->removeEventFilter(this);
  completeTimer_.stop();
  frameWaitTimer_.stop();
  engine_.Stop();
}

void MainWindowPlayback::SetViewerPanel(MediaPanelWidget* panel) {
  viewerPanel_ = panel;
  if (!panel) return;
  // The lambda captures the panel, so OnPanelButton can tell the viewer's panel from panel_ by
  // address.
  connect(panel, &MediaPanelWidget::buttonReleased, this,
          [this, panel](bool media, int index) { OnPanelButton(*panel, media, index); });
  connect(panel, &MediaPanelWidget::modePressed, this, [this, panel](int index) { OnModePressed(*panel, index); });
  connect(panel, &MediaPanelWidget::volumeChosen, this, &MainWindowPlayback::SetVolume);
  connect(panel, &MediaPanelWidget::seekChosen, this, &MainWindowPlayback::SeekMedia);
}

void MainWindowPlayback::CreateMenu() {
  menu_ = std::make_unique<QMenu>();
  menu_->setObjectName(QStringLiteral("Menu_Media"));
  // The group makes the two mode items exclusive.
  auto* modes = new QActionGroup(menu_.get());
  repeatItem_ = menu_->addAction(QStringLiteral("Repeat mode"));
  repeatItem_->setObjectName(QStringLiteral("menuMedia_ModeRepeat"));
  playlistItem_ = menu_->addAction(QStringLiteral("Playlist mode"));
  playlistItem_->setObjectName(QStringLiteral("menuMedia_ModePlaylist"));
  for (QAction* item : {repeatItem_, playlistItem_}) {
    item->setCheckable(true);
    modes->addAction(item);
    connect(item, &QAction::triggered, this, [this] {
      // The items check themselves; the panel is told as the design does it.
      panel_.control().ToggleMode(repeatItem_->isChecked() ? 5 : 6);
      panel_.update();
    });
  }
  // Playlist mode is the starting choice.
  playlistItem_->setChecked(true);
  menu_->addSeparator();
  QAction* fullscreen = menu_->addAction(QStringLiteral("Play Fullscreen"));
  fullscreen->setObjectName(QStringLiteral("menuMedia_Fullscreen"));
  connect(fullscreen, &QAction::triggered, this, &MainWindowPlayback::ToggleFullscreen);
  QAction* newWindow = menu_->addAction(QStringLiteral("Play in new Window"));
  newWindow->setObjectName(QStringLiteral("menuMedia_NewWindow"));
  connect(newWindow, &QAction::triggered, this, &MainWindowPlayback::PlayInNewWindow);
  menu_->addSeparator();
  thumbnailItem_ = menu_->addAction(QStringLiteral("Set current frame as Thumbnail"));
  thumbnailItem_->setObjectName(QStringLiteral("menuMedia_Thumbnail"));
  connect(thumbnailItem_, &QAction::triggered, this, &MainWindowPlayback::SetCurrentFrameAsThumbnail);
  connect(menu_.get(), &QMenu::aboutToShow, this, [this] {
    const MediaEngine::State state = engine_.state();
    // Enabled only in the states that SetCurrentFrameAsThumbnail accepts.
    thumbnailItem_->setEnabled(state == MediaEngine::State::kPaused || state == MediaEngine::State::kPlaying);
  });
}

std::vector<std::string> MainWindowPlayback::ItemNames() const {
  std::vector<std::string> names;
  const FileList& list = host_.Items();
  names.reserve(static_cast<std::size_t>(list.count()));
  // play_rules works on names alone, so every name of the list is copied.
  for (int i = 0; i < list.count(); ++i) names.push_back(list[static_cast<std::size_t>(i)].Name);
  return names;
}

std::string MainWindowPlayback::CurrentName() const {
  const int index = host_.CurrentItem();
  const FileList& list = host_.Items();
  // A negative or past-the-end index gives an empty name, which callers treat as no media.
  if (index < 0 || index >= list.count()) return {};
  return list[static_cast<std::size_t>(index)].Name;
}

bool MainWindowPlayback::ViewerVisible() const {
  const QWidget* viewer = host_.Viewer();
  return viewer && viewer->isVisible();
}

MediaPanelWidget& MainWindowPlayback::VisiblePanel() {
  // Falls back to the main panel when no viewer panel was set, even while the viewer shows.
  return ViewerVisible() && viewerPanel_ ? *viewerPanel_ : panel_;
}

bool MainWindowPlayback::IsCurrentMedia() {
  const std::string name = CurrentName();
  // Besides answering, it switches the main panel's face on every call.
  const bool media = !host_.PlaybackFolder().empty() && !name.empty() && IsPlaybackFileName(name);
  panel_.SetMediaFace(media);
  return media;
}

void MainWindowPlayback::CurrentItemShown() {
  const bool media = IsCurrentMedia();
  if (viewerPanel_) viewerPanel_->SetMediaFace(media);
  if (!media) {
    if (engine_.active()) StopNow();
    return;
  }
  const QString path = Native(host_.PlaybackFolder() + "/" + CurrentName());
  // Comparing with lastMediaPath_ keeps a re-shown item from restarting.
  if (engine_.active() && path == lastMediaPath_) {
    // Already playing or paused (the viewer closing shows the item again).
    if (ViewerVisible()) SetMediaFullscreen(true);
    return;
  }
  OpenAndPlay(CurrentName());
}

void MainWindowPlayback::OpenAndPlay(const std::string& name) {
  // A stop pending from the previous file's end is dropped.
  completeTimer_.stop();
  if (engine_.active()) {
    engine_.Stop();
    VisiblePanel().ShowPlayPosition(0);
  }
  // The test is on the current item, not on `name`.
  if (host_.PlaybackFolder().empty() || !IsCurrentMedia()) return;
  panel_.SetMediaFace(true);
  panel_.ShowPlayPosition(0);
  lastMediaPath_ = Native(host_.PlaybackFolder() + "/" + name);
  // Only the video widget needs the pane shown; the own surface can go to a cell instead.
  if (!ownSurface_ && !ViewerVisible() && !host_.VideoWindow()->isVisible()) host_.ShowPreviewPane();
  video_->hide();
  cellVideoIndex_ = -1;
  placePending_ = true;
  // The preview holds back only for the own surface, whose picture waits for the first frame; the
  // timer caps that wait at kFrameWait.
  previewHeld_ = ownSurface_;
  if (previewHeld_) frameWaitTimer_.start();
  engine_.Open(lastMediaPath_);
  // A muted state carries over: the new file is set to volume 0 after it opens.
  if (mute_.muted()) engine_.SetVolume(0);
  // The picture is placed when the first frame arrives; a video widget
  // takes its place at once.
  if (!ownSurface_) {
    if (ViewerVisible()) {
      SetMediaFullscreen(true);
    } else {
      PlaceVideo(false);
    }
  }
}

void MainWindowPlayback::EndFrameWait() {
  // Read before previewHeld_ is cleared, since VideoInPane depends on it.
  const bool waitedInPane = VideoInPane() && !video_->isVisible();
  previewHeld_ = false;
  frameWaitTimer_.stop();
  if (!waitedInPane) return;
  // The preview lying in the video window paints itself.
  for (QWidget* child : host_.VideoWindow()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child != video_) child->update();
}

void MainWindowPlayback::StopNow() {
  completeTimer_.stop();
  EndFrameWait();
  engine_.Stop();
  video_->hide();
  VisiblePanel().ShowPlayPosition(0);
  panel_.ShowPlayPosition(0);
  const bool wasInCell = cellVideoIndex_ >= 0;
  cellVideoIndex_ = -1;
  // Pane 0 is repainted, so the cell shows its thumbnail again.
  if (wasInCell) host_.Grid().PaintPane(0);
  if (ViewerVisible()) host_.CloseViewer();
}

// Unlike StopNow, it leaves the viewer open and resets only the main panel's position.
void MainWindowPlayback::FolderReset() {
  completeTimer_.stop();
  EndFrameWait();
  engine_.Stop();
  video_->hide();
  cellVideoIndex_ = -1;
  panel_.ShowPlayPosition(0);
}

void MainWindowPlayback::StopMedia() {
  // Whatever plays stops, whichever list the current item passes: a playing
  // file the stop button could not stop would be a trap.
  StopNow();
}

void MainWindowPlayback::PauseMedia() {
  if (engine_.state() == MediaEngine::State::kPlaying) engine_.Pause();
}

void MainWindowPlayback::ResumeMedia() {
  const std::string name = CurrentName();
  if (name.empty() || !IsPlaybackFileName(name)) return;
  const MediaEngine::State state = engine_.state();
  const QString path = Native(host_.PlaybackFolder() + "/" + name);
  // Not paused or playing: open; another file: open; the same file paused: play; the same file
  // playing: nothing.
  if (state != MediaEngine::State::kPaused && state != MediaEngine::State::kPlaying) {
    OpenAndPlay(name);
  } else if (path != lastMediaPath_) {
    OpenAndPlay(name);
  } else if (state != MediaEngine::State::kPlaying) {
    engine_.Play();
  }
}

void MainWindowPlayback::SeekMedia(int thumbX) {
  if (!engine_.active()) return;
  // When SeekTargetMs gives no target, there is no seek.
  if (const std::optional<qint64> target = play_rules::SeekTargetMs(thumbX, engine_.duration()))
    engine_.Seek(*target);
}

void MainWindowPlayback::ShowPlayPosition(qint64 position, qint64 duration) {
  MediaPanelWidget& panel = VisiblePanel();
  // While the control does not report tracking, position updates are dropped.
  if (!panel.control().tracking()) return;
  // Both values are divided by 10 first, so 12,340 ms becomes 1,234.
  if (const std::optional<int> offset = play_rules::ThumbOffsetForPosition(position / 10, duration / 10))
    panel.ShowPlayPosition(*offset);
}

void MainWindowPlayback::SetVolume(int volume) { engine_.SetVolume(volume); }

void MainWindowPlayback::ToggleMute() {
  // Toggle takes the engine's current volume and returns the one to set.
  engine_.SetVolume(mute_.Toggle(engine_.volume()));
  // viewerPanel_ is null when it was never set or its panel is gone; it is skipped then.
  for (MediaPanelWidget* panel : {&panel_, viewerPanel_.data()}) {
    if (!panel) continue;
    panel->control().SetMuted(mute_.muted());
    panel->update();
  }
}

void MainWindowPlayback::OnModePressed(MediaPanelWidget& panel, int index) {
  // The viewer's panel changed itself; the main window's follows it.
  if (&panel != &panel_) {
    panel_.control().ToggleMode(index);
    panel_.update();
  }
}

void MainWindowPlayback::OnPanelButton(MediaPanelWidget& panel, bool mediaFace, int index) {
  const bool inViewer = &panel != &panel_;
  if (!mediaFace) {
    // Picture-face buttons of the viewer's panel are not passed on.
    if (!inViewer) emit pictureButtonReleased(index);
    return;
  }
  switch (index) {
    case kPlay:
      if (engine_.state() == MediaEngine::State::kPlaying) {
        engine_.Pause();
      } else if (engine_.state() == MediaEngine::State::kPaused) {
        engine_.Play();
        // Resuming from the viewer's panel puts the video back in the viewer.
        if (inViewer) SetMediaFullscreen(true);
      } else {
        ResumeMedia();
      }
      break;
    case kStop:
      StopMedia();
      break;
    case kMute:
      ToggleMute();
      break;
    case kFullscreen:
      if (inViewer) {
        // In the viewer, the fullscreen button closes it.
        host_.CloseViewer();
      } else {
        ToggleFullscreen();
      }
      break;
    case kNewWindow:
      if (!inViewer) PlayInNewWindow();
      break;
    case kOptions: {
      const QRect button = panel.control().ButtonRect(index);
      // The menu opens below the options button, mapped to screen coordinates.
      menu_->popup(panel.mapToGlobal(button.bottomLeft()));
      break;
    }
    default:
      break;
  }
}

void MainWindowPlayback::OnFinished() {
  // The main panel's modes count; OnModePressed keeps them in step with the viewer's.
  const play_rules::PlayModes& modes = panel_.control().modes();
  if (modes.repeat) {
    OpenAndPlay(CurrentName());
    return;
  }
  if (modes.playlist) {
    // With no next playlist item, control falls through to the delayed stop.
    if (const std::optional<int> next = play_rules::NextPlaylistItem(ItemNames(), host_.CurrentItem())) {
      host_.SelectAndShowItem(*next);
      return;
    }
  }
  completeTimer_.start();
}

void MainWindowPlayback::OnFailed(const QString& reason) {
  // The name is read before StopNow and OpenAndPlay can change anything.
  const QString name = QFileInfo(lastMediaPath_).fileName();
  StopNow();
  host_.ShowPlaybackStatus(name + QStringLiteral(": ") + reason);
}

void MainWindowPlayback::PlaceVideo(bool inCell) {
  // With the own surface, a file that renders no video is not placed anywhere.
  if (!engine_.rendersVideo() && ownSurface_) return;
  if (inCell) {
    ThumbnailGridPanel& grid = host_.Grid();
    // A cell needs the own surface, at least one column and a visible grid; otherwise the video is
    // only hidden.
    if (!ownSurface_ || grid.paneLayout(0).columns < 1 || !grid.isVisible()) {
      video_->hide();
      return;
    }
    cellVideoIndex_ = host_.CurrentItem();
    video_->setParent(grid.paintBox(0));
    TrackCellVideo();
    video_->show();
    // Repainting pane 0 also runs TrackCellVideo through the paint filter.
    grid.PaintPane(0);
    return;
  }
  const bool wasInCell = cellVideoIndex_ >= 0;
  cellVideoIndex_ = -1;
  QWidget* window = host_.VideoWindow();
  // The video is reparented only when it lives elsewhere.
  if (video_->parentWidget() != window) video_->setParent(window);
  video_->setGeometry(window->rect());
  video_->show();
  video_->raise();
  // The first frame is on the screen now, not with the next window update.
  video_->repaint();
  if (wasInCell) host_.Grid().PaintPane(0);
}

void MainWindowPlayback::TrackCellVideo() {
  if (cellVideoIndex_ < 0) return;
  const ThumbnailGridPanel& grid = host_.Grid();
  const PaneLayout& layout = grid.paneLayout(0);
  const ThumbGeometry& g = grid.appearance().geometry;
  if (layout.columns < 1) return;
  // Index 7 with 3 columns gives column 1, row 2.
  const int column = cellVideoIndex_ % layout.columns;
  const int row = cellVideoIndex_ / layout.columns;
  // The scroll and drag offsets make the video follow the cell while the pane scrolls.
  video_->setGeometry(column * g.CellWidth + g.FrameWidth,
                      layout.scrollOffset + layout.dragOffset + row * g.CellHeight + g.FrameHeight, g.ThumbWidth,
                      g.ThumbHeight);
}

void MainWindowPlayback::SetMediaFullscreen(bool on) {
  if (on) {
    // ResumeMedia runs first, so a stopped or different current file starts.
    ResumeMedia();
    fullscreen_ = true;
    if (viewerPanel_) viewerPanel_->SetMediaFace(true);
    QWidget* viewer = host_.Viewer();
    // fullscreen_ is set even when nothing is placed, so ViewerClosed still undoes it.
    if (!viewer || (!engine_.rendersVideo() && ownSurface_)) return;
    const bool wasInCell = cellVideoIndex_ >= 0;
    cellVideoIndex_ = -1;
    video_->setParent(viewer);
    video_->setGeometry(viewer->rect());
    video_->show();
    video_->raise();
    if (viewerPanel_) viewerPanel_->raise();
    if (wasInCell) host_.Grid().PaintPane(0);
    return;
  }
  fullscreen_ = false;
  if (!engine_.active()) return;
  // The video goes back to the pane, or to its cell if the window is hidden.
  PlaceVideo(!host_.VideoWindow()->isVisible());
}

void MainWindowPlayback::ViewerShown() {
  if (IsCurrentMedia()) SetMediaFullscreen(true);
}

void MainWindowPlayback::ViewerClosed() {
  if (fullscreen_) SetMediaFullscreen(false);
}

void MainWindowPlayback::ToggleFullscreen() {
  if (ViewerVisible() && fullscreen_) {
    host_.CloseViewer();
  } else {
    host_.StartViewer();
  }
}

QString MainWindowPlayback::PlayerProgram() const {
  // An explicit setting wins, then the program's own folder, then PATH; empty when none is found.
  if (!playerProgram_.isEmpty()) return playerProgram_;
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Orvane1000P"));
  if (QFileInfo(beside).isExecutable()) return beside;
  return QStandardPaths::findExecutable(QStringLiteral("Orvane1000P"));
}

void MainWindowPlayback::PlayInNewWindow() {
  const std::string name = CurrentName();
  // Uses IsMediaFileName rather than IsPlaybackFileName.
  if (host_.PlaybackFolder().empty() || name.empty() || !IsMediaFileName(name)) return;
  const QString player = PlayerProgram();
  const QString media = Native(host_.PlaybackFolder() + "/" + name);
  // Checked again because a path set with SetPlayerProgram is returned unchecked.
  if (player.isEmpty() || !QFileInfo(player).isExecutable() || !QFileInfo::exists(media)) return;
  // One argument, no shell: any file name arrives as it is.
  QProcess::startDetached(player, {media});
}

void MainWindowPlayback::SetCurrentFrameAsThumbnail() {
  const MediaEngine::State state = engine_.state();
  if (host_.PlaybackFolder().empty() || !engine_.rendersVideo() ||
      (state != MediaEngine::State::kPaused && state != MediaEngine::State::kPlaying))
    return;
  // Encoded back to bytes to match the list's names.
  const std::string name = QFile::encodeName(QFileInfo(lastMediaPath_).fileName()).toStdString();
  if (name.empty()) return;
  const int index = FindFileByName(host_.Items(), name);
  if (index < 0) return;
  const bool wasPlaying = state == MediaEngine::State::kPlaying;
  // Pausing gives FrameImage a still frame; playback resumes only if it was running.
  engine_.Pause();
  const QImage frame = engine_.FrameImage();
  if (!frame.isNull()) host_.WriteFrameThumbnail(index, frame);
  if (wasPlaying) engine_.Play();
}

void MainWindowPlayback::WheelOverVideo(int notches) {
  const bool towardsUser = notches < 0;
  // WheelTarget is asked again for each notch, since every step changes the current item.
  for (int n = 0; n < std::abs(notches); ++n) {
    const play_rules::WheelStep step = play_rules::WheelTarget(ItemNames(), host_.CurrentItem(), towardsUser);
    if (step.kind == play_rules::WheelStep::Kind::kStop) StopMedia();
    // After a stop, or any step that is not a play, the remaining notches are dropped.
    if (step.kind != play_rules::WheelStep::Kind::kPlay) return;
    host_.SelectAndShowItem(step.index);
  }
}

bool MainWindowPlayback::VideoInPane() const {
  QWidget* window = host_.VideoWindow();
  // A visible video counts only when it sits in the window; otherwise a held start counts while
  // the window shows and the viewer does not.
  if (video_->isVisible()) return video_->parentWidget() == window;
  return previewHeld_ && engine_.active() && !ViewerVisible() && window->isVisible();
}

bool MainWindowPlayback::VideoFullscreen() const { return fullscreen_ && video_->isVisible(); }

bool MainWindowPlayback::MediaActive() const {
  const MediaEngine::State state = engine_.state();
  return state == MediaEngine::State::kPaused || state == MediaEngine::State::kPlaying;
}

bool MainWindowPlayback::eventFilter(QObject* watched, QEvent* event) {
  if (watched == video_) {
    if (event->type() == QEvent::MouseButtonDblClick) {
      ToggleFullscreen();
      return true;
    }
    if (event->type() == QEvent::Wheel) {
      const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
      // One notch per event in the wheel's direction; a positive delta is away from the user.
      if (delta != 0) WheelOverVideo(delta > 0 ? 1 : -1);
      return true;
    }
    return false;
  }
  QWidget* window = host_.VideoWindow();
  if (watched == window) {
    switch (event->type()) {
      case QEvent::Resize:
        // Keeps a video in the window filling it.
        if (video_->parentWidget() == window) video_->setGeometry(window->rect());
        break;
      case QEvent::Hide:
        // The preview pane went away: the video moves into its cell.
        if (MediaActive() && !fullscreen_ && video_->parentWidget() == window) PlaceVideo(true);
        break;
      case QEvent::Show:
        // When the window shows again, a cell video moves back into it.
        if (MediaActive() && !fullscreen_ && cellVideoIndex_ >= 0) PlaceVideo(false);
        break;
      default:
        break;
    }
    return false;
  }
  ThumbnailGridPanel& grid = host_.Grid();
  // Both grid panes, left button only.
  if (event->type() == QEvent::MouseButtonDblClick && (watched == grid.paintBox(0) || watched == grid.paintBox(1)) &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // The first click made the item current (and started a video); the
    // second press is no new selection.
    ToggleFullscreen();
    return true;
  }
  // Every repaint of pane 0 moves the cell video along with scrolling.
  if (event->type() == QEvent::Paint && cellVideoIndex_ >= 0 && watched == grid.paintBox(0)) TrackCellVideo();
  QWidget* viewer = host_.Viewer();
  // A video in the viewer is resized with it.
  if (viewer && watched == viewer && event->type() == QEvent::Resize && video_->parentWidget() == viewer)
    video_->setGeometry(viewer->rect());
  return false;
}

}  // namespace orvane
