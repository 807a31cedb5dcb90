/*
 * Runs a file stream against real files in a scratch folder. The tests open the file themselves
 * and attach it, either as a buffered FILE or as a raw descriptor; from then on the stream owns it
 * and closes it on close() or when its last reference goes. Further tests follow the two things a
 * stream reports to, the change router that hears about written files and the transfer observer
 * that can refuse a transfer, and the chunked copies between streams.
 */
#include "foundation/base/files/FFileStream.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FNFileSystem.h"
#include "foundation/base/files/FNPath.h"
#include "foundation/base/files/FPath.h"
#include "foundation/base/files/ITransferObserver.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Inside the run's own temporary folder, which the test environment removes.
std::filesystem::path scratchFolder()
{
  // The process id in the name keeps test runs going on at the same time apart.
  return std::filesystem::temp_directory_path() / ("filestream-" + std::to_string(getpid()));
}

std::string scratchPath(const char* name)
{
  // Does nothing if the folder already exists, so any test may be the first to ask for a path. The
  // file itself is not created here.
  std::filesystem::create_directories(scratchFolder());
  return (scratchFolder() / name).string();
}

IPtr<FPath> pathOf(const std::string& text)
{
  String wide(text.c_str());
  wide.makeWide(65001);
  return IPtr<FPath>::adopt(new FPath(wide.text16(), 0));
}

std::string textOf(const FPath* path)
{
  String text = path->fullPath();
  text.makeNarrow(65001);
  return text.text8();
}

// Lives outside the recorder and is not emptied by it, so a test has to clear it before it starts.
std::vector<std::string> s_changed;
// Records the changes the native file system announces while it lives.
class TChangeRecorder : public IFileSystemChangeRouter
{
public:
  // Registered only while the recorder lives, so the file system is not left with a pointer to a
  // dead object. The destructor sets the route to null and does not bring back an earlier one, so
  // recorders must not be nested.
  TChangeRecorder() { FNFileSystem::instance().routeChangesTo(this); }
  ~TChangeRecorder() override { FNFileSystem::instance().routeChangesTo(nullptr); }
  void routeChange(FileSystemChange* change) override
  {
    EXPECT_EQ(change->kind(), 1);
    // Only native paths are recorded. A stream attached with pathOf() would leave no trace here,
    // which is why the announcing test uses nativePathOf().
    if (auto* path = FCast<FNPath>(change->item()))
      s_changed.push_back(textOf(path));
    // The router receives a reference to the change and has to give it up.
    change->release();
  }
};

// A path as the native file system gives it.
IPtr<FPath> nativePathOf(const std::string& text)
{
  // Widens byte by byte without decoding, which is right for plain ASCII paths only.
  const std::u16string wide(text.begin(), text.end());
  return IPtr<FPath>::adopt(new FNPath(wide.c_str(), FPath::kFile));
}

class CountingObserver : public ITransferObserver
{
public:
  // Judges each transfer by its own size, not by a running total. The default limit of 2 to the
  // power 30 lets everything in these tests through.
  bool mayTransfer(std::int32_t count) override { return count <= limit; }
  std::int64_t position() const override { return at; }
  void setPosition(std::int64_t position) override { at = position; }
  std::int32_t limit = 1 << 30;
  std::int64_t at = 0;
};

} // namespace

