#include "foundation/core/TFile.h"
#include "foundation/core/TemporaryFolders.h"
#include "foundation/core/tests/TTestFileOperationRecorder.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TAppSettings.h"
#include "model/audio/TSampleFormat.h"
#include "model/file/TAudioFileLog.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {
TFileName MakeFile(const QString& folder, const QString& title, const QByteArray& bytes = "data")
{
  const TFileName name(QDir::cleanPath(folder + "/" + title));
  TFile::SaveFile(name, bytes);
  return name;
}

bool Exists(const TFileName& name)
{
  return TFile::Exist(name, TFile::kFileOnly);
}

struct TRecovery
{
  static inline ELostRecordingAnswer answer = kAskAgainLater;
  static inline QStringList asked;
  static inline QStringList opened;
  static inline TSamplePattern openedPattern;
  static ELostRecordingAnswer Ask(const TFileName& name, const QString&)
  {
    asked << name.GetTitleQ(true);
    return answer;
  }
  static bool Open(const TFileName& name, const TSamplePattern& pattern)
  {
    opened << name.GetTitleQ(true);
    openedPattern = pattern;
    return true;
  }
};

// Each test starts with the log off, empty and without a file: the log is one
// per process, other tests register files with it, and a repeated run would
// find what the first run left.
class AudioFileLog : public ::testing::Test
{
protected:
  void SetUp() override
  {
    InitAudioFileLog();
    ExitAudioFileLog();
    TFile::Delete(GetAudioFileLogName(), false);
    TRecovery::answer = kAskAgainLater;
    TRecovery::asked.clear();
    TRecovery::opened.clear();
  }
};
} // namespace

TEST_F(AudioFileLog, RegisteringCoversPeakFilesAndClosingDeletes)
{
  TTestFileOperationRecorder operations;
  operations.handOn = AudioFileLogHook;
  InitAudioFileLog();
  const QString temp = GetTempPathNot(TFileName());
  const TFileName media = MakeFile(temp, "media.wav");
  LogFileForDeletion(media, false);
  LogFileForDeletion(TFileName(temp + "other.aif"), false);
  LogFileForDeletion(media, false);
  EXPECT_EQ(AudioFileLogNames(),
            QStringList({temp + "media.gpk", temp + "media.mpk", temp + "media.wav", temp + "other.aif"}));

  const TFileName unlogged = MakeFile(temp, "unlogged.wav");
  {
    EXPECT_TRUE(TFile(unlogged, TFile::kRead).Close());
  }
  EXPECT_TRUE(Exists(unlogged));
  {
    TFile file(media, TFile::kRead);
  }
  EXPECT_FALSE(Exists(media));
  EXPECT_FALSE(AudioFileLogNames().contains(media.qString()));

  UnlogFile(TFileName(temp + "other.aif"), true);
  EXPECT_EQ(AudioFileLogNames().size(), 2);
  EXPECT_TRUE(Exists(GetAudioFileLogName()));
  // A normal exit removes the log file although entries remain.
  ExitAudioFileLog();
  EXPECT_FALSE(Exists(GetAudioFileLogName()));
}

