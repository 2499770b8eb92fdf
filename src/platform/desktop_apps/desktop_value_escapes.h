#pragma once

#include <QString>

namespace orvane {

// What an escape other than \s \n \t \r \\ becomes: a plain value keeps the
// escaped character ("\;" in a list), an Exec value keeps the backslash too,
// for its own quoting rules read afterwards.
enum class OtherEscapes { KeepCharacter, KeepBackslash };

// The general string escapes of a desktop file value.
QString UnescapeDesktopValue(const QString& value, OtherEscapes other);

}  // namespace orvane