TEST(FFileStreamTest, BufferedFileReadsWritesAndSizes)
{
  std::string path = scratchPath("buffered.bin");
  auto stream = IPtr<FFileStream>::adopt(new FFileStream(FFileStream::kWriteFlag));
  // Before a file is attached the stream counts as closed: it has no position and refuses to be
  // resized.
  EXPECT_FALSE(stream->isOpen());
  EXPECT_EQ(stream->tell(), -1);
  EXPECT_EQ(stream->setStreamSize(3), resultRefused);
  stream->attachFile(std::fopen(path.c_str(), "w+b"), pathOf(path).get());
  ASSERT_TRUE(stream->isOpen());

  EXPECT_TRUE(stream->writeInt32(0x11223344));
  EXPECT_TRUE(stream->writeString(String("text")));
  stream->seek(0, FStreamer::kFromStart);
  std::int32_t value = 0;
  EXPECT_TRUE(stream->readInt32(value));
  EXPECT_EQ(value, 0x11223344);
  // C requires a repositioning call between reading and writing the same FILE, so the stream has
  // to make one itself. The write lands at offset 4, inside the string record, and does not
  // lengthen the file.
  EXPECT_TRUE(stream->writeInt16(7)) << "switching from reading to writing";
  stream->rewind();
  stream->seek(4, FStreamer::kFromCurrent);
  std::int16_t half = 0;
  EXPECT_TRUE(stream->readInt16(half));
  EXPECT_EQ(half, 7);

  std::int64_t size = 0;
  EXPECT_EQ(stream->getStreamSize(size), resultOk);
  // Four bytes for the number, four for the string's length and five for "text" with its closing
  // zero.
  EXPECT_EQ(size, 4 + 4 + 5);
  EXPECT_EQ(stream->tell(), 6) << "the size query keeps the position";
  EXPECT_EQ(stream->setStreamSize(2), resultOk);
  stream->getStreamSize(size);
  EXPECT_EQ(size, 2);
  stream->flush();
  EXPECT_EQ(stream->error(), 0);
  EXPECT_TRUE(stream->close());
  EXPECT_FALSE(stream->isOpen());
}

TEST(FFileStreamTest, UncachedDescriptorReservesAheadWithoutChangingTheLength)
{
  std::string path = scratchPath("uncached.bin");
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  auto stream =
      IPtr<FFileStream>::adopt(new FFileStream(FFileStream::kWriteFlag | FFileStream::kUncachedFlag));
  stream->attachDescriptor(fd, pathOf(path).get());
  std::vector<char> block(1000, 'u');
  EXPECT_EQ(stream->writeRaw(block.data(), 1000), 1000);
  // Space is reserved in whole steps, but the file's length has to stay at the 1000 bytes written,
  // or readers would see the reserve as data.
  EXPECT_EQ(stream->preallocated() % FFileStream::kPreallocationStep, 0);
  std::int64_t size = 0;
  stream->getStreamSize(size);
  EXPECT_EQ(size, 1000);
  EXPECT_EQ(stream->seek(10, FStreamer::kFromStart), 10);
  char c = 0;
  EXPECT_EQ(stream->readRaw(&c, 1), 1);
  EXPECT_EQ(c, 'u');
  // The seek went to 10 and one byte was read.
  EXPECT_EQ(stream->tell(), 11);
  stream->rewind();
  EXPECT_EQ(stream->tell(), 0);
}

TEST(FFileStreamTest, CloneOwnsADuplicateDescriptor)
{
  std::string path = scratchPath("clone.bin");
  {
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fputs("0123456789", file);
    std::fclose(file);
  }
  // Covers both ways of attaching, the raw descriptor first and then the buffered FILE.
  for (bool raw : {true, false}) {
    auto stream = IPtr<FFileStream>::adopt(new FFileStream(0));
    if (raw)
      stream->attachDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC), pathOf(path).get());
    else
      stream->attachFile(std::fopen(path.c_str(), "rb"), pathOf(path).get());
    auto copy = IPtr<FFileStream>::adopt(static_cast<FFileStream*>(stream->clone()));
    ASSERT_TRUE(copy->isOpen());
    EXPECT_EQ(textOf(copy->getPath()), path);
    // If the two shared one descriptor, this would close it under the original and the read below
    // would fail.
    copy = nullptr; // closes only its own descriptor
    char bytes[4] = {};
    EXPECT_EQ(stream->readRaw(bytes, 3), 3) << raw;
    EXPECT_STREQ(bytes, "012");
    EXPECT_EQ(stream->error(), 0);
  }
}

