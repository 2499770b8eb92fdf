/*
 * Loads skin pictures from the program's Qt resources. It first makes sure the resource library is
 * registered, then reads the stored bytes, unpacks them with UnpackSkinPicture and hands the
 * picture file to DrawEncodedPicture. Failures come back as a SkinError with nothing drawn, except
 * in MakeSkinBitmap, which leaves its blank fill.
 */
#include "skins/load_skin_picture.h"

#include <QFile>
#include <QPainter>

#include "imaging/draw/draw_encoded_picture.h"

// Outside the namespace: the macro declares a global function.
static void InitSkinsQrc() { Q_INIT_RESOURCE(skins); }

namespace orvane {

void InitSkinResources() {
  // The local static's initializer runs exactly once, even with concurrent callers.
  static const bool done = (InitSkinsQrc(), true);
  (void)done;
}

Result<std::vector<std::uint8_t>, SkinError> ReadSkinPictureFile(int id) {
  InitSkinResources();
  QFile file(SkinResourcePath(id));
  // A resource that cannot be opened is reported as kMissing.
  if (!file.open(QIODevice::ReadOnly)) return Fail(SkinError::kMissing);
  const QByteArray stored = file.readAll();
  return UnpackSkinPicture(std::span(reinterpret_cast<const std::uint8_t*>(stored.constData()),
                                     static_cast<std::size_t>(stored.size())));
}

namespace {

void DrawPictureFile(const std::vector<std::uint8_t>& picture, QPainter& canvas, int x, int y) {
  DrawEncodedPicture(picture, canvas, QRect(x, y, 1, 1));
}

}  // namespace

Status<SkinError> DrawStoredSkinPicture(std::span<const std::uint8_t> stored, QPainter& canvas, int x, int y) {
  auto picture = UnpackSkinPicture(stored);
  if (!picture) return Fail(picture.error());
  DrawPictureFile(*picture, canvas, x, y);
  return {};
}

Status<SkinError> LoadSkinPicture(int id, QPainter& canvas, int x, int y) {
  auto picture = ReadSkinPictureFile(id);
  if (!picture) return Fail(picture.error());
  DrawPictureFile(*picture, canvas, x, y);
  return {};
}

QImage MakeSkinBitmap(int id, QSize size, QColor blank) {
  QImage bitmap(size, QImage::Format_RGB32);
  bitmap.fill(blank);
  QPainter canvas(&bitmap);
  (void)LoadSkinPicture(id, canvas);
  return bitmap;
}

}  // namespace orvane
