/*
 * Checks the file class on real files in folders made for each test: open modes, reading, writing
 * and copying, whole-file saves, and helpers for names, times and access rights. Failures are part
 * of nearly every test, because some calls throw, some return false or a special value, and some
 * leave the choice to an argument. Blocks in braces matter here: a file closes at the end of its
 * block, and the checks that follow look at what the closed file left behind. The test of killed
 * saves runs a second process, so it depends on timing and repeats until a kill lands inside a
 * write.
 */
#include "foundation/core/TFile.h"
#include "foundation/testkit/ReturnsWithoutWaiting.h"
#include "foundation/testkit/TFileSizeLimit.h"

#include "foundation/core/TException.h"
#include "foundation/core/TOverwritePolicy.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TemporaryFolders.h"
#include "foundation/core/tests/TTestFileOperationRecorder.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
// Hidden files are included because the temporary files of a save start with a dot and would
// otherwise go unseen.
QStringList EntriesOf(const QString& folder)
{
  return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

// Every open mode the program uses, on an existing file holding "abc" or
// on a new name, with what the file must then allow.
TEST(TFileTest, OpenModes)
{
  // One open mode with the state before it and the effects expected from it.
  struct TCase
  {
    uint32_t mode;
    bool existing;
    bool writable;
    // Also true for a new file, since it stands for a size of 0 after opening; otherwise the three
    // bytes "abc" are kept.
    bool emptied;
    bool deletedOnClose;
    // The file is then made in the system's temporary folder under another name than the one
    // passed in.
    bool inTempFolder;
  };
  const TCase cases[] = {
      {0x2, true, false, false, false, false},                      // read an audio or peak file
      {0x202, true, false, false, false, false},                    // the same, of a temporary file
      {0x10, false, true, true, false, false},                      // create for writing
      {0x10, true, true, true, false, false},                       // ... which empties an existing file
      {0x210, false, true, true, false, false},                     // new peak file of a temporary file
      {0x8, true, true, false, false, false},                       // re-stamp a peak file
      {0xA022, true, false, false, false, false},                   // sample access to an audio file
      {0xA222, true, false, false, false, false},                   // the same, of a temporary file
      {0xA00, false, true, true, true, false},                      // temporary peak file
      {0x20002C20, false, true, true, true, true},                  // temporary storage of new audio
      {0x28 | 0x2000, true, true, false, false, false},             // output data file reopened
      {0x10028 | 0x2000 | 0x2010, false, true, true, false, false}, // cached copy being written
      {0x38, false, true, true, false, false},                      // named peak file of an output
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(QString::number(c.mode, 16).toStdString());
    // Mode 0x10 appears twice, with and without an existing file, so both values are needed to
    // give each case its own folder.
    const QString folder =
        TTestEnvironment::NewFolder(QStringLiteral("modes-%1-%2").arg(c.mode).arg(c.existing));
    const QString name = folder + "/audio.wav";
    if (c.existing) {
      EXPECT_TRUE(TTestEnvironment::WriteFile(name, "abc"));
    }
    QString openedName;
    {
      TFile file(name, c.mode);
      // The name is taken from the open file, because a mode may choose its own; the check after
      // closing needs the real one.
      openedName = file.GetFileName().qString();
      EXPECT_EQ(c.inTempFolder, openedName != name);
      if (c.inTempFolder) {
        EXPECT_TRUE(openedName.startsWith(QDir::tempPath()));
      }
      EXPECT_EQ(file.GetSize(), c.emptied ? 0 : 3);
      EXPECT_EQ(file.ShouldBeDeletedOnClose(), c.deletedOnClose);
      if (c.writable) {
        file.Write("xyz!", 4);
        // Four bytes, not seven, even where "abc" was kept: writing starts at position 0 and
        // overwrites the old content.
        EXPECT_EQ(file.GetSize(), 4);
        char back[4] = {};
        // ReadAt takes its own offset, so no Seek is needed after the write.
        EXPECT_EQ(file.ReadAt(0, back, 4), 4);
        EXPECT_EQ(QByteArray(back, 4), QByteArray("xyz!"));
      } else {
        EXPECT_THROW(file.Write("x", 1), TException);
        char back[3] = {};
        // The refused write did not move the position, so the read still starts at "abc".
        file.ReadSecure(back, 3);
        EXPECT_EQ(QByteArray(back, 3), QByteArray("abc"));
      }
    }
    // The file object is gone by now, so a mode that deletes on close must have removed the file.
    EXPECT_EQ(TFile::Exist(openedName), !c.deletedOnClose);
  }
}

TEST(TFileTest, OpeningFailsWithAMessage)
{
  const QString folder = TTestEnvironment::NewFolder("open-errors");
  // None of these modes creates a file. That includes 0x8, which can write but needs an existing
  // one.
  for (uint32_t mode : {0x2u, 0x8u, 0xA022u}) {
    try {
      TFile file(folder + "/missing.wav", mode);
      ADD_FAILURE() << "opened a missing file with mode " << mode;
    } catch (const TException& e) {
      EXPECT_TRUE(e.GetMessage().contains("missing.wav"));
      EXPECT_FALSE(e.IsSilent());
    }
  }
  // Creating a file does not create its folders; EnsurePath has to do that first.
  EXPECT_THROW(TFile(folder + "/no/such/folder/new.wav", 0x10), TException);
}

// Names come from files the program reads: a pipe, a folder or a device
// named there is refused at once in every mode instead of blocking the
// opener until someone writes, and the message names the file.
TEST(TFileTest, WhatIsNoRegularFileIsRefusedWithoutWaiting)
{
  const QString folder = TTestEnvironment::NewFolder("not-regular");
  const QString pipe = folder + "/pipe.wav";
  // Mode 0600 lets the owner open the pipe, so a refusal comes from what it is and not from
  // missing rights.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  for (const QString& name : {pipe, folder, QStringLiteral("/dev/null")}) {
    for (uint32_t mode : {uint32_t(TFile::kRead), uint32_t(TFile::kRead | TFile::kSampleAccess),
                          uint32_t(TFile::kReadWrite)}) {
      EXPECT_TRUE(ReturnsWithoutWaiting(pipe,
                                        [&] {
                                          try {
                                            TFile file(name, mode);
                                            ADD_FAILURE()
                                                << "opened " << name.toStdString() << " with mode " << mode;
                                          } catch (const TException& e) {
                                            EXPECT_TRUE(e.GetMessage().contains(name))
                                                << e.GetMessage().toStdString();
                                          }
                                        }))
          << name.toStdString() << " blocked the opener";
    }
  }
  // The whole-file helpers and the tagged streams go through the same open.
  EXPECT_TRUE(ReturnsWithoutWaiting(pipe, [&] { EXPECT_TRUE(TFile::LoadFileBA(pipe).isEmpty()); }));
  EXPECT_TRUE(ReturnsWithoutWaiting(pipe, [&] {
    // With kNoThrow the stream reports the failure through IsValid instead of an exception.
    TTaggedInputStream stream(TTaggedStream::kBinaryMode, TFileName(pipe), TTaggedStream::kNoAutoDelete,
                              TTaggedInputStream::kNoThrow);
    EXPECT_FALSE(stream.IsValid());
  }));
  // Readers that keep a QFile open through the same check, in both modes.
  for (bool readWrite : {false, true}) {
    EXPECT_TRUE(ReturnsWithoutWaiting(pipe, [&] {
      QFile file(pipe);
      QString why;
      // OpenQFile does not throw: it returns false and puts the reason in the optional text.
      EXPECT_FALSE(TFile::OpenQFile(file, readWrite, &why));
      EXPECT_TRUE(why.contains("is not a regular file") && why.contains(pipe)) << why.toStdString();
    }));
  }
  // A regular file still opens and reads after the check.
  TFile::SaveFile(folder + "/plain.txt", QByteArray("abc"));
  for (bool readWrite : {false, true}) {
    QFile file(folder + "/plain.txt");
    ASSERT_TRUE(TFile::OpenQFile(file, readWrite));
    EXPECT_EQ(file.size(), 3);
    EXPECT_EQ(file.readAll(), QByteArray("abc"));
    EXPECT_EQ(file.isWritable(), readWrite);
  }
  TFile plain(folder + "/plain.txt", TFile::kRead);
  char bytes[3] = {};
  EXPECT_EQ(plain.ReadData(bytes, 3), 3);
}

