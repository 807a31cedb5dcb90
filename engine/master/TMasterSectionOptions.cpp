/*
 * Keeps the one record of master-section choices and carries it to and from the settings stream.
 * RegisterSetting hands over two callbacks, which run RestoreState and WriteState on the record
 * that Instance returns. Both directions find a value by its tag inside one section, so a tag
 * changed on one side only would lose its value at the next load. replaceResampling is in neither
 * list and starts from its default in each process.
 */
#include "engine/master/TMasterSectionOptions.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <algorithm>

TMasterSectionOptions& TMasterSectionOptions::Instance()
{
  static TMasterSectionOptions options;
  return options;
}

void TMasterSectionOptions::RestoreState(TTaggedInputStream& stream, const char* tag)
{
  TTaggedSectionScope section(stream, tag);
  if (!section.Exists())
    return;
  visibleSlots = stream.GetValue(3, "VisibleSlots");
  lockedFaders = stream.GetValue(false, "LockedFaders");
  openOptionBoxOnLoad = stream.GetValue(true, "OpenOptionBoxOnLoad2");
  // The current value is the fallback here, so a section without this tag leaves the option as it
  // was. Options read with a literal fallback are set to that literal instead.
  hidePluginsWithMasterSection =
      stream.GetValue(hidePluginsWithMasterSection, "HidePluginsWithMasterSection");
  pluginControlsInPluginWindow =
      stream.GetValue(pluginControlsInPluginWindow, "pluginControlsInPluginWindow2");
  commandBarPosition = stream.GetValue(commandBarPosition, "pgCommandBarPos");
  // Emptied first because the entries are appended below; otherwise a second restore would put the
  // new states behind the old ones.
  paneStates.clear();
  {
    TTaggedSectionScope geo(stream, "Geo");
    if (geo.Exists()) {
      // The frame reads eight pane states: a stored count beyond them, or
      // beyond the entries the file holds, reads no further.
      const int count = std::min(stream.GetValue(0, "cnt"), int(kPaneStateCount));
      // With a stored count of 12 and entries 0 to 4 present, count is 8 and the loop ends at i =
      // 5 with five states.
      for (int i = 0; i < count && stream.ExistKey("itm", i); ++i)
        paneStates << stream.GetValue(QByteArray(), "itm", i);
    }
  }
  // Fills up with empty arrays, also when "Geo" is missing, so that an existing section leaves
  // exactly eight entries: five read ones get three empty ones.
  while (paneStates.size() < kPaneStateCount)
    paneStates << QByteArray();
  replaceEffects = stream.GetValue(true, "ReplaceEffects");
  insertEffects = stream.GetValue(false, "InsertEffects");
  replaceMasterLevel = stream.GetValue(true, "ReplaceMasterLevel");
  replaceDithering = stream.GetValue(true, "ReplaceDithering");
  replacePlaybackProcessing = stream.GetValue(true, "ReplacePlaybackProcessing");
  openPluginWindowsAlongPreset =
      stream.GetValue(openPluginWindowsAlongPreset, "OpenPluginWindowsAlongPreset");
  // A stored setting from before the option existed moved the windows.
  movePluginsWithMasterSection = stream.GetValue(true, "MovePluginsWithMasterSection");
  restoreLastMasterSection = stream.GetValue(true, "RestoreLastMasterSection");
}

void TMasterSectionOptions::WriteState(TTaggedOutputStream& stream, const char* tag) const
{
  TTaggedSectionScope section(stream, tag);
  stream.SetValue(visibleSlots, "VisibleSlots");
  stream.SetValue(lockedFaders, "LockedFaders");
  stream.SetValue(openOptionBoxOnLoad, "OpenOptionBoxOnLoad2");
  stream.SetValue(hidePluginsWithMasterSection, "HidePluginsWithMasterSection");
  stream.SetValue(pluginControlsInPluginWindow, "pluginControlsInPluginWindow2");
  stream.SetValue(commandBarPosition, "pgCommandBarPos");
  // A fresh record has no pane states and writes no "Geo" section; reading that back gives eight
  // empty states.
  if (!paneStates.isEmpty()) {
    TTaggedSectionScope geo(stream, "Geo");
    stream.SetValue(int(paneStates.size()), "cnt");
    for (int i = 0; i < paneStates.size(); ++i)
      stream.SetValue(paneStates.at(i), "itm", i);
  }
  stream.SetValue(replaceEffects, "ReplaceEffects");
  stream.SetValue(insertEffects, "InsertEffects");
  stream.SetValue(replaceMasterLevel, "ReplaceMasterLevel");
  stream.SetValue(replaceDithering, "ReplaceDithering");
  stream.SetValue(replacePlaybackProcessing, "ReplacePlaybackProcessing");
  stream.SetValue(openPluginWindowsAlongPreset, "OpenPluginWindowsAlongPreset");
  stream.SetValue(movePluginsWithMasterSection, "MovePluginsWithMasterSection");
  stream.SetValue(restoreLastMasterSection, "RestoreLastMasterSection");
}

void TMasterSectionOptions::RegisterSetting()
{
  // The static limits registration to the first call. The lambdas capture nothing: they look up
  // Instance when they run and use the default tag.
  static const TAutoSetting setting(
      "MasterSection", [](TTaggedInputStream& stream) { Instance().RestoreState(stream); },
      [](TTaggedOutputStream& stream) { Instance().WriteState(stream); });
}
