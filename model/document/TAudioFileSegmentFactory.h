#pragma once
// The factory of TAudioFileSegment; one instance serves every channel of
// every audio-file document.
#include "model/document/IAudioFileSegmentFactory.h"

class TAudioFileSegmentFactory : public IAudioFileSegmentFactory
{
public:
  TVirtualAudioFile* CloneFile(const TVirtualAudioFile& file) const override;
  TAbstractAudioFileSegment* CreateSilence(frame_t length) const override;
  TAbstractAudioFileSegment* CloneSegment(const TAbstractAudioFileSegment& segment) const override;

  static const TAudioFileSegmentFactory& Instance();
};
