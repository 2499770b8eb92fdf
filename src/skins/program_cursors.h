#pragma once

#include <QCursor>

namespace orvane {

// The program's own cursors, numbered by their screen cursor slots.
enum class ProgramCursor : int {
  DragFiles = 21,  // "DRAGCUR": over a thumbnail's drag grip
  PopupMenu = 22,  // "POPMENU": over a spot that opens a menu
  HandMove = 23,   // "HANDMOVE": over a picture that can be panned
};

// The resource name of a cursor.
const char* ProgramCursorName(ProgramCursor cursor);

// The cursor from the program's resources, its hot spot read from the
// picture's "HotSpotX"/"HotSpotY" texts; an arrow when it is missing.
QCursor LoadProgramCursor(ProgramCursor cursor);

}  // namespace orvane
