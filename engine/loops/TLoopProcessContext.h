#pragma once
// The record of one Apply of a loop tool: the loop's geometry as the host
// told it, the abort flag that every failed request, cancel or failed
// allocation sets (later steps then do nothing), the progress record and
// the working buffers. The crossfade serves both loop tools; the other
// steps are the loop tone uniformizer's.
#include "engine/loops/ChannelBuffers.h"
#include "engine/loops/TLoopTuner.h"

#include <array>
#include <vector>

// The crossfades of TLoopProcessContext::Crossfade.
enum class ELoopCrossfadeMode : int
{
  kBeforeLoop = 0, // the audio before the loop turns into the end of the loop
  kLoopEnd = 1,    // the end of the loop turns into the audio before the loop start
  kAfterLoop = 2,  // the audio after the loop starts like the loop and turns into itself
};

class TLoopProcessContext
{
public:
  static constexpr int kMaxSplits = 100;
  static constexpr int kCrossfadeBlock = 16384;

  // Asks the host for the loop and the file (requests 5, 6, 7, 11, 12).
  void Init(TLoopTuner& host);

  // Crossfade of length percent of the loop, shape 0 (equal gain) to 100
  // (equal power). True while the abort flag is clear.
  bool Crossfade(ELoopCrossfadeMode mode, int shape, double lengthPercent);

  // The uniformizer's steps; each is true while the abort flag is clear.
  bool LoadLoop();
  // The slice count found, 0 on abort or on a second call.
  int FindSliceSplits(int requested);
  bool MixSlices(int sliceCount);
  bool SmoothChorus(int timbre, int chorusing, bool warmth, bool stereoExpansion);
  bool StoreLoop();

  TLoopTuner* host = nullptr;
  frame_t loopStart = 0;
  frame_t loopEnd = 0;
  int loopLength = 0;
  frame_t fileLength = 0;
  int channels = 0;
  int sampleRate = 0;
  bool abort = false;
  TLoopProgressRecord progress;
  TLoopChannelBuffers bufferA;
  TLoopChannelBuffers bufferB;
  std::vector<double> energyBefore;
  std::vector<double> energyAfter;
  std::array<int, kMaxSplits> splits{};
  int sliceLength = 0;
  bool splitsComputed = false;

private:
  bool Step(qintptr value);
  void Mode(ELoopProgressMode mode);
  void Reset(qint64 total);
  // The split score of candidate p against the loop's first w frames.
  float SplitScore(int p, int w) const;
};
