/*
 * Checks how cache file names follow the state of their source file and how a folder tree is
 * searched by pattern. The naming test changes one source step by step and compares each new name
 * with an earlier one, so its steps depend on their order. The search test builds a small tree and
 * compares the results as paths relative to its root.
 */
#include "foundation/core/TFileCache.h"
#include "foundation/core/TFolderScanner.h"

#include "foundation/core/TFile.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {
void Make(const QString& name, const QByteArray& content = "x")
{
  // The folders must exist first, since SaveFile throws when the folder of its target is missing.
  TFile::EnsurePath(name);
  TFile::SaveFile(name, content);
}
} // namespace

// The cached name stays while the source is unchanged and changes with its
// size, its time, its full name and the caller's flag, so a stale copy is
// never found under the name of a valid one.
TEST(TFileCacheTest, CachedNamesFollowTheSource)
{
  const QString folder = TTestEnvironment::NewFolder("cache-src");
  const QString source = folder + "/song.mp3";
  Make(source, "compressed");
  {
    QFile file(source);
    file.open(QIODevice::ReadWrite);
    // A fixed time in the past guarantees that the later Touch gives the source a different time.
    file.setFileTime(QDateTime::fromSecsSinceEpoch(1600000000), QFileDevice::FileModificationTime);
  }
  const TFileCacheBuilder builder(TTestEnvironment::NewFolder("cache"));
  const TFileName name = builder.GetEncodedFileName(TFileCacheInfo(source));
  EXPECT_EQ(name.GetPath(), builder.GetFolder());
  EXPECT_TRUE(name.GetTitleQ(true).startsWith("song.mp3-"));
  // The title is 25 characters long: 9 for "song.mp3-" and 16 that depend on the source.
  EXPECT_EQ(name.GetTitleQ(true).size(), QString("song.mp3-").size() + 16);
  EXPECT_EQ(builder.GetEncodedFileName(TFileCacheInfo(source)), name);
  EXPECT_NE(builder.GetEncodedFileName(TFileCacheInfo(source, true)), name);

  Make(folder + "/other/song.mp3", "compressed");
  EXPECT_NE(builder.GetEncodedFileName(TFileCacheInfo(folder + "/other/song.mp3")), name);

  // Touch changes the time while the size stays at 10 bytes. The save after it grows the file to
  // 14 bytes and is compared with touched, the latest name, not with the first one.
  TFile::Touch(source);
  const TFileName touched = builder.GetEncodedFileName(TFileCacheInfo(source));
  EXPECT_NE(touched, name);
  TFile::SaveFile(source, QByteArray("longer content"));
  EXPECT_NE(builder.GetEncodedFileName(TFileCacheInfo(source)), touched);

  EXPECT_EQ(TFileCacheBuilder(folder, "gpk").GetEncodedFileName(TFileCacheInfo(source)).GetExtension(),
            "gpk");
}

TEST(TFileCacheTest, FindFilesWalksTheTree)
{
  const QString root = TTestEnvironment::NewFolder("scan");
  Make(root + "/libOne.so");
  Make(root + "/notes.txt");
  Make(root + "/sub/libTwo.SO");
  Make(root + "/sub/deeper/libThree.so");
  Make(root + "/sub/deeper/readme.md");
  // A link back up the tree must not make the walk loop.
  ASSERT_TRUE(QFile::link(root, root + "/sub/deeper/loop"));

  // Cuts off the root and the slash behind it, so size() + 1 relies on root having no trailing
  // slash.
  const auto relative = [&root](const TFileNameList& names) {
    QStringList list;
    for (const TFileName& name : names)
      list << name.qString().mid(root.size() + 1);
    return list;
  };
  EXPECT_EQ(relative(FindFiles(root, false, "*.so")), QStringList{"libOne.so"});
  // The pattern ignores case, so libTwo.SO matches, and the results are ordered by path:
  // "sub/deeper" comes before "sub/libTwo".
  EXPECT_EQ(relative(FindFiles(root, true, "*.so")),
            (QStringList{"libOne.so", "sub/deeper/libThree.so", "sub/libTwo.SO"}));
  EXPECT_EQ(relative(FindFiles(root, true, "*.txt|*.md")),
            (QStringList{"notes.txt", "sub/deeper/readme.md"}));
  // An empty pattern accepts every name, and the last argument adds folders, so "sub" is listed
  // though not entered.
  EXPECT_EQ(relative(FindFiles(root, false, "", true)), (QStringList{"libOne.so", "notes.txt", "sub"}));
  EXPECT_EQ(FindFiles(root + "/none", true, "*").size(), 0);
}
