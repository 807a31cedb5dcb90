#pragma once

// The preferences the audio value types read, answered by the preferences
// layer. The neutral answers are the settings' defaults.

#include "foundation/base/THook.h"

class IAudioCorePreferencesHook
{
public:
  virtual ~IAudioCorePreferencesHook() = default;
  // "Aes17": levels shown as AES17 (on by default).
  virtual bool IsAes17On() const { return true; }
  // "SaveErrorMarkers": whether error and correction markers are saved.
  virtual bool SavesErrorMarkers() const { return false; }
  // Whether the device settings chose 32-bit processing (24 bits otherwise).
  virtual bool ProcessesAt32Bits() const { return false; }
};

// Any thread (level texts and bit depths are asked by readers too).
extern THook<IAudioCorePreferencesHook> g_audioCorePreferencesHook;
