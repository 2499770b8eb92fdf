#pragma once

#include <QByteArray>
#include <QDateTime>
#include <optional>

namespace orvane {

// The information file the desktop's Trash keeps beside every trashed entry:
// where it came from and when it was deleted.
struct TrashInfo {
  QByteArray path;          // as bytes: absolute, or relative to the volume's top folder
  QByteArray deletionDate;  // "YYYY-MM-DDThh:mm:ss", local time
};

// The text of an information file; the path is percent-encoded byte for byte,
// so a name that is not UTF-8 comes back unchanged.
QByteArray TrashInfoText(const QByteArray& path, const QDateTime& deleted);

// Reads an information file written by us or by any other program. Nothing
// when it has no "[Trash Info]" group with a usable Path: empty, holding a
// zero byte or a ".." component.
std::optional<TrashInfo> ParseTrashInfo(const QByteArray& text);

}  // namespace orvane
