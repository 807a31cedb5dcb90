// Building the peak file of a long stereo 16-bit 44.1 kHz file that lies in
// the page cache, printed as a ratio to a plain sequential read of the same
// file (1.0 = as fast as reading; the aim is 1.5 or less), with the memory
// the build needed on top of the read. Two lengths show that the memory
// does not grow with the file.
#include "audio/core/TSampleFormat.h"
#include "audio/file/TPeakFileBuilder.h"
#include "platform/zodu/TFile.h"

#include <QDateTime>
#include <QDir>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {
constexpr int64_t kRate = 44100;
constexpr int64_t kChunkBytes = 1 << 20;

int64_t PeakRssKiB()
{
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0)
      return std::stoll(line.substr(6));
  return -1;
}

void ResetPeakRss()
{
  std::ofstream("/proc/self/clear_refs") << "5";
}

void WriteAudio(const QString& name, int64_t frames)
{
  TFile file(TFileName(name), TFile::kCreate);
  std::vector<int16_t> chunk(kChunkBytes / 2);
  uint32_t noise = 1;
  for (int64_t written = 0; written < frames;) {
    const int64_t n = std::min<int64_t>(frames - written, int64_t(chunk.size()) / 2);
    for (int64_t i = 0; i < n; ++i) {
      noise = noise * 1664525u + 1013904223u;
      chunk[size_t(2 * i)] = int16_t(12000 * std::sin(double(written + i) * 0.01));
      chunk[size_t(2 * i + 1)] = int16_t(noise >> 17);
    }
    file.Write(chunk.data(), n * 4);
    written += n;
  }
}

template <typename F> double Seconds(F&& body)
{
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Run(const QString& folder, int minutes)
{
  const int64_t frames = kRate * 60 * minutes;
  const QString audio = folder + QString("/audio%1.raw").arg(minutes);
  const QString peaks = folder + QString("/audio%1.gpk").arg(minutes);
  WriteAudio(audio, frames);
  std::vector<char> buffer(kChunkBytes);

  auto read = [&](auto&& consume) {
    TFile file(TFileName(audio), TFile::kRead | TFile::kSequential);
    for (;;) {
      const int64_t got = file.ReadData(buffer.data(), kChunkBytes);
      if (got <= 0)
        break;
      consume(got);
    }
  };
  double readTime = 1e9, buildTime = 1e9;
  int64_t checksum = 0, extraKiB = 0;
  for (int round = 0; round < 3; ++round) {
    readTime =
        std::min(readTime, Seconds([&] { read([&](int64_t got) { checksum += buffer[size_t(got - 1)]; }); }));
    ResetPeakRss();
    const int64_t before = PeakRssKiB();
    buildTime = std::min(
        buildTime, Seconds([&] {
          TFile out(TFileName(peaks), TFile::kCreate);
          TPeakFileBuilder builder(nullptr);
          builder.SetChannelCount(2);
          builder.SetOutputFile(&out);
          read([&](int64_t got) { builder.AddInterleavedSamples(buffer.data(), got / 4, kFormatInt16LE); });
          builder.Finish(QDateTime::currentDateTimeUtc(), frames);
        }));
    extraKiB = std::max(extraKiB, PeakRssKiB() - before);
  }
  std::printf("%3d min stereo 16-bit (%lld MB): read %.3f s, peak build %.3f s, ratio %.2f, "
              "peak file %lld KB, memory beyond the read %lld KiB (checksum %lld)\n",
              minutes, (long long)(frames * 4 / 1000000), readTime, buildTime, buildTime / readTime,
              (long long)(TFile::GetSize(TFileName(peaks)) / 1000), (long long)extraKiB, (long long)checksum);
  TFile::Delete(TFileName(audio));
  TFile::Delete(TFileName(peaks));
}
} // namespace

int main()
{
  const QString folder = QDir::tempPath() + "/sonmira-peak-bench";
  QDir().mkpath(folder);
  Run(folder, 10);
  Run(folder, 60);
  QDir(folder).removeRecursively();
  return 0;
}
