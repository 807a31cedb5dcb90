#include "fuzz/FuzzReaders.h"

#include "foundation/base/host/TranslationReader.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TMessageBox.h"
#include "model/codecs/BuiltInFormats.h"
#include "model/codecs/Mp3CachedCopy.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <QtGlobal>

#include <cstdlib>

// The readers parse settings paths and text codecs through Qt.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}

namespace {
// Answers every message at once: a hostile file must not wait for a user.
class TSilentPresenter : public IMessagePresenter
{
public:
  TMessageAnswer Present(const TMessageRequest&) override { return {}; }
};

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}
void QuietReporter(const char*) {}
} // namespace

void SetUpFuzzSandbox()
{
  static bool done = false;
  if (done)
    return;
  done = true;
  // The application object keeps a reference to its argument count, so it
  // gets one that outlives every caller's.
  static int argc = 1;
  static char name[] = "sonmira-fuzz";
  static char* argv[] = {name, nullptr};
  // HOME, the XDG folders and TMPDIR point into a fresh folder of this run,
  // so that a reader that deletes or writes (the audio-file log, settings)
  // touches nothing else.
  if (TTestEnvironment::Root().isEmpty() && !TTestEnvironment::SetUp(argc, argv))
    FuzzCheckFailed("no sandbox folder under /tmp");
  // The application object goes, and the sandbox with it, before the
  // statics it uses do.
  std::atexit([] { TTestEnvironment::TearDown(); });
  // Every format and decoder the program registers, in its order, with the
  // codecs' answer to the formats' hook for MP3 data inside WAVE.
  static TMp3DecodingAnswer mp3Decoding;
  static TScopedHook<decltype(g_mp3DecodingHook)> mp3Hook(g_mp3DecodingHook, &mp3Decoding);
  InstallAudioFormats();
  AddBuiltInFormatRegistrations();
  LoadFioPlugins();
  BuildKnownExtensionLists();
  // Boxes are answered silently for the whole run.
  static TSilentPresenter silent;
  static TScopedHook<decltype(g_messagePresenter)> quiet(g_messagePresenter, &silent);
  AudioFilePreferences().warnOnMalformedHeader = false;
  TranslationReader::setErrorReporter(&QuietReporter);
  // Refused input is logged; millions of such lines slow the run down.
  if (!qEnvironmentVariableIsSet("SONMIRA_FUZZ_VERBOSE"))
    qInstallMessageHandler(&Quiet);
}
