/*
 * Refuses an empty list or empty program name, then starts the first argument detached with the
 * rest as its arguments.
 */
#include "platform/desktop_apps/program_launch.h"

#include <QProcess>

namespace orvane {

bool LaunchProgram(const QStringList& arguments) {
  if (arguments.isEmpty() || arguments.first().isEmpty()) return false;
  return QProcess::startDetached(arguments.first(), arguments.mid(1));
}

}  // namespace orvane
