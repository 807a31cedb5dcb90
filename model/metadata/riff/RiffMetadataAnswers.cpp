#include "model/metadata/riff/RiffMetadataAnswers.h"

#include "model/document/WaveMarkerChunksHook.h"
#include "model/document/WaveMetadataWriterHook.h"
#include "model/file/TAudioFile.h"
#include "model/metadata/riff/IxmlPrivateBlock.h"
#include "model/metadata/riff/TRiffMarkerChunksReader.h"
#include "model/metadata/riff/TWaveMetadataWriter.h"

void InstallRiffMetadataAnswers()
{
  static TRiffMarkerChunksReader markerChunksReader;
  g_waveMarkerChunksReader.Install(&markerChunksReader);
  static TWaveMetadataWriter waveMetadataWriter;
  g_waveMetadataWriter.Install(&waveMetadataWriter);
  // Files the sequencer recorded are known by their iXML chunk.
  static TIxmlSequencerProject sequencerProjects;
  g_sequencerProjectHook.Install(&sequencerProjects);
}

void RemoveRiffMetadataAnswers()
{
  g_sequencerProjectHook.Install(nullptr);
  g_waveMetadataWriter.Install(nullptr);
  g_waveMarkerChunksReader.Install(nullptr);
}
