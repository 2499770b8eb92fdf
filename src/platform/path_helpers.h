#pragma once

#include <QByteArray>
#include <cstdint>

namespace orvane {

// Paths on Linux are bytes. Everything below works on the raw bytes of a path
// (QFile::encodeName of what the user typed, readdir names as they come), so a
// name that is not valid UTF-8 survives every round trip; only texts shown to
// the user go through QFile::decodeName.

// `folder` + "/" + `name`, without doubling the separator after "/".
QByteArray JoinPath(const QByteArray& folder, const QByteArray& name);

// The last component ("b" of "/a/b"); the path itself when it has no "/".
QByteArray FileNameOf(const QByteArray& path);

// The folder part without trailing separator ("/a" of "/a/b", "/" of "/a").
QByteArray FolderOf(const QByteArray& path);

// Drops trailing separators, keeping a lone "/".
QByteArray WithoutTrailingSeparator(QByteArray path);

// True when `path` is `folder` itself or lies below it (component-wise, so
// "/a/bc" is not inside "/a/b").
bool IsPathInside(const QByteArray& path, const QByteArray& folder);

bool IsExistingFolder(const QByteArray& path);

// An entry exists at the path and is not a folder.
bool IsExistingFile(const QByteArray& path);

// The low 32 bits of the size of a plain file: a regular file the user may
// write. 0 for anything else (missing, read-only, folder, device).
std::uint32_t PlainFileSize(const QByteArray& path);

// Short (8.3) path components do not exist here: the path comes back as given.
inline QByteArray ExpandLongPath(const QByteArray& path) { return path; }

// Names the file system would refuse as one component, or that stand for
// another folder: empty, ".", "..", or containing "/" or a zero byte.
bool IsValidComponentName(const QByteArray& name);

}  // namespace orvane
