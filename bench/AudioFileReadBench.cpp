// Reads a 10-minute stereo 24-bit 96 kHz Wave file and the same as AIFF
// (345.6 MB each, little- and big-endian samples) from the page cache into
// float channel buffers, through the file's sample-region registration and
// the multi-file buffer, and prints the time as a ratio to a plain
// sequential read() of the same bytes (1.0 = as fast; the aim is 2.0 or
// less).

#include "audio/core/SampleConversion.h"
#include "audio/file/IAudioFileFormat.h"
#include "audio/file/EAudioFileType.h"
#include "audio/file/TAudioFile.h"
#include "audio/formats/AudioFormats.h"
#include "platform/zodu/TFile.h"
#include "platform/zodu/TMultiFileBuffer.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRate = 96000;
constexpr int kChannels = 2;
constexpr int64_t kFrames = int64_t(kRate) * 600;
constexpr int kRepeats = 5;

double Seconds(std::chrono::steady_clock::duration d)
{
  return std::chrono::duration<double>(d).count();
}

QString WriteFile(const QString& folder, const char* name, int type, qint32 code)
{
  const QString path = QDir(folder).filePath(QLatin1String(name));
  TAudioFileCreateRequest request;
  request.type = request.formatId = type;
  int64_t frames = 0;
  const TSamplePattern pattern(code, kChannels, true, kRate);
  std::unique_ptr<TAudioFile> file(
      TAudioFile::CreateForWriting(TFileName(path), request, pattern, nullptr, {}, frames));
  file->OpenFile(-1, TFileName(path), 0x8);
  std::vector<char> block(size_t(65536) * pattern.GetBytesPerFrame());
  for (size_t i = 0; i < block.size(); ++i)
    block[i] = char(i * 7919 >> 3);
  int64_t written = 0;
  const int64_t total = kFrames * pattern.GetBytesPerFrame();
  while (written < total) {
    const int64_t n = std::min<int64_t>(int64_t(block.size()), total - written);
    file->GetFile()->WriteAt(file->GetDataOffset() + written, block.data(), n);
    written += n;
  }
  file->FinishHeader(total);
  return path;
}

double PlainRead(const QString& path, int64_t* bytes)
{
  const int fd = ::open(path.toUtf8().constData(), O_RDONLY);
  std::vector<char> buffer(1 << 20);
  const auto start = std::chrono::steady_clock::now();
  int64_t total = 0;
  unsigned sum = 0;
  for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) {
    total += n;
    sum += unsigned(buffer[size_t(n) - 1]);
  }
  const double seconds = Seconds(std::chrono::steady_clock::now() - start);
  ::close(fd);
  *bytes = total + (sum & 0); // keep the reads
  return seconds;
}

// The same plain read, converting each block into float as it comes: what
// the conversion alone adds.
double PlainReadAndConvert(const QString& path, int64_t dataOffset, qint32 code)
{
  const int fd = ::open(path.toUtf8().constData(), O_RDONLY);
  const int frameBytes = 3 * kChannels;
  std::vector<char> buffer(size_t(frameBytes) << 17);
  std::vector<std::vector<float>> channels(kChannels, std::vector<float>(size_t(1) << 17));
  float* pointers[kChannels] = {channels[0].data(), channels[1].data()};
  const auto start = std::chrono::steady_clock::now();
  ::lseek(fd, dataOffset, SEEK_SET);
  for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;)
    ConvertToFloat(buffer.data(), 0, kChannels, -1, n / frameBytes, pointers, 0, -1, code);
  const double seconds = Seconds(std::chrono::steady_clock::now() - start);
  ::close(fd);
  return seconds;
}

double BufferedRead(TAudioFile& file, int64_t blockSize, double* check)
{
  const auto start = std::chrono::steady_clock::now();
  TMultiFileBuffer buffer(TMultiFileBuffer::kRead, kChannels, 4, 2, 0, 2000);
  const int64_t frames = file.GetFrameCount();
  const int64_t chunk = blockSize / file.GetBytesPerFrame() + 1;
  std::vector<std::vector<float>> channels(kChannels, std::vector<float>(size_t(chunk)));
  float* pointers[kChannels] = {channels[0].data(), channels[1].data()};
  double sum = 0;
  for (int64_t position = 0; position < frames;) {
    TSampleRegionRequest request;
    request.buffer = &buffer;
    request.options.Init(0x85, blockSize, TFileAccessOptions::kNoLimit, 2);
    request.segmentLength = frames;
    request.pieceStart = position;
    request.pieceEnd = frames - 1;
    file.RegisterSampleRegion(request, 0, false, 0);
    if (!request.framePointer)
      break;
    const int64_t available = std::min(request.pieceEnd - position + 1, chunk);
    ConvertToFloat(request.framePointer + request.offsetInPiece * file.GetBytesPerFrame(), 0, kChannels, -1,
                   available, pointers, 0, -1, file.GetFormatCode());
    sum += channels[0][size_t(available - 1)];
    position += available;
  }
  *check = sum;
  return Seconds(std::chrono::steady_clock::now() - start);
}

// The measurements of one file; false when it does not open.
bool Measure(const QString& path, const char* what)
{
  std::unique_ptr<TAudioFile> file(TAudioFile::OpenOrDecode(nullptr, -1, TFileName(path), TFileName(), false,
                                                            true, nullptr, 0, kOriginOrdinary, true, nullptr,
                                                            false, false, false));
  if (!file || file->GetFrameCount() != kFrames) {
    std::printf("could not open the %s file\n", what);
    return false;
  }
  int64_t bytes = 0;
  PlainRead(path, &bytes); // into the page cache
  double plain = 1e9;
  for (int i = 0; i < kRepeats; ++i)
    plain = std::min(plain, PlainRead(path, &bytes));
  std::printf("%s file: 10 min stereo 24-bit 96 kHz, %.1f MB\n", what, bytes / 1e6);
  std::printf("plain sequential read: %.1f ms (%.0f MB/s)\n", plain * 1e3, bytes / plain / 1e6);
  double converted = 1e9;
  for (int i = 0; i < kRepeats; ++i)
    converted = std::min(converted, PlainReadAndConvert(path, file->GetDataOffset(), file->GetFormatCode()));
  std::printf("plain read converted into float: %.1f ms, ratio %.2f\n", converted * 1e3, converted / plain);
  for (int64_t blockSize : {int64_t(65536), int64_t(0x80000)}) {
    double best = 1e9;
    double check = 0;
    for (int i = 0; i < kRepeats; ++i)
      best = std::min(best, BufferedRead(*file, blockSize, &check));
    std::printf("multi-file buffer into float, blocks of %lld bytes: %.1f ms, ratio %.2f\n",
                static_cast<long long>(blockSize), best * 1e3, best / plain);
  }
  return true;
}

} // namespace

int main()
{
  InstallAudioFormats();
  struct TFile
  {
    const char* name;
    const char* what;
    int type;
    qint32 code;
  };
  for (const TFile& f : {TFile{"long.wav", "Wave", kFileTypeWave, kFormatInt24LE},
                         TFile{"long.aif", "AIFF", kFileTypeAiff, kFormatInt24BE}}) {
    // One file at a time: each is a third of a gigabyte.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/sonmira-bench-XXXXXX"));
    if (!Measure(WriteFile(folder.path(), f.name, f.type, f.code), f.what))
      return 1;
  }
  return 0;
}
