#include "shell/start/settings_environment.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QFont>

#include "platform/program_folders.h"

namespace orvane {

SettingsEnvironment SettingsEnvironmentFor(const QFont& font) {
  SettingsEnvironment environment;
  environment.defaultCacheFolder = DefaultCacheFolder();
  environment.letterHeight = QFontMetrics(font).height();
  environment.monitorCount = static_cast<int>(QGuiApplication::screens().size());
  // Video is drawn on the program's own surface, which is always there.
  environment.videoMixingRendererAvailable = true;
  return environment;
}

}  // namespace orvane
