/*
 * Converts between byte paths and text/uri-list data for drag and drop. Encoding percent-encodes
 * each path, leaves slashes as they are and ends each line with CRLF. Decoding splits on LF, trims
 * each line, skips comments and non-file URLs, accepts only an empty or localhost host and
 * percent-decodes the rest.
 */
#include "navigation/uri_list.h"

#include <QMimeData>

namespace orvane {

QByteArray EncodeUriList(const QList<QByteArray>& paths) {
  QByteArray list;
  for (const QByteArray& path : paths) list += "file://" + path.toPercentEncoding("/") + "\r\n";
  return list;
}

QList<QByteArray> DecodeUriList(const QByteArray& uriList) {
  QList<QByteArray> paths;
  for (QByteArray line : uriList.split('\n')) {
    // Trimming also strips the CR of CRLF line ends.
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith('#') || !line.startsWith("file://")) continue;
    QByteArray rest = line.mid(7);
    // "file:///path" or "file://localhost/path"; files of other hosts are not ours.
    const qsizetype slash = rest.indexOf('/');
    // A URL with no slash after the host has no path and is skipped.
    if (slash < 0) continue;
    const QByteArray host = rest.left(slash);
    if (!host.isEmpty() && host != "localhost") continue;
    const QByteArray path = QByteArray::fromPercentEncoding(rest.mid(slash));
    if (!path.isEmpty()) paths.push_back(path);
  }
  return paths;
}

QList<QByteArray> DroppedPaths(const QMimeData* data) {
  if (!data || !data->hasFormat(QStringLiteral("text/uri-list"))) return {};
  return DecodeUriList(data->data(QStringLiteral("text/uri-list")));
}

}  // namespace orvane
