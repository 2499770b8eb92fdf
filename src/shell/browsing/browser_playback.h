#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

#include "media/playback_host.h"

namespace orvane {

class BrowsingController;
class MainWindow;
class MainWindowPlayback;
class MediaPanelWidget;
class PictureEditor;
class RunState;
class ThumbnailGridPanel;

// Playback in the browser's window: the window's side of MainWindowPlayback
// (the list, the panes, the viewer, the cache) and the main panel's picture
// face, whose buttons work on the preview and the list.
class BrowserPlayback : public QObject, public PlaybackHost {
  Q_OBJECT
 public:
  BrowserPlayback(MainWindow& window, RunState& run, BrowsingController& browsing, ThumbnailGridPanel& grid);
  ~BrowserPlayback() override;

  MainWindowPlayback& playback() { return *playback_; }
  // Who turns and flips the shown picture for both panels' picture faces.
  void SetPictureEditor(PictureEditor* editor);

  // PlaybackHost.
  std::string PlaybackFolder() const override;
  const FileList& Items() const override;
  int CurrentItem() const override;
  void SelectAndShowItem(int index) override;
  QWidget* VideoWindow() const override;
  void ShowPreviewPane() override;
  ThumbnailGridPanel& Grid() override { return grid_; }
  QWidget* Viewer() const override;
  void StartViewer() override;
  void CloseViewer() override;
  bool WriteFrameThumbnail(int index, const QImage& frame) override;
  void ShowPlaybackStatus(const QString& text) override;

 private:
  void OnPictureButton(int index);
  void OnViewerPictureButton(int index);
  // The quarter turn and the flips of the picture faces.
  void EditShownPicture(int index);

  MainWindow& window_;
  RunState& run_;
  BrowsingController& browsing_;
  ThumbnailGridPanel& grid_;
  MediaPanelWidget& panel_;
  std::unique_ptr<MainWindowPlayback> playback_;
  QPointer<PictureEditor> editor_;
};

}  // namespace orvane
