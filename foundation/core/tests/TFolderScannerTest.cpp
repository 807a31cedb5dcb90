/*
 * Builds small trees on disk, walks them with a scanner subclass that records what it is handed,
 * and compares the records with literal lists. The comparison is ordered, so it also checks that
 * capitals sort first and that files and subfolders share one name order. Run answers false for
 * the walk that the stop query ended, while an unreadable or missing folder leaves it true and
 * appears in UnreadableFolders instead.
 */
#include "foundation/core/TFolderScanner.h"
#include "foundation/testkit/TPermissionsApply.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <sys/stat.h>
#include <sys/types.h>

namespace {

// Records what the walk hands on, relative to the walked folder.
class TRecordingScanner : public TFolderScanner
{
public:
  TRecordingScanner(const QString& root, const QString& filter, bool recursive = true)
      : TFolderScanner(TFileName(root), filter, recursive), m_root(root)
  {
  }

  QStringList files;
  QStringList folders;
  int stopAfter = -1; // files until the stop query answers true

protected:
  bool OnFile(const TFileName& name, bool) override
  {
    files << Relative(name);
    return true;
  }
  void OnFolder(const TFileName& folder) override { folders << Relative(folder); }
  // A negative stopAfter switches the query off; with 2 it turns true once the second file is
  // recorded.
  bool IsStopRequested() const override { return stopAfter >= 0 && files.size() >= stopAfter; }

private:
  // Cuts the root and one separator, so m_root must not end in a slash: with root /t/x,
  // /t/x/a/b.wav becomes a/b.wav. The root itself leaves nothing and is recorded as an empty
  // string.
  QString Relative(const TFileName& name) const { return name.qString().mid(m_root.size() + 1); }
  QString m_root;
};

void Make(const QString& path)
{
  // A failed assertion leaves only this helper; the calling test still runs on.
  ASSERT_TRUE(TTestEnvironment::WriteFile(path, "x"));
}

} // namespace

TEST(TFolderScannerTest, FiltersByWholeSuffixWithoutRegardToCaseAndStarDotMeansNoExtension)
{
  const QString root = TTestEnvironment::NewFolder("filters");
  for (const char* name : {"a.wav", "B.WAV", "c.Wav", "d.wave", "e.aif", "noext", "f.mon", "x.wav.bak"})
    Make(root + "/" + name);
  // The pattern *.wav must match to the end of the name, which rules out d.wave and x.wav.bak. In
  // ?.wa* the last star also spans dots, so x.wav.bak matches with v.bak as the rest. Both | and ;
  // separate patterns, and an empty filter lets all eight names through.
  struct TCase
  {
    const char* filter;
    QStringList expected;
  } cases[] = {
      {"*.wav", {"B.WAV", "a.wav", "c.Wav"}},
      {"*.wav|*.aif", {"B.WAV", "a.wav", "c.Wav", "e.aif"}},
      {"*.", {"noext"}},
      {"*.mon;*.", {"f.mon", "noext"}},
      {"?.wa*", {"B.WAV", "a.wav", "c.Wav", "d.wave", "x.wav.bak"}},
      {"", {"B.WAV", "a.wav", "c.Wav", "d.wave", "e.aif", "f.mon", "noext", "x.wav.bak"}},
  };
  for (const TCase& test : cases) {
    TRecordingScanner scanner(root, test.filter);
    EXPECT_TRUE(scanner.Run());
    EXPECT_EQ(scanner.files, test.expected) << test.filter;
  }
}

