#pragma once
// The block of audio handed between a driver of range processing and its
// block callback: at most kBlockFrames frames of 32-bit float samples, one
// buffer per channel. A driver calls the callback with an input block and an
// output block; the callback's answer tells the driver what to do next.
#include "model/audio/TChannelBuffers.h"

#include <vector>

struct TSampleBlock
{
  static constexpr int kBlockFrames = 2048;

  // Call flags.
  enum ECallFlag
  {
    kNewInput = 0,  // the input block holds new frames
    kCallAgain = 1, // no new input: the previous call answered kOutputCallAgain
    kEndOfInput = 2 // the input is empty; flush and finish
  };
  // Answers of a block callback; any other answer counts as kOutputReady.
  enum EResult
  {
    kConsumed = 0,        // no output; go on with the next input block
    kOutputReady = 1,     // take the output block (it may be empty); go on
    kOutputCallAgain = 2, // take the output block, then call again with kCallAgain
    kDone = 3,            // take the output block and end the pass
    kAnotherPass = 4,     // end this pass without output and run the range again
    kFailed = 6           // stop: the operation fails
  };

  // Zeroed buffers of channels x capacity frames (reserve frames more).
  explicit TSampleBlock(int channels = 0, int capacity = kBlockFrames, int reserve = 0);

  // Makes room for channels x frames (plus the reserve) when the buffers are
  // smaller or have another channel count, keeping the samples; false (and
  // nothing changed) when the memory cannot be had.
  bool Resize(int channels, int frames);
  // Points the channel pointers at the owned buffers again.
  void RefreshPointers();

  int channelCount = 0;
  int capacity = 0;
  int position = 0;   // frames already taken out (memory passes only)
  int frameCount = 0; // valid frames
  std::vector<float*> channels;
  TChannelBuffers buffers;
  int reserve = 0;
};

// A processing callback: user data, input, output, call flag; answers an
// EResult.
using TBlockCallback = int (*)(void* user, TSampleBlock& input, TSampleBlock& output, int callFlag);
// An analysis callback: user data, input, call flag. It may point the
// input's channels elsewhere for the next block (TWaveAnalyses::AnalyseRange).
using TAnalysisCallback = int (*)(void* user, TSampleBlock& input, int callFlag);
// An outer progress report instead of a progress bar: user data, source
// position in bytes, bytes written, fraction done; false cancels.
using TExternalProgress = bool (*)(void* user, qint64 sourceBytes, qint64 writtenBytes, double fraction);

// The pass-through callback: copies each input channel to the output channel
// of the same index; any call flag other than kNewInput answers kDone.
int CopyThroughBlock(void* user, TSampleBlock& input, TSampleBlock& output, int callFlag);
