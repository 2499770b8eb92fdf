#pragma once

#include <QEvent>

#include <memory>
#include <string>

#include "browser/browsing_settings.h"
#include "browser/thumbnail_cache/thumbnail_cache_prefetch.h"
#include "browser/file_list/file_filter.h"
#include "browser/file_list/file_list.h"
#include "settings/folder_memory.h"
#include "browser/folder_sequence_view.h"
#include "browser/file_list/sort_menu.h"
#include "browser/file_list/tagged_view.h"
#include "browser/thumbnail_cache/thumbnail_buffer.h"
#include "browser/thumbnail_grid_control.h"
#include "browser/thumbnail_worker/thumbnail_worker.h"
#include "browser/file_list/click_selection.h"
#include "imaging/picture_info.h"

namespace orvane {

// Start-up state the sequence reads and updates.
struct BrowsingSession {
  bool LastRunOK = true;          // false after a run that crashed while making thumbnails
  std::string PendingFileName;    // a file to select once (hand-off, command line)
  std::string LastFileSetting;    // "LastFile" under "StartUp"
};

// The folder sequence: everything that happens when a folder is shown, the
// sort menu, the tagged-only view and the reaction to folder changes. It
// owns the file list, the current item, the thumbnail buffer and the worker
// and changes them only through its named operations; it drives the grid
// and asks the view for the window's effects. Main thread only.
//
// As a picture-info sink it receives what the main thread's own loads (the
// preview's) learn about a listed file, which may come before the worker
// reaches that file, or without a worker at all.
class FolderSequence : public PictureInfoSink {
 public:
  // `openExistingCache`, when given, opens a folder's existing cache while
  // the folder is listed (without creating anything); `openCache` opens or
  // creates it for the run otherwise.
  FolderSequence(FolderSequenceView& view, FolderMemory& memory, BrowsingSession& session,
                 const ThumbnailMaker& maker, ThumbnailCacheOpener openCache, QObject* eventReceiver,
                 ThumbnailCacheOpener openExistingCache = nullptr);
  ~FolderSequence() override;

  // The grid the sequence drives; without one, grid calls do nothing and the
  // list counts as one column wide.
  void AttachGrid(ThumbnailGridControl& grid) { grid_ = &grid; }
  void DetachGrid(const ThumbnailGridControl& grid);

  void setSettings(const BrowsingSettings& settings) { settings_ = settings; }
  // The cache moved or changed its mode: the next runs open caches with these.
  void setCacheOpeners(ThumbnailCacheOpener openCache, ThumbnailCacheOpener openExistingCache) {
    openCache_ = std::move(openCache);
    openExistingCache_ = std::move(openExistingCache);
  }
  const BrowsingSettings& settings() const { return settings_; }

  // Lists the selected folder and starts its thumbnails: the tree's change
  // event, F5, the filter panel and the folder watcher all come here.
  void ShowSelectedFolder();
  // Selects the file to show in the listed folder: the pending file, else
  // the folder's remembered one, else the stored last file.
  void SelectRememberedFile();

  // The next listing and the close: stops the worker after its current
  // files and frees it with the thumbnail buffer.
  void StopWorker();
  // Escape: the run stops after its current files. The thumbnails made stay
  // in the grid, and the run's end is reported as for a finished run.
  void StopRun();

  // The sort menu; refused while the list is empty or the worker runs.
  bool OnSortChosen(SortMenuEntry entry);
  // "List Tagged Image"; returns whether the entry is checked afterwards,
  // which the view is told in any case.
  bool ShowTaggedOnly(bool on);
  bool taggedOnly() const { return tagged_.active(); }

  // Selected thumbnails dropped on list item `target`: they move before it,
  // the new order becomes the folder's user order and "User Specified" the
  // sort menu's default. Refused (false) while the worker runs, as the list
  // must not be reordered under it, and when nothing moves.
  bool RearrangeSelected(int target);

  // The folder watcher reported a change in the shown folder.
  void FolderChanged();

  // Consumes the worker's events; events of earlier runs are dropped.
  bool HandleWorkerEvent(QEvent* event);

  // Makes item `index` current and selected in the grid, scrolled into view
  // and shown.
  void ActivateItem(int index) { grid_->ActivateItem(index); }
  // The current item: list item `index` (none when it is outside the list).
  void SetCurrent(int index);
  void ClearCurrent() { current_.reset(); }
  // Remembers item `index` as the folder's current file for this run.
  void RememberFile(int index);

  // Selection and tags of the listed files.
  void SelectItem(int index, bool clearOthers);
  void Deselect(int index);
  void ClearSelection();
  void SelectAll();
  // Exactly the items from `first` to `last` (clamped to the list).
  void SelectRange(int first, int last);
  // Shift-click: the items from the first selected one to `index`.
  void SelectRangeTo(int index) { orvane::SelectRangeTo(list_, index); }
  // A click's gesture on item `index`; returns the new current item (-1 when
  // a Ctrl-click deselected it).
  int ApplyGesture(int index, SelectGesture gesture);
  void SetTag(int index, bool on);
  void SetTagOfSelected(bool on);
  void ToggleTagOfSelected();
  // The marks changed outside the grid (from the fullscreen viewer).
  void RedrawGrid() { grid_->ListChanged(); }

  // A file of the shown folder: its record takes the picture's size and
  // depth. Files of other folders are ignored.
  void RecordPictureInfo(std::string_view fileName, std::string_view typeName, std::int32_t width, int bits,
                         std::int32_t height) override;

  const std::string& folder() const { return folder_; }
  const FileList& list() const { return list_; }
  const CurrentFile& current() const { return current_; }
  const FilterState& filter() const { return filter_; }
  const SortMenu& sortMenu() const { return sortMenu_; }
  const ThumbnailBuffer* buffer() const { return buffer_.get(); }
  // For a thumbnail made outside the worker (a video frame).
  ThumbnailBuffer* buffer() { return buffer_.get(); }
  const ThumbnailWorker* worker() const { return worker_.get(); }
  bool workerRunning() const { return workerRunning_; }

 private:
  void ApplyFilterPanel(const FolderSelection& selection);
  // The steps of showing a folder.
  void ResetForFolder(const std::string& folder);
  void RestoreSort(const std::string& folder);
  void StartWorker(std::shared_ptr<CachePrefetch> prefetch);
  bool Valid(int index) const { return index >= 0 && index < list_.count(); }

  FolderSequenceView& view_;
  ThumbnailGridControl* grid_;
  FolderMemory& memory_;
  BrowsingSession& session_;
  const ThumbnailMaker& maker_;
  ThumbnailCacheOpener openCache_;
  QObject* eventReceiver_;
  ThumbnailCacheOpener openExistingCache_;
  BrowsingSettings settings_;

  std::string folder_;
  FileList list_;
  CurrentFile current_;
  FilterState filter_;
  SortMenu sortMenu_;
  TaggedOnlyView tagged_;
  std::unique_ptr<ThumbnailBuffer> buffer_;
  std::unique_ptr<ThumbnailWorker> worker_;
  bool workerRunning_ = false;
};

}  // namespace orvane
