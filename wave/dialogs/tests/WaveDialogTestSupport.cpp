/*
 * Prepares the test program for the dialog tests: a GUI application, since widgets are created,
 * and the audio formats they need.
 */
#include "wave/dialogs/tests/WaveDialogTestSupport.h"

#include "audio/codecs/FlacFormat.h"
#include "audio/codecs/OggFormat.h"
#include "audio/file/TAudioFile.h"
#include "audio/formats/AudioFormats.h"
#include "audio/formats/FormatRegistry.h"
#include "platform/testkit/TTestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}

namespace {
struct TInstall : ::testing::Environment
{
  void SetUp() override
  {
    InstallAudioFormats();
    RegisterFioFormats(RegisterFlacFormat);
    RegisterFioFormats(RegisterOggFormat);
    // Comes after the registrations, so that the FLAC and Ogg formats are already known.
    BuildKnownExtensionLists();
  }
  void TearDown() override { TAudioFile::DeletePendingAudioFiles(); }
};
// Registered during static initialization, before the tests run; GoogleTest owns and deletes the
// environment.
const auto* const kInstall = ::testing::AddGlobalTestEnvironment(new TInstall);
} // namespace
