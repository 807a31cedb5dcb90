#include "fuzz/FuzzReaders.h"

#include "app/wiring/SubsystemAnswers.h"
#include "foundation/base/host/TranslationReader.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TMessageBox.h"
#include "model/codecs/CodecAnswers.h"
#include "model/file/TAudioFile.h"
#include "model/formats/FormatAnswers.h"
#include "model/formats/FormatRegistry.h"

#include <QtGlobal>

#include <cstdlib>

// The readers parse settings paths and text codecs through Qt; the users
// of some presets are widgets, drawn on the offscreen platform.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return TTestEnvironment::kGuiApplication;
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
  // codecs' answer to the formats' hook for MP3 data inside WAVE, through
  // the program's own install functions, so that installing the program's
  // other answers later registers none twice.
  InstallFormatAnswers();
  InstallCodecAnswers();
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

void RegisterFuzzProgramSettingGroups()
{
  static const bool registered = [] {
    // The groups stay registered; the hooks go back to the neutral answers
    // the entries were written for, but for the formats' own.
    InstallSubsystemAnswers();
    RemoveSubsystemAnswers();
    InstallFormatAnswers();
    InstallCodecAnswers();
    return true;
  }();
  static_cast<void>(registered);
}

void RestartFuzzFormats()
{
  if (!AllFioFormats().empty())
    return;
  LoadFioPlugins();
  BuildKnownExtensionLists();
}
