// A family of files moves to its new names whole or not at all: a failure
// at any file, a full disk on the way to another file system, or a kill at
// any step leaves every file under its old name or every file under its new
// one, never a half, and nothing else behind once the next start has run.
#include "foundation/core/TFile.h"
#include "foundation/core/tests/TTestFileOperationRecorder.h"
#include "foundation/testkit/TFileSizeLimit.h"
#include "foundation/testkit/TSmallDisk.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "model/file/TAudioFileLog.h"
#include "model/file/TFileMoveSet.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using TFolderContents = QMap<QString, QByteArray>;

TFolderContents Contents(const QString& folder)
{
  return TTestEnvironment::FolderContents(folder);
}

std::string Listed(const TFolderContents& contents)
{
  return contents.keys().join(", ").toStdString();
}

// take.wav with its marker and peak file, and an old song.mrk that the
// move replaces.
class FileMoveSet : public ::testing::Test
{
public:
  void SetUp() override
  {
    InitAudioFileLog();
    ExitAudioFileLog();
    TFile::Delete(GetAudioFileLogName(), false);
    m_folder = TTestEnvironment::NewFolder("moves");
    Write("take.wav", QByteArray(5000, 'a'));
    Write("take.mrk", "[Marker/0]\nPos=10\n");
    Write("take.gpk", QByteArray(300, 'p'));
    Write("song.mrk", "old markers of another file");
    m_before = Contents(m_folder);
    m_after = m_before;
    m_after.remove("take.wav");
    m_after.remove("take.mrk");
    m_after.remove("take.gpk");
    m_after["song.wav"] = m_before["take.wav"];
    m_after["song.mrk"] = m_before["take.mrk"];
    m_after["song.gpk"] = m_before["take.gpk"];
  }
  void Write(const QString& title, const QByteArray& bytes)
  {
    ASSERT_TRUE(TTestEnvironment::WriteFile(m_folder + "/" + title, bytes));
  }
  TFileName In(const QString& title) const { return TFileName(m_folder + "/" + title); }
  // The moves of the family, as a rename of take.wav to song.wav plans them.
  void Plan(TFileMoveSet& moves) const
  {
    moves.Add(In("take.wav"), In("song.wav"), false);
    moves.Add(In("take.mrk"), In("song.mrk"), true);
    moves.Add(In("take.gpk"), In("song.gpk"), true);
  }
  // In a child process: the moves, logged, killed right after the k-th
  // file operation.
  static void RunKilled(TFileMoveSet& moves, size_t k)
  {
    InitAudioFileLog();
    TTestFileOperationRecorder killer;
    killer.handOn = AudioFileLogHook;
    killer.killAfter = k;
    if (moves.Run().IsOk())
      moves.Commit();
  }
  // The folder once the next start has read the log.
  TFolderContents NextStart() const
  {
    InitAudioFileLog();
    ExitAudioFileLog();
    return Contents(m_folder);
  }

  QString m_folder;
  TFolderContents m_before;
  TFolderContents m_after;
};

} // namespace

TEST_F(FileMoveSet, MovesTheFamilyAndReplacesOnlyWhatMayBeReplaced)
{
  TFileMoveSet moves;
  Plan(moves);
  ASSERT_TRUE(moves.Run().IsOk());
  moves.Commit();
  EXPECT_EQ(Contents(m_folder), m_after) << Listed(Contents(m_folder));
  const QList<TFileName> from = moves.MovedFrom();
  const QList<TFileName> to = moves.MovedTo();
  EXPECT_EQ(from, (QList<TFileName>{In("take.wav"), In("take.mrk"), In("take.gpk")}));
  EXPECT_EQ(to, (QList<TFileName>{In("song.wav"), In("song.mrk"), In("song.gpk")}));
}

