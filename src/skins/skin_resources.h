#pragma once

#include <QString>

namespace orvane {

// Numbers of the skin pictures among the program's resources.
enum SkinPictureId : int {
  kSkinAboutTop = 400,       // About box, upper 440 × 300
  kSkinAboutFoot = 402,      // About box, lower 440 × 40
  kSkinLayoutHorizontal = 411,
  kSkinLayoutVertical = 412,
  kSkinDialogStrip = 502,    // the 36 × 600 strip along a dialog's left edge
  kSkinVideoPlaceholder = 800,
  kSkinTopBar = 1010,        // 800 × 258: the top bar in three bands
  kSkinMediaPanel = 1011,    // 278 × 248: the media control panel's four faces
  kSkinPlayerTopBar = 1020,  // 640 × 68: the player's top bar
};

// Numbers of the small bitmaps.
enum ResourceBitmapId : int {
  kBitmapPlay = 1001,  // 22 × 11
  kBitmapStop = 1003,  // 22 × 11
};

// Where each kind of resource lives; the skin generator writes the same paths.
inline QString SkinResourcePath(int id) { return QStringLiteral(":/skins/%1.skin").arg(id); }
inline QString BitmapResourcePath(int id) { return QStringLiteral(":/bitmaps/%1.bmp").arg(id); }
inline QString CursorResourcePath(const QString& name) { return QStringLiteral(":/cursors/%1.png").arg(name); }

// Makes the resources of the static library known to Qt; every loader calls it.
void InitSkinResources();

}  // namespace orvane
