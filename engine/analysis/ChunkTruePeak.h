#pragma once

// The true peak of one channel (the largest magnitude of the signal
// upsampled by a whole factor), measured chunk by chunk with each chunk's
// two halves on two workers. The upsampling filter remembers only its last
// input samples, so the filter of the second half, primed with the samples
// before it, gives the outputs a single filter would have given, bit for
// bit; the filters swap halves from chunk to chunk, so that the one that
// ended a chunk begins the next.

#include "foundation/dsp/FirFilter.h"

#include <memory>
#include <vector>

class TChunkTruePeak
{
public:
  TChunkTruePeak(double sampleRate, float factor);

  // Where the chunk of `frames` frames splits: the second half starts there
  // (at `frames` when the chunk is too short to split).
  int SplitOf(int frames) const;
  // Measures half 0 or 1 of the chunk that starts at `chunk` (the two may
  // run at once); then Advance before the next chunk.
  void MeasureHalf(int half, const float* chunk, int frames);
  void Advance(int frames);
  // Lets the waveform after the last frame show; then the peak is known.
  void Finish();
  float GetPeak() const;

private:
  struct THalf
  {
    std::unique_ptr<TFirState> filter;
    std::vector<float> upsampled; // where no vector unit finds the peak directly
    float peak = 0.0f;
  };
  void Upsample(THalf& half, const float* in, int frames);

  int m_factor;
  int m_history;
  int m_finishFrames;
  THalf m_halves[2];
  int m_first = 0; // the half that goes on from the chunk before
};
