#pragma once

#include <QStringList>

namespace orvane {

// Starts `arguments[0]` with the rest as its arguments, detached, with no
// shell in between: each argument reaches the program exactly as given.
// False when the list is empty or the program could not be started.
bool LaunchProgram(const QStringList& arguments);

}  // namespace orvane
