#pragma once
// The crossfades at the bounds of an in-place rendering: over the first n
// frames of the result the unprocessed audio fades out while the rendered
// audio fades in, over the last n frames the other way round, so that the
// replaced range joins its surroundings without a click. The unprocessed
// frames are read from the document when the pass starts; the mixing is
// done in place as the output is written, whatever the chain's delay.
#include "model/audio/AudioTypes.h"

#include <vector>

class TRenderingOpcodes;

class TRangeEdgeCrossfade
{
public:
  // Reads the source's first and last `fadeFrames` frames of [from, to)
  // for the bounds the job crossfades. A range shorter than two fades, or a
  // fade of one frame or less, is left without crossfades. On the queue's
  // thread; throws what the document's reader throws.
  void Prepare(const TRenderingOpcodes& job, frame_t from, frame_t to, int fadeFrames);
  bool IsActive() const { return m_length > 1 && (m_atStart || m_atEnd); }
  int Length() const { return m_length; }

  // Mixes the unprocessed audio under `frames` output frames of `channels`
  // buffers that start at frame `first` of the pass's output.
  void Apply(float* const* channels, int channelCount, qint64 first, int frames) const;

private:
  float Gain(double x) const;

  std::vector<std::vector<float>> m_head;
  std::vector<std::vector<float>> m_tail;
  qint64 m_rangeLength = 0;
  int m_length = 0;
  int m_shape = 0;
  bool m_atStart = false;
  bool m_atEnd = false;
};
