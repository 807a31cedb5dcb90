#include "gui/transport/TransportAnswers.h"

#include "gui/transport/TDocumentTransportAnswer.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/transport/TransportCommands.h"
#include "gui/transport/TransportViewPreferences.h"
#include "gui/transport/ViewAutoReplay.h"
#include "gui/viewbase/AutoReplayHooks.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/document/WaveDocumentHooks.h"

void InstallTransportAnswers()
{
  static TTransportCommands transportCommands;
  g_transportCommands.Install(&transportCommands);
  // The audio-file views draw what the transport settings ask for.
  static TTransportViewPreferences transportViewPreferences;
  g_waveViewPreferencesHook.Install(&transportViewPreferences);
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
  g_waveViewPreferencesHook.Install(nullptr);
  g_transportCommands.Install(nullptr);
}
