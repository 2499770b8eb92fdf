#pragma once

#include <QChar>
#include <QString>
#include <functional>
#include <optional>

namespace orvane {

// Type-ahead in the grid: each press finds the next file, after the one the
// previous press found, whose name starts with the typed character (case
// ignored). When none is left the press changes nothing and the next one
// starts again from the first file.
class TypeAhead {
 public:
  std::optional<int> Next(QChar typed, int count, const std::function<QString(int)>& nameAt);

 private:
  int found_ = -1;
};

// Where an arrow key moves the current file and which files end up
// selected. Nothing when the new index lies outside the list.
struct ArrowMove {
  int current = -1;
  int selectFirst = -1;  // the range to select, with the range flag
  int selectLast = -1;
  bool extends = false;
};
std::optional<ArrowMove> StepCurrent(int current, int delta, int count, bool rangeFlag, int firstSelected,
                                     int lastSelected);

}  // namespace orvane
