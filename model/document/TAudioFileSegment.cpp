/*
 * Ties each segment to its audio file by counting it as a user from construction to destruction,
 * and adds the channel to the comparisons.
 */
#include "model/document/TAudioFileSegment.h"

#include "model/file/TAudioFile.h"

TAudioFileSegment::TAudioFileSegment(TAudioFile* file, frame_t offset, frame_t length, int channelIndex)
    : TAbstractAudioFileSegment(file, offset, length), m_channelIndex(channelIndex), m_file(file)
{
  // A silent segment has no file and so counts as no user.
  if (m_file)
    m_file->AddUser();
}

TAudioFileSegment::TAudioFileSegment(const TAudioFileSegment& other)
    : TAbstractAudioFileSegment(other), m_channelIndex(other.m_channelIndex), m_file(other.m_file)
{
  // The copy needs a use of its own, because its destructor releases one as well.
  if (m_file)
    m_file->AddUser();
}

TAudioFileSegment::~TAudioFileSegment()
{
  if (m_file)
    m_file->ReleaseUser(true);
}

bool TAudioFileSegment::IsEqual(const TAbstractAudioFileSegment& other) const
{
  const auto* segment = dynamic_cast<const TAudioFileSegment*>(&other);
  // The cast gives null for another kind of segment, which is then unequal.
  return TAbstractAudioFileSegment::IsEqual(other) && segment && segment->m_channelIndex == m_channelIndex;
}

bool TAudioFileSegment::IsContiguousWith(const TAbstractAudioFileSegment& next) const
{
  const auto* segment = dynamic_cast<const TAudioFileSegment*>(&next);
  return TAbstractAudioFileSegment::IsContiguousWith(next) && segment &&
         segment->m_channelIndex == m_channelIndex;
}
