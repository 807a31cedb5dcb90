#include "engine/processing/AudioFilePlayableKind.h"
#include "engine/processing/PlayableDocuments.h"
#include "foundation/testkit/TTestEnvironment.h"

// The windows need a widget application (offscreen).
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}

// The analyses read audio files through the source of their playable kind,
// which the program registers at its start.
const TScopedPlayableKind g_audioFiles(AudioFilePlayableKind());
