/*
 * Checks the folder list behind back and forward: a position of -1 when empty, at most sixteen
 * entries, and a push that cuts off what lies after the current position.
 */
#include "gui/filebrowser/TFolderHistory.h"

#include <gtest/gtest.h>

TEST(FolderHistory, KeepsSixteenFoldersWithoutRepeats)
{
  TFolderHistory history;
  EXPECT_EQ(history.Current(), -1);
  history.Push("/a");
  history.Push("/a");
  EXPECT_EQ(history.Entries(), QStringList{"/a"});
  EXPECT_EQ(history.Current(), 0);

  // With "/a" already stored these sixteen make seventeen pushes, so "/a" falls out and the
  // position stays at the last index, 15.
  for (int i = 1; i <= 16; ++i)
    history.Push(QStringLiteral("/f%1").arg(i));
  EXPECT_EQ(history.Count(), 16);
  EXPECT_EQ(history.Current(), 15);
  EXPECT_EQ(history.EntryAt(0), "/f1") << "the oldest went";
  EXPECT_EQ(history.EntryAt(15), "/f16");
}

TEST(FolderHistory, PushingAfterGoingBackDropsTheNewerEntries)
{
  TFolderHistory history;
  for (const char* path : {"/a", "/b", "/c"})
    history.Push(path);
  history.SetCurrent(0);
  history.Push("/d");
  EXPECT_EQ(history.Entries(), (QStringList{"/a", "/d"}));
  EXPECT_EQ(history.Current(), 1);

  // Back to an entry, then pushing the same folder again adds nothing.
  history.SetCurrent(0);
  history.Push("/a");
  EXPECT_EQ(history.Entries(), QStringList{"/a"});
  EXPECT_EQ(history.Current(), 0);
}
