/*
 * The default reader finds no markers and leaves both arguments untouched.
 */
#include "wave/WaveMarkerChunksHook.h"

THook<IWaveMarkerChunksReader> g_waveMarkerChunksReader("wave: markers inside WAVE files");

bool IWaveMarkerChunksReader::ReadMarkerChunks(TMetaDataChunkList&, TMarkerSequence&)
{
  return false;
}
