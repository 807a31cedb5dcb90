/*
 * Connects playback to the hooks of the document and file models, and disconnects it again.
 * Installing registers the audio file kind before the hooks are answered and creates the follower
 * last; removal undoes these steps in reverse order.
 */
#include "engine/processing/ProcessingAnswers.h"

#include "engine/processing/AudioEngineGlobal.h"
#include "engine/processing/AudioFilePlayableKind.h"
#include "engine/processing/DocumentPlaybackAnswer.h"
#include "engine/processing/PlayableDocuments.h"
#include "engine/processing/WavePlayerAnswer.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/file/TAudioFile.h"

#include <memory>

namespace {

std::unique_ptr<TWavePlaybackFollower>& PlaybackFollower()
{
  static std::unique_ptr<TWavePlaybackFollower> follower;
  return follower;
}

} // namespace

void InstallProcessingAnswers()
{
  RegisterAudioEngineGlobal();
  RegisterPlayableKind(AudioFilePlayableKind());
  // The answer objects are function statics because the hooks receive their addresses, which must
  // stay valid after this function returns.
  static TDocumentPlaybackAnswer documentPlayback;
  g_audioPlaybackHook.Install(&documentPlayback);
  static TWavePlayerAnswer wavePlayer;
  static TAudioFilePlaybackAnswer audioFilePlayback;
  g_wavePlayerHook.Install(&wavePlayer);
  g_audioFilePlaybackHook.Install(&audioFilePlayback);
  PlaybackFollower() = std::make_unique<TWavePlaybackFollower>();
}

void RemoveProcessingAnswers()
{
  // Destroys the follower while the hooks still have their answers; the slot stays empty until the
  // next install.
  PlaybackFollower().reset();
  g_audioFilePlaybackHook.Install(nullptr);
  g_wavePlayerHook.Install(nullptr);
  g_audioPlaybackHook.Install(nullptr);
  UnregisterPlayableKind(AudioFilePlayableKind());
}
