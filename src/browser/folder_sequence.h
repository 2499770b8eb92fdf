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
#include "browser/thumbnail_worker/thumbnail_worker.h"

namespace orvane {

// Start-up state the sequence reads and updates.
struct BrowsingSession {
  bool LastRunOK = true;          // false after a run that crashed while making thumbnails
  std::string PendingFileName;    // a file to select once (hand-off, command line)
  std::string LastFileSetting;    // "LastFile" under "StartUp"
};

// The folder sequence: everything that happens when a folder is shown, the
// sort menu, the tagged-only view and the reaction to folder changes. It
// owns the file list, the thumbnail buffer and the worker; the main window
// owns it and implements the view. Main thread only.
class FolderSequence {
 public:
  // `openExistingCache`, when given, opens a folder's existing cache while
  // the folder is listed (without creating anything); `openCache` opens or
  // creates it for the run otherwise.
  FolderSequence(FolderSequenceView& view, FolderMemory& memory, BrowsingSession& session,
                 const ThumbnailMaker& maker, ThumbnailCacheOpener openCache, QObject* eventReceiver,
                 ThumbnailCacheOpener openExistingCache = nullptr);
  ~FolderSequence();

  void setSettings(const BrowsingSettings& settings) { settings_ = settings; }
  const BrowsingSettings& settings() const { return settings_; }

  // Lists the selected folder and starts its thumbnails: the tree's change
  // event, F5, the filter panel and the folder watcher all come here.
  void ShowSelectedFolder();
  // One step of the folder set-up: 0 reset, 1 restore the sort, 2 grid
  // geometry, 3 select the remembered file, 4 folder history.
  void NAVTreeView1ChangeSetup(const std::string& folder, int step);

  // Escape and the next listing: stops the worker after its current files
  // and frees it with the thumbnail buffer.
  void StopWorker();

  // The sort menu; refused while the list is empty or the worker runs.
  bool OnSortChosen(SortMenuEntry entry);
  // "List Tagged Image"; returns whether the entry is checked afterwards.
  bool ShowTaggedOnly(bool on);

  // Selected thumbnails dropped on list item `target`: they move before it,
  // the new order becomes the folder's user order and "User Specified" the
  // sort menu's default. Refused (false) while the worker runs, as the list
  // must not be reordered under it, and when nothing moves.
  bool RearrangeSelected(int target);

  // The folder watcher reported a change in the shown folder.
  void FolderChanged();

  // Consumes the worker's events; events of earlier runs are dropped.
  bool HandleWorkerEvent(QEvent* event);

  const std::string& folder() const { return folder_; }
  FileList& list() { return list_; }
  const FileList& list() const { return list_; }
  CurrentFile& current() { return current_; }
  FolderMemory& memory() { return memory_; }
  const FilterState& filter() const { return filter_; }
  const SortMenu& sortMenu() const { return sortMenu_; }
  const ThumbnailBuffer* buffer() const { return buffer_.get(); }
  const ThumbnailWorker* worker() const { return worker_.get(); }
  bool workerRunning() const { return workerRunning_; }

 private:
  void ApplyFilterPanel(const FolderSelection& selection);
  void StartWorker(std::shared_ptr<CachePrefetch> prefetch);
  void SelectRememberedFile(const std::string& folder);

  FolderSequenceView& view_;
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
