#pragma once

#include <atomic>

// The process-wide state of the device engine that other parts read.
struct TQuiloEngineState
{
  // Set by the first EnsureAudioDevice, cleared by StopAudioDeviceThread.
  bool ensured = false;
  // Set by the first EnsureAudioDevice (bundle loaded, devices listed,
  // configuration applied); never cleared while the process runs.
  bool initialised = false;
  // The next enumeration releases the device and rebuilds the list. Set
  // by the device thread when devices come or go, read by the audio
  // connection dialog's refresh on the main thread.
  std::atomic<bool> deviceListDirty{false};
  // A configuration reached a loaded bundle.
  bool configurationAppliedOnce = false;
  // The last block size the device manager reported (512 for 0); read by
  // the real-time side.
  std::atomic<int> processBlockSize{512};
  // The block size found when a configuration was applied.
  int configuredBlockSize = 0;
};

TQuiloEngineState& QuiloEngineState();

inline constexpr int kDefaultBlockSize = 512;
inline constexpr int kDefaultSampleRate = 44100;
