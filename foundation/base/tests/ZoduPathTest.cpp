/*
 * Checks that paths are kept with forward slashes, joined with one slash at the seam, and split
 * into file name, parent and root, with drive letters counting as roots.
 */
#include "foundation/base/ZoduPath.h"

#include <gtest/gtest.h>

TEST(ZoduPathTest, MadeWithForwardSlashes)
{
  EXPECT_EQ(Zodu::Path("a\\b\\c").string().stdString(), "a/b/c");
  EXPECT_TRUE(Zodu::Path(static_cast<const char*>(nullptr)).isEmpty());
  EXPECT_EQ(Zodu::Path(Zodu::String("x\\y")).length(), 3u);
}

TEST(ZoduPathTest, JoinPutsOneSlashBetween)
{
  struct Case
  {
    const char* path;
    const char* relative;
    // Slashes at the seam collapse, but a relative part of nothing but slashes leaves the path as
    // it was. An empty path still gets the slash, so "" and "b" give "/b".
    const char* joined;
  } cases[] = {{"/a", "b", "/a/b"}, {"/a/", "b", "/a/b"}, {"/a/", "//b", "/a/b"}, {"/a", "/b", "/a/b"},
               {"/a", "", "/a"},    {"/a/", "//", "/a/"}, {"", "b", "/b"},        {"a", "b/c", "a/b/c"}};
  for (const auto& c : cases)
    EXPECT_EQ(Zodu::Path(c.path).join(c.relative).string().stdString(), c.joined)
        << c.path << " + " << c.relative;
}

TEST(ZoduPathTest, FileNameParentAndRoot)
{
  // "/" is its own parent, while "C:/x" climbs to "C:" and then to "", so a loop over parents
  // can't rely on reaching an empty path.
  struct Case
  {
    const char* path;
    const char* fileName;
    const char* parent;
    bool hasRoot;
  } cases[] = {{"/a/b.wav", "b.wav", "/a", true},
               {"b", "b", "", false},
               {"/", "", "/", true},
               {"C:", "", "", true},
               {"C:/", "", "C:", true},
               {"C:/x", "x", "C:", true},
               {"/x", "x", "/", true},
               {"a/", "", "a", false}};
  for (const auto& c : cases) {
    Zodu::Path path(c.path);
    EXPECT_EQ(path.fileName().string().stdString(), c.fileName) << c.path;
    EXPECT_EQ(path.parent().string().stdString(), c.parent) << c.path;
    EXPECT_EQ(path.hasRoot(), c.hasRoot) << c.path;
  }
}
