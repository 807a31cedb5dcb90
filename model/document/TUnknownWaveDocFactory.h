#pragma once
// Names the kind "unknown audio file" so that any file can be offered to
// the audio-file document; it makes no documents itself.
#include "framework/appkit/TDocFactory.h"

class TUnknownWaveDocFactory : public TDocFactory
{
public:
  TUnknownWaveDocFactory();
};
