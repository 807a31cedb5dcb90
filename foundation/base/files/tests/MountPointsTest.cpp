#include "foundation/base/files/MountPoints.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

std::vector<MountPoint> parse(const char* text)
{
  std::FILE* table = std::tmpfile();
  std::fputs(text, table);
  std::rewind(table);
  std::vector<MountPoint> mounts = ParseMountPoints(table);
  std::fclose(table);
  return mounts;
}

// The mount table of a chroot whose root is a plain folder: the mounts
// below it are listed, the root is not.
const char kChrootTable[] = "25 24 0:22 / /proc rw,nosuid - proc proc rw\n"
                            "26 24 0:5 / /dev rw - devtmpfs udev rw\n"
                            "27 24 8:1 /srv /data rw - ext4 /dev/sda1 rw\n";

} // namespace

TEST(MountPoints, TheRootIsAMountPointEvenWhenTheTableLeavesItOut)
{
  std::vector<MountPoint> mounts = parse(kChrootTable);
  ASSERT_EQ(4u, mounts.size());
  EXPECT_EQ("/", mounts.front().point);
  EXPECT_EQ("/", MountPointOf(mounts, "/home/take.wav").point);
  EXPECT_EQ("/data", MountPointOf(mounts, "/data/take.wav").point);
  EXPECT_EQ("ext4", MountPointOf(mounts, "/data").type);
  EXPECT_EQ("/", MountPointOf(mounts, "/database").point);

  // No table at all (no /proc): the root stands alone.
  std::vector<MountPoint> alone = ParseMountPoints(nullptr);
  ASSERT_EQ(1u, alone.size());
  EXPECT_EQ("/", alone.front().point);
}

TEST(MountPoints, AListedRootIsNotAddedTwice)
{
  std::vector<MountPoint> mounts = parse("22 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
                                         "25 22 0:22 / /proc rw - proc proc rw\n");
  ASSERT_EQ(2u, mounts.size());
  EXPECT_EQ("/dev/sda2", MountPointOf(mounts, "/home").source);
}
