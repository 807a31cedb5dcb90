#pragma once

// Puts the program's audio preferences back as they were when it goes, so
// that a test that changes them leaves nothing behind however it ends.

#include "model/audio/AudioCorePreferences.h"

class TRestoredAudioCorePreferences
{
public:
  TRestoredAudioCorePreferences() = default;
  ~TRestoredAudioCorePreferences()
  {
    TAudioCorePreferences& preferences = AudioCorePreferences();
    preferences.SetAes17On(m_aes17);
    preferences.SetSavesErrorMarkers(m_saveErrorMarkers);
    preferences.SetProcessesAt32Bits(m_thirtyTwoBits);
  }
  TRestoredAudioCorePreferences(const TRestoredAudioCorePreferences&) = delete;
  TRestoredAudioCorePreferences& operator=(const TRestoredAudioCorePreferences&) = delete;

private:
  const bool m_aes17 = AudioCorePreferences().IsAes17On();
  const bool m_saveErrorMarkers = AudioCorePreferences().SavesErrorMarkers();
  const bool m_thirtyTwoBits = AudioCorePreferences().ProcessesAt32Bits();
};
