/*
 * Returns the help page's path under the program folder, or empty when the folder is empty or the
 * page is missing.
 */
#include "shell/commands/help_page.h"

#include <QDir>
#include <QFileInfo>

namespace orvane {

QString HelpPagePath(const QString& programFolder) {
  if (programFolder.isEmpty()) return {};
  const QString page = QDir(programFolder).filePath(QStringLiteral("orva1000-help/index.html"));
  return QFileInfo(page).isFile() ? page : QString();
}

}  // namespace orvane
