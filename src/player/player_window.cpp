/*
 * PlayerWindow connects a MediaEngine to a MediaPanelWidget. Panel buttons, volume and seek go to
 * the engine. The engine's position, finish and failure come back to move the thumb, chain the
 * next file or show a message. current_ holds the file last asked for. OnFinished combines it with
 * the panel's play modes to replay, move through playlist_ or stop. The popup menu is rebuilt
 * whole from playlist_ after every change.
 */
#include "player/player_window.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QStatusBar>
#include <QUrl>
#include <QWheelEvent>

#include "media/media_panel_skin_layout.h"
#include "media/media_panel_widget.h"
#include "media/video_surface.h"
#include "platform/draw/draw_edge.h"
#include "player/player_top_bar.h"

namespace orvane {

namespace {

// Indexes as the panel reports them in buttonReleased; any other index reaches the default case.
enum MediaButton { kPlay = 0, kStop = 1, kMute = 4, kFullscreen = 7 };

constexpr int kPanelTop = 3;

// Null mime data gives an empty list; URLs that are not local files are dropped.
QStringList LocalFiles(const QMimeData* data) {
  QStringList paths;
  if (!data) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths.append(url.toLocalFile());
  return paths;
}

}  // namespace

// topBarSkin_ is a reference, so the image handed in must outlive the window, as main's local
// image does.
PlayerWindow::PlayerWindow(const QImage& topBarSkin, const QImage& panelSkin) : topBarSkin_(topBarSkin) {
  setObjectName(QStringLiteral("TAPPWindowMainPlayer"));
  setWindowTitle(QStringLiteral("Orvane10 - Media Player"));
  setMinimumSize(320, 240);
  setAcceptDrops(true);
  client_ = new QWidget(this);
  setCentralWidget(client_);
  panel_ = new MediaPanelWidget(panelSkin, client_, 5);
  panel_->setObjectName(QStringLiteral("Panel_MediaControl"));
  panel_->SetMediaFace(true);
  // The player starts in repeat mode: one file loops until stopped.
  panel_->control().ToggleMode(5);
  video_ = new VideoSurface(engine_, client_);
  video_->setObjectName(QStringLiteral("DS_WinVideo"));
  // Lets a double-click on the video reach eventFilter.
  video_->installEventFilter(this);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("StatusBar1"));
  auto* info = new QLabel(this);
  info->setMinimumWidth(120);
  info->setFrameStyle(QFrame::Panel | QFrame::Raised);
  statusBar()->addWidget(info);
  statusBar()->addWidget(status_, 1);
  statusBar()->setFixedHeight(22);
  // The extra 22 is the status bar's fixed height, so the client area itself starts at 472 by 353.
  resize(472, 353 + 22);

  menu_.setObjectName(QStringLiteral("menu_PlayList"));
  RebuildMenu();

  connect(panel_, &MediaPanelWidget::buttonReleased, this, &PlayerWindow::OnPanelButton);
  connect(panel_, &MediaPanelWidget::volumeChosen, &engine_, &MediaEngine::SetVolume);
  connect(panel_, &MediaPanelWidget::seekChosen, this, [this](int thumbX) {
    // The engine seeks only when play_rules yields a target for the thumb position and the present
    // duration.
    if (const std::optional<qint64> target = play_rules::SeekTargetMs(thumbX, engine_.duration())) engine_.Seek(*target);
  });
  connect(&engine_, &MediaEngine::positionChanged, this, [this](qint64 position, qint64 duration) {
    // Position and duration are both divided by 10 before the thumb mapping; when no offset comes
    // back the thumb stays put.
    if (const std::optional<int> offset = play_rules::ThumbOffsetForPosition(position / 10, duration / 10))
      panel_->ShowPlayPosition(*offset);
  });
  connect(&engine_, &MediaEngine::finished, this, &PlayerWindow::OnFinished);
  connect(&engine_, &MediaEngine::failed, this, &PlayerWindow::OnFailed);
}

PlayerWindow::~PlayerWindow() { engine_.Stop(); }

void PlayerWindow::OpenAndPlay(const QString& path) {
  status_->clear();
  // Any playback stops first, even when the new path then fails a check below.
  if (engine_.active()) {
    engine_.Stop();
    panel_->ShowPlayPosition(0);
  }
  // Set before the checks, so a missing or non-media file still becomes the one that OnFailed
  // names and that Play retries.
  current_ = path;
  if (path.isEmpty()) return;
  // The path is listed even when the checks below reject it.
  playlist_.AddOpened(path);
  RebuildMenu();
  const QFileInfo file(path);
  if (!file.exists()) {
    status_->setText(QStringLiteral("   %1: the file does not exist").arg(path));
    return;
  }
  if (!file.isReadable()) {
    status_->setText(QStringLiteral("   %1: the file cannot be read").arg(path));
    return;
  }
  if (!IsPlayerMediaFile(path)) {
    status_->setText(QStringLiteral("   %1: not a media file").arg(path));
    return;
  }
  panel_->ShowPlayPosition(0);
  engine_.Open(path);
  // Opening does not carry the mute over, so a muted player silences each new file again.
  if (mute_.muted()) engine_.SetVolume(0);
  status_->setText(QStringLiteral("   ") + path);
}

