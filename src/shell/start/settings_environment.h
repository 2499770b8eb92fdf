#pragma once

#include "settings/app_settings.h"

class QWidget;

namespace orvane {

// What the settings loader needs from the desktop: the default cache folder,
// the letter height of the thumbnail panes' font (`window`'s font), the
// number of monitors.
SettingsEnvironment SettingsEnvironmentFor(const QWidget& window);

}  // namespace orvane
