#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browser/folder_sequence.h"
#include "browser/thumbnail_cache/thumbnail_cache_store.h"
#include "browser/thumbnail_grid_control.h"
#include "browser/thumbnail_worker/thumbnail_maker.h"
#include "imaging/picture_load_context.h"
#include "navigation/file_operation_journal.h"
#include "navigation/navigation_services.h"
#include "preview/preview_drawer.h"
#include "preview/preview_host.h"
#include "preview/preview_view_state.h"
#include "shell/browsing/navigation_backends.h"
#include "viewer/viewer_host.h"

class QLabel;

namespace orvane {

class FilterPanel;
class MainWindowPlayback;
class MediaPanelWidget;
class FullscreenViewer;
class PreviewPane;
class MainWindow;
class RunState;
class FolderWatcher;
class FolderTree;
class ThumbProgressCounter;

// Browsing in the main window: the folder tree in the folder pane, the file
// list with its worker and the folder watcher, the filter panel, the status
// texts and the preview pane. It is the window's side of the folder sequence
// and the thumbnail grid's host; the sequence drives the grid once it is
// attached.
class BrowsingController : public QObject,
                           public FolderSequenceView,
                           public ThumbnailGridHost,
                           public PreviewHost,
                           public FolderWatcherControl,
                           public ListedFiles,
                           public ViewerHost {
  Q_OBJECT
 public:
  // Follows the window: a handed-over file is brought into view, and browsing
  // ends (recording where it was in `run`) when the window closes.
  BrowsingController(MainWindow& window, RunState& run, NavigationBackends backends);
  ~BrowsingController() override;

  // Lists a folder by selecting it in the tree; false when the tree lacks it.
  bool SelectFolder(const std::string& path);

  // Selects the start folder: the folder of the file or the folder given on
  // the command line, else the stored one (or the documents folder), which
  // lists it.
  void Start();
  // A handed-over file became pending: select it, listing its folder first
  // unless that folder is shown.
  void SelectPendingFile();
  // F5: the shown folder is listed anew.
  void Refresh();
  // off: changes of the shown folder are not reported until turned on again.
  void WatchShownFolder(bool on);
  // The folder's remembered current file becomes `name`.
  void RememberCurrentFile(const std::string& folder, const std::string& name);
  // After a thumbnail size step or the Options dialog: the next thumbnails
  // are made with the new size and quality.
  void ApplyReloadedSettings();
  // The window closes: the worker and the watcher stop; the shown folder and
  // its current file go into the run state for the settings.
  void Close();

  // The shown folder and its current file, for the settings at close.
  std::optional<std::string> shownFolder() const;
  std::optional<std::string> currentFileName() const;

  // Enter, the slide show command and the preview's double-click: the
  // viewer in its own mode, or in the mode a tool-bar button chose.
  void StartFullscreenViewer(std::optional<bool> mosaic = std::nullopt);
  FullscreenViewer& viewer() { return *viewer_; }
  MediaPanelWidget* viewerPanel() const { return viewerPanel_; }
  // Playback follows the current item from now on; nullptr detaches it.
  void AttachPlayback(MainWindowPlayback* playback) { playback_ = playback; }

  FolderSequence& sequence() { return *sequence_; }
  FolderTree& folderTree() { return *tree_; }
  FilterPanel& filterPanel() { return *filterPanel_; }
  PreviewPane& previewPane() { return *preview_; }
  PreviewViewState& previewView() { return view_; }
  ThumbProgressCounter& progressCounter() { return *progress_; }
  QLabel& zoomCaption() { return *zoomCaption_; }
  const std::vector<std::string>& fileTypes() const { return fileTypes_; }
  const PreviewDrawer& previewDrawer() const { return *drawer_; }
  PreviewDrawer& previewDrawer() { return *drawer_; }
  NavigationServices& services() { return services_; }
  // The last file operation of the run, for its undo.
  FileOperationJournal& journal() { return journal_; }

  // FolderSequenceView.
  std::optional<FolderSelection> SelectedFolder() override;
  void ShowSearchSummary(const QString& text) override;
  void ResetForFolder(const std::string& folder) override;
  void EnsureShown() override;
  void ShowFileCount(int count) override;
  void SetFileTypes(const std::vector<std::string>& extensions) override;
  void SetSortDefault(std::optional<SortMenuEntry> entry) override;
  void SetTaggedOnlyChecked(bool checked) override;
  void MarkThumbnailsInProgress() override;
  void TrimWorkingSet() override;
  void ThumbnailRunStarted() override;
  void ListRearranged() override;
  void WatchFolder(const std::string& folder) override;
  void AddFolderToHistory(const std::string& folder) override;
  void ThumbnailsReady(bool firstScreenful) override;
  void ThumbnailRunEnded(const QString& elapsedText) override;
  void ReplaceVanishedFolder(const VanishedFolderPlan& plan) override;

  // ThumbnailGridHost.
  void ShowCurrentItem(int index) override;
  void PopupFileMenu(const QPoint& globalPos) override;
  void SelectionChanged() override;

  // PreviewHost.
  std::string ItemPath(int index) const override;
  int CurrentIndex() const override;
  void ShowError(const QString& message) override;
  bool ViewerShowing() const override;
  bool RedrawViewer() override;
  bool VideoInPane() const override;
  bool VideoFullscreen() const override;
  bool MediaActive() const override;

  // ViewerHost.
  int ItemCount() const override;
  void SelectItem(int index) override;
  std::optional<EnteredFolder> EnterAdjacentFolder(bool next) override;
  void ToggleTagOfSelected() override;
  void ViewerClosed() override;
  ViewerItemInfo ItemInfo(int index) const override;
  bool IsMediaItem(int index) const override;
  void DeleteSelectedFiles() override;

  // FolderWatcherControl.
  void StopWatching() override;

  // ListedFiles.
  int FindFileByName(const QByteArray& name) const override;
  QByteArray FileNameAt(int position) const override;

 signals:
  // The folder sequence set the sort menu's default (bold) entry or the
  // check of "List Tagged Image"; the menus follow.
  void sortDefaultChanged(std::optional<SortMenuEntry> entry);
  void taggedOnlyChanged(bool checked);
  // The viewer asked for the main window's delete command.
  void deleteFilesRequested();

 protected:
  bool event(QEvent* event) override;

 private:
  void CreateFolderTree();
  void CreatePreview();
  void ListSelectedFolder();
  // A folder was renamed in the tree; the listing follows when it was the
  // shown folder or one above it.
  void FollowRenamedFolder(const QByteArray& oldPath, const QByteArray& newPath);
  // Panels 4 to 7 for the current item, then the boxes.
  void WriteCurrentItemStatus();
  void RefreshStatusTexts();

  MainWindow& window_;
  RunState& run_;
  NavigationBackends backends_;
  FileOperationJournal journal_;
  NavigationServices services_;
  BrowsingSession session_;
  std::unique_ptr<PictureThumbnailMaker> maker_;
  std::unique_ptr<FolderSequence> sequence_;
  CachePlacement placement_;  // where the sequence's cache openers look
  std::unique_ptr<FolderWatcher> watcher_;

  PreviewViewState view_;
  PictureLoadContext pictureContext_;
  std::unique_ptr<PreviewDrawer> drawer_;

  std::vector<std::string> fileTypes_;

  // Widgets in the window's panes that work on the members above: they are
  // the controller's and go before those members.
  std::unique_ptr<FolderTree> tree_;
  std::unique_ptr<FilterPanel> filterPanel_;
  std::unique_ptr<ThumbProgressCounter> progress_;
  std::unique_ptr<PreviewPane> preview_;
  std::unique_ptr<QLabel> zoomCaption_;
  std::unique_ptr<FullscreenViewer> viewer_;
  PictureLoadContext mosaicContext_;
  MediaPanelWidget* viewerPanel_ = nullptr;  // the viewer's child
  MainWindowPlayback* playback_ = nullptr;
  // The viewer is stepping into a neighbouring folder, which starts without
  // its remembered file.
  bool crossingFolder_ = false;
};

}  // namespace orvane
