#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

#include "navigation/navigation_services.h"
#include "platform/mount_table_monitor.h"
#include "platform/shell_folders.h"
#include "platform/volume_source.h"

namespace orvane {

class FolderTree;

// What the folder tree and its commands run on: the machine's volumes and
// special folders and the dialogs that ask the user. The program uses the
// system's; tests put fakes in.
struct NavigationBackends {
  std::unique_ptr<VolumeSource> volumes;
  std::unique_ptr<MountTableMonitor> mountTable;  // absent: the drives stay as first listed
  std::unique_ptr<SpecialFolders> specialFolders;
  std::unique_ptr<NavigationPrompts> prompts;  // may refer to the two above
  QByteArray gvfsFolder;
  // Told the main window's tree once it exists, so the dialogs can list a
  // folder they made there as well.
  std::function<void(FolderTree*)> mainTreeMade;
};

NavigationBackends SystemNavigationBackends();

// The program's own dialogs as the prompts, with their skin strip, tied to
// the main tree; the volumes and special folders must be set before.
void UseDialogPrompts(NavigationBackends& backends);

}  // namespace orvane
