/*
 * Pure mapping from a key or wheel event plus a KeyState snapshot to a KeyDecision; no widget is
 * touched here. KeyDownCommand checks its rules in a fixed order and the first match wins: the
 * switched function keys, the remaining function keys, Control combinations, then keys that depend
 * on focus. ShortcutCommand covers Del and the arrows, KeyUpCommand ends panning and range
 * selection, and WheelCommand packages the wheel notches. A default KeyDecision, meaning None,
 * leaves the key to the focused control.
 */
#include "shell/commands/key_commands.h"

#include <optional>

#include "preview/preview_view_state.h"

namespace orvane {
namespace {

// The grid's scroll bar counts as the grid, so grid keys work while it has focus.
bool GridFocused(const KeyState& state) {
  return state.focus == FocusArea::ThumbnailPanel || state.focus == FocusArea::GridScrollBar;
}

// Only Shift, Control and Alt are masked, so a key carrying Meta or the keypad flag still counts
// as unmodified.
bool NoModifierOrButton(Qt::KeyboardModifiers modifiers, const KeyState& state) {
  return !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) && !state.mouseButtonHeld;
}

KeyDecision Do(KeyCommand command, int value = 0, int value2 = 0) { return {command, value, value2}; }

// nullopt does not swallow the key: KeyDownCommand goes on to its later rules. For example, Ctrl+A
// outside the grid then fails every no-modifier test and ends as None, so the focused control gets
// it.
std::optional<KeyDecision> ControlKey(int key, const KeyState& state) {
  switch (key) {
    // Ctrl+C copies files, not the picture, and Ctrl+X closes the window,
    // whatever the menu shows beside "Copy" and "Crop".
    case Qt::Key_C: return Do(KeyCommand::CopyTo);
    case Qt::Key_D: return Do(KeyCommand::Delete);
    case Qt::Key_M: return Do(KeyCommand::MoveTo);
    case Qt::Key_P: return Do(KeyCommand::Print);
    case Qt::Key_R: return Do(KeyCommand::Rename);
    case Qt::Key_T: return Do(KeyCommand::ToggleTag);
    case Qt::Key_X: return Do(KeyCommand::CloseWindow);
    // Keys the menu shows beside its items; Ctrl+A selects text in the
    // filter box and files only in the grid.
    case Qt::Key_L: return Do(KeyCommand::ListTagged);
    case Qt::Key_O: return Do(KeyCommand::OpenWith);
    case Qt::Key_S: return Do(KeyCommand::SavePicture);
    case Qt::Key_V:
      // In the filter box Ctrl+V pastes text.
      if (state.focus != FocusArea::FilterBox) return Do(KeyCommand::PastePicture);
      return std::nullopt;
    case Qt::Key_A:
      if (GridFocused(state)) return Do(KeyCommand::SelectAll);
      return std::nullopt;
    // Elsewhere Ctrl+Z belongs to the text boxes.
    case Qt::Key_Z:
      if (GridFocused(state)) return Do(KeyCommand::UndoFileOperation);
      return std::nullopt;
    default: return std::nullopt;
  }
}

// The letters the fit menu shows beside its items.
std::optional<PreviewFit> FitOfKey(int key) {
  switch (key) {
    case Qt::Key_N: return PreviewFit::kNone;
    case Qt::Key_A: return PreviewFit::kAuto;
    case Qt::Key_W: return PreviewFit::kWidth;
    case Qt::Key_H: return PreviewFit::kHeight;
    default: return std::nullopt;
  }
}

}  // namespace

