// skingen: draws the program's own pictures and writes them, in the form the
// program reads them, into a resource folder:
//   skins/<id>.skin    skin pictures in their stored form
//   bitmaps/<id>.bmp   small bitmaps
//   cursors/<name>.png cursors with their hot spots
// Usage: skingen <resource folder>
//        skingen --icons <folder>   the desktop icons, <folder>/hicolor/NxN/apps/<id>.png

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <functional>

#include "picture_files.h"
#include "skin_pictures.h"
#include "skins/skin_resources.h"
#include "skins/skin_stored_form.h"

namespace {

// Opens with Truncate so an older, longer file leaves no tail bytes behind. Returns true only when
// the open succeeds, every byte is written and the flush succeeds; a short write counts as
// failure.
bool WriteFile(const QString& path, const std::vector<std::uint8_t>& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const auto size = static_cast<qint64>(bytes.size());
  return file.write(reinterpret_cast<const char*>(bytes.data()), size) == size && file.flush();
}

// The ids match the .desktop and metainfo files under desktop/.
bool WriteDesktopIcons(const QDir& root) {
  // Each entry pairs a desktop id with the routine that draws that program's icon at a given pixel
  // size. The id becomes the PNG file name in every size folder.
  const std::pair<const char*, std::function<QImage(int)>> programs[] = {
      {"io.github.orvane.Orvane1000", skingen::DrawBrowserIcon},
      {"io.github.orvane.Orvane1000P", skingen::DrawPlayerIcon}};
  bool ok = true;
  // Seven sizes times two programs gives fourteen files. For example, size 48 writes
  // hicolor/48x48/apps/io.github.orvane.Orvane1000.png. The result of mkpath is not checked; a
  // missing folder shows up as a failed save.
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
    root.mkpath(folder);
    for (const auto& [id, draw] : programs) {
      const QString path = root.filePath(folder + QStringLiteral("/%1.png").arg(QString::fromLatin1(id)));
      // A failed save is reported and the loop goes on, so one run names every unwritable icon.
      // Any failure makes the result false, and the exit status 1.
      if (!draw(size).save(path, "PNG")) {
        std::fprintf(stderr, "skingen: cannot write %s\n", qPrintable(path));
        ok = false;
      }
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Created before any drawing, because QFont and text painting in Qt need a GUI application
  // object.
  QGuiApplication app(argc, argv);
  // The --icons form is checked before the general argument count, since it also takes an extra
  // argument. Exit status is 0 on success, 1 when a write fails, and 2 for a usage error.
  if (argc == 3 && QByteArray(argv[1]) == "--icons") return WriteDesktopIcons(QDir(QString::fromLocal8Bit(argv[2]))) ? 0 : 1;
  if (argc != 2) {
    std::fprintf(stderr, "usage: skingen <resource folder>\n");
    return 2;
  }
  const QDir root(QString::fromLocal8Bit(argv[1]));
  // Makes the three subfolders the writes below expect. As with the icons, mkpath failures surface
  // only as later write errors.
  for (const char* folder : {"skins", "bitmaps", "cursors"}) root.mkpath(QString::fromLatin1(folder));
  bool ok = true;
  // Every file write goes through this lambda. It reports the failing path and clears ok but does
  // not stop, so the remaining pictures are still written.
  auto write = [&](const QString& name, const std::vector<std::uint8_t>& bytes) {
    const QString path = root.filePath(name);
    if (!WriteFile(path, bytes)) {
      std::fprintf(stderr, "skingen: cannot write %s\n", qPrintable(path));
      ok = false;
    }
  };
  // Skin pictures are passed through PackSkinPicture before writing and named by their numeric id.
  // For example, kSkinTopBar's picture ends up as skins/<id>.skin.
  auto skin = [&](int id, const std::vector<std::uint8_t>& picture) {
    write(QStringLiteral("skins/%1.skin").arg(id), orvane::PackSkinPicture(picture));
  };

  using namespace skingen;
  skin(orvane::kSkinTopBar, BmpFile(DrawTopBarSkin()));
  skin(orvane::kSkinMediaPanel, BmpFile(DrawMediaPanelSkin()));
  skin(orvane::kSkinPlayerTopBar, BmpFile(DrawPlayerTopBarSkin()));
  skin(orvane::kSkinAboutTop, BmpFile(DrawAboutPicture()));
  skin(orvane::kSkinAboutFoot, BmpFile(DrawAboutFoot()));
  skin(orvane::kSkinLayoutHorizontal, BmpFile(DrawLayoutPicture(false)));
  skin(orvane::kSkinLayoutVertical, BmpFile(DrawLayoutPicture(true)));
  skin(orvane::kSkinDialogStrip, BmpFile(DrawDialogStrip()));
  // The video placeholder is decoded by the JPEG reader.
  skin(orvane::kSkinVideoPlaceholder, JpegFile(DrawVideoPlaceholder(), 92));
  // Bitmaps are written as plain BMP bytes, with no packing step, unlike the skins above.
  write(QStringLiteral("bitmaps/%1.bmp").arg(orvane::kBitmapPlay), BmpFile(DrawPlayBitmap()));
  write(QStringLiteral("bitmaps/%1.bmp").arg(orvane::kBitmapStop), BmpFile(DrawStopBitmap()));

  // Cursors are saved with QImage::save rather than WriteFile. Qt's PNG writer then carries the
  // image's text entries into the file, which is where the header says the hot spot lives.
  const std::pair<const char*, std::function<QImage()>> cursors[] = {
      {"DRAGCUR", DrawDragCursor}, {"POPMENU", DrawPopupMenuCursor}, {"HANDMOVE", DrawHandMoveCursor}};
  for (const auto& [name, draw] : cursors) {
    const QString path = root.filePath(QStringLiteral("cursors/%1.png").arg(QString::fromLatin1(name)));
    if (!draw().save(path, "PNG")) {
      std::fprintf(stderr, "skingen: cannot write %s\n", qPrintable(path));
      ok = false;
    }
  }
  // Exits with 1 if any single file failed, even though all the others were written.
  return ok ? 0 : 1;
}
