#include "gui/transport/TransportAnswers.h"

#include "gui/transport/TDocumentTransportAnswer.h"
#include "gui/transport/ViewAutoReplay.h"
#include "gui/viewbase/AutoReplayHooks.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/document/WaveDocumentHooks.h"

void InstallTransportAnswers()
{
  // Edits in the views open the transport's auto-replay scopes.
  static TViewAutoReplay viewAutoReplay;
  g_autoReplayHook.Install(&viewAutoReplay);
  // The documents read the transport's options through it.
  static TDocumentTransportAnswer documentTransport;
  g_audioTransportHook.Install(&documentTransport);
  g_waveTransportHook.Install(&documentTransport);
}

void RemoveTransportAnswers()
{
  g_waveTransportHook.Install(nullptr);
  g_audioTransportHook.Install(nullptr);
  g_autoReplayHook.Install(nullptr);
}
