// Filling the audio columns of a folder of 1000 small stereo 16-bit Wave
// files, measured in one run against two plain baselines:
// - the first listing, which probes every file, as a ratio to reading the
//   first 4 KiB of each file with plain reads (the aim is 3 or less);
// - the second listing, by a new cache that reads the folder's cache file,
//   as a ratio to a plain directory listing with each entry's size and
//   modification time as a list shows them (the aim is 1.5 or less).
// The files lie in the page cache; each figure is the best of several runs.
#include "audio/formats/AudioFormats.h"
#include "audio/formats/FormatRegistry.h"
#include "ui/filebrowser/TFileInfoCache.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {

constexpr int kFiles = 1000;
constexpr int kRepeats = 5;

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

double BestSeconds(const std::function<void()>& run)
{
  double best = 1e30;
  for (int i = 0; i < kRepeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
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
  const double plainReads = BestSeconds([&] {
    char buffer[4096];
    for (const QString& path : paths) {
      const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
      sink += ::read(fd, buffer, sizeof buffer);
      ::close(fd);
    }
  });
  const double firstListing = BestSeconds([&] {
    TFileInfoCache cache;
    for (const QString& path : paths)
      sink += cache.GetFileAudioInfo(QFileInfo(path)).Frames();
  });
  {
    TFileInfoCache cache;
    for (const QString& path : paths)
      cache.GetFileAudioInfo(QFileInfo(path));
    cache.SaveFileInfoCaches(true);
  }
  const double plainListing = BestSeconds([&] {
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files))
      sink += entry.size() + entry.lastModified().isValid();
  });
  const double cachedListing = BestSeconds([&] {
    TFileInfoCache cache;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files))
      sink += entry.size() + entry.lastModified().isValid() + cache.GetFileAudioInfo(entry).Frames();
  });

  std::printf("%d Wave files (checksum %lld)\n", kFiles, static_cast<long long>(sink % 1000));
  std::printf("first listing  %8.2f ms, first 4 KiB of each %8.2f ms: ratio %.2f (aim 3 or less)\n",
              firstListing * 1e3, plainReads * 1e3, firstListing / plainReads);
  std::printf("second listing %8.2f ms, plain listing        %8.2f ms: ratio %.2f (aim 1.5 or less)\n",
              cachedListing * 1e3, plainListing * 1e3, cachedListing / plainListing);
  return 0;
}
