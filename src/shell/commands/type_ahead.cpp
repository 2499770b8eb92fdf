/*
 * Keyboard helpers for the file grid: a first-letter search that keeps its position between
 * presses, and a stateless step of the current file for arrow keys.
 */
#include "shell/commands/type_ahead.h"

namespace orvane {

std::optional<int> TypeAhead::Next(QChar typed, int count, const std::function<QString(int)>& nameAt) {
  const QChar wanted = typed.toCaseFolded();
  // The search starts after the last hit. With names "a1, b, a2" and typing "a" twice, the presses
  // find 0 and then 2. A third press finds nothing and resets found_ to -1, so the next press
  // starts at 0.
  for (int i = found_ + 1; i < count; ++i) {
    const QString name = nameAt(i);
    if (!name.isEmpty() && name[0].toCaseFolded() == wanted) {
      found_ = i;
      return i;
    }
  }
  found_ = -1;
  return std::nullopt;
}

std::optional<ArrowMove> StepCurrent(int current, int delta, int count, bool rangeFlag, int firstSelected,
                                     int lastSelected) {
  // A current of -1 counts as 0, so with no current file a step of +1 lands on index 1.
  const int next = (current < 0 ? 0 : current) + delta;
  if (next < 0 || next >= count) return std::nullopt;
  ArrowMove move{next, next, next, false};
  if (!rangeFlag || firstSelected < 0) return move;
  move.extends = true;
  // When the step reaches or passes the first selected file toward the front, the old last file
  // stays the far end of the range. Otherwise the old first file stays the anchor.
  if (next <= firstSelected) {
    move.selectLast = lastSelected;
  } else {
    move.selectFirst = firstSelected;
  }
  return move;
}

}  // namespace orvane
