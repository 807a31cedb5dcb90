#pragma once
// The virtual file of one channel of an audio-file document, always built
// on the shared TAudioFileSegmentFactory.
#include "model/document/TAudioFileSegmentFactory.h"
#include "model/document/TVirtualAudioFile.h"

class TVirtualWave : public TVirtualAudioFile
{
public:
  TVirtualWave() : TVirtualAudioFile(TAudioFileSegmentFactory::Instance()) {}
  TVirtualWave(const TVirtualWave& other) = default;
  TVirtualWave& operator=(const TVirtualWave& other) = default;
  ~TVirtualWave() override = default;
};
