#pragma once

// The true peak of one channel (the largest magnitude of the signal
// upsampled by a whole factor), measured chunk by chunk with each chunk's
// parts on as many workers that never wait for each other. The upsampling
// filter remembers only its last input samples, so a filter primed with the
// samples before a part gives the outputs a single filter would have given,
// bit for bit: the later parts' filters are primed from the chunk itself,
// the first part's from the end of the chunk before, which it keeps.

#include "foundation/dsp/FirFilter.h"

#include <memory>
#include <vector>

class TChunkTruePeak
{
public:
  TChunkTruePeak(double sampleRate, float factor);

  // Four parts made the pass slower on seven processors, where the work
  // in all is what bounds it, not the longest stage.
  static constexpr int kParts = 2;

  // Where part 0 ... kParts - 1 of a chunk of `frames` frames starts (part
  // kParts: where the last ends); a chunk too short to split is the first
  // part's alone.
  int PartStart(int frames, int part) const;
  // Measures one part of the chunk that starts at `chunk`. Each part takes
  // the chunks in order; the parts may run at once, and any may be chunks
  // ahead of the others.
  void MeasurePart(int part, const float* chunk, int frames);
  // Lets the waveform after the last frame show; then the peak is known.
  void Finish();
  float GetPeak() const;

private:
  struct TPart
  {
    std::unique_ptr<TFirState> filter;
    std::vector<float> upsampled; // where no vector unit finds the peak directly
    float peak = 0.0f;
  };
  void Upsample(TPart& part, const float* in, int frames);
  // Runs the samples through the part's filter for its history alone.
  void Prime(TPart& part, const float* in, int frames);
  // The first part's: the last samples of what it has been given, before
  // the next chunk.
  void KeepTail(const float* chunk, int frames);

  int m_factor;
  int m_history;
  int m_finishFrames;
  TPart m_parts[kParts];
  std::vector<float> m_tail; // the last m_history samples before the first part's next chunk
};
