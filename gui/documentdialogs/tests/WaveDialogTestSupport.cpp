/*
 * Sets up the process for the dialog tests: it answers with a GUI application kind and has the
 * audio formats registered once, before the first test runs.
 */
#include "gui/documentdialogs/tests/WaveDialogTestSupport.h"

#include "foundation/testkit/TTestEnvironment.h"
#include "model/codecs/FlacFormat.h"
#include "model/codecs/OggFormat.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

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
    BuildKnownExtensionLists();
  }
  void TearDown() override { TAudioFile::DeletePendingAudioFiles(); }
};
// Runs during static initialisation, ahead of main; googletest owns the environment and deletes it
// itself.
const auto* const kInstall = ::testing::AddGlobalTestEnvironment(new TInstall);
} // namespace
