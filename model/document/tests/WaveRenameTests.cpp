// Renaming an open audio file moves it with its marker and peak files while
// the document keeps reading it; a rename that fails anywhere leaves every
// file under its old name and the document reading it, and a rename killed
// at any step leaves one whole set of names after the next start.
#include "foundation/core/TFile.h"
#include "foundation/core/tests/TTestFileOperationRecorder.h"
#include "foundation/testkit/TSmallDisk.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TSaveMode.h"
#include "framework/appkit/TThreadControllerModel.h"
#include "model/codecs/FlacFormat.h"
#include "model/document/TWave.h"
#include "model/document/TWaveRename.h"
#include "model/document/WaveCompanionFiles.h"
#include "model/document/tests/WaveSaveFixtures.h"
#include "model/file/EAudioFileType.h"
#include "model/file/PeakFiles.h"
#include "model/file/TAudioFile.h"
#include "model/file/TAudioFileLog.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QThread>

using namespace savefixtures;

namespace {

constexpr int64_t kFrames = 6000;

using TFolderContents = QMap<QString, QByteArray>;

TFolderContents FolderContents(const QString& folder)
{
  return TTestEnvironment::FolderContents(folder);
}

std::string Listed(const TFolderContents& contents)
{
  return contents.keys().join(", ").toStdString();
}

QStringList Titles(const QList<TFileName>& names)
{
  QStringList titles;
  for (const TFileName& name : names)
    titles << QFileInfo(name.qString()).fileName();
  return titles;
}

// a.wav (a stereo sine) open as a document, with its marker and peak files
// and a b.mrk of another file that the rename to b.wav replaces.
class WaveRename : public ::testing::Test
{
public:
  void SetUp() override
  {
    InstallAudioFormats();
    PeakFilePreferences().centralFolder = false;
    m_folder = TTestEnvironment::NewFolder("rename");
    ASSERT_TRUE(WriteSineWave(In("a.wav"), 2, kFrames, 44100, false));
    ASSERT_TRUE(TTestEnvironment::WriteFile(m_folder + "/a.mrk", "[Marker/0]\nName8=m\nPos=100\nType=0\n"));
    ASSERT_TRUE(TTestEnvironment::WriteFile(m_folder + "/a.gpk", QByteArray(64, 'p')));
    ASSERT_TRUE(TTestEnvironment::WriteFile(m_folder + "/b.mrk", "another file's markers"));
    m_before = FolderContents(m_folder);
    m_wave = std::make_unique<TWave>(OpenAudioFile(In("a.wav")), "a", true);
    m_wave->SetFileName(In("a.wav"));
  }
  void TearDown() override
  {
    m_wave.reset();
    TAudioFile::DeletePendingAudioFiles();
  }
  TFileName In(const QString& title) const { return TFileName(m_folder + "/" + title); }
  // The document still reads its whole sine in both channels.
  void ExpectAudioIntact() const
  {
    EXPECT_TRUE(IsSine(ReadChannel(*m_wave, 0), kFrames, 0));
    EXPECT_TRUE(IsSine(ReadChannel(*m_wave, 1), kFrames, 1));
  }
  TFolderContents Renamed(const QString& to) const
  {
    TFolderContents after = m_before;
    after.remove("a.wav");
    after.remove("a.mrk");
    after.remove("a.gpk");
    after[to] = m_before["a.wav"];
    after[QFileInfo(to).completeBaseName() + ".mrk"] = m_before["a.mrk"];
    after[QFileInfo(to).completeBaseName() + ".gpk"] = m_before["a.gpk"];
    return after;
  }

  QString m_folder;
  TFolderContents m_before;
  std::unique_ptr<TWave> m_wave;
};

} // namespace