TEST(TFolderScannerTest, SymbolicLinkLoopsAndSecondLinksToAFolderAreWalkedOnce)
{
  const QString root = TTestEnvironment::NewFolder("loops");
  Make(root + "/a/take.wav");
  Make(root + "/a/b/deep.wav");
  ASSERT_TRUE(QFile::link(root, root + "/a/b/up"));       // back to the top: a loop
  ASSERT_TRUE(QFile::link(root + "/a", root + "/again")); // the same folder under another name
  ASSERT_TRUE(QFile::link(root + "/a/b/deep.wav", root + "/linked.wav")); // a link to a file is a file
  // The name fits the filter but has no target: it is not handed on, nor noted as unreadable.
  ASSERT_TRUE(QFile::link(root + "/gone.wav", root + "/dangling.wav"));

  TRecordingScanner scanner(root, "*.wav");
  EXPECT_TRUE(scanner.Run());
  EXPECT_EQ(scanner.files, (QStringList{"a/b/deep.wav", "a/take.wav", "linked.wav"}));
  EXPECT_EQ(scanner.folders, (QStringList{"", "a", "a/b"}));
  // The top, a and a/b; the links again and a/b/up lead to folders already walked and do not
  // count.
  EXPECT_EQ(scanner.FolderCount(), 3);
  EXPECT_TRUE(scanner.UnreadableFolders().empty());
}

TEST(TFolderScannerTest, PipesAndOtherSpecialFilesAreNeverHandedOn)
{
  const QString root = TTestEnvironment::NewFolder("special");
  Make(root + "/take.wav");
  // The name matches the filter, so only the file type can keep the pipe out. Opening a pipe for
  // reading would normally block until a writer came.
  ASSERT_EQ(::mkfifo(QFile::encodeName(root + "/pipe.wav").constData(), 0600), 0);
  TRecordingScanner scanner(root, "*.wav");
  EXPECT_TRUE(scanner.Run());
  EXPECT_EQ(scanner.files, QStringList{"take.wav"});
}

TEST(TFolderScannerTest, AFolderItMayNotReadIsNotedWithItsCauseAndTheWalkGoesOn)
{
  const QString root = TTestEnvironment::NewFolder("unreadable");
  Make(root + "/a/first.wav");
  Make(root + "/locked/hidden.wav");
  Make(root + "/z/last.wav");
  const QByteArray locked = QFile::encodeName(root + "/locked");
  ASSERT_EQ(::chmod(locked.constData(), 0), 0);
  {
    // As the super-user the permissions stop nothing unless its overriding
    // capabilities are given up.
    TPermissionsApply permissions;
    // GTEST_SKIP returns from the test at once, so the folder's mode has to be restored before it.
    if (!permissions.IsApplied()) {
      ::chmod(locked.constData(), 0755);
      GTEST_SKIP() << "the super-user's capabilities could not be given up";
    }
    TRecordingScanner scanner(root, "*.wav");
    EXPECT_TRUE(scanner.Run());
    EXPECT_EQ(scanner.files, (QStringList{"a/first.wav", "z/last.wav"}));
    ASSERT_EQ(scanner.UnreadableFolders().size(), 1u);
    EXPECT_EQ(scanner.UnreadableFolders()[0].folder.qString(), root + "/locked");
    EXPECT_FALSE(scanner.UnreadableFolders()[0].cause.isEmpty());
  }
  ::chmod(locked.constData(), 0755);
}

TEST(TFolderScannerTest, AMissingStartFolderIsNotedAndGivesNothing)
{
  TRecordingScanner scanner(TTestEnvironment::Root() + "/no such folder", "*");
  EXPECT_TRUE(scanner.Run());
  EXPECT_TRUE(scanner.files.isEmpty());
  ASSERT_EQ(scanner.UnreadableFolders().size(), 1u);
}

TEST(TFolderScannerTest, TheStopQueryEndsTheWalkAndNotRecursiveStaysInTheFolder)
{
  const QString root = TTestEnvironment::NewFolder("stop");
  for (int i = 0; i < 5; ++i)
    Make(root + QString("/%1.wav").arg(i));
  Make(root + "/sub/inner.wav");
  TRecordingScanner stopped(root, "*.wav");
  stopped.stopAfter = 2;
  // The walk ends after 1.wav, leaving 2.wav to 4.wav and sub/inner.wav unrecorded.
  EXPECT_FALSE(stopped.Run());
  EXPECT_EQ(stopped.files, (QStringList{"0.wav", "1.wav"}));

  TRecordingScanner flat(root, "*.wav", false);
  EXPECT_TRUE(flat.Run());
  EXPECT_EQ(flat.files.size(), 5);
  EXPECT_EQ(flat.folders, QStringList{""});
}
