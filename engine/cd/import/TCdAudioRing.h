#pragma once
// The ring between the reading of a previewed CD track and its playback:
// ten seconds of the disc's 16-bit stereo frames, filled by the reading
// task, read block by block by the playback engine's loop (the playback
// thread, never the device's callback) as its CD track source. Everything
// is allocated when the ring is made; a read waits at most a moment for
// frames and otherwise plays silence, so a drive spinning up or retrying
// never holds the engine.
#include "engine/processing/IPlaybackBlockSource.h"

#include <QMutex>
#include <QWaitCondition>

#include <cstdint>
#include <functional>
#include <vector>

class TCdAudioRing : public IPlaybackBlockSource
{
public:
  static constexpr int kCapacityFrames = 441000;
  // The longest a wait for room or frames lasts before it looks again.
  static constexpr int kWaitMs = 200;
  static constexpr int kReadWaitMs = 50;

  TCdAudioRing();

  // Reading thread. Stores the frames (interleaved 16-bit little-endian
  // stereo), waiting for room; false when playing() answers false while it
  // waits. A cancelled ring takes nothing and answers true.
  bool Push(const uint8_t* frames, int count, const std::function<bool()>& playing);
  // Reading thread: the frames stored are all; waits until they were played
  // or playing() answers false (asked whenever frames were taken, and at
  // least every kWaitMs), then the playback reaches its end.
  void FinishWhenPlayed(const std::function<bool()>& playing);
  // Any thread: the playback ends with a failure (the reading failed or was
  // stopped).
  void Cancel();

  // Playback thread: frames into the two float channels; 0 at the end for
  // good, -1 once cancelled, silence while the reading has not caught up.
  int Read(float* const* channels, int frames) override;

private:
  enum class EState
  {
    kRunning,
    kEnded,
    kCancelled
  };

  QMutex m_lock;
  QWaitCondition m_changed;
  std::vector<int16_t> m_samples;
  int m_fill = 0;  // frames
  int m_write = 0; // frame position of the next store
  EState m_state = EState::kRunning;
};
