/*
 * Builds the state a run works from. Each skin bitmap falls back to the window colour when its
 * picture fails. The start file or folder becomes pending, and the settings, histories, filter
 * panel, media kinds and start location are read inside one store batch. The command-line switch
 * then turns the video renderer off. ReloadSettings reads the settings again but keeps the
 * window's layout flag and that switch.
 */
#include "shell/start/run_state.h"

#include <QGuiApplication>
#include <QPalette>

#include "media/media_panel_skin_layout.h"
#include "media/top_bar_skin_layout.h"
#include "platform/program_folders.h"
#include "settings/load_settings.h"
#include "shell/start/settings_environment.h"
#include "skins/load_skin_picture.h"
#include "skins/skin_resources.h"

namespace orvane {

QFont ProgramFont() {
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  return font;
}

RunState::RunState(SettingsStore& settingsStore, const StartRequest& start,
                   const DefaultMediaKindsHook& defaultMediaKinds)
    : store(settingsStore), crashGuard(settingsStore) {
  // A skin that does not load leaves its bitmap blank.
  const QColor blank = QGuiApplication::palette().color(QPalette::Window);
  skins.topBar = MakeSkinBitmap(kSkinTopBar, QSize(top_bar::kSkinWidth, top_bar::kSkinHeight), blank);
  skins.panel = MakeSkinBitmap(kSkinMediaPanel, QSize(media_panel::kWidth, media_panel::kSkinHeight), blank);

  // A start request names a file or a folder, never both. setFolder also clears any file name.
  if (start.file) pendingFile.set(*start.file);
  if (start.folder) pendingFile.setFolder(*start.folder);
  programFolder = ProgramFolder();

  // The batch lasts until the constructor ends, so the defaults written by every read below go out
  // together.
  SettingsStore::Batch batch(store);  // a first start writes its defaults once
  settings = LoadSettings(store, SettingsEnvironmentFor(ProgramFont()));
  folderHistory = ReadFolderHistory(store);
  filterHistory = ReadFilterHistory(store);
  // Read after LoadSettings, because the filter panel starts from the loaded filter modes and
  // sizes.
  filterPanel = ReadFilterPanelState(store, settings.FilterDateMode, settings.FilterSizeMode, settings.FilterSize1,
                                     settings.FilterSize2);
  mediaKindLines = ReadMediaKindLines(store, defaultMediaKinds);
  startLocation = ReadStartLocation(store, DocumentsFolder());
  videoSurfaceOff_ = start.videoSurfaceOff;
  // The switch overrides whatever the settings file says, here and again in ReloadSettings.
  if (videoSurfaceOff_) settings.VideoMixingRenderer = false;
}

void RunState::ReloadSettings() {
  const bool vertical = settings.VerticalLayout;
  settings = LoadSettings(store, SettingsEnvironmentFor(ProgramFont()));
  settings.VerticalLayout = vertical;
  if (videoSurfaceOff_) settings.VideoMixingRenderer = false;
}

}  // namespace orvane