KeyDecision KeyDownCommand(int key, Qt::KeyboardModifiers modifiers, const KeyState& state) {
  switch (key) {
    case Qt::Key_F2: return Do(KeyCommand::Rename);
    // In the filter box, or with a modifier or a held mouse button, F4 is still swallowed rather
    // than passed on.
    case Qt::Key_F4:
      if (state.focus != FocusArea::FilterBox && NoModifierOrButton(modifiers, state)) return Do(KeyCommand::Options);
      return Do(KeyCommand::Consume);
    // With no folder selected, F5 is swallowed.
    case Qt::Key_F5: return Do(state.folderSelected ? KeyCommand::Rescan : KeyCommand::Consume);
    case Qt::Key_F8: return Do(KeyCommand::Enhance);
    case Qt::Key_F12: return Do(KeyCommand::AutoScrollUp);
    case Qt::Key_Escape: return Do(KeyCommand::Escape);
    default: break;
  }
  // The switch has already returned for F2, F4, F5, F8 and F12, so this swallows F1, F3, F6, F7
  // and F9 to F11, with or without modifiers.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return Do(KeyCommand::Consume);
  // Control is checked before the Shift, digit and letter rules, so a Control combination this
  // table knows never reaches them.
  if (modifiers & Qt::ControlModifier) {
    if (std::optional<KeyDecision> control = ControlKey(key, state)) return *control;
  }
  // Only the Shift key itself sets range mode here; KeyUpCommand clears it on release.
  if (key == Qt::Key_Shift) return Do(KeyCommand::RangeOn);
  if (key == Qt::Key_Space && GridFocused(state)) return Do(KeyCommand::PictureOverThumbnails);
  const bool previewPicture = state.focus == FocusArea::Preview && state.pictureShown;
  // The value is the digit itself: Key_3 gives ZoomDigit with value 3. Modifiers are not checked.
  if (key >= Qt::Key_0 && key <= Qt::Key_9 && previewPicture) return Do(KeyCommand::ZoomDigit, key - Qt::Key_0);
  // Plus and minus additionally need the preview to be visible, which the digit rule does not
  // require.
  if ((key == Qt::Key_Plus || key == Qt::Key_Minus) && previewPicture && state.previewVisible) {
    return Do(key == Qt::Key_Plus ? KeyCommand::ZoomIn : KeyCommand::ZoomOut);
  }
  if (state.focus == FocusArea::Preview && NoModifierOrButton(modifiers, state)) {
    // The enum is carried as an int in value for the command side to cast back.
    if (const std::optional<PreviewFit> fit = FitOfKey(key)) return Do(KeyCommand::PreviewFit, static_cast<int>(*fit));
  }
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (GridFocused(state) || state.focus == FocusArea::Preview)) {
    return Do(KeyCommand::Fullscreen);
  }
  // Preview digits were claimed above only when a picture is shown, and this branch needs grid
  // focus, so TypeAhead and ZoomDigit never compete for the same key.
  if (GridFocused(state)) {
    if (key == Qt::Key_Home) return Do(KeyCommand::Home);
    if (key == Qt::Key_End) return Do(KeyCommand::End);
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    // value holds the Qt key code, for example Key_B, not a typed character.
    if ((letter || digit) && NoModifierOrButton(modifiers, state)) return Do(KeyCommand::TypeAhead, key);
  }
  // Keypad * and / act only while automatic scrolling runs; otherwise they fall through to None.
  if (state.autoScrolling && (modifiers & Qt::KeypadModifier)) {
    if (key == Qt::Key_Asterisk) return Do(KeyCommand::ScrollFaster);
    if (key == Qt::Key_Slash) return Do(KeyCommand::ScrollSlower);
  }
  return {};
}

KeyDecision ShortcutCommand(int key, Qt::KeyboardModifiers modifiers, const KeyState& state) {
  // Del with Control or Alt, or with Shift and another modifier, skips this branch, fails the
  // arrow test and returns None.
  if (key == Qt::Key_Delete && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
    // The fullscreen window counts only while its slide show is checked.
    const bool fromFullscreen = state.fullscreenActive && state.fullscreenSlideShow;
    // Del stays with the filter box and other controls unless it deletes files.
    if (state.activeWindowIsOurs && (GridFocused(state) || fromFullscreen))
      return Do(modifiers == Qt::ShiftModifier ? KeyCommand::DeletePermanently : KeyCommand::Delete);
    return {};
  }
  const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
  if (!arrow) return {};
  // Left and Up give +1 and Right and Down give -1; Pan receives these signs unchanged.
  const int dx = key == Qt::Key_Left ? 1 : key == Qt::Key_Right ? -1 : 0;
  const int dy = key == Qt::Key_Up ? 1 : key == Qt::Key_Down ? -1 : 0;
  // Arrows in the preview pan whatever the modifiers are.
  if (state.focus == FocusArea::Preview) return Do(KeyCommand::Pan, dx, dy);
  if (state.focus == FocusArea::ThumbnailPanel) {
    // value2 marks a step by rows: the commands multiply it by the columns.
    return Do(KeyCommand::MoveCurrent, -dx - dy, dy != 0 ? 1 : 0);
  }
  // Arrows on the grid's scroll bar, unlike the other grid keys, are left to the scroll bar.
  return {};
}

KeyDecision KeyUpCommand(int key, const KeyState& state) {
  const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
  if (arrow && state.focus == FocusArea::Preview) return Do(KeyCommand::EndPan);
  if (key == Qt::Key_Shift) return Do(KeyCommand::RangeOff);
  // Releasing Control is swallowed with nothing done.
  if (key == Qt::Key_Control) return Do(KeyCommand::Consume);
  return {};
}

// The notch count is passed through unchanged, with value2 set to 1 only when the right button is
// held.
KeyDecision WheelCommand(int notches, bool rightButtonHeld) {
  return Do(KeyCommand::WheelScroll, notches, rightButtonHeld ? 1 : 0);
}

}  // namespace orvane
