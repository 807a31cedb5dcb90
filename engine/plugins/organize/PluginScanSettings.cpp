#include "engine/plugins/organize/PluginScanSettings.h"

#include "engine/plugins/organize/PluginSettings.h"

TPluginScanRequest TakePluginScanRequestFromSettings()
{
  TPluginScanRequest request = DefaultPluginScanRequest();
  // The program's playback does not run through the started engine's queues
  // yet: until the master section starts the engine, the scan only fills its
  // registry.
  request.startEngine = false;
  const TPluginSearchSettings& search = PluginSearchSettings();
  request.useSharedQbxFolder = search.useSharedQbxFolder;
  for (const TFileName& folder : search.extraQbxFolder64) {
    if (!folder.IsEmpty())
      request.extraFolders << folder.qString();
  }
  request.ignoredFolders = search.ignoredFolders64;
  request.clearNewMarks = ClearNewPluginsFlag();
  ClearNewPluginsFlag() = false;
  return request;
}
