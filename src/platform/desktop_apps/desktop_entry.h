#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvane {

// What the Open With chooser needs of one application's `.desktop` file.
struct DesktopEntry {
  QString name;           // "Name" of the main group, the translation for the locale when present
  QString exec;           // "Exec", with its quoting and field codes as written
  QStringList mimeTypes;  // "MimeType"
  QString icon;
  bool hidden = false;    // "Hidden" or "NoDisplay": not offered
};

// Parses the bytes of a `.desktop` file (its "[Desktop Entry]" group only).
// Nothing when it is not an application, has no name or no Exec line.
// `locale` is like "de_DE"; "Name[de_DE]" and then "Name[de]" win over "Name".
std::optional<DesktopEntry> ParseDesktopEntry(const QByteArray& bytes, const QString& locale = {});

}  // namespace orvane
