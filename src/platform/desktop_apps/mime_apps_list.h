#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace orvane {

// What one `mimeapps.list` file says about the MIME types it names: desktop
// file ids per type, in the file's order.
struct MimeAppsList {
  QHash<QString, QStringList> defaults;  // [Default Applications]
  QHash<QString, QStringList> added;     // [Added Associations]
  QHash<QString, QStringList> removed;   // [Removed Associations]
};

// Parses the bytes of a `mimeapps.list` file. Lines that are no "type=ids"
// pair, and groups other than the three above, are skipped; a file that is no
// text of such lines gives an empty list.
MimeAppsList ParseMimeAppsList(const QByteArray& bytes);

}  // namespace orvane
