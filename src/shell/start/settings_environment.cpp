#include "shell/start/settings_environment.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QWidget>

#include "platform/program_folders.h"

namespace orvane {

SettingsEnvironment SettingsEnvironmentFor(const QWidget& window) {
  SettingsEnvironment environment;
  environment.defaultCacheFolder = DefaultCacheFolder();
  environment.letterHeight = QFontMetrics(window.font()).height();
  environment.monitorCount = static_cast<int>(QGuiApplication::screens().size());
  // Video is drawn on the program's own surface, which is always there.
  environment.videoMixingRendererAvailable = true;
  return environment;
}

}  // namespace orvane
