#pragma once

#include "platform/settings_file/settings_store.h"
#include "settings/thumb_geometry.h"

namespace orvane {

// One zoom step of the thumbnails: the width grows or shrinks by 8 within
// 64..240, the height is three quarters of it (halves to even); both are
// stored, and the caller reloads the settings (the loader's 180 × 135 limit
// still applies to what is shown).
void ZoomThumbnails(SettingsStore& store, const ThumbGeometry& current, bool larger);

}  // namespace orvane