TEST_F(WaveRename, TheAudioFileMovesWithItsCompanionsAndStaysReadable)
{
  for (const QString to : {"b.wav", "b.aif"}) {
    SCOPED_TRACE(to.toStdString());
    if (to != "b.wav") {
      TearDown();
      SetUp();
    }
    QList<TFileName> oldNames;
    QList<TFileName> newNames;
    const TStatus renamed = TWaveRename::RenameAudioFile(*m_wave, In(to), oldNames, newNames, 0);
    ASSERT_TRUE(renamed.IsOk()) << renamed.Error().text.toStdString();
    // A new extension moves the file itself, not a file of the old name
    // with the new extension.
    EXPECT_EQ(FolderContents(m_folder), Renamed(to)) << Listed(FolderContents(m_folder));
    EXPECT_EQ(Titles(oldNames), (QStringList{"a.wav", "a.mrk", "a.gpk"}));
    EXPECT_EQ(Titles(newNames), (QStringList{to, "b.mrk", "b.gpk"}));
    EXPECT_EQ(m_wave->GetMainFile()->GetFileName(), In(to));
    ExpectAudioIntact();
  }
}

TEST_F(WaveRename, TheFrameworkFlowRefusesATakenNameAndTakesTheNewOne)
{
  ASSERT_TRUE(TTestEnvironment::WriteFile(m_folder + "/taken.wav", "x"));
  const TStatus refused = m_wave->RenameAs(In("taken.wav"));
  ASSERT_FALSE(refused.IsOk());
  EXPECT_TRUE(refused.Error().text.contains("taken.wav"));
  TFileName existing;
  EXPECT_FALSE(m_wave->CanRenameAs(In("taken.wav"), &existing));
  EXPECT_EQ(existing, In("taken.wav"));
  QFile::remove(m_folder + "/taken.wav");

  ASSERT_TRUE(m_wave->RenameAs(In("b.wav")).IsOk());
  EXPECT_EQ(m_wave->GetFileName(), In("b.wav"));
  EXPECT_EQ(FolderContents(m_folder), Renamed("b.wav"));
}

// What a montage that uses the file hears: the old and the new name, after
// a rename and after a save under a new name, and nothing after a copy.
TEST_F(WaveRename, SubscribersHearTheOldAndTheNewName)
{
  QStringList heard;
  QObject::connect(&m_wave->Media().Changes(), &TMediaChanges::SignalFileNameChanged,
                   [&](const TFileName& oldName, const TFileName& newName) {
                     heard << QFileInfo(oldName.qString()).fileName() + " > " +
                                  QFileInfo(newName.qString()).fileName();
                   });
  ASSERT_TRUE(m_wave->RenameAs(In("b.wav")).IsOk());
  for (const int kind : {TSaveMode::kSaveCopy, TSaveMode::kSaveAs}) {
    TSaveMode mode(kind);
    const TFileName destination = In(kind == TSaveMode::kSaveAs ? "c.wav" : "copy.wav");
    ASSERT_TRUE(m_wave->SaveWithName(destination, nullptr, mode, 0).IsOk());
  }
  EXPECT_EQ(heard, (QStringList{"a.wav > b.wav", "b.wav > c.wav"}));
}