TEST(TFileTest, ReadingShortFiles)
{
  const QString name = TTestEnvironment::NewFolder("short") + "/short.au";
  EXPECT_TRUE(TTestEnvironment::WriteFile(name, "0123456789"));
  TFile file(name, TFile::kRead);
  char bytes[24] = {};
  // ReadSecure must deliver the full count, so asking for 24 of 10 bytes throws.
  EXPECT_THROW(file.ReadSecure(bytes, 24), TException);
  // The position is set anew, so the next read does not depend on where the failed one stopped.
  file.Seek(4);
  // ReadData returns what is left, here 10 - 4 = 6 bytes, and then 0 at the end of the file.
  EXPECT_EQ(file.ReadData(bytes, 24), 6);
  EXPECT_EQ(QByteArray(bytes, 6), QByteArray("456789"));
  EXPECT_EQ(file.ReadData(bytes, 24), 0);
  EXPECT_EQ(file.ReadAt(8, bytes, 24), 2);
}

// A copy between files lands at the writer's position and moves it on,
// within one file system and across two (where the system copies through
// memory), and ends where the source ends.
TEST(TFileTest, CopyingBetweenFiles)
{
  const QString folder = TTestEnvironment::NewFolder("copy");
  QStringList sourceFolders{folder};
  if (QDir("/dev/shm").exists())
    sourceFolders << QDir("/dev/shm").absolutePath();
  QByteArray content(300 * 1024, '\0');
  // The first term alone repeats every 256 bytes. The second shifts it slowly, so byte 0 is 0 but
  // byte 256 is 1, and a block copied from a wrong offset shows up.
  for (int i = 0; i < content.size(); ++i)
    content[i] = char(i * 7 + i / 251);
  for (const QString& sourceFolder : sourceFolders) {
    SCOPED_TRACE(sourceFolder.toStdString());
    const QString sourceName = sourceFolder + "/copy-source.raw";
    ASSERT_TRUE(TTestEnvironment::WriteFile(sourceName, content));
    {
      TFile source(sourceName, TFile::kRead);
      TFile copy(folder + "/copy.raw", TFile::kCreate | TFile::kSampleAccess);
      copy.Write("head", 4);
      // The source offset is given with the call, while the target is the writer's own position,
      // here 4, right behind "head".
      EXPECT_EQ(copy.CopyFrom(source.GetDescriptor(), 1000, 200 * 1024), 200 * 1024);
      EXPECT_EQ(copy.GetPosition(), 4 + 200 * 1024);
      // Only 10 of the 64 bytes exist, so a short count is a normal result and not an error.
      EXPECT_EQ(copy.CopyFrom(source.GetDescriptor(), content.size() - 10, 64), 10) << "the source ends";
      copy.Write("tail", 4);
    }
    // Read after both files are closed: 4 + 204800 + 10 + 4 bytes, in the order in which they were
    // written.
    EXPECT_EQ(TTestEnvironment::ReadFile(folder + "/copy.raw"),
              "head" + content.mid(1000, 200 * 1024) + content.right(10) + "tail");
    // The copy in /dev/shm lies outside the test's own folder, so it is removed here.
    QFile::remove(sourceName);
  }
}

