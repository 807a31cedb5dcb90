/*
 * Blends the edges of a rendered range with the document's own audio. Prepare copies the
 * unprocessed edge frames and fixes the fade length, then Apply mixes them into output buffers by
 * their position in the pass, so blocks may split a fade anywhere.
 */
#include "engine/render/TRangeEdgeCrossfade.h"

#include "engine/render/TRenderingOpcodes.h"
#include "model/document/FadeShapes.h"

#include <algorithm>

void TRangeEdgeCrossfade::Prepare(const TRenderingOpcodes& job, frame_t from, frame_t to, int fadeFrames)
{
  m_rangeLength = to - from;
  m_atStart = job.crossfadeAtStart;
  m_atEnd = job.crossfadeAtEnd;
  m_shape = job.fadeShape;
  // The range must hold both fades without overlap: 441 frames fit a range of 1000, but one of 800
  // gives length 0 and no fade. The 64-bit product keeps the doubling from overflowing.
  m_length = fadeFrames > 1 && m_rangeLength >= 2 * qint64(fadeFrames) ? fadeFrames : 0;
  m_head.clear();
  m_tail.clear();
  if (!IsActive())
    return;
  if (m_atStart)
    m_head = job.ReadFrames(from, m_length);
  if (m_atEnd)
    m_tail = job.ReadFrames(to - m_length, m_length);
}

float TRangeEdgeCrossfade::Gain(double x) const
{
  return GetFadeGain(m_shape, std::clamp(x, 0.0, 1.0));
}

void TRangeEdgeCrossfade::Apply(float* const* channels, int channelCount, qint64 first, int frames) const
{
  if (!IsActive())
    return;
  const qint64 n = m_length;
  const qint64 endFade = m_rangeLength - n;
  for (int i = 0; i < frames; ++i) {
    const qint64 p = first + i;
    const std::vector<std::vector<float>>* source = nullptr;
    float rendered = 1.f, unprocessed = 0.f;
    qint64 at = 0;
    // With n = 4, frame 0 takes the rendered gain at 0 and the unprocessed one at 1; frame 3 takes
    // them at 0.75 and 0.25.
    if (m_atStart && p < n) {
      source = &m_head;
      at = p;
      rendered = Gain(double(p) / double(n));
      unprocessed = Gain(double(n - p) / double(n));
    } else if (m_atEnd && p >= endFade && p < m_rangeLength) {
      source = &m_tail;
      at = p - endFade;
      rendered = Gain(double(n - at) / double(n));
      unprocessed = Gain(double(at) / double(n));
    }
    if (!source || source->empty())
      continue;
    for (int c = 0; c < channelCount; ++c) {
      const std::vector<float>& from = (*source)[size_t(c) % source->size()];
      channels[c][i] = channels[c][i] * rendered + from[size_t(at)] * unprocessed;
    }
  }
}
