/*
 * Passes the document's question straight to RiffMarkers and returns its answer unchanged.
 */
#include "model/metadata/riff/TRiffMarkerChunksReader.h"

#include "model/metadata/riff/RiffMarkers.h"

bool TRiffMarkerChunksReader::ReadMarkerChunks(TMetaDataChunkList& chunks, TMarkerSequence& markers)
{
  return RiffMarkers::ReadMarkerChunks(chunks, markers);
}
