/*
 * Assembles the navigation services the program runs on: the system volume source, the mount-table
 * monitor, the special folders and the GVFS folder, followed by the program's dialogs as prompts
 * built on top of them.
 */
#include "shell/browsing/navigation_backends.h"

#include <QGuiApplication>
#include <QPalette>

#include "navigation/dialog_prompts.h"
#include "navigation/folder_picker.h"
#include "navigation/folder_tree.h"
#include "platform/network_places.h"
#include "platform/system_volume_source.h"
#include "skins/load_skin_picture.h"

namespace orvane {

NavigationBackends SystemNavigationBackends() {
  NavigationBackends backends;
  backends.volumes = std::make_unique<SystemVolumeSource>();
  backends.mountTable = std::make_unique<MountTableMonitor>();
  backends.specialFolders = std::make_unique<SpecialFolders>();
  backends.gvfsFolder = GvfsFolder();
  UseDialogPrompts(backends);
  return backends;
}

void UseDialogPrompts(NavigationBackends& backends) {
  // The dialogs are built on the volumes and special folders already in backends, so those two
  // must be set before this is called.
  auto dialogs = std::make_unique<DialogPrompts>(*backends.volumes, *backends.specialFolders, backends.gvfsFolder);
  const QColor blank = QGuiApplication::palette().color(QPalette::Window);
  dialogs->setSideStrip(MakeSkinBitmap(kSkinDialogStrip, QSize(FolderPickerDialog::kStripWidth, 600), blank));
  DialogPrompts* prompts = dialogs.get();
  // The lambda keeps a raw pointer to the prompts, which stays valid only while backends.prompts
  // owns them.
  backends.mainTreeMade = [prompts](FolderTree* tree) { prompts->setMainTree(tree); };
  backends.prompts = std::move(dialogs);
}

}  // namespace orvane
