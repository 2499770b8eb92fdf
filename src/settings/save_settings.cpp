/*
 * Writes everything the main window hands over on close in one pass under a single batch:
 * thumbnail sizes, window style and placement, the desktop record and layout, both histories, the
 * last folder and file, the filter panel and the media mode.
 */
#include "settings/save_settings.h"

#include "settings/settings_access.h"

namespace orvane {

void SaveSettings(SettingsStore& store, const SettingsSnapshot& snapshot) {
  // The batch lives to the end of the function, so every write below falls under it.
  SettingsStore::Batch batch(store);
  WriteSettingInteger(store, kSectionAppRenderer, "ThumbSizeWidth", snapshot.geometry.ThumbWidth);
  WriteSettingInteger(store, kSectionAppRenderer, "ThumbSizeHeight", snapshot.geometry.ThumbHeight);
  WriteSettingInteger(store, kSectionAppRenderer, "ThumbFrameW", snapshot.geometry.FrameWidth);
  WriteSettingValue(store, kSectionAppLayout, "BE_OS", snapshot.customWindowStyle);
  WriteWindowInfo(store, snapshot.window);

  DesktopInfo desktop = snapshot.desktop;
  const DesktopInfo defaults = DefaultDesktopInfo(snapshot.geometry);
  // A width or height of zero or less is taken from DefaultDesktopInfo for the geometry being
  // saved.
  if (desktop.thumbnailWidth <= 0) desktop.thumbnailWidth = defaults.thumbnailWidth;
  if (desktop.thumbnailHeight <= 0) desktop.thumbnailHeight = defaults.thumbnailHeight;
  WriteDesktopInfo(store, desktop);
  WriteSettingInteger(store, kSectionAppLayout, "DesktopItem", snapshot.verticalLayout ? 1 : 0);

  WriteFolderHistory(store, snapshot.folderHistory);
  WriteFilterHistory(store, snapshot.filterHistory);
  // A last file is stored only together with a last folder, and an empty folder text writes
  // nothing because empty texts are skipped.
  if (snapshot.lastFolder) {
    WriteSettingValue(store, kSectionStartUp, "LastFolder", *snapshot.lastFolder);
    if (snapshot.lastFile) WriteSettingValue(store, kSectionStartUp, "LastFile", *snapshot.lastFile);
  }
  WriteFilterPanelState(store, snapshot.filters);
  WriteSettingValue(store, kSectionMultimedia, "MediaMode", snapshot.videoMixingRenderer);
}

}  // namespace orvane
