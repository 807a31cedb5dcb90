#include "engine/processing/AudioFilePlayableKind.h"
#include "engine/processing/PlayableDocuments.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <QLibrary>

namespace {

// libvorbisenc loses one block of its own when it sets up a six-channel
// stream (the leak checker knows it by name). The codec module that loads it
// is unloaded before the check, which would then see a nameless leak: this
// copy keeps the library mapped until the process ends.
QLibrary* const g_vorbisenc = [] {
  auto* library = new QLibrary(QStringLiteral("vorbisenc"), 2);
  library->load();
  return library;
}();

} // namespace

// Renderings read audio files through the source of their playable kind,
// which the program registers at its start.
const TScopedPlayableKind g_audioFiles(AudioFilePlayableKind());

// The queues post their end events, and the jobs their end, to Qt's loop.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}