TEST(FFileStreamTest, CloseErrorsAreReportedAndWrittenFilesAnnounced)
{
  // A chroot or a container may have no devices.
  std::FILE* deviceFull = std::fopen("/dev/full", "wb");
  if (!deviceFull)
    GTEST_SKIP() << "no /dev/full";
  // Declared before the inner blocks, so it is still listening when the streams in them close.
  TChangeRecorder recorder;
  s_changed.clear();
  {
    // The buffered bytes only fail when the close flushes them.
    auto full = IPtr<FFileStream>::adopt(new FFileStream(FFileStream::kWriteFlag));
    full->attachFile(deviceFull, nativePathOf("/dev/full").get());
    ASSERT_TRUE(full->isOpen());
    // Succeeds because three bytes only reach the FILE's buffer. The device refuses them at the
    // flush inside close(), which therefore has to return false and keep ENOSPC.
    EXPECT_EQ(full->writeRaw("abc", 3), 3);
    EXPECT_FALSE(full->close());
    EXPECT_EQ(full->error(), ENOSPC);
  }
  std::string path = scratchPath("announced.bin");
  {
    auto written = IPtr<FFileStream>::adopt(new FFileStream(FFileStream::kWriteNewFlag));
    written->attachFile(std::fopen(path.c_str(), "wb"), nativePathOf(path).get());
    written->writeRaw("x", 1);
    // No explicit close: both streams close as the block ends, the reader first. Had the reader
    // announced its file too, the path would be listed twice below.
    auto reader = IPtr<FFileStream>::adopt(new FFileStream(0));
    reader->attachFile(std::fopen(path.c_str(), "rb"), nativePathOf(path).get());
  }
  // "/dev/full" is listed although its close failed, so a failed close still announces the file.
  EXPECT_EQ(s_changed, (std::vector<std::string>{"/dev/full", path})) << "readers announce nothing";
}

TEST(FFileStreamTest, ObserverCanStopTransfers)
{
  std::string path = scratchPath("observed.bin");
  auto stream = IPtr<FFileStream>::adopt(new FFileStream(FFileStream::kWriteFlag));
  stream->attachFile(std::fopen(path.c_str(), "w+b"), pathOf(path).get());
  CountingObserver observer;
  stream->setTransferObserver(&observer);
  EXPECT_EQ(stream->writeRaw("abcdef", 6), 6);
  EXPECT_EQ(observer.at, 6);
  observer.limit = 2;
  // Three bytes exceed the limit of 2, so the whole write is refused with -1 and the observer's
  // position stays at 6.
  EXPECT_EQ(stream->writeRaw("abc", 3), -1);
  EXPECT_EQ(observer.at, 6);
  stream->seek(2, FStreamer::kFromStart);
  EXPECT_EQ(observer.at, 2);
  // The observer is told the absolute position, 2 + 1 = 3, and not the distance moved.
  stream->seek(1, FStreamer::kFromCurrent);
  EXPECT_EQ(observer.at, 3);
  stream->rewind();
  EXPECT_EQ(observer.at, 0);
}

TEST(FFileStreamTest, ChunkedCopiesFromAndToFiles)
{
  std::string path = scratchPath("copied.bin");
  auto file = IPtr<FFileStream>::adopt(new FFileStream(FFileStream::kWriteFlag));
  file->attachFile(std::fopen(path.c_str(), "w+b"), pathOf(path).get());
  std::vector<char> data(3000);
  for (std::size_t i = 0; i < data.size(); ++i)
    data[i] = static_cast<char>(i * 7);
  FMemoryStream source;
  source.writeRaw(data.data(), 3000);
  // The source stands at its end after the write and is not rewound; copyTo starts from the
  // beginning by itself.
  EXPECT_TRUE(source.copyTo(*file));
  file->rewind();
  FMemoryStream target;
  // Two full chunks of 1024 and a last one of 452 make up the 2500 bytes, so the final partial
  // chunk is covered too.
  EXPECT_TRUE(target.copyFrom(*file, 2500)) << "in 1024-byte chunks";
  EXPECT_EQ(target.getSize(), 2500);
  EXPECT_EQ(std::memcmp(target.getData(), data.data(), 2500), 0);
  FMemoryStream rest;
  EXPECT_FALSE(rest.copyFrom(*file, 1000)) << "only 500 bytes are left";

  FMemoryStream back;
  // The failed copy before this left the file's position past 2500, yet all 3000 bytes arrive.
  EXPECT_TRUE(file->copyTo(back)) << "from the start";
  EXPECT_EQ(back.getSize(), 3000);
}
