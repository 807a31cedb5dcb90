/*
 * Holds one process-wide set of save choices and ties it to a stored setting, whose reader and
 * writer both work on Instance().
 */
#include "engine/master/MasterSectionSaveOptions.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

MasterSectionSaveOptions& MasterSectionSaveOptions::Instance()
{
  static MasterSectionSaveOptions options;
  return options;
}

void MasterSectionSaveOptions::RegisterSetting()
{
  // The static local registers the setting on the first call; later calls do nothing.
  static const TAutoSetting setting(
      "MasterSectionPreset",
      [](TTaggedInputStream& stream) {
        MasterSectionSaveOptions& o = Instance();
        // A tag missing from the stream gives true here, not the member's initial false; only
        // excludeLocked falls back to false.
        o.saveEffectPlugins = stream.GetValue(true, "SaveEffectPlugins");
        o.saveResampling = stream.GetValue(true, "SaveResampling");
        o.saveMasterLevel = stream.GetValue(true, "SaveMasterLevel");
        o.finalProcessing = stream.GetValue(true, "FinalProcessing");
        o.savePlaybackProcessing = stream.GetValue(true, "SavePlaybackProcessing");
        // The writer below must use exactly this tag, or a stored choice would no longer be found.
        o.excludeLocked = stream.GetValue(false, "ExludeLocked");
      },
      [](TTaggedOutputStream& stream) {
        const MasterSectionSaveOptions& o = Instance();
        stream.SetValue(o.saveEffectPlugins, "SaveEffectPlugins");
        stream.SetValue(o.saveResampling, "SaveResampling");
        stream.SetValue(o.saveMasterLevel, "SaveMasterLevel");
        stream.SetValue(o.finalProcessing, "FinalProcessing");
        stream.SetValue(o.savePlaybackProcessing, "SavePlaybackProcessing");
        stream.SetValue(o.excludeLocked, "ExludeLocked");
      });
}