TEST_F(AudioFileLog, StartAfterACrashCleansUpAndOffersRecordings)
{
  const QString temp = GetTempPathNot(TFileName());
  const QString documents = TTestEnvironment::NewFolder("documents");
  const TFileName media = MakeFile(temp, "crash-media.wav");
  const TFileName peaks = MakeFile(temp, "crash-media.gpk");
  const TFileName foreign = MakeFile(documents, "song.wav");
  const TFileName recording = MakeFile(documents, "take1.wav", QByteArray(4000, 'r'));
  const TFileName emptyRecording = MakeFile(documents, "take2.wav", QByteArray());
  const TSamplePattern pattern(kFormatInt24LE, 1, true, 48000);

  // A run that logs its files and crashes: it ends without a normal exit.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InitAudioFileLog();
    LogFileForDeletion(media, false);
    LogFileForDeletion(foreign, false);
    LogRecordedFile(recording, pattern, false);
    LogRecordedFile(emptyRecording, pattern, true);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_TRUE(Exists(GetAudioFileLogName()));

  // A next start that is killed too before it asks about the recordings.
  const pid_t killedStart = fork();
  ASSERT_GE(killedStart, 0);
  if (killedStart == 0) {
    InitAudioFileLog();
    _exit(0);
  }
  ASSERT_EQ(waitpid(killedStart, &status, 0), killedStart);

  InitAudioFileLog();
  EXPECT_FALSE(Exists(media));
  EXPECT_FALSE(Exists(peaks));
  // Named in a log file but outside the program's folders: never deleted.
  EXPECT_TRUE(Exists(foreign));
  EXPECT_TRUE(Exists(GetAudioFileLogName())) << "the recordings still to be asked about stay in the file";
  EXPECT_EQ(AudioFileLogNames(), QStringList({recording.qString(), emptyRecording.qString()}));

  SetLostRecordingHandlers({&TRecovery::Ask, &TRecovery::Open});
  TRecovery::answer = kAskAgainLater;
  EXPECT_EQ(RecoverLostRecordedFiles(), 0);
  EXPECT_EQ(TRecovery::asked, QStringList({"take1.wav"}));
  // Empty, but outside the program's folders: left alone, and out of the log.
  EXPECT_TRUE(Exists(emptyRecording));
  EXPECT_TRUE(Exists(recording));
  EXPECT_EQ(AudioFileLogNames(), QStringList({recording.qString()}));
  // Kept for later: a normal exit keeps it in the log for the next start.
  ExitAudioFileLog();
  ASSERT_TRUE(Exists(GetAudioFileLogName()));

  InitAudioFileLog();
  TRecovery::answer = kRecoverRecording;
  EXPECT_EQ(RecoverLostRecordedFiles(), 1);
  EXPECT_EQ(TRecovery::opened, QStringList({"take1.wav"}));
  EXPECT_EQ(TRecovery::openedPattern, pattern);
  EXPECT_TRUE(Exists(recording));
  EXPECT_TRUE(AudioFileLogNames().isEmpty());
  ExitAudioFileLog();
  EXPECT_FALSE(Exists(GetAudioFileLogName()));
  SetLostRecordingHandlers({});
}

// A crafted log file names recordings anywhere: what the user declines, or
// finds empty, is deleted only inside the program's own folders.
TEST_F(AudioFileLog, DeclinedAndEmptyRecordingsAreDeletedOnlyInOwnedFolders)
{
  const QString temp = GetTempPathNot(TFileName());
  const QString documents = TTestEnvironment::NewFolder("declined");
  const TFileName ownedTake = MakeFile(temp, "owned-take.wav", QByteArray(100, 'r'));
  const TFileName ownedEmpty = MakeFile(temp, "owned-empty.wav", QByteArray());
  const TFileName userTake = MakeFile(documents, "user-take.wav", QByteArray(100, 'r'));
  const TFileName userEmpty = MakeFile(documents, "user-empty.wav", QByteArray());
  const TSamplePattern pattern(kFormatInt16LE, 2, true, 44100);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InitAudioFileLog();
    for (const TFileName& name : {ownedTake, ownedEmpty, userTake, userEmpty})
      LogRecordedFile(name, pattern, true);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);

  InitAudioFileLog();
  SetLostRecordingHandlers({&TRecovery::Ask, &TRecovery::Open});
  TRecovery::answer = kDiscardRecording;
  EXPECT_EQ(RecoverLostRecordedFiles(), 0);
  EXPECT_FALSE(Exists(ownedTake));
  EXPECT_FALSE(Exists(ownedEmpty));
  EXPECT_TRUE(Exists(userTake));
  EXPECT_TRUE(Exists(userEmpty));
  EXPECT_TRUE(AudioFileLogNames().isEmpty());
  ExitAudioFileLog();
  SetLostRecordingHandlers({});
}

TEST_F(AudioFileLog, DamagedOrForeignLogFilesDeleteNothing)
{
  const QString temp = GetTempPathNot(TFileName());
  const TFileName kept = MakeFile(temp, "kept.wav");
  for (const QByteArray& contents : {QByteArray("not a tagged stream"), QByteArray()}) {
    TFile::EnsurePath(GetAudioFileLogName());
    TFile::SaveFile(GetAudioFileLogName(), contents);
    InitAudioFileLog();
    EXPECT_TRUE(Exists(kept));
    EXPECT_TRUE(AudioFileLogNames().isEmpty());
    ExitAudioFileLog();
  }
  // A symbolic link inside an owned folder that points elsewhere is not owned.
  const TFileName outside = MakeFile(TTestEnvironment::NewFolder("elsewhere"), "precious.wav");
  const QString link = temp + "link.wav";
  ::unlink(link.toUtf8().constData()); // left by an earlier run of this process
  ASSERT_EQ(::symlink(outside.qString().toUtf8().constData(), link.toUtf8().constData()), 0);
  EXPECT_FALSE(IsInAudioFileLogOwnedFolder(TFileName(link)));
  EXPECT_TRUE(IsInAudioFileLogOwnedFolder(kept));
  EXPECT_FALSE(IsInAudioFileLogOwnedFolder(TFileName(temp + "../elsewhere/precious.wav")));
}