// Each way a file of the family cannot move leaves every file where it was,
// with an error that names the file and the cause.
TEST_F(FileMoveSet, AFileThatCannotMoveLeavesTheWholeFamilyUnderItsOldNames)
{
  struct TCase
  {
    const char* what;
    std::function<void(FileMoveSet&)> arrange;
    const char* named; // in the error
    const char* cause;
  };
  const TCase cases[] = {
      {"the audio file's target exists", [](FileMoveSet& t) { t.Write("song.wav", "someone else's"); },
       "song.wav", "a file of that name exists"},
      {"a folder stands in the way of the peak file",
       [](FileMoveSet& t) { ASSERT_TRUE(QDir(t.m_folder).mkdir("song.gpk")); }, "song.gpk", "a folder"},
      {"the audio file was deleted by another program",
       [](FileMoveSet& t) { ASSERT_TRUE(QFile::remove(t.m_folder + "/take.wav")); }, "take.wav",
       "does not exist any more"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    c.arrange(*this);
    const TFolderContents arranged = Contents(m_folder);
    TFileMoveSet moves;
    Plan(moves);
    const TStatus moved = moves.Run();
    ASSERT_FALSE(moved.IsOk());
    EXPECT_TRUE(moved.Error().text.contains(c.named)) << moved.Error().text.toStdString();
    EXPECT_TRUE(moved.Error().text.contains(c.cause)) << moved.Error().text.toStdString();
    EXPECT_EQ(Contents(m_folder), arranged) << Listed(Contents(m_folder));
    EXPECT_TRUE(moves.MovedTo().isEmpty());
    QDir(m_folder).rmdir("song.gpk");
  }
}

// A rename that fails after files moved (here the last one, refused by the
// file system itself) moves them back.
TEST_F(FileMoveSet, AFailureAfterMovesUndoesThemNewestFirst)
{
  const QString locked = m_folder + "/locked";
  ASSERT_TRUE(QDir().mkpath(locked));
  Write("locked/take.gpk", "peaks");
  TFileMoveSet moves;
  moves.Add(In("take.wav"), In("song.wav"), false);
  moves.Add(In("take.mrk"), In("song.mrk"), true);
  // Names the file system refuses: too long for one entry of a folder.
  moves.Add(In("locked/take.gpk"), In("locked/" + QString(300, 'x') + ".gpk"), true);
  const TStatus moved = moves.Run();
  ASSERT_FALSE(moved.IsOk());
  EXPECT_TRUE(moved.Error().text.contains("take.gpk")) << moved.Error().text.toStdString();
  EXPECT_TRUE(moved.Error().text.contains("too long")) << moved.Error().text.toStdString();
  TFolderContents expected = m_before;
  EXPECT_EQ(Contents(m_folder), expected) << Listed(Contents(m_folder));
  EXPECT_EQ(Contents(locked).keys(), QStringList{"take.gpk"});
}

// Onto another file system each file is copied completely before its source
// goes; a disk that is too small for the copy leaves everything as it was.
TEST_F(FileMoveSet, OntoAnotherFileSystemFilesAreCopiedWholeOrNotAtAll)
{
  const QString other = m_folder + "/other-disk";
  for (const qint64 size : {qint64(1) << 20, qint64(8192)}) {
    SCOPED_TRACE(size);
    TSmallDisk disk(other, size);
    if (!disk.IsMounted())
      GTEST_SKIP() << "no tmpfs can be mounted here (not root)";
    TFileMoveSet moves;
    moves.Add(In("take.wav"), TFileName(other + "/song.wav"), false);
    moves.Add(In("take.mrk"), TFileName(other + "/song.mrk"), true);
    const TStatus moved = moves.Run();
    if (size > 8192) {
      ASSERT_TRUE(moved.IsOk()) << moved.Error().text.toStdString();
      moves.Commit();
      EXPECT_EQ(Contents(other).keys(), (QStringList{"song.mrk", "song.wav"}));
      EXPECT_EQ(Contents(other)["song.wav"], m_before["take.wav"]);
      EXPECT_FALSE(QFileInfo::exists(m_folder + "/take.wav"));
      // Back again for the small disk.
      TFileMoveSet back;
      back.Add(TFileName(other + "/song.wav"), In("take.wav"), false);
      back.Add(TFileName(other + "/song.mrk"), In("take.mrk"), false);
      ASSERT_TRUE(back.Run().IsOk());
      back.Commit();
    } else {
      ASSERT_FALSE(moved.IsOk());
      EXPECT_TRUE(moved.Error().text.contains("not enough space")) << moved.Error().text.toStdString();
      EXPECT_TRUE(Contents(other).isEmpty()) << Listed(Contents(other));
    }
    EXPECT_EQ(Contents(m_folder), m_before) << Listed(Contents(m_folder));
  }
}

// A file-size limit stands for a full disk that even root cannot pass.
TEST_F(FileMoveSet, AFileSizeLimitStopsACopyAcrossFileSystems)
{
  const QString other = m_folder + "/big-disk";
  TSmallDisk disk(other, qint64(1) << 20);
  if (!disk.IsMounted())
    GTEST_SKIP() << "no tmpfs can be mounted here (not root)";
  TFileMoveSet moves;
  moves.Add(In("take.mrk"), TFileName(other + "/song.mrk"), false);
  moves.Add(In("take.wav"), TFileName(other + "/song.wav"), false);
  TStatus moved = TError{};
  {
    TFileSizeLimit limit(1000);
    ASSERT_TRUE(limit.IsApplied());
    moved = moves.Run();
  }
  ASSERT_FALSE(moved.IsOk());
  EXPECT_TRUE(moved.Error().text.contains("song.wav")) << moved.Error().text.toStdString();
  EXPECT_TRUE(Contents(other).isEmpty()) << Listed(Contents(other));
  EXPECT_EQ(Contents(m_folder), m_before) << Listed(Contents(m_folder));
}

TEST_F(FileMoveSet, KilledAfterAnyFileOperationTheNextStartLeavesOneWholeSet)
{
  bool sawOld = false;
  bool sawNew = false;
  EXPECT_TRUE(TTestEnvironment::RunKilledAtEveryStep({[this](size_t) { SetUp(); },
                                                      [this](size_t k) {
                                                        TFileMoveSet moves;
                                                        Plan(moves);
                                                        RunKilled(moves, k);
                                                      },
                                                      [&](size_t) {
                                                        const TFolderContents now = NextStart();
                                                        EXPECT_TRUE(now == m_before || now == m_after)
                                                            << "a half-moved family: " << Listed(now);
                                                        sawOld |= now == m_before;
                                                        sawNew |= now == m_after;
                                                      }}));
  EXPECT_TRUE(sawOld && sawNew);
}

// Onto another file system a kill may come between a complete copy and the
// deletion of its source: the next start leaves one of the two sets.
TEST_F(FileMoveSet, KilledWhileCopyingAcrossFileSystemsTheNextStartLeavesOneWholeSet)
{
  const QString other = TTestEnvironment::Root() + "/other-disk";
  TSmallDisk disk(other, qint64(1) << 20);
  if (!disk.IsMounted())
    GTEST_SKIP() << "no tmpfs can be mounted here (not root)";
  bool sawOld = false;
  bool sawNew = false;
  TFolderContents movedHere = m_before;
  TFolderContents arrived;
  for (const char* title : {"take.wav", "take.mrk", "take.gpk"}) {
    movedHere.remove(title);
    arrived[QString(title).replace("take", "song")] = m_before[title];
  }
  const auto prepare = [&](size_t) {
    SetUp();
    for (const QString& name : QDir(other).entryList(QDir::Files | QDir::Hidden))
      QFile::remove(other + "/" + name);
  };
  const auto step = [&](size_t k) {
    TFileMoveSet moves;
    for (const char* title : {"take.wav", "take.mrk", "take.gpk"})
      moves.Add(In(title), TFileName(other + "/" + QString(title).replace("take", "song")), false);
    RunKilled(moves, k);
  };
  const auto nextStart = [&](size_t) {
    const TFolderContents here = NextStart();
    const TFolderContents there = Contents(other);
    const bool old = here == m_before && there.isEmpty();
    const bool moved = here == movedHere && there == arrived;
    EXPECT_TRUE(old || moved) << "a half-moved family: " << Listed(here) << " | " << Listed(there);
    sawOld |= old;
    sawNew |= moved;
  };
  EXPECT_TRUE(TTestEnvironment::RunKilledAtEveryStep({prepare, step, nextStart}));
  EXPECT_TRUE(sawOld && sawNew);
}

// The log file lies outside the program's control: a start never moves a
// file over another one on its word.
TEST_F(FileMoveSet, AStartPutsFilesBackOnlyToFreeNames)
{
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InitAudioFileLog();
    LogMovedFile(In("take.mrk"), In("song.mrk"), false, true);
    _exit(0); // a crash: no normal exit
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  InitAudioFileLog();
  ExitAudioFileLog();
  EXPECT_EQ(Contents(m_folder), m_before) << Listed(Contents(m_folder));
}
