#pragma once

// The true peak of one channel (the largest magnitude of the signal
// upsampled by a whole factor), measured chunk by chunk with each chunk's
// parts on as many workers that never wait for each other. The upsampling
// filter looks back only over its last input samples, so each part reads
// its run where it lies in the chunk and gives the outputs a single filter
// would have given, bit for bit: the later parts look back into the chunk
// itself, the first part's first outputs over the end of the chunk before,
// which it keeps.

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
    std::vector<float> scratch; // where no vector unit finds the peak directly
    float peak = 0.0f;
  };
  // The outputs of the `frames` samples at `in`, whose m_history samples
  // before it are readable.
  void Upsample(TPart& part, const float* in, int frames);
  // The outputs of the first `frames` samples of `chunk` (at most
  // m_seamFrames), which look back over the kept tail.
  void UpsampleAfterTail(TPart& part, const float* chunk, int frames);
  // The first part's: the last samples of what it has been given, before
  // the next chunk.
  void KeepTail(const float* chunk, int frames);

  std::unique_ptr<TFirState> m_filter; // its taps alone: the parts read their runs in place
  int m_history;
  int m_seamFrames;
  int m_finishFrames;
  TPart m_parts[kParts];
  std::vector<float> m_tail; // the last m_history samples before the first part's next chunk
  std::vector<float> m_seam; // the tail, then the first samples of the first part's chunk
};
