#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "model/file/TPeakSampleReader.h"

#include <QDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
QByteArray Pattern(int size)
{
  QByteArray bytes(size, 0);
  for (int i = 0; i < size; ++i)
    bytes[i] = char(i * 7 % 251 + 1);
  return bytes;
}

QByteArray ReadAll(TPeakSampleReader& reader, int64_t pieceBytes, int64_t length)
{
  QByteArray all;
  for (std::span<const char> piece; !(piece = reader.Next()).empty();) {
    EXPECT_EQ(int64_t(piece.size()), std::min(pieceBytes, length - all.size()));
    all.append(piece.data(), int(piece.size()));
  }
  EXPECT_TRUE(reader.Next().empty());
  return all;
}
} // namespace

TEST(PeakSampleReader, HandsOutTheStretchInOrderWithSilencePastTheEnd)
{
  const QByteArray bytes = Pattern(1300000);
  const TFileName name(TTestEnvironment::NewFolder("reader") + "/samples.raw");
  TFile::SaveFile(name, bytes);
  const TFile file(name, TFile::kRead);
  struct TCase
  {
    const char* what;
    int64_t start, length, pieceBytes;
  };
  for (const TCase& c :
       {TCase{"after a header", 44, 1300000 - 44, 65536},
        TCase{"one piece, read on the caller's thread", 100, 5000, 65536},
        TCase{"a piece for every byte", 1299990, 10, 1}, TCase{"many small pieces", 0, 1300000, 997},
        TCase{"longer than the file", 1200000, 300000, 65536}, TCase{"nothing", 0, 0, 65536}}) {
    TPeakSampleReader reader(file, c.start, c.length, c.pieceBytes);
    const QByteArray all = ReadAll(reader, c.pieceBytes, c.length);
    const int inFile = int(std::clamp<int64_t>(bytes.size() - c.start, 0, c.length));
    ASSERT_EQ(all.size(), c.length) << c.what;
    EXPECT_EQ(all.left(inFile), bytes.mid(int(c.start), inFile)) << c.what;
    EXPECT_EQ(all.mid(inFile), QByteArray(int(c.length) - inFile, 0)) << c.what;
    // A scan run by whoever reads each piece sees the bytes handed out,
    // the silence past the end included, and goes with its piece.
    auto scan = [](std::span<const char> piece, std::vector<float>& result) {
      uint32_t sum = 0;
      for (const char b : piece)
        sum = sum * 31 + uint8_t(b);
      result = {float(piece.size()), float(sum >> 8)};
    };
    TPeakSampleReader scanning(file, c.start, c.length, c.pieceBytes, scan);
    QByteArray scanned;
    for (std::span<const char> piece; !(piece = scanning.Next()).empty();) {
      std::vector<float> expected;
      scan(piece, expected);
      ASSERT_EQ(scanning.GetScan(), expected) << c.what << " at " << scanned.size();
      scanned.append(piece.data(), int(piece.size()));
    }
    EXPECT_EQ(scanned, all) << c.what;
  }
}

TEST(PeakSampleReader, AFailingReadThrowsAndStoppingEarlyReturns)
{
  const QString folder = TTestEnvironment::NewFolder("failing");
  const TFileName name(folder + "/samples.raw");
  TFile::SaveFile(name, Pattern(1000000));
  {
    // Stopped after the first of many pieces: the reading thread ends.
    const TFile file(name, TFile::kRead);
    TPeakSampleReader reader(file, 0, 1000000, 4096);
    EXPECT_EQ(reader.Next().size(), 4096u);
  }
  for (const int64_t pieceBytes : {int64_t(65536), int64_t(2000000)}) {
    const TFile file(name, TFile::kRead);
    // The descriptor now stands for a folder, which cannot be read.
    const int folderDescriptor = ::open(folder.toUtf8().constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folderDescriptor, 0);
    ASSERT_EQ(::dup2(folderDescriptor, file.GetDescriptor()), file.GetDescriptor());
    ::close(folderDescriptor);
    TPeakSampleReader reader(file, 0, 1000000, pieceBytes);
    EXPECT_THROW(reader.Next(), TException) << pieceBytes;
    EXPECT_THROW(reader.Next(), TException) << pieceBytes;
  }
}

namespace {
int ThreadsOfTheProcess()
{
  return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}
} // namespace

// The reading threads outlive their readers and serve the next ones: many
// readers, some stopped early, two at a time, leave no more threads than
// the first two at a time started, and each reads its whole stretch. In a
// child of a fork, which has none of the threads, a reader still reads it
// all.
TEST(PeakSampleReader, ReadersShareTheReadingThreadsOneAfterAnother)
{
  const QByteArray bytes = Pattern(600000);
  const TFileName name(TTestEnvironment::NewFolder("pool") + "/samples.raw");
  TFile::SaveFile(name, bytes);
  const TFile file(name, TFile::kRead);
  auto scan = [](std::span<const char> piece, std::vector<float>& result) { result = {float(piece.size())}; };
  {
    TPeakSampleReader first(file, 0, bytes.size(), 4096, scan);
    TPeakSampleReader second(file, 0, bytes.size(), 4096, scan);
    EXPECT_EQ(ReadAll(first, 4096, bytes.size()), bytes);
    EXPECT_EQ(ReadAll(second, 4096, bytes.size()), bytes);
  }
  const int threads = ThreadsOfTheProcess();
  for (int i = 0; i < 30; ++i) {
    TPeakSampleReader reader(file, 0, bytes.size(), 4096, scan);
    if (i % 3 == 0) {
      EXPECT_EQ(reader.Next().size(), 4096u);
      continue; // stopped early
    }
    TPeakSampleReader beside(file, 1000, bytes.size() - 1000, 8192, scan);
    ASSERT_EQ(ReadAll(reader, 4096, bytes.size()), bytes) << i;
    ASSERT_EQ(ReadAll(beside, 8192, bytes.size() - 1000), bytes.mid(1000)) << i;
  }
  EXPECT_EQ(ThreadsOfTheProcess(), threads);

  const pid_t child = fork();
  if (child == 0) {
    TPeakSampleReader reader(file, 0, bytes.size(), 4096, scan);
    QByteArray all;
    for (std::span<const char> piece; !(piece = reader.Next()).empty();)
      all.append(piece.data(), int(piece.size()));
    _exit(all == bytes ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
