#pragma once

#include <optional>
#include <string>
#include <vector>

#include "viewer/viewer_host.h"

namespace orvane {

// A viewer host over a plain list of paths in a folder without neighbours,
// for tests and benchmarks.
class ListViewerHost : public ViewerHost {
 public:
  int ItemCount() const override { return static_cast<int>(paths.size()); }
  std::string ItemPath(int index) const override {
    return index >= 0 && index < ItemCount() ? paths[static_cast<std::size_t>(index)] : "";
  }
  int CurrentIndex() const override { return current; }
  void SelectItem(int index) override { current = index; }
  std::optional<EnteredFolder> EnterAdjacentFolder(bool) override { return std::nullopt; }
  void ToggleTagOfSelected() override {}
  void ViewerClosed() override {}
  ViewerItemInfo ItemInfo(int) const override { return {}; }
  bool IsMediaItem(int) const override { return false; }
  void DeleteSelectedFiles() override {}

  std::vector<std::string> paths;
  int current = 0;
};

}  // namespace orvane
