#pragma once

#include <QStringList>

#include <string>
#include <vector>

#include "preview/preview_host.h"

namespace orvane {

// A preview host over a plain list of paths, for tests and benchmarks.
class ListPreviewHost : public PreviewHost {
 public:
  std::string ItemPath(int index) const override {
    return index >= 0 && index < static_cast<int>(paths.size()) ? paths[static_cast<std::size_t>(index)] : "";
  }
  int CurrentIndex() const override { return current; }
  bool MediaActive() const override { return mediaActive; }
  void ShowError(const QString& message) override { errors << message; }

  std::vector<std::string> paths;
  int current = -1;
  bool mediaActive = false;
  QStringList errors;
};

}  // namespace orvane
