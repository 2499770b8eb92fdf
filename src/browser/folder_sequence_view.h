#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "browser/file_list/file_filter.h"
#include "browser/file_list/folder_change_check.h"
#include "browser/file_list/sort_menu.h"

namespace orvane {

// The selected folder as the tree and the filter panel give it.
struct FolderSelection {
  std::string path;            // NodePath of the selected node; "<<gal>>" for the gallery
  std::optional<std::string> parentPath;  // NodePath of its parent node, if it has one
  FilterPanelFields panel;
  bool skipRememberedFile = false;  // the tree's hint is "skip" (the viewer changed folders)
};

// What the folder sequence asks of the main window beyond the grid: its
// effects on the window, the tree, the status texts and the settings. The
// browsing controller implements it; tests use a fake. Every call comes on
// the main thread.
class FolderSequenceView {
 public:
  virtual ~FolderSequenceView() = default;

  virtual std::optional<FolderSelection> SelectedFolder() = 0;
  virtual void ShowSearchSummary(const QString& text) = 0;
  // The window's part of the reset before a listing: preview, status texts,
  // playback, zoom, viewer, hints, menus, the path display.
  virtual void ResetForFolder(const std::string& folder) = 0;
  virtual void EnsureShown() = 0;
  virtual void ShowFileCount(int count) = 0;
  virtual void SetFileTypes(const std::vector<std::string>& extensions) = 0;
  virtual void SetSortDefault(std::optional<SortMenuEntry> entry) = 0;
  virtual void SetTaggedOnlyChecked(bool checked) = 0;
  // The list was sorted or narrowed to the tagged files: the current item's
  // number and the count have changed.
  virtual void ListRearranged() = 0;
  // "LastOK" = 0: thumbnails are being produced.
  virtual void MarkThumbnailsInProgress() = 0;
  virtual void TrimWorkingSet() = 0;
  // A worker run has started, whatever listed the folder.
  virtual void ThumbnailRunStarted() = 0;
  virtual void WatchFolder(const std::string& folder) = 0;
  virtual void AddFolderToHistory(const std::string& folder) = 0;
  // The worker's messages after the grid has had them: a range or the first
  // screenful is ready; the run ended (with an empty text when it handled no
  // file).
  virtual void ThumbnailsReady(bool firstScreenful) = 0;
  virtual void ThumbnailRunEnded(const QString& elapsedText) = 0;
  // The shown folder vanished: select the planned folder and remove the
  // vanished node (or its parent), then the sequence lists the selection.
  virtual void ReplaceVanishedFolder(const VanishedFolderPlan& plan) = 0;
};

}  // namespace orvane
