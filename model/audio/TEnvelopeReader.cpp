/*
 * Turns an envelope's curve table into values at rising positions. The walker keeps the index of
 * the current entry; the reader derives a slope and offset from it and evaluates them on demand,
 * while the cursor moves and answers in one call. Both point into the envelope's own table, so the
 * envelope must outlive them, and Start or Init must run again once the table is rebuilt.
 */
#include "model/audio/TEnvelopeReader.h"

#include "model/audio/LevelMath.h"

#include <algorithm>

void TEnvelopeSegmentWalker::Seek(double position)
{
  m_index = 0;
  if (IsEmpty())
    return;
  // Finds the first entry after the position, then steps back one: with entries at 0, 100 and 200,
  // position 100 finds 200 and gives index 1.
  auto it = std::upper_bound(m_curve->begin(), m_curve->end(), position,
                             [](double p, const TCurvePoint& c) { return p < c.position; });
  m_index = it == m_curve->begin() ? 0 : int(it - m_curve->begin()) - 1;
}

void TEnvelopeSegmentWalker::Advance(double position)
{
  if (IsEmpty())
    return;
  const int last = int(m_curve->size()) - 1;
  while (m_index < last && (*m_curve)[m_index + 1].position <= position)
    ++m_index;
}

void TEnvelopeSegmentWalker::Segment(double position, double* slope, double* offset) const
{
  if (IsEmpty()) {
    *slope = 0;
    *offset = 1;
    return;
  }
  const TCurvePoint& a = (*m_curve)[m_index];
  if (IsPastLast() || position < a.position) {
    *slope = 0;
    *offset = a.value;
    return;
  }
  // The offset is the line's value at position 0: from 1.0 at 100 to 0.5 at 200, slope -0.005 and
  // offset 1.5 give 0.75 at 150.
  const TCurvePoint& b = (*m_curve)[m_index + 1];
  *slope = (b.value - a.value) / double(b.position - a.position);
  *offset = a.value - *slope * a.position;
}

bool TEnvelopeReader::Start(double position, const TEnvelope* envelope, int panLaw, bool firstChannel)
{
  m_panLaw = panLaw;
  m_firstChannel = firstChannel;
  m_walker.Reset(envelope ? &envelope->Curve() : nullptr);
  m_hasCurve = !m_walker.IsEmpty();
  m_walker.Seek(position);
  m_position = position;
  m_walker.Segment(position, &m_slope, &m_offset);
  return m_hasCurve;
}

void TEnvelopeReader::Advance(double position)
{
  m_walker.Advance(position);
  m_position = position;
  m_walker.Segment(position, &m_slope, &m_offset);
}

double TEnvelopeReader::Evaluate() const
{
  const double value = m_slope * m_position + m_offset;
  return m_panLaw >= 0 ? PanToChannelGain(value, m_panLaw, m_firstChannel) : value;
}

void TEnvelopeCursor::Init(const TEnvelope& envelope)
{
  m_walker.Reset(&envelope.Curve());
  m_lastValue = 1.0;
  m_slope = 0;
  m_segmentStart = 0;
  m_segmentValue = 1.0;
  m_endIndex = int(envelope.Curve().size()) - 1;
}

double TEnvelopeCursor::ValueAt(double position)
{
  if (m_walker.IsEmpty())
    return m_lastValue - 1.0;
  // Until the first entry is reached, the neutral segment from Init stays in force and the result
  // is 0.
  if (position >= m_walker.At(m_walker.Index()).position) {
    m_walker.Advance(position);
    if (m_walker.Index() >= m_endIndex) {
      m_segmentStart = position;
      m_segmentValue = m_walker.At(m_endIndex).value;
      m_slope = 0;
    } else {
      const TCurvePoint& a = m_walker.At(m_walker.Index());
      const TCurvePoint& b = m_walker.At(m_walker.Index() + 1);
      m_segmentStart = double(a.position);
      m_segmentValue = a.value;
      m_slope = (b.value - a.value) / double(b.position - a.position);
    }
  }
  m_lastValue = m_segmentValue + m_slope * (position - m_segmentStart);
  return m_lastValue - 1.0;
}
