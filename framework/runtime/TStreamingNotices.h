#pragma once

#include <atomic>

// Notices of the playback stream and the device engine, raised from any
// thread (an audio thread among them: a store, nothing more) and acted on
// once by the application object's periodic timer or its regular tick.
struct TStreamingNotices
{
  std::atomic<bool> stopAll{false};      // record buffer-size mismatch
  std::atomic<bool> playAgain{false};    // playback buffer-size mismatch
  std::atomic<bool> deviceReset{false};  // the device asks for a reset
  std::atomic<bool> configSignal{false}; // an audio-connection configuration was applied

  static TStreamingNotices& Instance();
};
