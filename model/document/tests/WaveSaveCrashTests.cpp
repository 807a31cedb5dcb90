// A save that fails or is killed at any step never destroys a file: at every
// instant the destination holds the complete old file or the complete new
// one, the document's own file stays whole, and what a killed save leaves is
// removed by the next start.
#include "foundation/core/TFile.h"
#include "foundation/core/tests/TTestFileOperationRecorder.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TSaveMode.h"
#include "framework/appkit/TScopedProgress.h"
#include "model/document/TWave.h"
#include "model/document/tests/WaveSaveFixtures.h"
#include "model/file/TAudioFile.h"
#include "model/file/TAudioFileLog.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

using namespace savefixtures;

namespace {

constexpr int kRate = 44100;
constexpr int64_t kFrames = 5000;

struct TScenario
{
  const char* what;
  int mode;
  bool ontoOtherFile; // else onto the document's own name
};

class WaveSaveCrashTest : public ::testing::TestWithParam<TScenario>
{
protected:
  void SetUp() override
  {
    InstallAudioFormats();
    m_own = TFileName(m_folder.filePath("take.wav"));
    m_other = TFileName(m_folder.filePath("other.wav"));
  }
  TScopedScriptedMessages m_scriptedMessages;

  // The files as the save finds them, and an edited document over take.wav.
  std::unique_ptr<TWave> Prepare()
  {
    TFile::Delete(m_own);
    TFile::Delete(m_other);
    EXPECT_TRUE(WriteSineWave(m_own, 2, kFrames, kRate));
    EXPECT_TRUE(WriteSineWave(m_other, 1, 777, 8000));
    m_ownBytes = Contents(m_own);
    m_otherBytes = Contents(m_other);
    auto wave = std::make_unique<TWave>(OpenAudioFile(m_own), "take", true);
    {
      QMutexLocker lock(wave->GetMutex());
      for (int c = 0; c < 2; ++c)
        wave->GetChannels()[size_t(c)].ReplaceWithSilence(0, 99);
    }
    wave->SetChangedStatus(true);
    return wave;
  }
  TFileName Destination() const { return GetParam().ontoOtherFile ? m_other : m_own; }
  bool Save(TWave& wave)
  {
    TSaveMode mode(GetParam().mode);
    return wave.SaveToFile(nullptr, Destination(), mode, 0).IsOk();
  }
  // The folder's files, hidden ones too, as one text that a failure shows.
  std::string FolderFiles() const
  {
    return QDir(m_folder.path())
        .entryList(QDir::Files | QDir::Hidden | QDir::System)
        .join(", ")
        .toStdString();
  }
  std::string ExpectedFiles() const { return "other.wav, take.wav"; }