// A file-size limit stands for a full disk: each way of writing reports it
// with the disk-full code, and a whole-file write leaves the old file as it
// was and no temporary file behind.
TEST(TFileTest, AFullDiskIsReported)
{
  const QString folder = TTestEnvironment::NewFolder("full");
  const QString name = folder + "/settings.dat";
  EXPECT_TRUE(TTestEnvironment::WriteFile(name, "the old content"));
  const QByteArray big(64 * 1024, 'x');

  // The limit comes after the old content is in place. At 16 KiB it lets small files through and
  // stops the 64 KiB save.
  TFileSizeLimit limit(16 * 1024);
  try {
    TFile::SaveFile(name, big);
    ADD_FAILURE() << "a save past the limit succeeded";
  } catch (const TException& e) {
    EXPECT_EQ(e.GetCode(), TException::kDiskFullCode);
  }
  EXPECT_EQ(TTestEnvironment::ReadFile(name), QByteArray("the old content"));
  // A leftover temporary file would appear here as a second entry.
  EXPECT_EQ(EntriesOf(folder), QStringList{"settings.dat"});

  // 2000 lines of 64 characters make at least 128000 bytes, far above the limit of 16384.
  EXPECT_THROW(TFile::WriteLines(name, QVector<QString>(2000, QString(64, 'l')).toList()), TException);
  EXPECT_EQ(TTestEnvironment::ReadFile(name), QByteArray("the old content"));

  // This file is written directly, without a temporary file, so the error comes from Write itself.
  TFile output(folder + "/output.raw", TFile::kCreate | TFile::kSampleAccess);
  try {
    output.Write(big.constData(), big.size());
    ADD_FAILURE() << "a write past the limit succeeded";
  } catch (const TException& e) {
    EXPECT_EQ(e.GetCode(), TException::kDiskFullCode);
    // A size limit gives EFBIG and a full disk ENOSPC; both lead to the same disk-full code, while
    // the system error stays available.
    EXPECT_TRUE(e.GetSystemError() == EFBIG || e.GetSystemError() == ENOSPC) << e.GetSystemError();
  }
  // WriteAt reports failure by its result and does not throw; offset 20480 is beyond the limit.
  EXPECT_FALSE(output.WriteAt(20 * 1024, "x", 1));
  {
    TFile source(folder + "/settings.dat", TFile::kRead);
    TFile copy(folder + "/copy.raw", TFile::kCreate | TFile::kSampleAccess);
    // Only 4 bytes fit below the limit, so copying the 15 bytes of the source from 16380 would end
    // at 16395.
    copy.Seek(16 * 1024 - 4);
    try {
      copy.CopyFrom(source.GetDescriptor(), 0, 15);
      ADD_FAILURE() << "a copy past the limit succeeded";
    } catch (const TException& e) {
      EXPECT_EQ(e.GetCode(), TException::kDiskFullCode);
    }
  }

  TFile reserved(folder + "/reserved.raw", TFile::kCreate | TFile::kPreallocate);
  try {
    // With kPreallocate the lack of space shows when the file is enlarged, before any data is
    // written.
    reserved.AdjustSizeOfFile(1024 * 1024);
    ADD_FAILURE() << "grew past the limit";
  } catch (const TException& e) {
    EXPECT_EQ(e.GetCode(), TException::kDiskFullCode);
  }
}

