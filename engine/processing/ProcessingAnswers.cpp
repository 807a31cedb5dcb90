#include "engine/processing/ProcessingAnswers.h"

#include "engine/processing/AudioEngineGlobal.h"
#include "engine/processing/DocumentPlaybackAnswer.h"
#include "engine/processing/TWavePlaybackStarter.h"
#include "engine/processing/WavePlayerAnswer.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/WavePlaybackStartHook.h"
#include "model/file/TAudioFile.h"

void InstallProcessingAnswers()
{
  RegisterAudioEngineGlobal();
  static TDocumentPlaybackAnswer documentPlayback;
  g_audioPlaybackHook.Install(&documentPlayback);
  static TWavePlayerAnswer wavePlayer;
  static TAudioFilePlaybackAnswer audioFilePlayback;
  g_wavePlayerHook.Install(&wavePlayer);
  g_audioFilePlaybackHook.Install(&audioFilePlayback);
  // The audio file plays through playback; its relay follows the active
  // audio-file view.
  static TWavePlaybackStarter wavePlaybackStarter;
  g_wavePlaybackStartHook.Install(&wavePlaybackStarter);
}

void RemoveProcessingAnswers()
{
  g_wavePlaybackStartHook.Install(nullptr);
  g_audioFilePlaybackHook.Install(nullptr);
  g_wavePlayerHook.Install(nullptr);
  g_audioPlaybackHook.Install(nullptr);
}