// A decoded document reads a copy of its file: only the file the user named
// moves, with its marker file; the copy keeps its name and goes on playing.
TEST(WaveRenameDecoded, OnlyTheNamedFileAndItsMarkerFileMove)
{
  InstallAudioFormats();
  RegisterFioFormats(RegisterFlacFormat);
  const QString folder = TTestEnvironment::NewFolder("rename-decoded");
  TAudioWriteRequest request;
  request.destination = TFileName(folder + "/a.flac");
  request.format.type = request.format.formatId = kFileTypeFlac;
  const TFlacEncoderSettings settings;
  request.format.encoderSettings = QByteArray(reinterpret_cast<const char*>(&settings), sizeof settings);
  request.pattern = TSamplePattern(kFormatInt16LE, 2, true, 44100);
  request.frames = 5000;
  ASSERT_TRUE(TSafeAudioFileWriter::Write(request, Sine(5000, 2, false)).IsOk());
  ASSERT_TRUE(TTestEnvironment::WriteFile(folder + "/a.mrk", "[Marker/0]\nPos=10\n"));
  TAudioFile* file = TAudioFile::OpenOrDecode({.name = request.destination}).ValueOr(nullptr);
  ASSERT_TRUE(file && file->IsCachedCopy());
  const TFileName copy = file->GetFileName();
  {
    TWave wave(file, "a", true);
    wave.SetFileName(request.destination);
    QList<TFileName> oldNames;
    QList<TFileName> newNames;
    const TStatus renamed =
        TWaveRename::RenameAudioFile(wave, TFileName(folder + "/b.flac"), oldNames, newNames, 0);
    ASSERT_TRUE(renamed.IsOk()) << renamed.Error().text.toStdString();
    EXPECT_EQ(FolderContents(folder).keys(), (QStringList{"b.flac", "b.mrk"}));
    EXPECT_EQ(Titles(newNames), (QStringList{"b.flac", "b.mrk"}));
    EXPECT_EQ(wave.GetMainFile()->GetFileName(), copy) << "the decoded copy keeps its name";
    EXPECT_TRUE(IsSine(ReadChannel(wave, 0), 5000, 0));
  }
  TAudioFile::DeletePendingAudioFiles();
  DeleteFioFormats();
}

