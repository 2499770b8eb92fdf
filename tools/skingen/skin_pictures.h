#pragma once

#include <QImage>

// The program's own pictures, each drawn by one routine.
namespace skingen {

QImage DrawTopBarSkin();                    // 1010, 800 × 258
QImage DrawMediaPanelSkin();                // 1011, 278 × 248
QImage DrawAboutPicture();                  // 400, 440 × 300
QImage DrawAboutFoot();                     // 402, 440 × 40
QImage DrawLayoutPicture(bool vertical);    // 411 (horizontal), 412 (vertical), 100 × 75
QImage DrawDialogStrip();                   // 502, 36 × 600
QImage DrawVideoPlaceholder();              // 800, 320 × 240
QImage DrawPlayBitmap();                    // 1001, 22 × 11
QImage DrawStopBitmap();                    // 1003, 22 × 11
QImage DrawPlayerTopBarSkin();              // 1020, 640 × 68

// A cursor picture with its hot spot in the texts "HotSpotX" and "HotSpotY".
QImage DrawDragCursor();                    // "DRAGCUR"
QImage DrawPopupMenuCursor();               // "POPMENU"
QImage DrawHandMoveCursor();                // "HANDMOVE"

// The programs' desktop icons, size × size with transparency.
QImage DrawBrowserIcon(int size);
QImage DrawPlayerIcon(int size);

}  // namespace skingen
