/*
 * Builds the first-start preset purely in code, with no file and no live master section involved,
 * and returns a fresh object on each call.
 */
#include "engine/master/StartupPreset.h"

#include "engine/master/MasterSectionBuiltIns.h"
#include "engine/master/MasterSectionSlots.h"

TAudioQueuePreset BuiltInStartupPreset()
{
  TAudioQueuePreset preset;
  preset.sampleRate = 44100;
  preset.channelCount = 2;
  // Four bits per channel, lowest first: channel 0 gets code 0 and channel 1 gets code 1.
  preset.channelMap = 0x10;
  preset.focusedSlot = 0;
  preset.effectsPart = preset.masterLevelPart = preset.resamplingPart = preset.finalPart =
      preset.playbackPart = PartIncluded;
  // Set explicitly, since a new preset holds PartUnset here and would leave the choice to the
  // remembered save options.
  preset.excludeLocked = PartExcluded;
  // Without recorded parameters the built-ins keep the neutral state of a
  // new master section.
  preset.elements.push_back(std::make_unique<TAudioQueuePresetElement>(
      MasterVolumeRef(), QString(), kPersistentMasterLevel, nullptr, QByteArray(), 0, 0, false, true, false,
      false, false));
  // The ninth argument, enabled, is what sets the two elements apart: true above, false here.
  preset.elements.push_back(
      std::make_unique<TAudioQueuePresetElement>(MasterDitherRef(), QString(), kPersistentOldFinal, nullptr,
                                                 QByteArray(), 0, 0, false, false, false, false, false));
  return preset;
}
