/*
 * Runs background saves of a document against a real Wave file in a temporary folder. The fixture
 * writes a stereo sine, opens it, silences its start and marks the document changed, so each test
 * begins with an unsaved edit. StartHeld returns with the save paused, which lets a test look at
 * the locked document or ask the save to stop; Finish then lets it run and hands back the outcome.
 * That outcome arrives by signal in m_outcome, so it is read after WaitUntilSaved.
 */
#include "foundation/core/TFile.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TSaveMode.h"
#include "framework/appkit/TThreadControllerModel.h"
#include "model/document/TBackgroundWaveSave.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSegmentEdits.h"
#include "model/document/WaveCompanionFiles.h"
#include "model/document/tests/WaveSaveFixtures.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <optional>

// The end of a background save arrives through the event loop, which the
// core application of this program's tests runs (WaveSaveTests.cpp).
using namespace savefixtures;

namespace {

constexpr int kRate = 44100;
constexpr int64_t kFrames = 300000;
constexpr int64_t kSilent = 1000; // the edit: the first frames become silence

bool IsEditedSine(const std::vector<float>& left)
{
  return IsSine(left, kFrames, 0, kSilent);
}

class WaveBackgroundSave : public ::testing::Test
{
protected:
  void SetUp() override
  {
    InstallAudioFormats();
    m_name = TFileName(m_folder.filePath("take.wav"));
    ASSERT_TRUE(WriteSineWave(m_name, 2, kFrames, kRate));
    // The bytes as they were before the edit, which ExpectOriginalKept compares with the file
    // after a save that did not go through.
    m_original = Contents(m_name);
    TAudioFile* file = OpenAudioFile(m_name);
    ASSERT_NE(file, nullptr);
    m_wave = std::make_unique<TWave>(file, "take", true);
    // Mask 3 takes both channels and the last frame is inclusive, so kSilent - 1 silences exactly
    // frames 0 to 999.
    ASSERT_TRUE(TWaveSegmentEdits::Silence(*m_wave, 3, 0, kSilent - 1, false).IsOk());
    m_wave->SetChangedStatus(true);
    QObject::connect(m_wave.get(), &TDocument::SignalBackgroundSaveFinished,
                     [this](const TStatus& outcome) { m_outcome = outcome; });
  }
  void TearDown() override
  {
    // The document goes before the fixture's members do: they are destroyed in reverse order, so
    // m_outcome would otherwise die before the document whose signal writes to it. The reset does
    // nothing where a test has already deleted the document.
    m_wave.reset();
    // Objects given to deleteLater go only when this event is delivered, and no event loop runs
    // here to deliver it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TAudioFile::DeletePendingAudioFiles();
  }

  // Starts the save in the background with its write held before its first
  // block: the document's lock keeps the write from reading until the
  // controller stands paused.
  TBackgroundWaveSave* StartHeld(const TFileName& name, int kind)
  {
    TSaveMode mode(kind);
    mode.background = true;
    m_wave->Lock();
    const TStatus started = m_wave->SaveWithName(name, nullptr, mode, 0);
    TBackgroundWaveSave* save = m_wave->BackgroundSave();
    // Null when the save was refused or did not go to the background. The checks below are EXPECTs
    // because a fatal assertion cannot stand in a function that returns a value, so callers assert
    // on the returned pointer.
    if (save)
      save->Pause();
    m_wave->Unlock();
    EXPECT_TRUE(started.IsOk()) << started.Error().text.toStdString();
    EXPECT_NE(save, nullptr) << "the save did not go to the background";
    return save;
  }
  TStatus Finish(TBackgroundWaveSave* save)
  {
    // Resuming comes first, or the wait would be for a write that stands paused.
    save->Resume();
    m_wave->WaitUntilSaved();
    EXPECT_TRUE(m_outcome.has_value()) << "the end of the save was not told";
    // With no outcome told, an error takes its place, so a lost signal cannot pass for a
    // successful save.
    return m_outcome.value_or(TError{});
  }
  // Hidden files are listed too, so a temporary file left under a dotted name would show.
  QStringList FolderFiles() const { return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden); }
  // The state after a failed or cancelled save: the file is unchanged byte for byte, the edit
  // still counts as unsaved, and the lock is gone so that work can go on.
  void ExpectOriginalKept()
  {
    EXPECT_EQ(Contents(m_name), m_original);
    EXPECT_EQ(FolderFiles(), QStringList{"take.wav"}) << "no temporary file is left";
    EXPECT_TRUE(m_wave->HasUnsavedChanges());
    EXPECT_FALSE(m_wave->IsLockedWhileSaving());
    EXPECT_TRUE(m_wave->CanBeProcessed().IsOk());
  }

  QTemporaryDir m_folder;
  TFileName m_name;
  QByteArray m_original;
  std::unique_ptr<TWave> m_wave;
  std::optional<TStatus> m_outcome;
};