// A save registers its temporary files before they exist; after a crash the
// next start deletes them wherever they lie (a save writes beside its
// destination), but only files of the program's temporary form: a name of
// that form that has become a link to something else is left alone.
TEST_F(AudioFileLog, LeftoversOfASaveGoAtTheNextStart)
{
  const QString documents = TTestEnvironment::NewFolder("save-leftovers");
  const TFileName precious = MakeFile(TTestEnvironment::NewFolder("precious"), "song.wav");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InitAudioFileLog();
    NewSaveTemporaryName(TFileName(documents + "/"));
    const TFileName link = NewSaveTemporaryName(TFileName(documents + "/"));
    ::unlink(link.qString().toUtf8().constData());
    if (::symlink(precious.qString().toUtf8().constData(), link.qString().toUtf8().constData()) != 0)
      _exit(2);
    _exit(0); // a crash: no normal exit
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const QStringList before = QDir(documents).entryList(QDir::Files | QDir::Hidden | QDir::System);
  ASSERT_EQ(before.size(), 2);
  for (const QString& name : before)
    EXPECT_TRUE(IsProgramTemporaryName(TFileName(name)));

  InitAudioFileLog();
  const QStringList after = QDir(documents).entryList(QDir::Files | QDir::Hidden | QDir::System);
  ASSERT_EQ(after.size(), 1) << "the leftover is gone";
  EXPECT_TRUE(QFileInfo(QDir(documents).filePath(after[0])).isSymLink()) << "the link stays";
  EXPECT_TRUE(Exists(precious));
  ExitAudioFileLog();
}

