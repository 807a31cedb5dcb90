/*
 * Installs a static reader, since the hook receives only its address.
 */
#include "app/main/MetadataHooks.h"

#include "audio/metadata/riff/TRiffMarkerChunksReader.h"

void InstallMetadataHooks()
{
  static TRiffMarkerChunksReader reader;
  g_waveMarkerChunksReader.Install(&reader);
}
