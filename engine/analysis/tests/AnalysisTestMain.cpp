#include "engine/processing/AudioFilePlayableKind.h"
#include "engine/processing/PlayableDocuments.h"
#include "foundation/testkit/TTestEnvironment.h"

// The meta-normalizer's renderings post their end to Qt's event loop.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}

// The analyses read audio files through the source of their playable kind,
// which the program registers at its start.
const TScopedPlayableKind g_audioFiles(AudioFilePlayableKind());
