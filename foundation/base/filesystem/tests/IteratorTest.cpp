/*
 * Checks directory walks by turning each one into a list of short strings, relative to the walked
 * folder and marked by type. The tests then look at membership, counts and relative positions,
 * because the order within a folder is not fixed. Errors do not interrupt a walk visibly: it
 * simply ends, and the iterator's status tells whether it ended early.
 */
#include "foundation/base/filesystem/NativeFilesystem.h"
#include "foundation/base/filesystem/tests/FsTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

namespace {

using FS::IterationOption;

// The entries of a walk as paths below the folder, with a type letter.
std::vector<std::string> Walk(const Zodu::Path& folder, IterationOption options,
                              FS::Result<void>* status = nullptr)
{
  std::vector<std::string> seen;
  FS::DirectoryIterator entry(folder, options);
  for (FS::DirectoryIterator end; entry != end; ++entry) {
    // Cuts off the folder and the slash after it. Entries reached through a relative link keep its
    // text, so "walked/../target/in1" becomes "../target/in1".
    std::string path = entry->path.string().stdString().substr(folder.length() + 1);
    seen.push_back(path + (entry->type == FS::FileType::directory ? "/"
                           : entry->type == FS::FileType::symlink ? "@"
                                                                  : ""));
  }
  // The status is read after the loop, since a failed walk also compares equal to the end
  // iterator.
  if (status)
    *status = entry.status();
  return seen;
}

// Gives the size of the list when the item is absent, so comparing the result with size() tests
// for presence.
std::size_t IndexOf(const std::vector<std::string>& items, const std::string& item)
{
  return std::find(items.begin(), items.end(), item) - items.begin();
}

} // namespace

// An empty path is not an error, and an empty folder's iterator equals a default one from the
// start.
TEST(DirectoryIteratorTest, EmptyPathAndEmptyFolderEndAtOnce)
{
  FS::DirectoryIterator none(Zodu::Path(), IterationOption::recursive);
  EXPECT_TRUE(none.atEnd());
  EXPECT_TRUE(none.status());
  FS::DirectoryIterator empty(NewTestFolder("emptywalk"), IterationOption::none);
  EXPECT_TRUE(empty == FS::DirectoryIterator());
  EXPECT_TRUE(empty.status());
}

TEST(DirectoryIteratorTest, MissingFolderEndsWithItsError)
{
  FS::Result<void> status;
  EXPECT_TRUE(Walk(NewTestFolder("nowalk").join("missing"), IterationOption::none, &status).empty());
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().code, ENOENT);
  EXPECT_FALSE(FS::NativeFilesystem::instance().forEach(NewTestFolder("nowalk2").join("missing"),
                                                        IterationOption::none,
                                                        [](const FS::DirectoryEntry&) { return true; }));
}

TEST(DirectoryIteratorTest, FlatAndRecursiveWalks)
{
  Zodu::Path folder = NewTestFolder("walk");
  FS::NativeFilesystem::instance().createDirectory(folder.join("sub/inner"), true);
  WriteTextFile(folder.join("sub/inner/leaf"), "");
  WriteTextFile(folder.join("top"), "");
  WriteTextFile(folder.join(".hidden"), "");

  auto flat = Walk(folder, IterationOption::none);
  std::sort(flat.begin(), flat.end());
  EXPECT_EQ(flat, (std::vector<std::string>{".hidden", "sub/", "top"}));

  auto deep = Walk(folder, IterationOption::recursive);
  // The five are ".hidden", "top", "sub/", "sub/inner/" and the leaf. Only the order of a folder
  // before its contents is required.
  ASSERT_EQ(deep.size(), 5u);
  EXPECT_LT(IndexOf(deep, "sub/"), IndexOf(deep, "sub/inner/"));
  EXPECT_LT(IndexOf(deep, "sub/inner/"), IndexOf(deep, "sub/inner/leaf"));
}

TEST(DirectoryIteratorTest, LinkedFoldersFollowTheirLink)
{
  Zodu::Path folder = NewTestFolder("links");
  Zodu::Path walked = folder.join("walked");
  auto& native = FS::NativeFilesystem::instance();
  native.createDirectory(walked, false);
  native.createDirectory(folder.join("target/nested"), true);
  WriteTextFile(folder.join("target/in1"), "");
  WriteTextFile(folder.join("target/nested/in2"), "");
  WriteTextFile(folder.join("file"), "");
  // Relative destinations count from the link's own folder.
  native.createSymlink("../target", walked.join("dirlink"));
  native.createSymlink("../file", walked.join("filelink"));
  native.createSymlink("missing", walked.join("dangling"));
  // This link leads back to the folder being walked; it must be listed once and must not start the
  // walk again.
  native.createSymlink(".", walked.join("self")); // a cycle
  WriteTextFile(walked.join("plain"), "");

  FS::Result<void> status;
  auto seen = Walk(walked, IterationOption::followSymlinks, &status);
  EXPECT_TRUE(status);
  std::size_t link = IndexOf(seen, "dirlink@");
  ASSERT_LT(link, seen.size());
  // The linked folder's own entries come right after the link, not deeper,
  // under the link's destination.
  std::vector<std::string> next(seen.begin() + link + 1, seen.begin() + std::min(seen.size(), link + 3));
  std::sort(next.begin(), next.end());
  EXPECT_EQ(next, (std::vector<std::string>{"../target/in1", "../target/nested/"}))
      << ::testing::PrintToString(seen);
  // Following a link opens one level only: "nested/" is listed, but without the recursive option
  // its content is not.
  EXPECT_EQ(IndexOf(seen, "../target/nested/in2"), seen.size());
  for (const char* entry : {"filelink@", "dangling@", "self@", "plain"})
    EXPECT_EQ(std::count(seen.begin(), seen.end(), entry), 1) << entry;
  // Five entries of the folder itself and two from the linked folder.
  EXPECT_EQ(seen.size(), 7u) << ::testing::PrintToString(seen);

  auto deep = Walk(walked, IterationOption::followSymlinks | IterationOption::recursive, &status);
  EXPECT_TRUE(status);
  EXPECT_LT(IndexOf(deep, "../target/nested/in2"), deep.size());

  auto plain = Walk(walked, IterationOption::recursive);
  EXPECT_EQ(plain.size(), 5u) << "links are not followed without the option";
}