  QTemporaryDir m_folder;
  TFileName m_own;
  TFileName m_other;
  QByteArray m_ownBytes;
  QByteArray m_otherBytes;
};

TEST_P(WaveSaveCrashTest, KilledAfterAnyFileOperation)
{
  // What a save that runs to its end writes.
  QByteArray saved;
  {
    auto wave = Prepare();
    ASSERT_TRUE(Save(*wave));
    saved = Contents(Destination());
    ASSERT_EQ(saved.left(4), "RIFF");
    wave.reset();
    TAudioFile::DeletePendingAudioFiles();
  }
  const QByteArray old = GetParam().ontoOtherFile ? m_otherBytes : m_ownBytes;
  std::unique_ptr<TWave> wave;
  const auto prepare = [&](size_t) { wave = Prepare(); };
  const auto step = [&](size_t k) {
    InitAudioFileLog();
    // The child is killed right after its k-th file operation, which the
    // log has then seen.
    TTestFileOperationRecorder killer;
    killer.handOn = AudioFileLogHook;
    killer.killAfter = k;
    Save(*wave);
  };
  const auto nextStart = [&](size_t) {
    const QByteArray now = Contents(Destination());
    EXPECT_TRUE(now == old || now == saved) << "the name holds neither the old nor the new file";
    if (GetParam().ontoOtherFile) {
      EXPECT_EQ(Contents(m_own), m_ownBytes) << "the document's own file changed";
    }
    wave.reset();
    TAudioFile::DeletePendingAudioFiles();
    // The next start cleans up after the crash.
    InitAudioFileLog();
    ExitAudioFileLog();
    EXPECT_EQ(FolderFiles(), ExpectedFiles()) << "a leftover survived the next start";
  };
  EXPECT_TRUE(TTestEnvironment::RunKilledAtEveryStep({prepare, step, nextStart, 200}));
}

// Every failure after the new file is in place (here the reopening)
// puts back exactly what was there.
TEST_P(WaveSaveCrashTest, AReopenThatFailsPutsBackWhatWasThere)
{
  auto wave = Prepare();
  TAudioFile* mainFile = wave->GetMainFile();
  bool result = false;
  {
    // The destination breaks right after it is renamed into place, so that
    // opening it afterwards fails.
    TTestFileOperationRecorder breaker;
    breaker.breakAfterRename = Destination();
    result = Save(*wave);
  }
  if (GetParam().mode == TSaveMode::kSaveCopy) {
    EXPECT_TRUE(result) << "a copy is not reopened";
  } else {
    EXPECT_FALSE(result);
    EXPECT_EQ(Contents(m_own), m_ownBytes);
    EXPECT_EQ(Contents(m_other), m_otherBytes);
    EXPECT_EQ(wave->GetMainFile(), mainFile);
    EXPECT_EQ(mainFile->GetFile()->GetFileName(), m_own);
    EXPECT_TRUE(wave->HasUnsavedChanges());
  }
  wave.reset();
  TAudioFile::DeletePendingAudioFiles();
  EXPECT_EQ(FolderFiles(), ExpectedFiles()) << "nothing is left behind";
}

// A full disk (a file-size limit) and a cancel fail every kind of save with
// the destination and the document's own file as they were.
TEST_P(WaveSaveCrashTest, AFullDiskOrACancelChangesNoFile)
{
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancel" : "full disk");
    auto wave = Prepare();
    bool saved = true;
    if (cancel) {
      QTimer poll;
      QObject::connect(&poll, &QTimer::timeout, [] {
        if (TScopedProgress* bar = TScopedProgress::Innermost())
          bar->Cancel();
      });
      poll.start(0);
      saved = Save(*wave);
    } else {
      saved = OnAFullDisk([&] { return Save(*wave); }, 8 * 1024);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(Contents(m_own), m_ownBytes);
    EXPECT_EQ(Contents(m_other), m_otherBytes);
    EXPECT_EQ(wave->GetMainFile()->GetFile()->GetFileName(), m_own);
    wave.reset();
    TAudioFile::DeletePendingAudioFiles();
    EXPECT_EQ(FolderFiles(), ExpectedFiles()) << "nothing is left behind";
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, WaveSaveCrashTest,
                         ::testing::Values(TScenario{"OwnName", TSaveMode::kSave, false},
                                           TScenario{"SaveAsOverAFile", TSaveMode::kSaveAs, true},
                                           TScenario{"CopyOverAFile", TSaveMode::kSaveCopy, true}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace

// A relative destination is resolved first: the temporary file is written
// beside the destination, so that the final rename stays one step in one
// folder, and the document then reads the destination by its full name.
TEST(WaveSaveNames, ARelativeDestinationIsResolvedBeforeWriting)
{
  InstallAudioFormats();
  TScopedScriptedMessages scripted;
  QTemporaryDir folder;
  QTemporaryDir elsewhere;
  const TFileName own(folder.filePath("take.wav"));
  ASSERT_TRUE(WriteSineWave(own, 2, kFrames, kRate));
  auto wave = std::make_unique<TWave>(OpenAudioFile(own), "take", true);
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
  TSaveMode mode(TSaveMode::kSaveAs);
  const bool saved = wave->SaveToFile(nullptr, TFileName(QStringLiteral("relative.wav")), mode, 0).IsOk();
  QDir::setCurrent(previous);
  ASSERT_TRUE(saved);
  const QString full = QDir(elsewhere.path()).filePath("relative.wav");
  EXPECT_EQ(wave->GetMainFile()->GetFileName().qString(), QFileInfo(full).absoluteFilePath());
  wave.reset();
  TAudioFile::DeletePendingAudioFiles();
  EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"relative.wav"});
}
