#include "model/file/TStoredBytesMapping.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <numeric>
#include <vector>

// Only regular files are mapped: a pipe or a device is read as before, and
// so are bytes past the mapping; a file that shrank below a read gives the
// mapping up for good.
TEST(TStoredBytesMapping, MapsRegularFilesOnlyAndGivesUpWhenTheFileShrinks)
{
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  TStoredBytesMapping fromPipe;
  EXPECT_EQ(fromPipe.Find(ends[0], 0, 16), nullptr);
  close(ends[0]);
  close(ends[1]);

  const int device = open("/dev/zero", O_RDONLY);
  ASSERT_GE(device, 0);
  TStoredBytesMapping fromDevice;
  EXPECT_EQ(fromDevice.Find(device, 0, 16), nullptr);
  close(device);

  QTemporaryDir folder;
  const std::string path = folder.filePath("bytes").toStdString();
  const int file = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  std::vector<char> bytes(10000);
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = char(i * 7);
  ASSERT_EQ(write(file, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  TStoredBytesMapping mapping;
  const char* at = mapping.Find(file, 100, 9900);
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(std::vector<char>(at, at + 9900), std::vector<char>(bytes.begin() + 100, bytes.end()));
  EXPECT_TRUE(mapping.Confirm(file, 10000));
  EXPECT_EQ(mapping.Find(file, 100, 9901), nullptr); // past the mapping
  // Cut inside the last page: no fault, but the size tells.
  ASSERT_EQ(ftruncate(file, 9000), 0);
  ASSERT_NE(mapping.Find(file, 0, 10000), nullptr);
  EXPECT_FALSE(mapping.Confirm(file, 10000));
  EXPECT_EQ(mapping.Find(file, 0, 100), nullptr);
  // Closing lets the next Find map the file as it now is.
  mapping.Close();
  EXPECT_NE(mapping.Find(file, 0, 9000), nullptr);
  EXPECT_EQ(mapping.Find(file, 0, 9001), nullptr);
  close(file);
}

// Before the mapping's last page, whether the file still holds the bytes
// read is told by the page after them: readable where the file reaches
// into it, gone (a fault, which the guard mends) where another program cut
// the file short, even where the cut lies in the page of the bytes read
// and reading them faulted nowhere. In a process of its own, so that a
// crash fails the test alone.
TEST(TStoredBytesMapping, ThePageAfterTheBytesReadTellsAFileCutBeforeTheirEnd)
{
  QTemporaryDir folder;
  const std::string path = folder.filePath("pages").toStdString();
  const int file = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  std::vector<char> bytes(5 * 4096);
  std::iota(bytes.begin(), bytes.end(), char(1));
  ASSERT_EQ(write(file, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  const pid_t child = fork();
  if (child == 0) {
    TStoredBytesMapping mapping;
    const char* at = mapping.Find(file, 0, 9000);
    if (!at || !mapping.Confirm(file, 9000) || !mapping.Confirm(file, 3 * 4096))
      _exit(1);
    // Cut in the page of the last byte read, by another program.
    const pid_t cutter = fork();
    if (cutter == 0)
      _exit(ftruncate(file, 8500) == 0 ? 0 : 1);
    int status = 0;
    if (waitpid(cutter, &status, 0) != cutter || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      _exit(2);
    if (std::vector<char>(at, at + 8500) != std::vector<char>(bytes.begin(), bytes.begin() + 8500))
      _exit(3);
    if (mapping.Confirm(file, 9000))
      _exit(4);
    _exit(mapping.Find(file, 0, 100) == nullptr ? 0 : 5);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  close(file);
}

// A reader on another thread may still convert from bytes handed out when
// the file is closed and opened again (a save moves it aside and reopens
// it): they stay readable, and the next Find maps the file anew.
TEST(TStoredBytesMapping, BytesHandedOutStayReadableAfterAClose)
{
  QTemporaryDir folder;
  const std::string path = folder.filePath("kept").toStdString();
  const int file = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  std::vector<char> bytes(3 * 4096 + 5);
  std::iota(bytes.begin(), bytes.end(), char(3));
  ASSERT_EQ(write(file, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  TStoredBytesMapping mapping;
  const char* first = mapping.Find(file, 0, int64_t(bytes.size()));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first[0], bytes[0]);
  mapping.Close();
  EXPECT_EQ(std::vector<char>(first, first + bytes.size()), bytes);
  const char* second = mapping.Find(file, 0, int64_t(bytes.size()));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  mapping.Close();
  EXPECT_EQ(std::vector<char>(first, first + bytes.size()), bytes);
  EXPECT_EQ(std::vector<char>(second, second + bytes.size()), bytes);
  close(file);
}
