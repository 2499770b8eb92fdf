#pragma once

#include <QChar>
#include <QString>

namespace orvane {

// Whether a size field takes a typed character: the field's text with the
// character appended must read as a non-negative integer of at most 6
// digits. Backspace is always taken and does not come here.
bool SizeFieldAccepts(const QString& text, QChar typed);

// A time field ("hh:nn") edited in overwrite style with one character
// selected at `position`.
struct TimeFieldEdit {
  QString text;
  int position = 0;  // the character selected afterwards
};

// Types `typed` over the character at `position`: only digits count (a
// blank only selects the character again), the colon takes nothing, the
// first hour digit is at most 2, the second at most 3 after a 2, the first
// minute digit at most 5; afterwards hours above 23 become 23 and minutes
// of 60 or more 59. The selection moves on past the colon.
TimeFieldEdit TypeIntoTimeField(const QString& text, int position, QChar typed);

// The character selected after Left (-1) or Right (+1), kept inside the field.
int MoveTimeFieldSelection(int position, int direction);

inline constexpr int kTimeFieldLength = 5;

}  // namespace orvane
