#pragma once

// The hidden keys of the start-up switches store that the audio devices
// follow. The application object reads them from the store and sets them
// here; without one they keep their defaults.
struct THiddenKeys
{
  bool noExchange = false;    // "NoExchange"
  int sampleRateAction = 0;   // "SampleRateAction"
  int quiloInitLatency = 200; // "QuiloInitLatency" in ms, read at initialisation

  // Main thread sets them before the devices start; any thread reads them.
  static THiddenKeys Current();
  static void SetCurrent(const THiddenKeys& keys);
};
