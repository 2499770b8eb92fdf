// The desktop entries offer the programs for the MIME types of the kinds they
// open: a media kind added to the table, or a picture format added to the
// readers, without its type in the entry would never reach "Open With".

#include <gtest/gtest.h>

#include <QFile>
#include <QMimeDatabase>
#include <QStringList>
#include <set>
#include <string>

#include "browser/file_list/media_kinds.h"

namespace orvane {
namespace {

std::set<QString> EntryMimeTypes(const char* id) {
  QFile entry(QStringLiteral(ORVANE_SOURCE_DIR "/desktop/%1.desktop").arg(QString::fromLatin1(id)));
  EXPECT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text)) << id;
  std::set<QString> types;
  while (!entry.atEnd()) {
    const QString line = QString::fromUtf8(entry.readLine()).trimmed();
    if (!line.startsWith(QStringLiteral("MimeType="))) continue;
    for (const QString& type : line.mid(9).split(u';', Qt::SkipEmptyParts)) types.insert(type);
  }
  return types;
}

QMimeType TypeOf(const std::string& extension) {
  return QMimeDatabase().mimeTypeForFile(QStringLiteral("x.") + QString::fromStdString(extension),
                                         QMimeDatabase::MatchExtension);
}

// The extension's type as the desktop's MIME database names it, or one of its aliases.
bool Offers(const std::set<QString>& entryTypes, const std::string& extension) {
  const QMimeType type = TypeOf(extension);
  if (entryTypes.contains(type.name())) return true;
  for (const QString& alias : type.aliases())
    if (entryTypes.contains(alias)) return true;
  return false;
}

// ".xar" names an archive format in the MIME database, not the drawing the
// browser lists; extensions the database does not know (".jfif", ".dat",
// ".fpx", ".mpv") have no type a file manager could offer the browser for.
bool HasOwnType(const std::string& extension) { return extension != "xar" && !TypeOf(extension).isDefault(); }

TEST(DesktopEntryMime, EveryDefaultKindIsOfferedByTheProgramThatOpensIt) {
  const auto browser = EntryMimeTypes("io.github.orvane.Orvane1000");
  const auto player = EntryMimeTypes("io.github.orvane.Orvane1000P");
  for (const MediaKind& kind : DefaultMediaKinds()) {
    if (!HasOwnType(kind.extension)) continue;
    const bool media = IsMediaFileName("x." + kind.extension);
    EXPECT_TRUE(Offers(media ? player : browser, kind.extension))
        << kind.extension << " is missing from the " << (media ? "player's" : "browser's") << " entry";
  }
}

TEST(DesktopEntryMime, TheBrowserOffersTheNewPictureFormats) {
  const auto browser = EntryMimeTypes("io.github.orvane.Orvane1000");
  for (const char* extension :
       {"heic", "heif", "avif", "webp", "jxl", "cr2", "cr3", "nef", "arw", "dng", "orf", "raf", "rw2"})
    EXPECT_TRUE(Offers(browser, extension)) << extension;
}

}  // namespace
}  // namespace orvane
