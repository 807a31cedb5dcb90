// Filling the audio columns of a folder of 1000 small stereo 16-bit Wave
// files, measured in one run against two plain baselines:
// - the first listing, which probes every file, over reading the first
//   4 KiB of each file with plain reads (the aim is 3 or less);
// - the second listing, by a new cache that reads the folder's cache file,
//   over a plain directory listing with each entry's size and modification
//   time as a list shows them (the aim is 1.5 or less).
// The files lie in the page cache; ours and the anchor run in turn.
#include "audio/formats/AudioFormats.h"
#include "audio/formats/FormatRegistry.h"
#include "bench/RatioSpread.h"
#include "ui/filebrowser/TFileInfoCache.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kFiles = 1000;

QByteArray WaveFile(int frames)
{
  QByteArray data(frames * 4, '\0');
  for (int i = 0; i < frames * 2; ++i)
    qToLittleEndian<qint16>(qint16((i * 97) % 20000 - 10000), data.data() + 2 * i);
  auto u32 = [](quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
  };
  auto u16 = [](quint16 v) {
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(v, b.data());
    return b;
  };
  const QByteArray fmt = u16(1) + u16(2) + u32(44100) + u32(44100 * 4) + u16(4) + u16(16);
  const QByteArray chunks = QByteArray("fmt ") + u32(16) + fmt + QByteArray("data") + u32(quint32(data.size())) + data;
  return QByteArray("RIFF") + u32(quint32(4 + chunks.size())) + QByteArray("WAVE") + chunks;
}

} // namespace

int main(int argc, char** argv)
{
  QTemporaryDir root;
  qputenv("XDG_CACHE_HOME", (root.path() + "/cache").toUtf8());
  QCoreApplication application(argc, argv);
  InstallAudioFormats();
  BuildKnownExtensionLists();

  const QString folder = root.path() + "/Music";
  QDir().mkpath(folder);
  const QByteArray bytes = WaveFile(4000);
  QStringList paths;
  for (int i = 0; i < kFiles; ++i) {
    paths << folder + QString("/take %1.wav").arg(i, 4, 10, QLatin1Char('0'));
    QFile file(paths.last());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      return 1;
  }

  qint64 sink = 0;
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

  std::printf("%d stereo 16-bit Wave files (checksum %lld)\n", kFiles, static_cast<long long>(sink % 1000));
  PrintRatioHeader("plain");
  PrintRatioRow("first listing / first 4 KiB of each", first, 3.0);
  PrintRatioRow("second listing / plain listing", second, 1.5);
  return 0;
}