TEST(TFileTest, SaveFileReplacesSafely)
{
  const QString folder = TTestEnvironment::NewFolder("save");
  const QString name = folder + "/General.dat";
  TFile::SaveFile(name, QByteArray("first"));
  // The rights are changed between the two saves, so the second must carry them over to the
  // content that replaces the first.
  chmod(QFile::encodeName(name).constData(), 0640);
  TFile::SaveFile(name, QByteArray("second version"));
  EXPECT_EQ(TTestEnvironment::ReadFile(name), QByteArray("second version"));
  struct stat info;
  ASSERT_EQ(stat(QFile::encodeName(name).constData(), &info), 0);
  // The mask removes the file type bits and leaves the rights.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(EntriesOf(folder), QStringList{"General.dat"});

  EXPECT_THROW(TFile::SaveFile(folder + "/missing/folder/x.dat", QByteArray("x")), TException);

  // Copy goes the same way; a read-only target needs the caller's consent.
  const QString copy = folder + "/copy.dat";
  EXPECT_TRUE(TFile::Copy(name, copy));
  EXPECT_EQ(TTestEnvironment::ReadFile(copy), QByteArray("second version"));
  // With false as the last argument a failure is returned; the shorter call below throws. Neither
  // attempt may damage the existing copy.
  EXPECT_FALSE(TFile::Copy(folder + "/missing.dat", copy, true, false));
  EXPECT_THROW(TFile::Copy(folder + "/missing.dat", copy), TException);
  EXPECT_EQ(TTestEnvironment::ReadFile(copy), QByteArray("second version"));
}

