#pragma once

#include "browser/grid/grid_appearance.h"
#include "settings/app_settings.h"

class QWidget;

namespace orvane {

// The grid's look from the loaded settings; the colours and the font are the
// thumbnail pane's, which the window sets from the same settings.
GridAppearance GridAppearanceFromSettings(const AppSettings& settings, const QWidget& thumbnailPane);

}  // namespace orvane
