#pragma once

// The setting "SmartBypassPlugin": what the pre-playback node takes over
// while it exists.
struct TSmartBypassSettings
{
  int timeRes = 2;        // "TimeRes"
  int corr = 1;           // "corr"
  float gain = 1.0f;      // "Gain"
  int lastBypassMode = 1; // "LastBypassMode", kept as it was read
};

TSmartBypassSettings& SmartBypassSettings();