TEST(TFileTest, NamesAndFolders)
{
  const QString folder = TTestEnvironment::NewFolder("names");
  const QString nested = folder + "/a/b/c/file.gpk";
  // Only the folders above the last element are made; the file itself is still missing, as the
  // checks show.
  TFile::EnsurePath(nested);
  EXPECT_TRUE(TFile::Exist(folder + "/a/b/c", TFile::kFolderOnly));
  EXPECT_FALSE(TFile::Exist(folder + "/a/b/c", TFile::kFileOnly));
  EXPECT_TRUE(TFile::Exist(folder + "/a/b/c"));
  EXPECT_FALSE(TFile::Exist(nested));
  EXPECT_TRUE(TTestEnvironment::WriteFile(folder + "/blocker", "x"));
  // "blocker" is a regular file, so no folder can be made below it.
  EXPECT_THROW(TFile::EnsurePath(folder + "/blocker/inside/file"), TException);
  TFile::EnsureWritablePath(folder + "/w/settings.dat");
  EXPECT_TRUE(QDir(folder + "/w").isEmpty()); // the probe leaves nothing
  EXPECT_THROW(TFile::EnsureWritablePath(folder + "/blocker/inside/file"), TException);

  // Temporary names are new files, never handed out twice.
  const TFileName first = TFile::GetTempName(TFileName(folder + "/a/dest.wav"));
  const TFileName second = TFile::GetTempName(TFileName(folder + "/a/dest.wav"));
  EXPECT_NE(first, second);
  // The temporary file lies in the folder of the destination; without a destination it goes to the
  // system's temporary folder.
  EXPECT_EQ(first.GetPath(), folder + "/a/");
  EXPECT_TRUE(TFile::Exist(first, TFile::kFileOnly));
  EXPECT_TRUE(TFile::GetTempName().qString().startsWith(QDir::tempPath() + "/"));

  const QString taken = folder + "/take.wav";
  EXPECT_EQ(TFile::GetNonExistingName(taken).qString(), taken);
  EXPECT_TRUE(TTestEnvironment::WriteFile(taken, "1"));
  EXPECT_TRUE(TTestEnvironment::WriteFile(folder + "/take_2.wav", "2"));
  // The # stands for the number, which counts from 2. take_2.wav is taken, so the result is
  // take_3.wav. The default form is still free at " (2)".
  EXPECT_EQ(TFile::GetNonExistingName(taken, "_#").qString(), folder + "/take_3.wav");
  EXPECT_EQ(TFile::GetNonExistingName(taken).qString(), folder + "/take (2).wav");

  EXPECT_EQ(TFile::GetSize(taken), 1);
  // -1 tells a missing file from an empty one, whose size is 0.
  EXPECT_EQ(TFile::GetSize(folder + "/none"), -1);
  EXPECT_FALSE(TFile::GetModifDateTime(folder + "/none").isValid());
  // Neither the file nor its folders exist yet, so the space must be found from a folder further
  // up that does.
  EXPECT_GT(TFile::GetDiskSpace(folder + "/not/yet/made/file.wav"), 0);

  // Rename replaces the target; Delete of what is not there is no error.
  EXPECT_TRUE(TFile::Rename(taken, folder + "/take_2.wav"));
  EXPECT_EQ(TTestEnvironment::ReadFile(folder + "/take_2.wav"), QByteArray("1"));
  // The first rename moved this file away, so the source is missing now; the last argument again
  // chooses between throwing and returning false.
  EXPECT_THROW(TFile::Rename(taken, folder + "/x.wav"), TException);
  EXPECT_FALSE(TFile::Rename(taken, folder + "/x.wav", false));
  EXPECT_TRUE(TFile::Delete(folder + "/take_2.wav"));
  // The second call finds nothing to delete and still succeeds, because the name is free
  // afterwards.
  EXPECT_TRUE(TFile::Delete(folder + "/take_2.wav"));
  EXPECT_FALSE(TFile::Exist(folder + "/take_2.wav"));
}

