/*
 * Creates and clones the segments of audio-file documents, and whole segment lists.
 */
#include "model/document/TAudioFileSegmentFactory.h"

#include "model/document/TAudioFileSegment.h"
#include "model/document/TVirtualAudioFile.h"

TVirtualAudioFile* TAudioFileSegmentFactory::CloneFile(const TVirtualAudioFile& file) const
{
  // The clone takes over the factory of the file it copies, which need not be this one.
  auto* copy = new TVirtualAudioFile(*file.GetFactory());
  copy->AppendClonesOf(file);
  return copy;
}

TAbstractAudioFileSegment* TAudioFileSegmentFactory::CreateSilence(frame_t length) const
{
  return new TAudioFileSegment(nullptr, 0, length, 0);
}

TAbstractAudioFileSegment*
TAudioFileSegmentFactory::CloneSegment(const TAbstractAudioFileSegment& segment) const
{
  // The cast is unchecked: only TAudioFileSegment objects may be passed in.
  return new TAudioFileSegment(static_cast<const TAudioFileSegment&>(segment));
}

const TAudioFileSegmentFactory& TAudioFileSegmentFactory::Instance()
{
  static const TAudioFileSegmentFactory factory;
  return factory;
}
