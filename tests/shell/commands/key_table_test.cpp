/*
 * Checks the key-mapping functions KeyDownCommand, ShortcutCommand, KeyUpCommand and WheelCommand
 * without any widgets. Each takes a key or wheel input plus a KeyState snapshot and returns a
 * KeyDecision made of a command and two values. Focused builds the base snapshot, and each case
 * changes one field of it to show which condition picks or blocks a command. An expected {} is a
 * default-constructed KeyDecision, while Consume is a command of its own. Several rows pair the
 * same key in two states, such as Ctrl+A giving SelectAll in the grid but the default decision in
 * the filter box.
 */
#include <gtest/gtest.h>

#include "shell/commands/key_commands.h"

namespace orvane {
namespace {

// Sets focus, and marks a folder, a picture and the preview as present, so a case only needs to
// change the one field it is about. Every other field keeps KeyState's defaults.
KeyState Focused(FocusArea focus) {
  KeyState state;
  state.focus = focus;
  state.folderSelected = true;
  state.pictureShown = true;
  state.previewVisible = true;
  return state;
}

// One row of the table: the key and modifiers pressed, the state at that moment, the decision
// expected, and a text printed when a check fails.
struct KeyDownCase {
  const char* what;
  int key;
  Qt::KeyboardModifiers modifiers;
  KeyState state;
  KeyDecision expected;
};

TEST(KeyTable, KeyDownCases) {
  const KeyState grid = Focused(FocusArea::ThumbnailPanel);
  const KeyState preview = Focused(FocusArea::Preview);
  // Each derived state differs from grid or preview in exactly one field.
  KeyState noPicture = preview;
  noPicture.pictureShown = false;
  KeyState scrolling = grid;
  scrolling.autoScrolling = true;
  KeyState noFolder = grid;
  noFolder.folderSelected = false;
  KeyState mouseHeld = grid;
  mouseHeld.mouseButtonHeld = true;
  const KeyDownCase cases[] = {
      {"Ctrl+C copies files, not the picture", Qt::Key_C, Qt::ControlModifier, preview, {KeyCommand::CopyTo}},
      {"Ctrl+X closes although the menu shows it beside Crop", Qt::Key_X, Qt::ControlModifier, preview,
       {KeyCommand::CloseWindow}},
      {"Ctrl+D deletes", Qt::Key_D, Qt::ControlModifier, grid, {KeyCommand::Delete}},
      {"Ctrl+T toggles tags", Qt::Key_T, Qt::ControlModifier, grid, {KeyCommand::ToggleTag}},
      {"Ctrl+A selects every file from the grid", Qt::Key_A, Qt::ControlModifier, grid, {KeyCommand::SelectAll}},
      {"Ctrl+A in the filter box stays with its text", Qt::Key_A, Qt::ControlModifier,
       Focused(FocusArea::FilterBox), {}},
      {"Ctrl+Z in the grid undoes the last file operation", Qt::Key_Z, Qt::ControlModifier, grid,
       {KeyCommand::UndoFileOperation}},
      {"Ctrl+Z in the filter box stays with its text", Qt::Key_Z, Qt::ControlModifier,
       Focused(FocusArea::FilterBox), {}},
      {"Ctrl+O opens with", Qt::Key_O, Qt::ControlModifier, preview, {KeyCommand::OpenWith}},
      {"F4 opens the options", Qt::Key_F4, Qt::NoModifier, grid, {KeyCommand::Options}},
      {"F4 in the filter box does not", Qt::Key_F4, Qt::NoModifier, Focused(FocusArea::FilterBox),
       {KeyCommand::Consume}},
      {"Shift+F4 does not", Qt::Key_F4, Qt::ShiftModifier, grid, {KeyCommand::Consume}},
      {"F4 with a mouse button held does not", Qt::Key_F4, Qt::NoModifier, mouseHeld, {KeyCommand::Consume}},
      {"F5 lists the folder anew", Qt::Key_F5, Qt::NoModifier, grid, {KeyCommand::Rescan}},
      {"F5 without a folder is only consumed", Qt::Key_F5, Qt::NoModifier, noFolder, {KeyCommand::Consume}},
      {"other function keys are consumed", Qt::Key_F7, Qt::NoModifier, grid, {KeyCommand::Consume}},
      {"F12 scrolls up", Qt::Key_F12, Qt::NoModifier, grid, {KeyCommand::AutoScrollUp}},
      {"main-row 0 fits the preview", Qt::Key_0, Qt::NoModifier, preview, {KeyCommand::ZoomDigit, 0}},
      {"keypad 0 fits the preview", Qt::Key_0, Qt::KeypadModifier, preview, {KeyCommand::ZoomDigit, 0}},
      {"keypad 4 zooms 4x", Qt::Key_4, Qt::KeypadModifier, preview, {KeyCommand::ZoomDigit, 4}},
      {"digits without a picture do nothing", Qt::Key_3, Qt::NoModifier, noPicture, {}},
      {"plus in the preview zooms in", Qt::Key_Plus, Qt::KeypadModifier, preview, {KeyCommand::ZoomIn}},
      {"minus in the preview zooms out", Qt::Key_Minus, Qt::NoModifier, preview, {KeyCommand::ZoomOut}},
      {"minus without a picture is not ours", Qt::Key_Minus, Qt::NoModifier, noPicture, {}},
      {"N in the preview is actual size", Qt::Key_N, Qt::NoModifier, preview,
       {KeyCommand::PreviewFit, static_cast<int>(PreviewFit::kNone)}},
      {"W in the preview fits the width", Qt::Key_W, Qt::NoModifier, preview,
       {KeyCommand::PreviewFit, static_cast<int>(PreviewFit::kWidth)}},
      {"Shift+H in the preview is not a fit", Qt::Key_H, Qt::ShiftModifier, preview, {}},
      {"Enter in the grid goes fullscreen", Qt::Key_Return, Qt::NoModifier, grid, {KeyCommand::Fullscreen}},
      {"Enter elsewhere is not ours", Qt::Key_Return, Qt::NoModifier, Focused(FocusArea::Other), {}},
      {"Home in the grid", Qt::Key_Home, Qt::NoModifier, grid, {KeyCommand::Home}},
      {"End on the scroll bar", Qt::Key_End, Qt::NoModifier, Focused(FocusArea::GridScrollBar), {KeyCommand::End}},
      {"a letter types ahead", Qt::Key_B, Qt::NoModifier, grid, {KeyCommand::TypeAhead, Qt::Key_B}},
      {"a keypad digit types ahead as the main-row digit", Qt::Key_7, Qt::KeypadModifier, grid,
       {KeyCommand::TypeAhead, Qt::Key_7}},
      {"Alt+letter does not type ahead", Qt::Key_B, Qt::AltModifier, grid, {}},
      {"letters outside the grid are not ours", Qt::Key_B, Qt::NoModifier, Focused(FocusArea::FilterBox), {}},
      {"Space over the thumbnails", Qt::Key_Space, Qt::NoModifier, grid, {KeyCommand::PictureOverThumbnails}},
      {"keypad * speeds up a running scroll", Qt::Key_Asterisk, Qt::KeypadModifier, scrolling,
       {KeyCommand::ScrollFaster}},
      {"keypad / without scrolling is not ours", Qt::Key_Slash, Qt::KeypadModifier, grid, {}},
      {"Esc stops the work", Qt::Key_Escape, Qt::NoModifier, Focused(FocusArea::Other), {KeyCommand::Escape}},
      {"Shift sets the range flag", Qt::Key_Shift, Qt::ShiftModifier, grid, {KeyCommand::RangeOn}},
  };
  // Command and value are compared separately, so a failure shows which of the two differs, with
  // the row's text attached.
  for (const KeyDownCase& c : cases) {
    const KeyDecision got = KeyDownCommand(c.key, c.modifiers, c.state);
    EXPECT_EQ(got.command, c.expected.command) << c.what;
    EXPECT_EQ(got.value, c.expected.value) << c.what;
  }
}

TEST(KeyTable, DelDeletesOnlyFromTheGridOrASlideShow) {
  KeyState filter = Focused(FocusArea::FilterBox);
  // Delete is mapped by ShortcutCommand, not KeyDownCommand, and depends on where focus is and
  // which window is active.
  EXPECT_EQ(ShortcutCommand(Qt::Key_Delete, Qt::NoModifier, Focused(FocusArea::ThumbnailPanel)).command,
            KeyCommand::Delete);
  EXPECT_EQ(ShortcutCommand(Qt::Key_Delete, Qt::NoModifier, filter).command, KeyCommand::None);
  // Built from the filter-box state, this shows that fullscreen alone does not let Del delete;
  // only a fullscreen slide show does.
  KeyState fullscreen = filter;
  fullscreen.fullscreenActive = true;
  EXPECT_EQ(ShortcutCommand(Qt::Key_Delete, Qt::NoModifier, fullscreen).command, KeyCommand::None);
  fullscreen.fullscreenSlideShow = true;
  EXPECT_EQ(ShortcutCommand(Qt::Key_Delete, Qt::NoModifier, fullscreen).command, KeyCommand::Delete);
  KeyState otherWindow = Focused(FocusArea::ThumbnailPanel);
  // Even with the grid focused, no command comes back while another window is active.
  otherWindow.activeWindowIsOurs = false;
  EXPECT_EQ(ShortcutCommand(Qt::Key_Delete, Qt::NoModifier, otherWindow).command, KeyCommand::None);
  // Shift+Del deletes permanently from the same places, and only there.
  EXPECT_EQ(ShortcutCommand(Qt::Key_Delete, Qt::ShiftModifier, Focused(FocusArea::ThumbnailPanel)).command,
            KeyCommand::DeletePermanently);
  EXPECT_EQ(ShortcutCommand(Qt::Key_Delete, Qt::ShiftModifier, fullscreen).command, KeyCommand::DeletePermanently);
  EXPECT_EQ(ShortcutCommand(Qt::Key_Delete, Qt::ShiftModifier, filter).command, KeyCommand::None);
  // Ctrl+Del maps to nothing, unlike plain Del and Shift+Del.
  EXPECT_EQ(ShortcutCommand(Qt::Key_Delete, Qt::ControlModifier, Focused(FocusArea::ThumbnailPanel)).command,
            KeyCommand::None);
}

TEST(KeyTable, ArrowsPanThePreviewOrMoveInTheGrid) {
  const KeyState preview = Focused(FocusArea::Preview);
  // For Pan the two values are horizontal and vertical steps: Left gives 1 and 0, Down gives 0 and
  // -1.
  EXPECT_EQ(ShortcutCommand(Qt::Key_Left, Qt::NoModifier, preview), (KeyDecision{KeyCommand::Pan, 1, 0}));
  EXPECT_EQ(ShortcutCommand(Qt::Key_Down, Qt::NoModifier, preview), (KeyDecision{KeyCommand::Pan, 0, -1}));
  const KeyState grid = Focused(FocusArea::ThumbnailPanel);
  // For MoveCurrent, Right gives the values 1 and 0, and Up gives -1 and 1.
  EXPECT_EQ(ShortcutCommand(Qt::Key_Right, Qt::NoModifier, grid), (KeyDecision{KeyCommand::MoveCurrent, 1, 0}));
  EXPECT_EQ(ShortcutCommand(Qt::Key_Up, Qt::NoModifier, grid), (KeyDecision{KeyCommand::MoveCurrent, -1, 1}));
  // The scroll bar moves itself.
  EXPECT_EQ(ShortcutCommand(Qt::Key_Up, Qt::NoModifier, Focused(FocusArea::GridScrollBar)).command, KeyCommand::None);
  // Releasing an arrow ends the pan, and releasing Shift gives RangeOff, the counterpart of the
  // RangeOn that the Shift press gave.
  EXPECT_EQ(KeyUpCommand(Qt::Key_Left, preview).command, KeyCommand::EndPan);
  EXPECT_EQ(KeyUpCommand(Qt::Key_Shift, grid).command, KeyCommand::RangeOff);
}

TEST(KeyTable, WheelScrollsThePreviewSidewaysWithTheRightButton) {
  // The notch count comes through as the first value and the sideways flag as 0 or 1.
  EXPECT_EQ(WheelCommand(1, false), (KeyDecision{KeyCommand::WheelScroll, 1, 0}));
  EXPECT_EQ(WheelCommand(-2, true), (KeyDecision{KeyCommand::WheelScroll, -2, 1}));
}

}  // namespace
}  // namespace orvane
