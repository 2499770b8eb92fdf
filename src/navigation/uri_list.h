#pragma once

#include <QByteArray>
#include <QList>

class QMimeData;

namespace orvane {

// File paths as a text/uri-list, percent-encoded byte for byte, so a name that
// is not UTF-8 crosses a drag and drop unchanged.
QByteArray EncodeUriList(const QList<QByteArray>& paths);

// The local file paths of a drag's text/uri-list; other URLs are left out.
QList<QByteArray> DecodeUriList(const QByteArray& uriList);
QList<QByteArray> DroppedPaths(const QMimeData* data);

}  // namespace orvane