// A companion that cannot move, names the file system refuses, and an audio
// file that another program deleted: each fails with the file and the cause
// named, every file keeps its old name and the document its audio.
TEST_F(WaveRename, AFailureAnywhereLeavesEveryFileAndTheDocumentAsTheyWere)
{
  struct TCase
  {
    const char* what;
    std::function<void(WaveRename&)> arrange;
    QString target;
    const char* named;
  };
  const TCase cases[] = {
      {"a folder in the way of the peak file",
       [](WaveRename& t) { ASSERT_TRUE(QDir(t.m_folder).mkdir("b.gpk")); }, "b.wav", "b.gpk"},
      {"a name too long for the file system", [](WaveRename&) {}, QString(300, 'n') + ".wav", "a.wav"},
      {"a folder that does not exist", [](WaveRename&) {}, "missing/b.wav", "a.wav"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.arrange(*this);
    QList<TFileName> oldNames;
    QList<TFileName> newNames;
    const TStatus renamed = TWaveRename::RenameAudioFile(*m_wave, In(c.target), oldNames, newNames, 0);
    ASSERT_FALSE(renamed.IsOk());
    EXPECT_TRUE(renamed.Error().text.contains(c.named)) << renamed.Error().text.toStdString();
    EXPECT_EQ(FolderContents(m_folder), m_before) << Listed(FolderContents(m_folder));
    EXPECT_TRUE(newNames.isEmpty());
    EXPECT_EQ(m_wave->GetMainFile()->GetFileName(), In("a.wav"));
    ExpectAudioIntact();
    QDir(m_folder).rmdir("b.gpk");
  }
}

TEST_F(WaveRename, AFileDeletedByAnotherProgramIsNamedAndTheAudioStaysReadable)
{
  ASSERT_TRUE(QFile::remove(m_folder + "/a.wav"));
  QList<TFileName> oldNames;
  QList<TFileName> newNames;
  const TStatus renamed = TWaveRename::RenameAudioFile(*m_wave, In("b.wav"), oldNames, newNames, 0);
  ASSERT_FALSE(renamed.IsOk());
  EXPECT_TRUE(renamed.Error().text.contains("a.wav")) << renamed.Error().text.toStdString();
  EXPECT_TRUE(renamed.Error().text.contains("does not exist any more"));
  EXPECT_TRUE(QFileInfo::exists(m_folder + "/a.mrk"));
  EXPECT_FALSE(QFileInfo::exists(m_folder + "/b.wav"));
  // The open file still holds the audio, which a save brings back.
  ExpectAudioIntact();
  m_wave->SetChangedStatus(true);
  TSaveMode mode(TSaveMode::kSave);
  const TStatus saved = m_wave->SaveToFile(nullptr, In("a.wav"), mode, 0);
  ASSERT_TRUE(saved.IsOk()) << saved.Error().text.toStdString();
  ExpectAudioIntact();
  m_wave.reset();
  TAudioFile::DeletePendingAudioFiles();
  auto reopened = std::make_unique<TWave>(OpenAudioFile(In("a.wav")), "a", true);
  EXPECT_TRUE(IsSine(ReadChannel(*reopened, 0), kFrames, 0));
  EXPECT_TRUE(IsSine(ReadChannel(*reopened, 1), kFrames, 1));
}

// Onto another file system the files are copied before their sources go:
// a disk too small for them refuses with the cause and keeps everything; a
// disk that holds them gets them all, and the document reads from there.
TEST_F(WaveRename, OntoAnotherFileSystemTheFilesMoveWholeOrStay)
{
  const QString other = m_folder + "-other";
  for (const qint64 size : {qint64(16384), qint64(1) << 20}) {
    SCOPED_TRACE(size);
    TearDown();
    SetUp();
    TSmallDisk disk(other, size);
    if (!disk.IsMounted())
      GTEST_SKIP() << "no tmpfs can be mounted here (not root)";
    QList<TFileName> oldNames;
    QList<TFileName> newNames;
    const TStatus renamed =
        TWaveRename::RenameAudioFile(*m_wave, TFileName(other + "/b.wav"), oldNames, newNames, 0);
    if (size < (qint64(1) << 20)) {
      ASSERT_FALSE(renamed.IsOk());
      EXPECT_TRUE(renamed.Error().text.contains("not enough space")) << renamed.Error().text.toStdString();
      EXPECT_TRUE(FolderContents(other).isEmpty()) << Listed(FolderContents(other));
      EXPECT_EQ(FolderContents(m_folder), m_before);
      EXPECT_EQ(m_wave->GetMainFile()->GetFileName(), In("a.wav"));
    } else {
      ASSERT_TRUE(renamed.IsOk()) << renamed.Error().text.toStdString();
      EXPECT_EQ(FolderContents(other).keys(), (QStringList{"b.gpk", "b.mrk", "b.wav"}));
      EXPECT_EQ(FolderContents(other)["b.wav"], m_before["a.wav"]);
      EXPECT_EQ(FolderContents(m_folder).keys(), QStringList{"b.mrk"}) << "the other b.mrk is not touched";
      EXPECT_EQ(m_wave->GetMainFile()->GetFileName().qString(), other + "/b.wav");
    }
    ExpectAudioIntact();
    m_wave.reset();
    TAudioFile::DeletePendingAudioFiles();
  }
}

TEST_F(WaveRename, KilledAtAnyStepTheNextStartLeavesTheOldOrTheNewNames)
{
  InitAudioFileLog();
  ExitAudioFileLog();
  TFile::Delete(GetAudioFileLogName(), false);
  const TFolderContents after = Renamed("b.wav");
  const auto prepare = [this](size_t) {
    TearDown();
    SetUp();
  };
  const auto step = [this](size_t k) {
    InitAudioFileLog();
    TTestFileOperationRecorder killer;
    killer.handOn = AudioFileLogHook;
    killer.killAfter = k;
    QList<TFileName> oldNames;
    QList<TFileName> newNames;
    static_cast<void>(TWaveRename::RenameAudioFile(*m_wave, In("b.wav"), oldNames, newNames, 0));
  };
  const auto nextStart = [&](size_t) {
    InitAudioFileLog();
    ExitAudioFileLog();
    const TFolderContents now = FolderContents(m_folder);
    EXPECT_TRUE(now == m_before || now == after) << "a half-renamed file: " << Listed(now);
  };
  EXPECT_TRUE(TTestEnvironment::RunKilledAtEveryStep({prepare, step, nextStart}));
}

TEST_F(WaveRename, RefusalsBeforeRenamingStarts)
{
  // Background tasks list themselves in the thread-controller model while
  // their threads run.
  QThread render;
  QThread batch;
  const auto controller = [](QThread& thread) {
    auto made = QSharedPointer<TAbstractThreadController>::create();
    made->ConnectToThread(&thread);
    return made;
  };
  const auto renderTask = controller(render);
  TThreadControllerModel::Instance().SmartRegister(renderTask, "Render");
  TStatus ready = m_wave->CanStartRename();
  ASSERT_FALSE(ready.IsOk());
  EXPECT_EQ(ready.Error().text, "The following background process is currently running: \"Render\"\n\n"
                                "Renaming is currently not possible.");
  const auto batchTask = controller(batch);
  TThreadControllerModel::Instance().SmartRegister(batchTask, "Batch");
  ready = m_wave->CanStartRename();
  ASSERT_FALSE(ready.IsOk());
  EXPECT_EQ(ready.Error().text, "The following background processes are currently running:\n\"Render\"\n"
                                "\"Batch\"\n\nRenaming is currently not possible.");
  TThreadControllerModel::Instance().Unregister(renderTask.data());
  TThreadControllerModel::Instance().Unregister(batchTask.data());
  EXPECT_TRUE(m_wave->CanStartRename().IsOk());

  ASSERT_TRUE(WriteSineWave(In("a-L.wav"), 1, kFrames, 44100));
  ASSERT_TRUE(WriteSineWave(In("a-R.wav"), 1, kFrames, 44100));
  TWave pair(OpenAudioFile(In("a-L.wav")), "pair", true);
  pair.PairSecondMonoFile(OpenAudioFile(In("a-R.wav")), In("a-R.wav"));
  ready = pair.CanStartRename();
  ASSERT_FALSE(ready.IsOk());
  EXPECT_EQ(ready.Error().text, "To rename these 2 files, you need to open each one in a separate window.");
}

TEST(WaveCompanionFiles, MarkerFilesDeleteListsAndBackups)
{
  InstallAudioFormats();
  BuildKnownExtensionLists();
  PeakFilePreferences().centralFolder = false;
  struct TCase
  {
    const char* name;
    const char* marker; // empty: none
  };
  // A whole entry of the extension list, in any case; a part of one or no
  // extension is no audio file.
  for (const TCase& c :
       {TCase{"/d/x.wav", "/d/x.mrk"}, TCase{"/d/x.AIFF", "/d/x.mrk"}, TCase{"/d/x.w64", "/d/x.mrk"},
        TCase{"/d/x.av", ""}, TCase{"/d/x.txt", ""}, TCase{"/d/x", ""}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetMarkerFileName(TFileName(c.name), false).qString(), c.marker);
    EXPECT_EQ(TWaveRename::HasAudioFileExtension(TFileName(c.name)), *c.marker != 0);
  }

  const QString folder = TTestEnvironment::NewFolder("companions");
  ASSERT_TRUE(WriteSineWave(TFileName(folder + "/x.aif"), 1, 100, 8000));
  TWave wave(OpenAudioFile(TFileName(folder + "/x.aif")), "x", true);
  wave.SetFileName(TFileName(folder + "/x.aif"));
  QList<TFileName> files{TFileName(folder + "/x.aif")};
  ASSERT_TRUE(wave.IsDeletable(false, &files));
  EXPECT_EQ(Titles(files), (QStringList{"x.aif", "x.gpk", "x.mpk", "x.mrk"}));

  // Only a marker file that exists is backed up with its file.
  QList<TFileName> backup;
  ASSERT_TRUE(wave.GetBackupFileList(backup, false, false));
  EXPECT_EQ(Titles(backup), QStringList{"x.aif"});
  ASSERT_TRUE(TTestEnvironment::WriteFile(folder + "/x.mrk", "[Marker/0]\nPos=1\n"));
  backup.clear();
  ASSERT_TRUE(wave.GetBackupFileList(backup, false, false));
  EXPECT_EQ(Titles(backup), (QStringList{"x.aif", "x.mrk"}));

  TWave untitled(TSamplePattern(kFormatInt16LE, 1, true, 8000), false, "Untitled");
  EXPECT_EQ(TWaveRename::OpenPeakFiles(untitled, -1), 16);
  EXPECT_FALSE(untitled.IsDeletable(false, &files));
}
