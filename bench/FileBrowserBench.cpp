// Filling the audio columns of a folder of 1000 small stereo Wave files (of
// 16-bit 44.1 kHz, 24-bit 96 kHz and float 48 kHz samples), each measured in
// turn with one of two plain anchors:
// - the first listing, which probes every file, over reading the first
//   4 KiB of each file with plain reads (the aim is 3 or less);
// - the second listing, by a new cache that reads the folder's cache file,
//   over a plain directory listing with each entry's size and modification
//   time as a list shows them (the aim is 1.5 or less).
// The files lie in the page cache; ours and the anchor run in turn.
#include "bench/RatioSpread.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "gui/filebrowser/TFileInfoCache.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

const int kFiles = IsSmokeRun() ? 20 : 1000;

struct TFormat
{
  const char* name;
  TWaveFileBuilder::ESampleFormat samples;
  int rate;
};
const TFormat kFormats[] = {{"16-bit 44.1k", TWaveFileBuilder::ESampleFormat::kInt16, 44100},
                            {"24-bit 96k", TWaveFileBuilder::ESampleFormat::kInt24, 96000},
                            {"float 48k", TWaveFileBuilder::ESampleFormat::kFloat32, 48000}};

// A stereo file of the format whose data bytes run through a pattern.
QByteArray WaveFile(const TFormat& format, int frames)
{
  TWaveFileBuilder builder;
  builder.Channels(2).Rate(format.rate).Format(format.samples);
  QByteArray data(frames * 2 * builder.BytesPerSample(), '\0');
  for (int i = 0; i < data.size(); ++i)
    data[i] = char((i * 97) % 251);
  return builder.Data(data).Bytes();
}

} // namespace

int main(int argc, char** argv)
{
  QTemporaryDir root;
  qputenv("XDG_CACHE_HOME", (root.path() + "/cache").toUtf8());
  QCoreApplication application(argc, argv);
  InstallAudioFormats();
  BuildKnownExtensionLists();

  std::printf("%d stereo Wave files of each format\n", kFiles);
  PrintRatioHeader("plain");
  qint64 sink = 0;
  const auto measure = [&](const TFormat& format) {
    const QString folder = root.path() + "/Music " + QString::number(&format - kFormats);
    QDir().mkpath(folder);
    const QByteArray bytes = WaveFile(format, 4000);
    QStringList paths;
    for (int i = 0; i < kFiles; ++i) {
      paths << folder + QString("/take %1.wav").arg(i, 4, 10, QLatin1Char('0'));
      QFile file(paths.last());
      if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    }

    const auto plainReads = [&] {
      char buffer[4096];
      for (const QString& path : paths) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        sink += ::read(fd, buffer, sizeof buffer);
        ::close(fd);
      }
    };
    const auto firstListing = [&] {
      TFileInfoCache cache;
      for (const QString& path : paths)
        sink += cache.GetFileAudioInfo(QFileInfo(path)).Frames();
    };
    const TPairedTimes first = TimePaired(firstListing, plainReads);
    {
      TFileInfoCache cache;
      for (const QString& path : paths)
        cache.GetFileAudioInfo(QFileInfo(path));
      cache.SaveFileInfoCaches(true);
    }
    const auto plainListing = [&] {
      for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files))
        sink += entry.size() + entry.lastModified().isValid();
    };
    const auto cachedListing = [&] {
      TFileInfoCache cache;
      for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files))
        sink += entry.size() + entry.lastModified().isValid() + cache.GetFileAudioInfo(entry).Frames();
    };
    const TPairedTimes second = TimePaired(cachedListing, plainListing);

    PrintRatioRow(std::string(format.name) + ": first listing / 4 KiB reads", first, 3.0);
    PrintRatioRow(std::string(format.name) + ": second listing / plain listing", second, 1.5);
    return true;
  };
  for (const TFormat& format : kFormats)
    if (!measure(format))
      return 1;
  std::printf("(checksum %lld)\n", static_cast<long long>(sink % 1000));
  return BenchExitStatus();
}
