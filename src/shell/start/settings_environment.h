#pragma once

#include "settings/app_settings.h"

class QFont;

namespace orvane {

// What the settings loader needs from the desktop: the default cache folder,
// the letter height of the thumbnail panes' font, the number of monitors.
SettingsEnvironment SettingsEnvironmentFor(const QFont& font);

}  // namespace orvane
