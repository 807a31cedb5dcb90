/*
 * Follows the import of an audio file no reader recognises, from the command to the open document.
 * The fixture registers the command and menu seeds, starts a main workspace and lets the tests
 * trigger the action by name. Scripted messages answer the file chooser and a scripted runner
 * answers the settings dialog, so the command runs to its end without a user. The result is read
 * from the document manager and the project, which are shared and emptied after each test.
 */
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "framework/appkit/TWindowLayoutConfig.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TView.h"
#include "gui/appkit/tests/TTestViews.h"
#include "gui/documentdialogs/TOpenSpecialAudioFileDialog.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/WorkspaceCommandTables.h"
#include "gui/workspace/WorkspaceStartUp.h"
#include "gui/workspace/tests/TFakeWorkspaceStartUp.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/tests/WaveHookAnswers.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class ImportSpecialAudioFile : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Registered before the window is made, because the tests trigger the command through the
    // window's registry.
    TActionRegistry::RegisterActionSeeds(kWorkspaceCommandSeeds);
    TActionRegistry::RegisterMenuSeeds(kWorkspaceMenuSeeds);
    TWindowLayoutConfig().SaveAsLastUsed();
    window = std::make_unique<TMainWorkspace>();
    window->RunStartUp();
  }
  void TearDown() override
  {
    // The window goes first, while the seeds, documents and project it worked with still exist.
    window.reset();
    TActionRegistry::ClearRegisteredSeeds();
    TDocManager::Instance().DeleteAllDocuments();
    TProject::Instance().EndProject();
  }
  TFakeWorkspaceStartUp startUp;
  TTestViews views;
  TWaveFactory factory;
  std::unique_ptr<TMainWorkspace> window;
};

// Bytes no reader recognises: 8-bit mono with a header and a tail to skip.
QString WriteUnknownFile(int frames, int header, int tail)
{
  const QString name = TTestEnvironment::NewFolder("unknown-audio") + "/capture.dat";
  QFile file(name);
  file.open(QIODevice::WriteOnly);
  QByteArray bytes(header, char(0x7f));
  // The samples repeat from 0 to 63, so none equals the 0x7f of header and tail.
  for (int i = 0; i < frames; ++i)
    bytes.append(char(i & 0x3f));
  bytes.append(QByteArray(tail, char(0x7f)));
  // The file is flushed and closed when it goes out of scope, so the caller finds it complete.
  file.write(bytes);
  return name;
}

} // namespace

TEST_F(ImportSpecialAudioFile, TheCommandOpensTheChosenFileWithTheSettingsOfTheDialogAndShowsIt)
{
  const QString name = WriteUnknownFile(500, 64, 16);
  TScopedScriptedMessages script;
  // Queued before the command runs; the check for pending steps at the end shows that the chooser
  // was really asked.
  script->ExpectFiles(EMessageKind::kOpenFiles, "Unknown Audio File", {name});
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& shown) {
    // Casting to a reference throws if any other dialog is shown, so this also checks which one
    // came up.
    auto& dialog = dynamic_cast<TOpenSpecialAudioFileDialog&>(shown);
    dialog.m_8bitSigned->setChecked(true);
    dialog.m_mono->setChecked(true);
    // The file has 64 + 500 + 16 = 580 bytes. Without header and tail, at one byte per frame, 500
    // frames remain.
    dialog.m_headerSize->SetInitValueInt(64);
    dialog.m_tailSize->SetInitValueInt(16);
    dialog.m_sampleRate->SetInitValueInt(8000);
    dialog.accept();
  };

  ASSERT_TRUE(window->GetActionRegistry()->TriggerAction("ActImportSpecialAudioFile"));
  EXPECT_EQ(runner.dialogs, 1);
  auto* wave = qobject_cast<TWave*>(TDocManager::Instance().FindDocument(TFileName(name)));
  ASSERT_TRUE(wave) << "the file is open as an audio file";
  EXPECT_EQ(wave->GetLength(), 500);
  EXPECT_EQ(wave->GetChannelCount(), 1);
  EXPECT_EQ(wave->GetSampleRate(), 8000);
  EXPECT_TRUE(TProject::Instance().IsDocumentReferencedAnywhere(wave)) << "shown in the edit area";
  EXPECT_EQ(script->PendingSteps(), 0);
}

TEST_F(ImportSpecialAudioFile, CancellingTheFileOrTheSettingsOpensNothing)
{
  const QString name = WriteUnknownFile(100, 0, 0);
  TScopedScriptedMessages script;
  TScriptedModalRunner runner; // the settings dialog is cancelled
  // An empty list stands for a cancelled file chooser.
  script->ExpectFiles(EMessageKind::kOpenFiles, "Unknown Audio File", {});
  window->GetActionRegistry()->TriggerAction("ActImportSpecialAudioFile");
  EXPECT_EQ(runner.dialogs, 0) << "no file chosen, no settings asked";
  script->ExpectFiles(EMessageKind::kOpenFiles, "Unknown Audio File", {name});
  window->GetActionRegistry()->TriggerAction("ActImportSpecialAudioFile");
  EXPECT_EQ(runner.dialogs, 1);
  EXPECT_EQ(TDocManager::Instance().FindDocument(TFileName(name)), nullptr);
  EXPECT_EQ(script->PendingSteps(), 0);
}
