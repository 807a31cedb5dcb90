#include "gui/transport/TransportAnswers.h"

#include "gui/transport/TDocumentTransportAnswer.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/document/WaveDocumentHooks.h"

void InstallTransportAnswers()
{
  // The documents read the transport's options through it.
  static TDocumentTransportAnswer documentTransport;
  g_audioTransportHook.Install(&documentTransport);
  g_waveTransportHook.Install(&documentTransport);
}

void RemoveTransportAnswers()
{
  g_waveTransportHook.Install(nullptr);
  g_audioTransportHook.Install(nullptr);
}
