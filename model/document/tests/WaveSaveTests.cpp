#include "foundation/core/TFile.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TSaveMode.h"
#include "framework/appkit/TScopedProgress.h"
#include "model/audio/TMarker.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TSafeAudioFileWriter.h"
#include "model/document/TWave.h"
#include "model/document/TWavePaste.h"
#include "model/document/tests/WaveSaveFixtures.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <functional>

// The cancel test needs the event loop that progress bars run between blocks.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}

using namespace savefixtures;

namespace {

constexpr int kRate = 44100;
constexpr int64_t kFrames = 60000;
constexpr int64_t kSilent = 1000; // the edit: the first frames become silence

std::vector<float> ReadLeft(TWave& wave)
{
  return ReadChannel(wave, 0);
}

// Whether the samples are the sine with the first kSilent frames silenced.
bool IsEditedSine(const std::vector<float>& left)
{
  return IsSine(left, kFrames, 0, kSilent);
}

class WaveSaveTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    InstallAudioFormats();
    m_messages = &*m_scriptedMessages;
    m_name = TFileName(m_folder.filePath("take.wav"));

    ASSERT_TRUE(WriteSineWave(m_name, 2, kFrames, kRate));
    m_original = Contents(m_name);

    TAudioFile* file = OpenAudioFile(m_name);
    ASSERT_NE(file, nullptr);
    m_wave = std::make_unique<TWave>(file, "take", true);
    {
      QMutexLocker lock(m_wave->GetMutex());
      for (int c = 0; c < 2; ++c)
        m_wave->GetChannels()[size_t(c)].ReplaceWithSilence(0, kSilent - 1);
    }
    m_wave->SetChangedStatus(true);
    ASSERT_TRUE(IsEditedSine(ReadLeft(*m_wave)));
  }
  void TearDown() override
  {
    m_wave.reset();
    TAudioFile::DeletePendingAudioFiles();
  }

  TStatus SaveWithResult(const TFileName& name, int kind)
  {
    TSaveMode mode(kind);
    return m_wave->SaveToFile(nullptr, name, mode, 0);
  }
  bool Save(const TFileName& name, int kind) { return SaveWithResult(name, kind).IsOk(); }
  bool SaveOnAFullDisk(const TFileName& name, int kind)
  {
    return OnAFullDisk([&] { return Save(name, kind); });
  }
  QStringList FolderFiles() const { return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden); }

  // After a failed save: the original file, the document's file and its
  // edit are all as they were.
  void ExpectNothingChanged(TAudioFile* mainFile)
  {
    EXPECT_EQ(Contents(m_name), m_original);
    EXPECT_EQ(FolderFiles(), QStringList{"take.wav"}) << "no temporary, backup or aside file is left";
    EXPECT_EQ(m_wave->GetMainFile(), mainFile);
    EXPECT_EQ(mainFile->GetFile()->GetFileName(), m_name);
    EXPECT_TRUE(m_wave->HasUnsavedChanges());
    EXPECT_TRUE(IsEditedSine(ReadLeft(*m_wave))) << "the document still reads its old samples";
  }

  QTemporaryDir m_folder;
  TFileName m_name;
  QByteArray m_original;
  std::unique_ptr<TWave> m_wave;
  TScopedScriptedMessages m_scriptedMessages;
  TScriptedMessagePresenter* m_messages = nullptr;
};

TEST_F(WaveSaveTest, SavingUnderItsOwnNameReplacesTheFileAndRetargetsTheDocument)
{
  TAudioFile* old = m_wave->GetMainFile();
  ASSERT_TRUE(Save(m_name, TSaveMode::kSave));

  TAudioFile* now = m_wave->GetMainFile();
  ASSERT_NE(now, old);
  EXPECT_EQ(now->GetFile()->GetFileName(), m_name);
  EXPECT_EQ(now->GetOwner(), m_wave.get());
  for (int c = 0; c < 2; ++c) {
    int channel = -1;
    EXPECT_EQ(m_wave->GetChannels()[size_t(c)].GetSingleSource(&channel), now) << "channel " << c;
    EXPECT_EQ(channel, c);
  }
  EXPECT_FALSE(m_wave->HasUnsavedChanges());
  EXPECT_TRUE(IsEditedSine(ReadLeft(*m_wave)));
  EXPECT_NE(Contents(m_name), m_original);

  // The old file lived under a temporary name until it was let go.
  TAudioFile::DeletePendingAudioFiles();
  EXPECT_EQ(FolderFiles(), QStringList{"take.wav"});

  // The file on disk holds the edit.
  TAudioFile* reread = OpenAudioFile(m_name);
  ASSERT_NE(reread, nullptr);
  TWave check(reread, "check", true);
  EXPECT_TRUE(IsEditedSine(ReadLeft(check)));
  EXPECT_EQ(check.GetChannels()[0].GetSegmentCount(), 1) << "a plain file, no silence segment";
}

