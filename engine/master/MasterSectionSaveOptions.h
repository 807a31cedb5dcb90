#pragma once

// The choices of the last master-section preset saved under a new name,
// offered again by the next save: the setting "MasterSectionPreset". Until
// the setting has been read all six are false. Main thread.
struct MasterSectionSaveOptions
{
  bool saveEffectPlugins = false;
  bool saveResampling = false;
  bool saveMasterLevel = false;
  bool finalProcessing = false;
  bool savePlaybackProcessing = false;
  bool excludeLocked = false;

  static MasterSectionSaveOptions& Instance();
  // Registers the setting "MasterSectionPreset" once.
  static void RegisterSetting();
};
