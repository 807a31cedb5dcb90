/*
 * Runs file replacements on real files in a temporary folder and checks both the contents and the
 * complete folder listing, so a forgotten backup or temporary file shows up. The sequence is to
 * name the written file, put old files aside where they are still needed, call Replace, and then
 * finish with Commit or go back with Restore. A replacement destroyed before it was finished
 * deletes its written file. Files put aside by the caller outlive a Commit, while the backup that
 * Replace makes by itself does not.
 */
#include "model/file/TFileReplacement.h"

#include "foundation/testkit/TTestEnvironment.h"
#include "model/file/TAudioFileLog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class FileReplacementTest : public ::testing::Test
{
protected:
  // Uses EXPECT because the fatal ASSERT macros return without a value and cannot stand in a
  // function that returns a name.
  TFileName Make(const QString& title, const QByteArray& contents)
  {
    const QString path = m_folder.filePath(title);
    EXPECT_TRUE(TTestEnvironment::WriteFile(path, contents));
    return TFileName(path);
  }
  // The marker text tells a file that is gone from one that is empty.
  QByteArray Read(const TFileName& name) const
  {
    return QFile::exists(name.qString()) ? TTestEnvironment::ReadFile(name.qString())
                                         : QByteArray("<missing>");
  }
  // Hidden files are listed too, so a leftover whose name starts with a dot is also found. QDir
  // sorts by name, which lets the tests compare whole lists.
  QStringList Files() const { return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden); }

  QTemporaryDir m_folder;
};

// Saving under the document's own name: the own file and its peak file go
// aside and keep serving reads, the new file takes the name.
TEST_F(FileReplacementTest, OwnFileMovesAsideAndComesBackOnRestore)
{
  const TFileName own = Make("take.wav", "old audio");
  const TFileName peaks = Make("take.gpk", "old peaks");
  const TFileName written = Make("new.tmp", "new audio");

  TFileReplacement replacement;
  replacement.SetWrittenFile(written);
  const TFileName aside = replacement.MoveAside(own);
  const TFileName peaksAside = replacement.MoveAside(peaks);
  EXPECT_EQ(replacement.AsideName(own), aside);
  EXPECT_EQ(Read(aside), "old audio");
  EXPECT_EQ(Read(peaksAside), "old peaks");
  // A file that does not exist, such as a missing peak file, gives an empty name and no error.
  EXPECT_TRUE(replacement.MoveAside(TFileName(m_folder.filePath("none.gpk"))).IsEmpty());

  replacement.Replace(written, own);
  EXPECT_EQ(Read(own), "new audio");

  // A later step failed: everything goes back as it was.
  replacement.Restore();
  EXPECT_EQ(Read(own), "old audio");
  EXPECT_EQ(Read(peaks), "old peaks");
  // Neither new.tmp nor one of the aside names is left.
  EXPECT_EQ(Files(), (QStringList{"take.gpk", "take.wav"}));
}

TEST_F(FileReplacementTest, CommitKeepsTheNewFileAndLeavesTheAsideFilesToTheirOwner)
{
  const TFileName own = Make("take.wav", "old audio");
  const TFileName written = Make("new.tmp", "new audio");
  // Declared outside the block because the name is still needed after the replacement has been
  // destroyed.
  TFileName aside;
  {
    TFileReplacement replacement;
    replacement.SetWrittenFile(written);
    aside = replacement.MoveAside(own);
    replacement.Replace(written, own);
    replacement.Commit();
    EXPECT_EQ(replacement.AsideName(own), aside);
  }
  EXPECT_EQ(Read(own), "new audio");
  EXPECT_EQ(Read(aside), "old audio");
}

TEST_F(FileReplacementTest, UnfinishedReplacementDeletesTheWrittenFileAndKeepsTheDestination)
{
  const TFileName destination = Make("take.wav", "other file");
  const TFileName written = Make("new.tmp", "partial");
  {
    // Neither Replace nor Commit follows, so the destructor has to delete new.tmp at the end of
    // the block.
    TFileReplacement replacement;
    replacement.SetWrittenFile(written);
  }
  EXPECT_EQ(Files(), QStringList{"take.wav"});
  EXPECT_EQ(Read(destination), "other file");
}

TEST_F(FileReplacementTest, FailedMoveIntoPlacePutsTheDestinationBack)
{
  const TFileName destination = Make("take.wav", "other file");
  TFileReplacement replacement;
  // The source does not exist, so the move into place fails after the name take.wav was asked for;
  // the old file must be back under it when the exception arrives.
  EXPECT_ANY_THROW(replacement.Replace(TFileName(m_folder.filePath("vanished.tmp")), destination));
  EXPECT_EQ(Read(destination), "other file");
  EXPECT_EQ(Files(), QStringList{"take.wav"}) << "no backup is left";
  replacement.Commit();
}

// Whatever happens after the written file is in place, Restore puts back
// exactly what the name held: the old file, or no file at all.
TEST_F(FileReplacementTest, RestoreAfterThePlacementPutsBackWhatTheNameHeld)
{
  struct TCase
  {
    const char* what;
    bool existing;
    bool keepAside;
  };
  const TCase cases[] = {
      {"over an unrelated file", true, false},
      {"over the document's own file", true, true},
      {"onto a new name", false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TFileName destination(m_folder.filePath("take.wav"));
    // The cases share one folder, and the second leaves take.wav behind, which would spoil the
    // case of a new name.
    QFile::remove(destination.qString());
    if (c.existing)
      Make("take.wav", "old audio");
    TFileReplacement replacement;
    // The written file gets a temporary name in the folder of its destination, so moving it into
    // place need not cross file systems. Make then creates it by its title in that same folder.
    const TFileName written = replacement.NewWrittenFile(destination);
    EXPECT_EQ(written.GetPath(), destination.GetPath());
    EXPECT_TRUE(IsProgramTemporaryName(written));
    Make(written.GetTitleQ(true), "new audio");
    TFileName aside;
    if (c.keepAside) {
      // Unlike MoveAside, KeepAside leaves the destination readable under its own name until
      // Replace takes it over.
      aside = replacement.KeepAside(destination);
      EXPECT_EQ(Read(destination), "old audio") << "the name goes on holding the old file";
      EXPECT_EQ(Read(aside), "old audio");
      EXPECT_TRUE(AudioFileLogNames().contains(aside.qString())) << "registered as a leftover";
    }
    replacement.Replace(written, destination);
    EXPECT_EQ(Read(destination), "new audio");
    replacement.Restore();
    EXPECT_EQ(Read(destination), c.existing ? QByteArray("old audio") : QByteArray("<missing>"));
    // The listing also shows that the aside file and the written file are gone.
    EXPECT_EQ(Files(), c.existing ? QStringList{"take.wav"} : QStringList{});
  }
}

TEST_F(FileReplacementTest, CommitDeletesTheBackupOfTheReplacedFile)
{
  const TFileName destination = Make("take.wav", "other file");
  TFileReplacement replacement;
  const TFileName written = replacement.NewWrittenFile(destination);
  Make(written.GetTitleQ(true), "new audio");
  replacement.Replace(written, destination);
  // The two files are the new take.wav and the backup of the old one; the temporary name has
  // already been moved.
  EXPECT_EQ(Files().size(), 2) << "the backup waits for the commit";
  replacement.Commit();
  EXPECT_EQ(Files(), QStringList{"take.wav"});
  EXPECT_EQ(Read(destination), "new audio");
}

} // namespace