void PlayerWindow::StopPlayback() {
  engine_.Stop();
  panel_->ShowPlayPosition(0);
  video_->update();
}

void PlayerWindow::OnFailed(const QString& reason) {
  engine_.Stop();
  status_->setText(QStringLiteral("   %1: %2").arg(current_, reason));
}

void PlayerWindow::OnFinished() {
  const play_rules::PlayModes& modes = panel_->control().modes();
  // Repeat is tested first, so it wins when both modes are on.
  if (modes.repeat) {
    OpenAndPlay(current_);
    return;
  }
  if (modes.playlist) {
    const QString next = playlist_.After(current_);
    // An empty result, at the last entry or when current_ is not listed, falls through to
    // stopping.
    if (!next.isEmpty()) {
      OpenAndPlay(next);
      return;
    }
  }
  StopPlayback();
}

void PlayerWindow::OnPanelButton(bool mediaFace, int index) {
  if (!mediaFace) return;
  switch (index) {
    case kPlay:
      // Play pauses and resumes; when stopped, it reopens current_ only if current_ passes the
      // media test.
      if (engine_.state() == MediaEngine::State::kPlaying) {
        engine_.Pause();
      } else if (engine_.state() == MediaEngine::State::kPaused) {
        engine_.Play();
      } else if (IsPlayerMediaFile(current_)) {
        OpenAndPlay(current_);
      }
      break;
    case kStop:
      StopPlayback();
      break;
    case kMute:
      // The mute state takes the present volume and gives back the volume to apply; the panel then
      // draws the new state.
      engine_.SetVolume(mute_.Toggle(engine_.volume()));
      panel_->control().SetMuted(mute_.muted());
      panel_->update();
      break;
    case kFullscreen:
      ToggleFullscreen();
      break;
    default:
      break;  // a separate window and the play options mean nothing here
  }
}

void PlayerWindow::ToggleFullscreen() {
  if (isFullScreen()) {
    showNormal();
  } else {
    showFullScreen();
  }
}

void PlayerWindow::AddDroppedFiles(const QStringList& paths) {
  if (playlist_.AddDropped(paths) > 0) RebuildMenu();
}

void PlayerWindow::RebuildMenu() {
  menu_.clear();
  QAction* clear = menu_.addAction(QStringLiteral("Clear Playlist"));
  connect(clear, &QAction::triggered, this, [this] {
    playlist_.Clear();
    RebuildMenu();
  });
  menu_.addSeparator();
  // Each action captures its path by value, so it opens that file whatever later happens to the
  // list.
  for (int i = 0; i < playlist_.entries().size(); ++i) {
    const QString path = playlist_.entries()[i];
    QAction* entry = menu_.addAction(playlist_.Caption(i));
    entry->setToolTip(path);
    connect(entry, &QAction::triggered, this, [this, path] { OpenAndPlay(path); });
  }
}

void PlayerWindow::Place() {
  const int width = client_->width();
  panel_->move((width - media_panel::kWidth) / 2, kPanelTop);
  // Keeps the panel centred in the top bar and gives the video the rest, with a height never below
  // 0.
  video_->setGeometry(0, kTopBarHeight, width, std::max(0, client_->height() - kTopBarHeight));
}

void PlayerWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintPlayerTopBar(painter, topBarSkin_, width());
  DrawEdge(painter, rect(), kEdgeRaised, kEdgeRect, palette());
}

void PlayerWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Place();
}

void PlayerWindow::keyPressEvent(QKeyEvent* event) {
  // Only Ctrl alone; Ctrl+Shift+X goes to the base class.
  if (event->key() == Qt::Key_X && event->modifiers() == Qt::ControlModifier) {
    close();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void PlayerWindow::contextMenuEvent(QContextMenuEvent*) {
  // The menu opens at the top-left of the video area wherever the click was.
  menu_.popup(client_->mapToGlobal(QPoint(0, kTopBarHeight)));
}

void PlayerWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Accepts any URL list; local media files are picked out only on drop.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void PlayerWindow::dropEvent(QDropEvent* event) {
  AddDroppedFiles(LocalFiles(event->mimeData()));
  event->acceptProposedAction();
}

bool PlayerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == video_ && event->type() == QEvent::MouseButtonDblClick) {
    ToggleFullscreen();
    // The double-click is consumed, so the video never receives it.
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace orvane
