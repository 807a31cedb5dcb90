#pragma once

// What the meters of a manager follow.
enum class EModeMonitoring : int
{
  kNothing = 0,
  kPlayback = 1,
  kRecordingInput = 2,
  // The meters show the snapshot taken by TAudioMeterManager::Freeze.
  kFrozen = 16,
};

// Whether audio can flow to the meters (playback or the recording input).
inline bool FollowsStream(EModeMonitoring source)
{
  return (int(source) & 3) != 0;
}
