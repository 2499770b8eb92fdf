/*
 * Line edits for the filter panel that send key presses through the field rules. The size field
 * passes editing and navigation keys to QLineEdit and appends one typed character only when the
 * rule allows it, emitting keyAccepted. The time field keeps one selected character in selected_
 * and overwrites it through TypeIntoTimeField. It selects that character again after each key,
 * focus-in and mouse release. Both fields swallow rejected keys by accepting the event.
 */
#include "shell/browsing/filter_fields.h"

#include <QKeyEvent>

#include <algorithm>

#include "shell/browsing/filter_field_rules.h"

namespace orvane {
namespace {

constexpr int kMaxSizeDigits = 6;

// Keys that move or leave a field rather than edit it.
bool IsNavigationKey(int key) {
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
      return true;
    default:
      return false;
  }
}

}  // namespace

SizeField::SizeField(QWidget* parent) : QLineEdit(parent) { setMaxLength(kMaxSizeDigits); }

void SizeField::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Backspace || IsNavigationKey(key) || key == Qt::Key_Left || key == Qt::Key_Right ||
      key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Delete ||
      (event->modifiers() & Qt::ControlModifier)) {
    QLineEdit::keyPressEvent(event);
    // Among the keys passed to QLineEdit, only Backspace signals keyAccepted.
    if (key == Qt::Key_Backspace) emit keyAccepted();
    return;
  }
  const QString typed = event->text();
  if (typed.size() != 1 || !SizeFieldAccepts(text(), typed[0])) {
    // Accepting the rejected key stops it here, so the text stays unchanged.
    event->accept();
    return;
  }
  // The rule reads the key as appended; so is the text written.
  setText(text() + typed);
  emit keyAccepted();
  event->accept();
}

TimeField::TimeField(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(kTimeFieldLength);
  // The field starts in the "hh:nn" form that the time rule expects.
  setText(QStringLiteral("00:00"));
}

void TimeField::selectCharacter(int position) {
  selected_ = std::clamp(position, 0, kTimeFieldLength - 1);
  setSelection(selected_, 1);
}

void TimeField::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (IsNavigationKey(key)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // Every key except navigation keys stops at this field, even when it is read-only.
  event->accept();
  if (isReadOnly()) return;
  if (key == Qt::Key_Left || key == Qt::Key_Right) {
    selectCharacter(MoveTimeFieldSelection(selected_, key == Qt::Key_Left ? -1 : +1));
    return;
  }
  const QString typed = event->text();
  if (typed.size() != 1) {
    // Keys with no text, or with more than one character, only select the current character again.
    selectCharacter(selected_);
    return;
  }
  const TimeFieldEdit edit = TypeIntoTimeField(text(), selected_, typed[0]);
  // setText does not emit textEdited, so it is emitted here, and only when the text changed.
  // Typing 0 over a 0 emits nothing.
  if (edit.text != text()) {
    setText(edit.text);
    emit textEdited(edit.text);
  }
  selectCharacter(edit.position);
}

void TimeField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  selectCharacter(selected_);
}

void TimeField::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  // A click after the last character (position 5) selects position 4. A click on the colon selects
  // it, and typing there then changes nothing.
  selectCharacter(std::min(cursorPosition(), kTimeFieldLength - 1));
}

}  // namespace orvane