TEST(TFileTest, WholeFileHelpers)
{
  const QString folder = TTestEnvironment::NewFolder("whole");
  const QString name = folder + "/lines.txt";
  const QStringList lines{"first", "", "dritte Zeile \u00e4", "last"};
  TFile::WriteLines(name, lines);
  QStringList back;
  EXPECT_TRUE(TFile::ReadLines(name, back));
  EXPECT_EQ(back, lines);
  // Mixes lines ending in CR LF with a last line that has no end at all.
  EXPECT_TRUE(TTestEnvironment::WriteFile(name, "dos\r\nlines\r\nno end"));
  EXPECT_TRUE(TFile::ReadLines(name, back));
  EXPECT_EQ(back, (QStringList{"dos", "lines", "no end"}));
  // The list still holds three lines from the last read; a failed read must empty it.
  EXPECT_FALSE(TFile::ReadLines(folder + "/none.txt", back));
  EXPECT_TRUE(back.isEmpty());

  EXPECT_EQ(TFile::LoadFileBA(name), QByteArray("dos\r\nlines\r\nno end"));
  // The second argument limits how many bytes are read.
  EXPECT_EQ(TFile::LoadFileBA(name, 3), QByteArray("dos"));
  EXPECT_TRUE(TFile::LoadFileBA(folder + "/none").isEmpty());

  // Touch hands back the time the file now has.
  const QDateTime old = QDateTime::fromSecsSinceEpoch(1000000000);
  {
    QFile file(name);
    file.open(QIODevice::ReadWrite);
    // QFile can set the time only while the file is open, and the block closes it before the time
    // is read back.
    file.setFileTime(old, QFileDevice::FileModificationTime);
  }
  ASSERT_EQ(TFile::GetModifDateTime(name), old);
  QDateTime touched;
  EXPECT_TRUE(TFile::Touch(name, &touched));
  EXPECT_GT(touched, old);
  EXPECT_EQ(touched, TFile::GetModifDateTime(name));
  // On failure the output is reset to an invalid time, so the valid one from the call before
  // cannot be mistaken for a result.
  EXPECT_FALSE(TFile::Touch(folder + "/none", &touched));
  EXPECT_FALSE(touched.isValid());

  EXPECT_TRUE(TFile::SetReadOnly(name, true));
  EXPECT_FALSE(QFileInfo(name).permissions() & QFile::WriteOwner);
  if (geteuid() != 0) { // the super-user may write everything
    EXPECT_TRUE(TFile::IsWriteProtected(name));
  }
  // Takes the protection off again, which also shows that the change works in both directions.
  EXPECT_TRUE(TFile::SetReadOnly(name, false));
  EXPECT_FALSE(TFile::IsWriteProtected(name));
  EXPECT_FALSE(TFile::IsWriteProtected(folder + "/none"));
}

TEST(TFileTest, CanWriteFollowsThePolicy)
{
  const QString folder = TTestEnvironment::NewFolder("canwrite");
  const TFileName existing(folder + "/exists.wav");
  EXPECT_TRUE(TTestEnvironment::WriteFile(existing.qString(), "x"));
  const TFileName fresh(folder + "/new.wav");

  // Counts the questions and gives the answer set by the test, so both the decision and the number
  // of questions can be checked.
  struct TQuestion : IOverwriteQuestionHook
  {
    int asked = 0;
    bool answer = false;
    bool MayOverwrite(const TFileName&) override
    {
      ++asked;
      return answer;
    }
  } question;
  int& asked = question.asked;
  bool& answer = question.answer;
  TOverwritePolicy ask(TOverwritePolicy::kAsk);
  EXPECT_TRUE(TFile::CanWrite(fresh, ask));
  EXPECT_FALSE(TFile::CanWrite(existing, ask)); // no one to ask
  // The third argument allows the overwrite without asking, even under kAsk.
  EXPECT_TRUE(TFile::CanWrite(existing, ask, true));

  // From here on the question has someone to answer it, and the same call returns what the hook
  // decides.
  TScopedHook scoped(g_overwriteQuestionHook, &question);
  EXPECT_FALSE(TFile::CanWrite(existing, ask));
  answer = true;
  EXPECT_TRUE(TFile::CanWrite(existing, ask));
  EXPECT_EQ(asked, 2);

  TOverwritePolicy silent(TOverwritePolicy::kAcceptSilently);
  EXPECT_TRUE(TFile::CanWrite(existing, silent));
  TOverwritePolicy collect(TOverwritePolicy::kCollect, 7);
  // Collecting accepts the overwrite and remembers the name. A new file is accepted too but not
  // collected, since nothing would be lost.
  EXPECT_TRUE(TFile::CanWrite(existing, collect));
  EXPECT_TRUE(TFile::CanWrite(fresh, collect));
  EXPECT_EQ(collect.GetCollectedNames(), QSet<TFileName>{existing});
  EXPECT_EQ(collect.GetOption(), 7);
  // Still two: neither the silent nor the collecting policy asks.
  EXPECT_EQ(asked, 2);
}

