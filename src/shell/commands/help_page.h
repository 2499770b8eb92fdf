#pragma once

#include <QString>

namespace orvane {

// The help page installed beside the programs, or empty when it is missing
// (then the help command does nothing).
QString HelpPagePath(const QString& programFolder);

}  // namespace orvane
