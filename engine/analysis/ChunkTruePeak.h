#pragma once

// The true peak of one channel (the largest magnitude of the signal
// upsampled by a whole factor), measured chunk by chunk with each chunk's
// two halves on two workers that never wait for each other. The upsampling
// filter remembers only its last input samples, so a filter primed with the
// samples before a half gives the outputs a single filter would have given,
// bit for bit: the second half's filter is primed from the chunk itself, the
// first half's from the end of the chunk before, which it keeps.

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
  // Measures half 0 or 1 of the chunk that starts at `chunk`. Each half
  // takes the chunks in order; the two halves may run at once, and either
  // may be chunks ahead of the other.
  void MeasureHalf(int half, const float* chunk, int frames);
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
  // Runs the samples through the half's filter for its history alone.
  void Prime(THalf& half, const float* in, int frames);
  // The first half's: the last samples of what it has been given, before
  // the next chunk.
  void KeepTail(const float* chunk, int frames);

  int m_factor;
  int m_history;
  int m_finishFrames;
  THalf m_halves[2];
  std::vector<float> m_tail; // the last m_history samples before the first half's next chunk
};