TEST(TFileTest, TheHookHearsOpenCloseDeleteAndRename)
{
  const QString folder = TTestEnvironment::NewFolder("hook");
  const QString name = folder + "/rec.wav";
  // Listens from here until Disconnect, so the file created after that must not appear in the
  // records.
  TTestFileOperationRecorder recorder;
  {
    TFile file(name, TFile::kCreate);
  }
  {
    TFile temporary(folder + "/peaks.gpk", 0xA00);
  }
  TFile::Rename(name, folder + "/renamed.wav");
  TFile::Delete(folder + "/renamed.wav");
  recorder.Disconnect();
  TFile(folder + "/unheard.wav", TFile::kCreate);

  const std::vector<TTestFileOperationRecorder::TRecord>& records = recorder.records;
  // Two files opened and closed make four records; the rename and the delete add one each.
  ASSERT_EQ(records.size(), 6u);
  // The value is the mode for an opening, and for a closing 1 if the file was deleted with it,
  // which adds no separate delete record. A rename is reported under the new name.
  const std::vector<std::tuple<QString, int, int64_t>> expected{
      {name, TFile::kOpened, TFile::kCreate},         {name, TFile::kClosed, 0},
      {folder + "/peaks.gpk", TFile::kOpened, 0xA00}, {folder + "/peaks.gpk", TFile::kClosed, 1},
      {folder + "/renamed.wav", TFile::kRenamed, 0},  {folder + "/renamed.wav", TFile::kDeleted, 0},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(records[i].name, std::get<0>(expected[i])) << i;
    EXPECT_EQ(records[i].operation, std::get<1>(expected[i])) << i;
    EXPECT_EQ(records[i].value, std::get<2>(expected[i])) << i;
  }
}

TEST(TFileTest, TemporaryFolders)
{
  EXPECT_EQ(GetTempPathNot(TFileName("/some/audio.wav")), QDir::tempPath() + "/");
  // With true the folder for cached files is returned, and created if needed, instead of the
  // system's temporary folder.
  const QString cache = GetTempPathNot(TFileName("/some/audio.mp3"), true);
  EXPECT_EQ(cache, QString::fromLocal8Bit(qgetenv("XDG_CACHE_HOME")) + "/Sonmira/");
  EXPECT_TRUE(QDir(cache).exists());
  const QString chosen = TTestEnvironment::NewFolder("chosen-cache") + "/Cache";
  SetFileCacheFolder(chosen);
  // The folder was set without a slash at the end and comes back with one, so a title can be
  // appended directly.
  EXPECT_EQ(GetTempPathNot(TFileName("/x.mp3"), true), chosen + "/");
  EXPECT_TRUE(QDir(chosen).exists());
  // The chosen folder stays in force beyond this call, so it is withdrawn to keep it from later
  // tests.
  SetFileCacheFolder(QString());
}

