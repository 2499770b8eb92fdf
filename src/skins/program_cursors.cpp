/*
 * Maps each program cursor to its resource name and builds a QCursor from the named PNG, with the
 * hot spot taken from the picture's text keys.
 */
#include "skins/program_cursors.h"

#include <QImage>
#include <QPixmap>

#include "skins/skin_resources.h"

namespace orvane {

const char* ProgramCursorName(ProgramCursor cursor) {
  switch (cursor) {
    case ProgramCursor::DragFiles: return "DRAGCUR";
    case ProgramCursor::PopupMenu: return "POPMENU";
    case ProgramCursor::HandMove: return "HANDMOVE";
  }
  // Reached only by values outside the three enumerators.
  return "";
}

QCursor LoadProgramCursor(ProgramCursor cursor) {
  InitSkinResources();
  const QImage picture(CursorResourcePath(QString::fromLatin1(ProgramCursorName(cursor))));
  if (picture.isNull()) return QCursor(Qt::ArrowCursor);
  // A missing text key converts to 0, putting the hot spot at the top-left.
  const int x = picture.text(QStringLiteral("HotSpotX")).toInt();
  const int y = picture.text(QStringLiteral("HotSpotY")).toInt();
  return QCursor(QPixmap::fromImage(picture), x, y);
}

}  // namespace orvane
