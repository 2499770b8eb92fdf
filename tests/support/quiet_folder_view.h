#pragma once

#include <QEvent>
#include <QObject>
#include <optional>
#include <string>
#include <vector>

#include "browser/folder_sequence.h"

namespace orvane::testing {

// A window around the folder sequence that shows nothing: it only gives the
// selected folder. Fakes that watch some calls override those.
class QuietFolderView : public FolderSequenceView {
 public:
  std::optional<FolderSelection> selection;

  std::optional<FolderSelection> SelectedFolder() override { return selection; }
  void ShowSearchSummary(const QString&) override {}
  void ResetForFolder(const std::string&) override {}
  void EnsureShown() override {}
  void ShowFileCount(int) override {}
  void SetFileTypes(const std::vector<std::string>&) override {}
  void SetSortDefault(std::optional<SortMenuEntry>) override {}
  void SetTaggedOnlyChecked(bool) override {}
  void ListRearranged() override {}
  void MarkThumbnailsInProgress() override {}
  void TrimWorkingSet() override {}
  void ThumbnailRunStarted() override {}
  void WatchFolder(const std::string&) override {}
  void AddFolderToHistory(const std::string&) override {}
  void ThumbnailsReady(bool) override {}
  void ThumbnailRunEnded(const QString&) override {}
  void ReplaceVanishedFolder(const VanishedFolderPlan&) override {}
};

// Hands the worker's events to the sequence, as the browsing controller does.
class SequenceEvents : public QObject {
 public:
  FolderSequence* sequence = nullptr;
  bool event(QEvent* e) override { return (sequence && sequence->HandleWorkerEvent(e)) || QObject::event(e); }
};

}  // namespace orvane::testing
