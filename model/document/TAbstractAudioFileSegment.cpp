/*
 * Implements copying, comparison and position lookup for segments, whose positions are not stored
 * but asked of the index that holds them.
 */
#include "model/document/TAbstractAudioFileSegment.h"

#include "model/document/TSegmentIndex.h"

TAbstractAudioFileSegment::TAbstractAudioFileSegment(IPhysicalAudioFile* source, frame_t offset,
                                                     frame_t length)
    : m_source(source), m_offset(offset), m_length(length)
{
}

TAbstractAudioFileSegment::TAbstractAudioFileSegment(const TAbstractAudioFileSegment& other)
    : m_source(other.m_source), m_offset(other.m_offset), m_length(other.m_length)
{
  // The links and the chunk stay null, so a copy belongs to no list until it is inserted.
  m_peakCache[0] = other.m_peakCache[0];
  m_peakCache[1] = other.m_peakCache[1];
}

bool TAbstractAudioFileSegment::IsEqual(const TAbstractAudioFileSegment& other) const
{
  return m_length == other.m_length && m_source == other.m_source && m_offset == other.m_offset;
}

bool TAbstractAudioFileSegment::IsContiguousWith(const TAbstractAudioFileSegment& next) const
{
  // Silence always joins silence; otherwise 50 frames from offset 100 need a successor at offset
  // 150.
  return m_source == next.m_source && (!m_source || m_offset + m_length == next.m_offset);
}

frame_t TAbstractAudioFileSegment::GetStart() const
{
  return m_chunk ? m_chunk->index->GetStartOf(*this) : 0;
}
