#include "shell/browsing/navigation_backends.h"

#include "navigation/dialog_prompts.h"
#include "platform/network_places.h"
#include "platform/system_volume_source.h"

namespace orvane {

NavigationBackends SystemNavigationBackends() {
  NavigationBackends backends;
  backends.volumes = std::make_unique<SystemVolumeSource>();
  backends.mountTable = std::make_unique<MountTableMonitor>();
  backends.specialFolders = std::make_unique<SpecialFolders>();
  backends.gvfsFolder = GvfsFolder();
  backends.prompts = std::make_unique<DialogPrompts>(*backends.volumes, *backends.specialFolders, backends.gvfsFolder);
  return backends;
}

}  // namespace orvane
