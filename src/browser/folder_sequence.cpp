/*
 * Runs the showing of a folder: filter, reset, scan, sort, selection of a remembered file, and a
 * thumbnail worker over the sequence's own list and buffer. The worker holds references to list_
 * and buffer_. For that reason, steps that reorder, narrow or rescan the list first check or stop
 * the worker, and StopWorker frees the worker before the buffer. Worker events carry a run id that
 * is matched against the current worker. Until a grid is attached, a shared do-nothing grid stands
 * in, so grid_ is never null.
 */
#include "browser/folder_sequence.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "browser/file_list/file_reorder.h"
#include "browser/file_list/file_selection.h"
#include "browser/file_list/folder_scan.h"
#include "browser/file_list/media_kinds.h"
#include "browser/thumbnail_worker/thumbnail_elapsed_text.h"
#include "browser/thumbnail_worker/thumbnail_worker_events.h"
#include "browser/thumbnail_cache/volume_probe.h"

namespace orvane {
namespace {

// This is the path the tree gives for the gallery node, and it is never listed as a folder.
constexpr const char* kGalleryMarker = "<<gal>>";

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Stands in until a grid is attached: a list without a window around it is
// one column wide.
class DetachedGrid : public ThumbnailGridControl {
 public:
  void ResetForFolder() override {}
  void ClearThumbnailPanes() override {}
  void LayoutGrid() override {}
  void LayoutPane() override {}
  // This empty request is what StartWorker reads as the priority range while no grid is attached.
  GridRequest PriorityRange() override { return {}; }
  int UpperPaneColumns() override { return 1; }
  void ActivateItem(int) override {}
  void ScrollToItem(int, bool) override {}
  void ListChanged() override {}
  void StopAutoScroll() override {}
  void ThumbnailsReady(bool) override {}
};

// A single function-local instance is shared by every sequence and built on first use.
DetachedGrid& Detached() {
  static DetachedGrid grid;
  return grid;
}

}  // namespace

FolderSequence::FolderSequence(FolderSequenceView& view, FolderMemory& memory, BrowsingSession& session,
                               const ThumbnailMaker& maker, ThumbnailCacheOpener openCache, QObject* eventReceiver,
                               ThumbnailCacheOpener openExistingCache)
    : view_(view),
      grid_(&Detached()),
      memory_(memory),
      session_(session),
      maker_(maker),
      openCache_(std::move(openCache)),
      eventReceiver_(eventReceiver),
      openExistingCache_(std::move(openExistingCache)) {}

FolderSequence::~FolderSequence() { StopWorker(); }

void FolderSequence::DetachGrid(const ThumbnailGridControl& grid) {
  // Only the attached grid is swapped out, so detaching a grid that is no longer attached changes
  // nothing.
  if (grid_ == &grid) grid_ = &Detached();
}

void FolderSequence::ApplyFilterPanel(const FolderSelection& selection) {
  // A path that is not an existing folder leaves the filter and the summary untouched.
  if (!IsFolder(selection.path)) return;
  filter_ = orvane::ApplyFilterPanel(selection.panel, filter_);
  view_.ShowSearchSummary(FilterSummaryText(selection.panel));
}

void FolderSequence::ShowSelectedFolder() {
  const std::optional<FolderSelection> selection = view_.SelectedFolder();
  if (!selection || selection->path.empty() || selection->path == kGalleryMarker) return;
  const std::string& path = selection->path;
  // The filter is applied before the scan, so the listing already honours it.
  ApplyFilterPanel(*selection);
  ResetForFolder(path);
  // The worker reads list_, so it is stopped before ScanFolder clears and refills the list.
  StopWorker();
  grid_->StopAutoScroll();
  current_.reset();
  folder_ = path;
  std::shared_ptr<CachePrefetch> prefetch;
  // The prefetch is made only when caching is on and an existing-cache opener was given. It then
  // reaches the worker through its cache opener.
  if (settings_.UseCache && openExistingCache_) prefetch = std::make_shared<CachePrefetch>(openExistingCache_, path);
  const ScanResult scan = ScanFolder(path, settings_.Kinds, filter_, list_);
  view_.EnsureShown();
  // An empty listing ends here, with no worker, folder watch or history entry.
  if (scan.count == 0) {
    grid_->ClearThumbnailPanes();
    return;
  }
  view_.ShowFileCount(scan.count);
  RestoreSort(path);
  grid_->LayoutGrid();
  if (!session_.LastRunOK) {
    // The last run ended while making thumbnails: list only, once.
    session_.LastRunOK = true;
    return;
  }
  if (!selection->skipRememberedFile) SelectRememberedFile();
  view_.MarkThumbnailsInProgress();
  // No new worker is started while workerRunning_ still reports a run.
  if (!workerRunning_) StartWorker(std::move(prefetch));
  view_.WatchFolder(path);
  if (!settings_.UseCache) grid_->ClearThumbnailPanes();
  view_.AddFolderToHistory(path);
}

void FolderSequence::ResetForFolder(const std::string& folder) {
  tagged_.Reset();
  view_.SetTaggedOnlyChecked(false);
  grid_->ResetForFolder();
  view_.ResetForFolder(folder);
  current_.reset();
  sortMenu_.clearDefault();
  view_.SetSortDefault(std::nullopt);
}

void FolderSequence::RestoreSort(const std::string& folder) {
  // A remembered folder gets its stored order back, and gets its menu default only when a stored
  // sort key is zero or above. An unknown folder only has entry called for it.
  if (const FolderMemoryRecord* remembered = memory_.find(folder)) {
    sortMenu_.Restore(list_, *remembered);
    if (remembered->sortKey >= 0) view_.SetSortDefault(sortMenu_.defaultEntry());
  } else {
    memory_.entry(folder);
  }
}

void FolderSequence::SelectRememberedFile() {
  std::string wanted;
  const FolderMemoryRecord* remembered = memory_.find(folder_);
  // exchange empties the pending name, so it is used once. The remembered file is tried next, and
  // the stored last file last.
  if (!session_.PendingFileName.empty()) {
    wanted = std::exchange(session_.PendingFileName, std::string());
  } else if (remembered && !remembered->currentFile.empty()) {
    wanted = remembered->currentFile;
  } else {
    wanted = session_.LastFileSetting;
  }
  const int index = wanted.empty() ? -1 : FindFileByName(list_, wanted);
  // Nothing is selected when the name is not listed or the grid reports no column.
  if (index >= 0 && grid_->UpperPaneColumns() >= 1) {
    orvane::SelectItem(list_, index, false);
    current_ = {index, wanted};
    // Names that IsPlaybackFileName accepts are selected and scrolled to, but not activated.
    if (!IsPlaybackFileName(wanted)) grid_->ActivateItem(index);
    grid_->ScrollToItem(index, true);
    grid_->LayoutPane();
  }
  // The set keeps each extension once, in sorted order.
  std::set<std::string> types;
  for (const FileRecord& r : list_.records()) {
    const std::string ext = LowerExtension(r.Name);
    if (!ext.empty()) types.insert(ext);
  }
  view_.SetFileTypes({types.begin(), types.end()});
}

void FolderSequence::StartWorker(std::shared_ptr<CachePrefetch> prefetch) {
  // The buffer is sized to the list as it is now. The worker keeps references to list_ and the
  // buffer until StopWorker.
  buffer_ = std::make_unique<ThumbnailBuffer>(list_.size());
  view_.TrimWorkingSet();
  const GridRequest grid = grid_->PriorityRange();
  ThumbnailRequest request;
  request.Owner = eventReceiver_;
  request.Folder = folder_;
  request.UseCache = settings_.UseCache;
  request.Start = grid.start;
  request.End = grid.end;
  request.Screenful = grid.screenful;
  request.Jobs = settings_.ThumbJobs;
  worker_ = std::make_unique<ThumbnailWorker>(request, list_, *buffer_, maker_,
                                        CachePrefetch::OpenerFor(std::move(prefetch), openCache_));
  workerRunning_ = true;
  view_.ThumbnailRunStarted();
}

void FolderSequence::RecordPictureInfo(std::string_view fileName, std::string_view typeName, std::int32_t width,
                                       int bits, std::int32_t height) {
  const std::size_t slash = fileName.rfind('/');
  const std::string name(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
  // Only direct children of the shown folder count. With folder "/pics", "/pics/a.jpg" yields
  // "a.jpg" and joins back equal. "/pics/sub/a.jpg" also yields "a.jpg" but joins to
  // "/pics/a.jpg", so it is ignored.
  if (folder_.empty() || JoinPath(folder_, name) != fileName) return;
  const int index = FindFileByName(list_, name);
  // A running worker may write the same record; it reads the same file.
  if (index >= 0) list_.setPicture(static_cast<std::size_t>(index), PictureInfo{std::string(typeName), width, height, bits});
}

void FolderSequence::StopWorker() {
  if (worker_) {
    // The worker is terminated and waited for before its object and then the buffer it writes are
    // destroyed.
    worker_->Terminate();
    worker_->WaitFor();
    worker_.reset();
  }
  workerRunning_ = false;
  buffer_.reset();
}

void FolderSequence::StopRun() {
  // Unlike StopWorker, this keeps the worker object, the buffer and workerRunning_. The run's end
  // event clears the flag later.
  if (!worker_) return;
  worker_->Terminate();
  worker_->WaitFor();
}

bool FolderSequence::OnSortChosen(SortMenuEntry entry) {
  // Both the flag and the worker's ended state are checked, so a run stopped by StopRun blocks
  // sorting until the worker has ended.
  if (list_.empty() || workerRunning_ || (worker_ && !worker_->ended())) return false;
  sortMenu_.Click(entry, list_, memory_.entry(folder_));
  // The first selected item becomes current, with its index looked up again because positions
  // changed.
  const int first = FirstSelected(list_);
  if (first >= 0) {
    current_ = {first, list_[static_cast<std::size_t>(first)].Name};
    grid_->ScrollToItem(first, false);
  } else {
    current_.reset();
  }
  grid_->ListChanged();
  view_.SetSortDefault(sortMenu_.defaultEntry());
  view_.ListRearranged();
  return true;
}

bool FolderSequence::RearrangeSelected(int target) {
  if (workerRunning_ || (worker_ && !worker_->ended())) return false;
  if (!MoveSelectedBefore(list_, target)) return false;
  // Recording the order as it now stands is what "User Specified" does.
  sortMenu_.Click(SortMenuEntry::UserSpecified, list_, memory_.entry(folder_));
  view_.SetSortDefault(sortMenu_.defaultEntry());
  return true;
}

bool FolderSequence::ShowTaggedOnly(bool on) {
  // The list cannot change length under a running worker.
  if (workerRunning_ || (worker_ && !worker_->ended())) {
    // The view is told the unchanged state, which undoes the user's toggle.
    view_.SetTaggedOnlyChecked(tagged_.active());
    return tagged_.active();
  }
  // The current file is carried by name, because entering or leaving the tagged view changes
  // positions.
  const std::string currentName = current_.none() ? std::string() : current_.Name;
  if (on) {
    if (!tagged_.Enter(list_)) {
      view_.SetTaggedOnlyChecked(false);
      return false;
    }
  } else {
    tagged_.Leave(list_);
  }
  // When the list ends up empty, the whole folder is listed again instead.
  if (list_.empty()) {
    view_.SetTaggedOnlyChecked(false);
    ShowSelectedFolder();
    return false;
  }
  const int index = currentName.empty() ? -1 : FindFileByName(list_, currentName);
  current_ = index >= 0 ? CurrentFile{index, currentName} : CurrentFile{};
  // The grid scrolls to the carried item, or to the top when that item is gone.
  grid_->ScrollToItem(index >= 0 ? index : 0, true);
  grid_->ListChanged();
  view_.SetTaggedOnlyChecked(tagged_.active());
  view_.ListRearranged();
  return tagged_.active();
}

void FolderSequence::FolderChanged() {
  const std::optional<FolderSelection> selection = view_.SelectedFolder();
  if (!selection || selection->path.empty() || selection->path == kGalleryMarker) return;
  const std::string& path = selection->path;
  if (IsFolder(path)) {
    FileList fresh;
    // A separate list is scanned in directory order, so list_ and the worker are untouched.
    ScanFolderInto(path, settings_.Kinds, filter_, fresh);
    // While list_ is narrowed to tagged files, the comparison uses the list the tagged view keeps.
    const FileList& shown = tagged_.active() ? *tagged_.kept() : list_;
    // A change found during a run does not trigger a relisting.
    if (ListingChanged(shown, fresh) && !workerRunning_) ShowSelectedFolder();
    return;
  }
  view_.ReplaceVanishedFolder(PlanVanishedFolder(path, selection->parentPath, IsFolder, VolumeRoot));
  ShowSelectedFolder();
}

bool FolderSequence::HandleWorkerEvent(QEvent* event) {
  if (event->type() == ThumbRangeDoneEvent::eventType()) {
    const auto* done = static_cast<ThumbRangeDoneEvent*>(event);
    // Events whose run id is not the current worker's are consumed but ignored.
    if (worker_ && done->runId() == worker_->runId()) {
      workerRunning_ = true;
      grid_->ThumbnailsReady(done->firstScreenful());
      view_.ThumbnailsReady(done->firstScreenful());
    }
    return true;
  }
  if (event->type() == ThumbRunEndedEvent::eventType()) {
    const auto* ended = static_cast<ThumbRunEndedEvent*>(event);
    if (worker_ && ended->runId() == worker_->runId()) {
      workerRunning_ = false;
      const ThumbRunCounts counts = worker_->counts();
      // A run that ended before its first screenful (no usable cache,
      // Escape) still shows the listed files. The window's end step runs
      // always; the time is told only when files were handled.
      grid_->ThumbnailsReady(true);
      // For example, 12 handled files give an elapsed text, while 0 give an empty text.
      view_.ThumbnailRunEnded(counts.handled > 0 ? ThumbElapsedText(counts.handled, counts.elapsedMs) : QString());
    }
    return true;
  }
  return false;
}

void FolderSequence::SetCurrent(int index) {
  current_ = Valid(index) ? CurrentFile{index, list_[static_cast<std::size_t>(index)].Name} : CurrentFile{};
}

void FolderSequence::RememberFile(int index) {
  if (Valid(index) && !folder_.empty()) memory_.setCurrentFile(folder_, list_[static_cast<std::size_t>(index)].Name);
}

void FolderSequence::SelectItem(int index, bool clearOthers) { orvane::SelectItem(list_, index, clearOthers); }

void FolderSequence::Deselect(int index) {
  if (Valid(index)) list_[static_cast<std::size_t>(index)].Selected = 0;
}

void FolderSequence::ClearSelection() { orvane::ClearSelection(list_); }

void FolderSequence::SelectAll() {
  for (FileRecord& record : list_.records()) record.Selected = 1;
}

void FolderSequence::SelectRange(int first, int last) {
  if (list_.empty()) return;
  // For example, first 7 and last 2 in a five-item list give from 2 and to 4, and every other item
  // is deselected.
  const int from = std::clamp(std::min(first, last), 0, list_.count() - 1);
  const int to = std::clamp(std::max(first, last), 0, list_.count() - 1);
  orvane::ClearSelection(list_);
  for (int i = from; i <= to; ++i) orvane::SelectItem(list_, i, false);
}

int FolderSequence::ApplyGesture(int index, SelectGesture gesture) {
  return orvane::ApplySelectGesture(list_, index, gesture);
}

void FolderSequence::SetTag(int index, bool on) {
  if (Valid(index)) list_[static_cast<std::size_t>(index)].Tagged = on ? 1 : 0;
}

void FolderSequence::SetTagOfSelected(bool on) { orvane::SetTagOfSelected(list_, on); }

void FolderSequence::ToggleTagOfSelected() { orvane::ToggleTagOfSelected(list_); }

}  // namespace orvane
