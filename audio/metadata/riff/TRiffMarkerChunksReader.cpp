/*
 * Hands the reader's call to RiffMarkers::ReadMarkerChunks and returns whether any marker was
 * added.
 */
#include "audio/metadata/riff/TRiffMarkerChunksReader.h"

#include "audio/metadata/riff/RiffMarkers.h"

bool TRiffMarkerChunksReader::ReadMarkerChunks(TMetaDataChunkList& chunks, TMarkerSequence& markers)
{
  return RiffMarkers::ReadMarkerChunks(chunks, markers);
}
