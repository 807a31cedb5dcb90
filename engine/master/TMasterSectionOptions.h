#pragma once

#include <QByteArray>
#include <QList>

class TTaggedInputStream;
class TTaggedOutputStream;

// The user's standing choices about the master-section window, the plug-in
// windows of its slots and the loading of master-section presets: one
// record per process, kept in the setting "MasterSection" (section "sta").
// The window's commands, the frame, the preset box and the open-preset
// dialog change it in place. Main thread.
class TMasterSectionOptions
{
public:
  static constexpr int kPaneStateCount = 8;

  // Created with the first-use defaults on the first call.
  static TMasterSectionOptions& Instance();

  // Reads the section "sta" under `tag`; a missing section changes nothing.
  void RestoreState(TTaggedInputStream& stream, const char* tag = "sta");
  void WriteState(TTaggedOutputStream& stream, const char* tag = "sta") const;
  // Registers the named setting "MasterSection" once.
  static void RegisterSetting();

  int visibleSlots = 3;
  bool lockedFaders = false;
  QList<QByteArray> paneStates;
  bool openOptionBoxOnLoad = true;
  bool hidePluginsWithMasterSection = false;
  bool pluginControlsInPluginWindow = true;
  bool replaceEffects = true;
  bool replaceResampling = true; // lives only in the process
  bool insertEffects = false;
  bool replaceMasterLevel = true;
  bool replaceDithering = true;
  bool replacePlaybackProcessing = true;
  bool openPluginWindowsAlongPreset = true;
  bool movePluginsWithMasterSection = false;
  bool restoreLastMasterSection = true;
  int commandBarPosition = 4; // Qt::TopToolBarArea
};
