#pragma once

// Preferences answered by a test, installed for the object's lifetime.

#include "model/audio/AudioCorePreferences.h"

class TTestAudioCorePreferences : public IAudioCorePreferencesHook
{
public:
  bool IsAes17On() const override { return aes17; }
  bool SavesErrorMarkers() const override { return saveErrorMarkers; }
  bool ProcessesAt32Bits() const override { return thirtyTwoBits; }

  bool aes17 = true;
  bool saveErrorMarkers = false;
  bool thirtyTwoBits = false;

private:
  TScopedHook<THook<IAudioCorePreferencesHook>> m_installed{g_audioCorePreferencesHook, this};
};
