#pragma once

// What a recording takes its audio from.
enum class ERecordSource
{
  // The device's inputs, through the input ports of the audio connections.
  kDeviceInput = 0,
  // What the device plays: the outputs of the current speaker
  // configuration, record channel n from the ports that play output channel
  // n, in the same device buffer in which they are played (no latency of
  // its own), the gain of the speaker configuration and the fades included.
  kPlaybackOutput = 1,
};
