/*
 * Implements the base of a segment, which maps a run of source frames to a place in a virtual
 * file: construction, copying and two comparisons.
 */
#include "wave/TAbstractAudioFileSegment.h"

TAbstractAudioFileSegment::TAbstractAudioFileSegment(IPhysicalAudioFile* source, frame_t offset,
                                                     frame_t length)
    : m_source(source), m_offset(offset), m_length(length), m_start(0), m_end(length - 1)
{
}

TAbstractAudioFileSegment::TAbstractAudioFileSegment(const TAbstractAudioFileSegment& other)
    : m_source(other.m_source), m_offset(other.m_offset), m_length(other.m_length), m_start(other.m_start),
      m_end(other.m_end)
{
  m_peakCache[0] = other.m_peakCache[0];
  m_peakCache[1] = other.m_peakCache[1];
}

// The place in the virtual file is not compared.
bool TAbstractAudioFileSegment::IsEqual(const TAbstractAudioFileSegment& other) const
{
  return m_length == other.m_length && m_source == other.m_source && m_offset == other.m_offset;
}

// Segments without a source always join. Otherwise offset 100 with length 50 needs a next offset
// of 150.
bool TAbstractAudioFileSegment::IsContiguousWith(const TAbstractAudioFileSegment& next) const
{
  return m_source == next.m_source && (!m_source || m_offset + m_length == next.m_offset);
}
