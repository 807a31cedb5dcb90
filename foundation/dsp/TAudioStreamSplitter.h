#pragma once

#include <vector>

// The channel-processing codes of a queue element's slot: which part of a
// stereo pair the element works on. They are stored as plain integers in
// presets and montages.
enum EChannelProcessingCode : int
{
  kProcessAllChannels = 0,
  kProcessMonoMix = 1,          // the mono mix, given back on both channels
  kProcessLeft = 2,             // the left channel; the right one is kept
  kProcessRight = 3,            // the right channel; the left one is kept
  kProcessMid = 4,              // the mid signal; the side signal is kept
  kProcessSide = 5,             // the side signal; the mid signal is kept
  kProcessStereoMix = 6,        // a stereo mix: a pair already is one
  kProcessLeftToStereo = 7,     // the left channel in, the element's stereo out
  kProcessRightToStereo = 8,    // the right channel in, the element's stereo out
  kProcessMidToStereo = 9,      // the mid signal in, the element's stereo out
  kProcessSideToStereo = 10,    // the side signal in, the element's stereo out
  kProcessMonoMixInverted = 11, // left minus right as mono, on both channels
  kProcessMidSide = 12,         // mid and side, turned back to left and right
};

// Splits a stereo pair before an element into what the element is to
// process for a channel-processing code, and merges the element's output
// pair back. An element that works on one signal gets it on both inputs and
// its first output is taken as the result; the part of the pair it does not
// work on is kept here as it was, to the bit where no arithmetic touches it,
// and delayed by the element's latency so that it meets the element's
// output of the same frames. Mid and side are those of MidSide.h. Codes it
// does not know pass through.
class TAudioStreamSplitter
{
public:
  // Makes the buffers, so that no block allocates, and empties the delay
  // when the latency changed.
  void Prepare(int blockSize, int latency = 0);

  // Queue thread. `pair` holds the two inputs; `blockSize` is only the
  // size to grow to when a block is longer than prepared for.
  void SplitChannels(float* const* pair, int frames, int blockSize, int code);
  // Queue thread. `pair` holds the element's two outputs for the frames of
  // the last split.
  void MergeChannels(float* const* pair, int frames);

private:
  // Puts the kept part of this block into the delay and takes out what
  // went in `m_latency` frames before.
  void Delay(int frames);

  int m_code = kProcessAllChannels;
  int m_latency = 0;
  int m_position = 0;
  std::vector<float> m_kept;
  std::vector<float> m_delay;
};
