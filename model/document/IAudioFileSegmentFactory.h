#pragma once
// Makes the segments of a kind of virtual file, so that the list operations
// do not need to know the segment class.
#include "model/audio/AudioTypes.h"

class TAbstractAudioFileSegment;
class TVirtualAudioFile;

class IAudioFileSegmentFactory
{
public:
  virtual ~IAudioFileSegmentFactory() = default;
  // A new file with this factory and clones of the file's segments.
  virtual TVirtualAudioFile* CloneFile(const TVirtualAudioFile& file) const = 0;
  virtual TAbstractAudioFileSegment* CreateSilence(frame_t length) const = 0;
  virtual TAbstractAudioFileSegment* CloneSegment(const TAbstractAudioFileSegment& segment) const = 0;
};
