/*
 * Defines the hook and its neutral reader, which leaves both lists untouched.
 */
#include "model/document/WaveMarkerChunksHook.h"

THook<IWaveMarkerChunksReader> g_waveMarkerChunksReader("model/document: markers inside WAVE files");

bool IWaveMarkerChunksReader::ReadMarkerChunks(TMetaDataChunkList&, TMarkerSequence&)
{
  return false;
}