namespace {
// A process of the program started by the test: it runs the steps, each
// after the test tells it to go on, and reports a line after each step.
class TOtherProcess
{
public:
  using TStep = std::function<QByteArray()>;
  explicit TOtherProcess(const std::vector<TStep>& steps)
  {
    int toChild[2];
    int fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
      return;
    m_pid = fork();
    if (m_pid == 0) {
      ::close(toChild[1]);
      ::close(fromChild[0]);
      for (const TStep& step : steps) {
        char go = 0;
        if (::read(toChild[0], &go, 1) != 1)
          _exit(3);
        const QByteArray line = step() + '\n';
        if (::write(fromChild[1], line.constData(), size_t(line.size())) != line.size())
          _exit(4);
      }
      for (;;)
        ::pause(); // runs until it is killed
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    m_to = toChild[1];
    m_from = fromChild[0];
  }
  ~TOtherProcess()
  {
    Kill();
    ::close(m_to);
    ::close(m_from);
  }
  TOtherProcess(const TOtherProcess&) = delete;
  TOtherProcess& operator=(const TOtherProcess&) = delete;

  // Runs the next step and answers its line.
  QString Next()
  {
    if (::write(m_to, "g", 1) != 1)
      return {};
    QByteArray line;
    char c = 0;
    while (::read(m_from, &c, 1) == 1 && c != '\n')
      line += c;
    return QString::fromUtf8(line);
  }
  // Ends it as a crash does, and waits until it is gone.
  void Kill()
  {
    if (m_pid <= 0)
      return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = 0;
  }

private:
  pid_t m_pid = 0;
  int m_to = -1;
  int m_from = -1;
};
} // namespace

// A second start of the program (a --oneShot run, or one that hands its
// files over) runs the start-up clean-up while another process saves: the
// temporary files of the running save stay, and stay in the log, so that
// once that process is killed the next start removes them. What a crashed
// process left goes at once, even while others run. (Both processes are
// forks of the test and draw the same random names: the second start meets
// the name the first one took, which must not become its own.)
TEST_F(AudioFileLog, AStartLeavesTheFilesOfRunningProcessesAndRemovesThoseOfEndedOnes)
{
  const QString documents = TTestEnvironment::NewFolder("running-saves");
  const TFileName folder(documents + "/");
  const TFileName media = MakeFile(GetTempPathNot(TFileName()), "running-media.wav");
  TOtherProcess saving({
      [&] {
        InitAudioFileLog();
        LogFileForDeletion(media, true);
        return NewSaveTemporaryName(folder).qString().toUtf8();
      },
      // A later write of its log, after the second start wrote its own.
      [&] { return NewSaveTemporaryName(folder).qString().toUtf8(); },
  });
  TOtherProcess secondStart({
      [&] {
        InitAudioFileLog();
        return NewSaveTemporaryName(folder).qString().toUtf8();
      },
      [] {
        _exit(0); // a crash: no normal exit
        return QByteArray();
      },
  });
  const TFileName first(saving.Next());
  ASSERT_TRUE(Exists(first));
  const TFileName ofTheSecondStart(secondStart.Next());
  EXPECT_TRUE(Exists(first)) << "the second start kept the running save's file";
  EXPECT_TRUE(Exists(media));
  const TFileName second(saving.Next());
  ASSERT_TRUE(Exists(second));
  secondStart.Next(); // ends
  secondStart.Kill();

  // Another start while the saving process runs: only the crashed start's
  // file goes; a normal exit keeps the running process's entries.
  InitAudioFileLog();
  EXPECT_FALSE(Exists(ofTheSecondStart));
  EXPECT_TRUE(Exists(first));
  EXPECT_TRUE(Exists(second));
  EXPECT_TRUE(Exists(media));
  ExitAudioFileLog();
  ASSERT_TRUE(Exists(GetAudioFileLogName()));

  saving.Kill();
  InitAudioFileLog();
  EXPECT_FALSE(Exists(first));
  EXPECT_FALSE(Exists(second));
  EXPECT_FALSE(Exists(media));
  EXPECT_EQ(QDir(documents).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
  ExitAudioFileLog();
  EXPECT_FALSE(Exists(GetAudioFileLogName()));
}

// A temporary file of this run whose file is still open at the end (a take
// never saved, its document let go while the program ends) goes with a
// normal exit, and leaves nothing for the next start.
TEST_F(AudioFileLog, ANormalExitDeletesTheTemporaryFilesStillOpen)
{
  TTestFileOperationRecorder operations;
  operations.handOn = AudioFileLogHook;
  InitAudioFileLog();
  const TFileName take = MakeFile(GetFileCacheFolder(), ".sonmira-take1.tmp", "recorded frames");
  LogFileForDeletion(take, true);
  auto open = std::make_unique<TFile>(take, TFile::kRead);
  ExitAudioFileLog();
  EXPECT_FALSE(Exists(take));
  EXPECT_FALSE(Exists(GetAudioFileLogName()));
  open.reset();
}

// A start removes what a run killed while it wrote its settings left in the
// settings folder; what a running process announced there stays.
TEST_F(AudioFileLog, AStartRemovesTheTemporaryFilesOfKilledSettingsWrites)
{
  const QString settings = TAppSettings::GetRootPath(TAppSettings::kActive);
  ASSERT_TRUE(QDir().mkpath(settings + "Preferences") && QDir().mkpath(settings + "Presets"));
  const TFileName killed = MakeFile(settings + "Preferences", ".sonmira-killed1.tmp", "half a General.dat");
  const TFileName ownSettings = MakeFile(settings + "Preferences", "General.dat", "settings");
  TOtherProcess running({[&] {
    InitAudioFileLog();
    return NewSaveTemporaryName(TFileName(settings + "Presets/")).qString().toUtf8();
  }});
  const TFileName announced(running.Next());
  ASSERT_TRUE(Exists(announced));
  InitAudioFileLog();
  EXPECT_FALSE(Exists(killed));
  EXPECT_TRUE(Exists(announced)) << "the running process's file stays";
  EXPECT_TRUE(Exists(ownSettings));
  ExitAudioFileLog();
  running.Kill();
  InitAudioFileLog();
  EXPECT_FALSE(Exists(announced)) << "once its process is gone, it goes";
  ExitAudioFileLog();
}

// Files are logged and unlogged from the threads that write them, as a
// batch converting files side by side does, with the log on and while it
// is off (before the start): each thread's entries come and go whole, and
// no thread frees what another reads.
TEST_F(AudioFileLog, ThreadsLogAndUnlogTheirFilesSideBySide)
{
  const QString temp = GetTempPathNot(TFileName());
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "log on" : "log off");
    if (on)
      InitAudioFileLog();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([&temp, t] {
        for (int i = 0; i < 300; ++i) {
          const TFileName name(temp + QStringLiteral("thread %1 take %2.flac").arg(t).arg(i));
          LogRecordedFile(name, TSamplePattern(kFormatInt16LE, 2, true, 44100), false);
          UnlogFile(name, false);
        }
      });
    for (std::thread& thread : threads)
      thread.join();
    EXPECT_TRUE(AudioFileLogNames().filter(QStringLiteral("thread ")).isEmpty());
    ExitAudioFileLog();
  }
}