TEST_F(WaveSaveTest, SaveAsTakesTheNewFileAndACopyDoesNot)
{
  const TFileName copy(m_folder.filePath("copy.wav"));
  TAudioFile* old = m_wave->GetMainFile();
  ASSERT_TRUE(Save(copy, TSaveMode::kSaveCopy));
  EXPECT_EQ(m_wave->GetMainFile(), old);
  EXPECT_TRUE(m_wave->HasUnsavedChanges());
  EXPECT_EQ(Contents(m_name), m_original);

  const TFileName other(m_folder.filePath("other.wav"));
  ASSERT_TRUE(Save(other, TSaveMode::kSaveAs));
  EXPECT_EQ(m_wave->GetMainFile()->GetFile()->GetFileName(), other);
  EXPECT_FALSE(m_wave->HasUnsavedChanges());
  EXPECT_EQ(Contents(m_name), m_original) << "the old name is not touched";
  EXPECT_EQ(Contents(copy), Contents(other));
  TAudioFile::DeletePendingAudioFiles();
  EXPECT_EQ(FolderFiles(), (QStringList{"copy.wav", "other.wav", "take.wav"}));
}

// Each failure of a save under the document's own name.
TEST_F(WaveSaveTest, AFailedSaveLeavesTheFileAndTheDocument)
{
  struct TCase
  {
    const char* what;
    std::function<TStatus()> save;
    // Whether the error tells the user (a cancel and a refused mode do not).
    bool told;
  };
  const TCase cases[] = {
      {"cancel",
       [&] {
         // Cancels the first time the save lets events run: a progress lets
         // them run at most every few tens of milliseconds, and the whole
         // save may take less than that.
         QTimer poll;
         QObject::connect(&poll, &QTimer::timeout, [] {
           if (TScopedProgress* bar = TScopedProgress::Innermost())
             bar->Cancel();
         });
         poll.start(0);
         return SaveWithResult(m_name, TSaveMode::kSave);
       },
       false},
      {"full disk", [&] { return OnAFullDisk([&] { return SaveWithResult(m_name, TSaveMode::kSave); }); },
       true},
      {"export mode", [&] { return SaveWithResult(m_name, TSaveMode::kExport); }, false},
      {"being processed",
       [&] {
         m_wave->SetBeingProcessed();
         TStatus saved = SaveWithResult(m_name, TSaveMode::kSave);
         m_wave->ClearBeingProcessed();
         return saved;
       },
       true},
  };
  TAudioFile* mainFile = m_wave->GetMainFile();
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.what);
    const TStatus saved = test.save();
    ASSERT_FALSE(saved);
    EXPECT_EQ(!saved.Error().IsSilent(), test.told) << saved.Error().text.toStdString();
    if (test.told) {
      EXPECT_TRUE(saved.Error().text.contains(m_name.qString())) << saved.Error().text.toStdString();
    }
    EXPECT_EQ(m_messages->Shown(), QStringList()) << "the document shows nothing itself";
    ExpectNothingChanged(mainFile);
  }
}

// A second document over the same file (the first one owns it) saves under
// the file's name: the first document keeps its file and goes on reading it under the name it was moved to.
TEST_F(WaveSaveTest, SavingADocumentThatSharesAFileLeavesTheOwnersFile)
{
  TAudioFile* shared = m_wave->GetMainFile();
  ASSERT_EQ(shared->GetOwner(), m_wave.get());
  auto second = std::make_unique<TWave>(shared, "second", false);
  {
    QMutexLocker lock(second->GetMutex());
    for (int c = 0; c < 2; ++c)
      second->GetChannels()[size_t(c)].ReplaceWithSilence(0, 2 * kSilent - 1);
  }
  second->SetChangedStatus(true);
  TSaveMode mode(TSaveMode::kSave);
  ASSERT_TRUE(second->SaveToFile(nullptr, m_name, mode, 0));
  EXPECT_NE(second->GetMainFile(), shared);
  EXPECT_TRUE(IsSine(ReadLeft(*second), kFrames, 0, 2 * kSilent));

  EXPECT_EQ(m_wave->GetMainFile(), shared);
  EXPECT_EQ(shared->GetOwner(), m_wave.get()) << "the owner keeps its file";
  second.reset();

  // The owner's edit no longer uses the file; it still holds it.
  {
    QMutexLocker lock(m_wave->GetMutex());
    for (int c = 0; c < 2; ++c)
      m_wave->GetChannels()[size_t(c)].ReplaceWithSilence(0, kFrames - 1);
  }
  m_wave->ClearUndoRedoMementos(true);
  TAudioFile::DeletePendingAudioFiles();
  ASSERT_EQ(m_wave->GetMainFile(), shared);
  EXPECT_NE(shared->GetFile(), nullptr);

  // Once the owner lets go, the moved file goes too.
  m_wave.reset();
  TAudioFile::DeletePendingAudioFiles();
  EXPECT_EQ(FolderFiles(), QStringList{"take.wav"});
}