// A safe write killed in the middle leaves its temporary file; the next
// start removes it, and only it: the temporary file of a write that still
// runs in another process stays, and that write completes. The writer is a
// child that writes the file over and over until it is killed.
TEST(TFileTest, WhatAKilledSafeWriteLeftIsRemovedAndARunningOneIsLeftAlone)
{
  const QString folder = TTestEnvironment::NewFolder("abandoned-writes");
  const TFileName target(folder + "/nested/General.dat");
  // 8 MiB make each save long enough for a kill to have a good chance of landing inside it.
  const QByteArray bytes(8 << 20, 'x');
  ASSERT_TRUE(QDir().mkpath(target.GetPath()));
  TFile::SaveFile(target, bytes);
  // Has the beginning of a temporary name but another ending, so cleaning must leave it.
  const QString foreign = folder + "/.sonmira-notours.tmp.keep";
  ASSERT_TRUE(TTestEnvironment::WriteFile(foreign, "a file of another form"));
  const auto temporaries = [&] {
    QStringList names;
    for (const QString& name : QDir(folder + "/nested").entryList(QDir::Files | QDir::Hidden))
      if (name != "General.dat")
        names << name;
    return names;
  };

  int left = 0;
  // Where the kill lands is chance, so up to 20 rounds are tried until one leaves a file behind.
  for (int round = 0; round < 20 && left == 0; ++round) {
    // Tells the parent that the child has finished one full save and is now in its loop.
    int status[2];
    ASSERT_EQ(::pipe(status), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    // The child must never return into the test framework, so it leaves only by _exit or by the
    // kill.
    if (writer == 0) {
      ::close(status[0]);
      for (int n = 0;; ++n) {
        try {
          TFile::SaveFile(target, bytes);
        } catch (...) {
          _exit(3); // a write the cleaning broke
        }
        if (n == 0 && ::write(status[1], "w", 1) != 1)
          _exit(4);
      }
    }
    ::close(status[1]);
    char written = 0;
    // The parent has closed its own writing end, so if the child dies early this read returns 0
    // and fails instead of waiting forever.
    ASSERT_EQ(::read(status[0], &written, 1), 1);
    ::close(status[0]);
    // Cleaning while the writer writes takes nothing from it.
    for (int i = 0; i < 20; ++i) {
      // Twenty passes with 2 ms between them cover at least 40 ms of writing. A broken save would
      // end the child with code 3, which is noticed below.
      EXPECT_EQ(TFile::RemoveAbandonedTempFiles(folder, {}), 0);
      ::usleep(2000);
    }
    ::kill(writer, SIGKILL);
    int ended = 0;
    // Waits until the writer is really gone; before that its temporary file could still count as
    // in use.
    ASSERT_EQ(::waitpid(writer, &ended, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(ended)) << "the writer failed with " << WEXITSTATUS(ended);
    // Counted before the cleaning, whose result must be the same number. The files are in
    // "nested", so the cleaning also has to search below the folder it is given.
    left = int(temporaries().size());
    EXPECT_EQ(TFile::RemoveAbandonedTempFiles(folder, {}), left);
    EXPECT_EQ(temporaries(), QStringList());
    // The target held the same bytes before each save, so it must be complete wherever the kill
    // came.
    EXPECT_EQ(TFile::LoadFileBA(target), bytes) << "the file is whole";
  }
  EXPECT_GT(left, 0) << "no kill came in the middle of a write";
  // What the keep test claims stays, as does what has another form.
  const TFileName claimed(folder + "/.sonmira-claimed.tmp");
  ASSERT_TRUE(TTestEnvironment::WriteFile(claimed.qString(), "announced by a running save"));
  // The name has the form of an abandoned file and no writer, so only the keep test holds it back.
  EXPECT_EQ(TFile::RemoveAbandonedTempFiles(folder, [&](const TFileName& name) { return name == claimed; }),
            0);
  EXPECT_TRUE(QFile::exists(claimed.qString()));
  EXPECT_TRUE(QFile::exists(foreign));
}

// One look at a name: a file, a link to it, a folder, a missing name and a
// dangling link, with the time in seconds since 1970 whatever the time zone.
TEST(TFileTest, StatusTellsWhatANameIsAndItsTimeInUtcSeconds)
{
  const QString folder = TTestEnvironment::NewFolder("status");
  const QString file = folder + "/take.wav";
  ASSERT_TRUE(TTestEnvironment::WriteFile(file, "1"));
  // The first entry is the access time, the second the modification time; its fraction of 0.456 s
  // must be dropped, not rounded into the seconds.
  const timespec times[2] = {{1700000000, 0}, {1700000123, 456000000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
  // A relative link target is resolved from the folder of the link, so this one reaches the file
  // and the next one nothing.
  ASSERT_EQ(::symlink("take.wav", QFile::encodeName(folder + "/link.wav").constData()), 0);
  ASSERT_EQ(::symlink("none.wav", QFile::encodeName(folder + "/dangling.wav").constData()), 0);
  struct TCase
  {
    const char* name;
    bool exists;
    bool regularFile;
  };
  for (const TCase& c :
       {TCase{"/take.wav", true, true}, TCase{"/link.wav", true, true}, TCase{"", true, false},
        TCase{"/none.wav", false, false}, TCase{"/dangling.wav", false, false}}) {
    // Links are followed: link.wav reports the type and time of take.wav, and the dangling one
    // counts as missing.
    const TFile::TNameStatus status = TFile::GetStatus(TFileName(folder + c.name));
    EXPECT_EQ(status.exists, c.exists) << c.name;
    EXPECT_EQ(status.regularFile, c.regularFile) << c.name;
    if (c.regularFile)
      EXPECT_EQ(status.modifSeconds, 1700000123) << c.name;
  }
  // This zone is 14 hours ahead of UTC, so a time taken as local would be off by 50400 seconds.
  qputenv("TZ", "Pacific/Kiritimati");
  EXPECT_EQ(TFile::GetStatus(TFileName(file)).modifSeconds, 1700000123);
  // The variable belongs to the whole process and would otherwise affect later tests.
  qunsetenv("TZ");
}
