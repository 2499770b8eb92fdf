#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace orvane {

// The argument list an application's Exec line asks for when it opens one
// file: quoting undone, %f %F %u %U replaced by the file (as one argument,
// whatever it holds), %i %c %k %% expanded, deprecated codes dropped. A line
// without a file code gets the file appended. Nothing when the line is
// malformed (an open quote, a reserved character outside quotes, no program).
// The result is run directly, never handed to a shell.
std::optional<QStringList> ExpandExecLine(const QString& exec, const QString& file, const QString& name = {},
                                          const QString& icon = {}, const QString& entryPath = {});

}  // namespace orvane
