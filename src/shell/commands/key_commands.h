#pragma once

#include <Qt>

#include "shell/commands/browser_command_target.h"

namespace orvane {

// What a key asks for; the commands object carries it out.
enum class KeyCommand {
  None,           // not ours: the key goes on to the focused control
  Consume,        // swallowed with nothing done
  Rename,         // "&Rename/Convert Files"
  Options,        // the Options dialog
  Rescan,         // F5
  AutoScrollUp,   // F12, as "Auto Scroll UP"
  Escape,         // stop the worker and automatic scrolling
  CopyTo,
  Delete,
  DeletePermanently,  // Shift+Del
  UndoFileOperation,  // Ctrl+Z in the grid
  MoveTo,
  Print,
  ToggleTag,
  SelectAll,
  ListTagged,
  OpenWith,
  CloseWindow,
  RangeOn,        // Shift held: arrows extend the selection
  RangeOff,
  PictureOverThumbnails,
  ZoomDigit,      // value: the digit
  ZoomIn,         // + and -: one zoom step of the preview
  ZoomOut,
  PreviewFit,     // value: the PreviewFit of the fit menu's item
  Fullscreen,
  Home,
  End,
  TypeAhead,      // value: the folded character
  ScrollFaster,
  ScrollSlower,
  Pan,            // value: x steps, value2: y steps
  WheelScroll,    // value: notches, value2: 1 for sideways
  EndPan,
  MoveCurrent,    // value: the change of the current index
  Enhance,        // F8: the enhancement panel
  SavePicture,    // Ctrl+S: the edited picture
  PastePicture,   // Ctrl+V
};

struct KeyDecision {
  KeyCommand command = KeyCommand::None;
  int value = 0;
  int value2 = 0;
  bool operator==(const KeyDecision&) const = default;
};

// The state the key tables look at.
struct KeyState {
  FocusArea focus = FocusArea::Other;
  bool folderSelected = false;
  bool pictureShown = false;
  bool previewVisible = false;
  bool autoScrolling = false;
  bool mouseButtonHeld = false;
  bool activeWindowIsOurs = true;     // the main window or the fullscreen window
  bool fullscreenActive = false;
  bool fullscreenSlideShow = false;   // "Slide show" checked in the fullscreen menu
};

// The form's key-down table, tested in its order.
KeyDecision KeyDownCommand(int key, Qt::KeyboardModifiers modifiers, const KeyState& state);
// Keys seen before menus and controls: Del and the arrows.
KeyDecision ShortcutCommand(int key, Qt::KeyboardModifiers modifiers, const KeyState& state);
KeyDecision KeyUpCommand(int key, const KeyState& state);

// Wheel over the preview: vertical, or horizontal with the right button held.
KeyDecision WheelCommand(int notches, bool rightButtonHeld);

}  // namespace orvane