// The progress bar lets events through between blocks: an edit or another
// save that arrives meanwhile is refused, so that nothing is lost when the
// document is rebuilt from the written file.
TEST_F(WaveSaveTest, EditsAndSavesDuringASaveAreRefused)
{
  struct TCase
  {
    const char* what;
    std::function<bool()> action;
  };
  // The paste's refusal goes back to the command that pasted, which shows it.
  QString refusal;
  const TCase cases[] = {
      {"paste",
       [&] {
         const TStatus pasted =
             TWavePaste::PasteAudio(*m_wave, 0, 3, 0, *m_wave, 0, 99, 3, false, false, false, true, "Paste");
         refusal = pasted ? QString() : pasted.Error().text;
         return pasted.IsOk();
       }},
      {"save", [&] { return Save(m_name, TSaveMode::kSave); }},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.what);
    refusal.clear();
    m_wave->SetChangedStatus(true);
    int tried = 0;
    bool done = false;
    // Tried the first time the save lets events run, which a progress does
    // at most every few tens of milliseconds.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (TScopedProgress::Innermost() && !tried) {
        ++tried;
        done = test.action();
      }
    });
    poll.start(0);
    const int shown = m_messages->Shown().size();
    ASSERT_TRUE(Save(m_name, TSaveMode::kSave));
    poll.stop();
    ASSERT_EQ(tried, 1);
    EXPECT_FALSE(done);
    // Both refusals go back to the command that asked; the model shows nothing.
    EXPECT_EQ(m_messages->Shown().size() - shown, 0);
    if (test.what == std::string("paste")) {
      EXPECT_EQ(refusal, "This file is already being processed.");
    }
    EXPECT_FALSE(m_wave->HasUnsavedChanges());
    EXPECT_TRUE(IsEditedSine(ReadLeft(*m_wave)));
    TWave check(OpenAudioFile(m_name), "check", true);
    EXPECT_TRUE(IsEditedSine(ReadLeft(check)));
  }
}

TEST_F(WaveSaveTest, SaveAsOverAnUnrelatedFileReplacesItWithoutLeftovers)
{
  const TFileName other(m_folder.filePath("other.wav"));
  {
    QFile file(other.qString());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("unrelated");
  }
  ASSERT_TRUE(Save(other, TSaveMode::kSaveAs));
  EXPECT_EQ(Contents(other).left(4), "RIFF");
  EXPECT_EQ(m_wave->GetMainFile()->GetFile()->GetFileName(), other);
  TAudioFile::DeletePendingAudioFiles();
  EXPECT_EQ(FolderFiles(), (QStringList{"other.wav", "take.wav"})) << "the backup is gone";
}

TEST_F(WaveSaveTest, MarkersGoToTheCompanionFileOnlyWhenTheSaveSucceeds)
{
  for (frame_t position : {100, 4000})
    m_wave->GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>("m", "", position));

  const bool failed = SaveOnAFullDisk(TFileName(m_folder.filePath("full.wav")), TSaveMode::kSaveAs);
  EXPECT_FALSE(failed);
  EXPECT_EQ(FolderFiles(), QStringList{"take.wav"});
  EXPECT_FALSE(m_wave->SaveState().markers.IsSameAs(*m_wave->GetMarkerSequence()));

  ASSERT_TRUE(Save(TFileName(m_folder.filePath("other.wav")), TSaveMode::kSaveAs));
  EXPECT_TRUE(QFile::exists(m_folder.filePath("other.mrk")));
  EXPECT_TRUE(m_wave->SaveState().markers.IsSameAs(*m_wave->GetMarkerSequence()));
}

} // namespace
