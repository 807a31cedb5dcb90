#include "model/metadata/riff/RiffMetadataAnswers.h"

#include "model/file/TAudioFile.h"
#include "model/metadata/riff/IxmlPrivateBlock.h"

void InstallRiffMetadataAnswers()
{
  // Files the sequencer recorded are known by their iXML chunk.
  static TIxmlSequencerProject sequencerProjects;
  g_sequencerProjectHook.Install(&sequencerProjects);
}

void RemoveRiffMetadataAnswers()
{
  g_sequencerProjectHook.Install(nullptr);
}
