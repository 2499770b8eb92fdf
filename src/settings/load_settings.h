#pragma once

#include "platform/settings_file/settings_store.h"
#include "settings/app_settings.h"

namespace orvane {

// Reads every value the loader owns, in the stored order, writing the
// default of each that is missing or mistyped; creates the cache folder;
// computes the thumbnail geometry, the viewer monitor and the mosaic size.
// The window's own part (placement, layout, histories, filter panel) reads
// its records separately.
AppSettings LoadSettings(SettingsStore& store, const SettingsEnvironment& environment);

// The viewer's monitor for a stored number: 1 on a one-monitor machine; with
// fewer monitors than the number, the count less one; never below 1.
int ViewerMonitorFor(int stored, int monitorCount);
// The mosaic size, 1..6; a size below 1 is the default 3.
int MosaicSizeFor(int stored);

}  // namespace orvane
