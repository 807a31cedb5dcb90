#pragma once
// What reading a document's markers asks of the metadata layer: the markers
// that programs store inside a WAVE file's own chunks (cue points with their
// labels, 64-bit marker records, cart timers). The metadata layer installs
// its reader at start-up; the neutral answer reads none. Called on the thread
// that opens the document.
#include "foundation/base/THook.h"

class TMarkerSequence;
class TMetaDataChunkList;

class IWaveMarkerChunksReader
{
public:
  virtual ~IWaveMarkerChunksReader() = default;
  // Adds the markers of the file's chunks that the sequence does not hold
  // yet and removes the chunks it used; true when a marker was added.
  virtual bool ReadMarkerChunks(TMetaDataChunkList& chunks, TMarkerSequence& markers);
};

extern THook<IWaveMarkerChunksReader> g_waveMarkerChunksReader;
