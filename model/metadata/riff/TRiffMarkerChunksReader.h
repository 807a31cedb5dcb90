#pragma once
// The metadata layer's answer to the document's question for the markers
// inside a WAVE file; installed at start-up.
#include "model/document/WaveMarkerChunksHook.h"

class TRiffMarkerChunksReader final : public IWaveMarkerChunksReader
{
public:
  bool ReadMarkerChunks(TMetaDataChunkList& chunks, TMarkerSequence& markers) override;
};
