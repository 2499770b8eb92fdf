/*
 * Rules for the filter panel's size and time fields, kept apart from any widget. A size field
 * takes a typed character only when the text with that character appended is a non-negative
 * integer of at most six digits. A time edit first normalises the text to "hh:nn" and limits the
 * typed digit by its position. It then caps hours and minutes, writes the text again and moves the
 * selection on past the colon.
 */
#include "shell/browsing/filter_field_rules.h"

#include <algorithm>

namespace orvane {
namespace {

constexpr int kColon = 2;
constexpr int kMaxSizeDigits = 6;

QString NormalisedTime(const QString& text) {
  // Short text is padded with '0' and longer text is cut to five characters, so "9" becomes
  // "90000" and then "90:00" once the colon is set.
  QString t = text.leftJustified(kTimeFieldLength, QLatin1Char('0'), true);
  t[kColon] = QLatin1Char(':');
  for (int i : {0, 1, 3, 4}) {
    if (!t[i].isDigit()) t[i] = QLatin1Char('0');
  }
  return t;
}

}  // namespace

bool SizeFieldAccepts(const QString& text, QChar typed) {
  const QString next = text + typed;
  if (next.size() > kMaxSizeDigits) return false;
  bool ok = false;
  const int value = next.toInt(&ok);
  // toInt alone could read a leading sign, so every character must also be a digit.
  return ok && value >= 0 && std::all_of(next.begin(), next.end(), [](QChar c) { return c.isDigit(); });
}

TimeFieldEdit TypeIntoTimeField(const QString& text, int position, QChar typed) {
  TimeFieldEdit edit{NormalisedTime(text), std::clamp(position, 0, kTimeFieldLength - 1)};
  const int at = edit.position;
  if (!typed.isDigit() || at == kColon) return edit;
  int digit = typed.digitValue();
  // Example: typing 9 at position 0 writes 2, and typing 7 at position 1 after a 2 writes 3,
  // giving "23".
  if (at == 0) digit = std::min(digit, 2);
  if (at == 1 && edit.text[0] == QLatin1Char('2')) digit = std::min(digit, 3);
  if (at == 3) digit = std::min(digit, 5);
  edit.text[at] = QChar(u'0' + digit);

  // Typed digits can still leave values out of range, so both parts are capped: typing 2 over the
  // 1 of "19:30" gives "29:30", which becomes "23:30". Minutes of "12:75" passed in become 59.
  int hours = edit.text.left(2).toInt();
  int minutes = edit.text.mid(3, 2).toInt();
  if (hours > 23) hours = 23;
  if (minutes >= 60) minutes = 59;
  edit.text = QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
  // Position 1 moves to 3, past the colon, and position 4 stays at 4.
  edit.position = MoveTimeFieldSelection(at, +1);
  return edit;
}

int MoveTimeFieldSelection(int position, int direction) {
  int next = std::clamp(position + direction, 0, kTimeFieldLength - 1);
  // Landing on the colon steps once more the same way: 1 goes to 3 and 3 goes to 1.
  if (next == kColon) next += direction;
  return std::clamp(next, 0, kTimeFieldLength - 1);
}

}  // namespace orvane
