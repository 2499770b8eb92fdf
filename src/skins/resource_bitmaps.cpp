/*
 * Loads a numbered bitmap from the registered resources; missing ones give a null image.
 */
#include "skins/resource_bitmaps.h"

#include "skins/skin_resources.h"

namespace orvane {

QImage LoadResourceBitmap(int id) {
  InitSkinResources();
  return QImage(BitmapResourcePath(id));
}

}  // namespace orvane
