#include "engine/processing/AudioFilePlayableKind.h"
#include "engine/processing/PlayableDocuments.h"
#include "foundation/testkit/TTestEnvironment.h"

// The conversions through the master section read their audio files through
// the source of their playable kind, which the program registers at its
// start.
const TScopedPlayableKind g_audioFiles(AudioFilePlayableKind());

// The manager's results arrive as queued calls: they need an event loop.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}
