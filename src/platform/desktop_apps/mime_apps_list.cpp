/*
 * Splits the file into lines and tracks which of the three known groups the last header selected.
 * Each valid "type=ids" line appends its desktop ids to that group's list for the type, so a type
 * named twice gets both lists in file order.
 */
#include "platform/desktop_apps/mime_apps_list.h"

#include <QList>

namespace orvane {
namespace {

constexpr qsizetype kMaxLines = 100000;

// Keeps only trimmed entries ending in ".desktop", so "a.desktop; ;b" gives just "a.desktop".
QStringList Ids(const QString& value) {
  QStringList ids;
  for (const QString& id : value.split(u';', Qt::SkipEmptyParts)) {
    const QString trimmed = id.trimmed();
    if (trimmed.endsWith(QStringLiteral(".desktop"))) ids << trimmed;
  }
  return ids;
}

}  // namespace

MimeAppsList ParseMimeAppsList(const QByteArray& bytes) {
  MimeAppsList list;
  const QList<QByteArray> lines = bytes.split('\n');
  if (lines.size() > kMaxLines) return list;
  // Null before the first header and under unknown headers, so pairs there are dropped.
  QHash<QString, QStringList>* group = nullptr;
  for (const QByteArray& raw : lines) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    if (line.startsWith(u'[')) {
      group = line == u"[Default Applications]"   ? &list.defaults
              : line == u"[Added Associations]"   ? &list.added
              : line == u"[Removed Associations]" ? &list.removed
                                                  : nullptr;
      continue;
    }
    const qsizetype eq = line.indexOf(u'=');
    if (!group || eq <= 0) continue;
    const QString type = line.left(eq).trimmed();
    if (!type.contains(u'/')) continue;
    (*group)[type] << Ids(line.mid(eq + 1));
  }
  return list;
}

}  // namespace orvane