TEST_F(WaveBackgroundSave, TheDocumentIsLockedButReadableWhileItsFileIsWrittenAndTakesItAfter)
{
  TBackgroundWaveSave* save = StartHeld(m_name, TSaveMode::kSave);
  ASSERT_NE(save, nullptr);

  EXPECT_TRUE(m_wave->IsLockedWhileSaving());
  EXPECT_TRUE(m_wave->GetTitle(TDocument::kTitleModifiedMark).endsWith(" * [LOCKED WHILE SAVING]"))
      << m_wave->GetTitle(TDocument::kTitleModifiedMark).toStdString();
  EXPECT_FALSE(m_wave->GetTitle().contains("LOCKED")) << "names made from the title keep it plain";
  // These frames lie beyond the silenced 0 to 999, so an edit that slipped past the lock would
  // show in the samples read below.
  const TStatus edit = TWaveSegmentEdits::Silence(*m_wave, 3, 2000, 2999, true);
  ASSERT_FALSE(edit.IsOk());
  EXPECT_EQ(edit.Error().text, "This file is already being processed.");
  TSaveMode again(TSaveMode::kSave);
  EXPECT_FALSE(m_wave->SaveWithName(m_name, nullptr, again, 0).IsOk()) << "a second save waits its turn";
  const TStatus rename = m_wave->CanStartRename();
  ASSERT_FALSE(rename.IsOk());
  EXPECT_EQ(rename.Error().text, RenameRefusalWhileProcessesRun({"Saving take.wav"}));
  EXPECT_EQ(Contents(m_name), m_original) << "the original stays until the new file is whole";
  EXPECT_TRUE(IsEditedSine(ReadChannel(*m_wave, 0))) << "the document reads as before";

  const TStatus outcome = Finish(save);
  ASSERT_TRUE(outcome.IsOk()) << outcome.Error().text.toStdString();
  EXPECT_FALSE(m_wave->IsLockedWhileSaving());
  EXPECT_EQ(m_wave->GetTitle(TDocument::kTitleModifiedMark), "take");
  EXPECT_FALSE(m_wave->HasUnsavedChanges());
  EXPECT_TRUE(TThreadControllerModel::Instance().ExistInstances().isEmpty());
  EXPECT_TRUE(m_wave->CanStartRename().IsOk());
  EXPECT_TRUE(IsEditedSine(ReadChannel(*m_wave, 0)));
  // The file on disk holds the edit, read by a reader of its own.
  TWave reread(OpenAudioFile(m_name), "reread", true);
  EXPECT_TRUE(IsEditedSine(ReadChannel(reread, 0)));
  EXPECT_TRUE(IsSine(ReadChannel(reread, 1), kFrames, 0, kSilent));
}

TEST_F(WaveBackgroundSave, ACopyLeavesTheDocumentOnItsFile)
{
  const TFileName copy(m_folder.filePath("copy.wav"));
  TBackgroundWaveSave* save = StartHeld(copy, TSaveMode::kSaveCopy);
  ASSERT_NE(save, nullptr);
  ASSERT_TRUE(Finish(save).IsOk());
  // The edit went to copy.wav alone. The document still stands on take.wav, which lacks it, and
  // therefore stays unsaved.
  EXPECT_EQ(m_wave->GetMainFile()->GetFileName(), m_name);
  EXPECT_TRUE(m_wave->HasUnsavedChanges());
  TWave reread(OpenAudioFile(copy), "reread", true);
  EXPECT_TRUE(IsEditedSine(ReadChannel(reread, 0)));
}

TEST_F(WaveBackgroundSave, AFailedWriteKeepsTheOriginalAndIsTold)
{
  const TStatus outcome = OnAFullDisk([&] {
    TSaveMode mode(TSaveMode::kSave);
    mode.background = true;
    // Starting succeeds although the write is bound to fail; the error comes later through the
    // signal. The wait is inside the callback too, so the whole write meets the full disk.
    EXPECT_TRUE(m_wave->SaveWithName(m_name, nullptr, mode, 0).IsOk());
    m_wave->WaitUntilSaved();
    return m_outcome.value_or(TStatus{});
  });
  ASSERT_FALSE(outcome.IsOk());
  EXPECT_TRUE(outcome.Error().text.contains(m_name.qString())) << outcome.Error().text.toStdString();
  ExpectOriginalKept();
}

TEST_F(WaveBackgroundSave, StoppingTheTaskCancelsTheSave)
{
  TBackgroundWaveSave* save = StartHeld(m_name, TSaveMode::kSave);
  ASSERT_NE(save, nullptr);
  // Asked while the write is held before its first block. Finish still has to resume the save so
  // that it can come to its end.
  save->RequestStop();
  const TStatus outcome = Finish(save);
  ASSERT_FALSE(outcome.IsOk());
  EXPECT_TRUE(outcome.Error().cancelled);
  ExpectOriginalKept();
}

TEST_F(WaveBackgroundSave, ClosingWaitsForTheSaveAndAClosedDocumentStopsIt)
{
  TBackgroundWaveSave* save = StartHeld(m_name, TSaveMode::kSave);
  ASSERT_NE(save, nullptr);
  // Finish is left out because the closing call itself must do the waiting.
  save->Resume();
  EXPECT_TRUE(m_wave->CanCloseDocument(TDocument::kCloseAsk).IsOk()) << "saved by the time it closes";
  EXPECT_FALSE(m_wave->IsLockedWhileSaving());
  EXPECT_FALSE(m_wave->HasUnsavedChanges());

  // A document deleted with its save still writing takes the save with it:
  // the file on disk stays the one saved before.
  ASSERT_TRUE(TWaveSegmentEdits::Silence(*m_wave, 3, 0, kFrames - 1, false).IsOk());
  m_wave->SetChangedStatus(true);
  // The whole document is silent by now but the file is not, so a write that got through would
  // change these bytes.
  const QByteArray saved = Contents(m_name);
  ASSERT_NE(StartHeld(m_name, TSaveMode::kSave), nullptr);
  m_wave.reset();
  QCoreApplication::processEvents();
  TAudioFile::DeletePendingAudioFiles(); // the old audio, kept aside while the document read it
  EXPECT_EQ(Contents(m_name), saved);
  EXPECT_EQ(FolderFiles(), QStringList{"take.wav"});
}

} // namespace
