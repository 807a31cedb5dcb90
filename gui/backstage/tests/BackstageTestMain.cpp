#include "engine/processing/AudioFilePlayableKind.h"
#include "engine/processing/PlayableDocuments.h"
#include "foundation/testkit/TTestEnvironment.h"

TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}

// The Export page renders audio files through the source of their playable
// kind, which the program registers at its start.
const TScopedPlayableKind g_audioFiles(AudioFilePlayableKind());
