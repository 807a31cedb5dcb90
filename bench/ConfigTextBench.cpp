// Reads configuration texts of 10,000 to 160,000 keys in one section and
// ".mrk" marker texts of 10,000 to 160,000 markers, and prints the time of
// each and the time per key: a constant time per key means linear reading
// (10,000 keys took 2.8 s and 10,000 markers 7 s when it was quadratic).

#include "audio/core/TMarkerSequence.h"
#include "platform/zodu/TConfig.h"
#include "wave/TMarkerCompanionFile.h"

#include <QByteArray>

#include <chrono>
#include <cstdio>

namespace {

double SecondsOf(const auto& work)
{
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

QByteArray Keys(int count)
{
  QByteArray text;
  for (int i = 0; i < count; ++i)
    text += "Key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
  return text;
}

QByteArray Markers(int count)
{
  QByteArray text = "# Markers\n";
  for (int i = 0; i < count; ++i)
    text += "[Marker/" + QByteArray::number(i) + "]\nName8=m\nComment8=\nPos=" + QByteArray::number(i * 7) +
            "\nType=0\nFlags=0\nExtra=0\n";
  return text;
}

} // namespace

int main()
{
  std::printf("%-10s %10s %12s %14s\n", "text", "count", "seconds", "us per item");
  for (int count = 10000; count <= 160000; count *= 2) {
    const QByteArray keys = Keys(count);
    const double keySeconds = SecondsOf([&] {
      TConfig config;
      config.BuildFromTextBlock(keys);
    });
    std::printf("%-10s %10d %12.3f %14.2f\n", "keys", count, keySeconds, keySeconds * 1e6 / count);
    const QByteArray markers = Markers(count);
    const double markerSeconds = SecondsOf([&] {
      TConfig config;
      config.BuildFromTextBlock(markers);
      TWaveMarkerSequence sequence;
      TMarkerCompanionFile::ReadConfig(config, sequence);
    });
    std::printf("%-10s %10d %12.3f %14.2f\n", "markers", count, markerSeconds, markerSeconds * 1e6 / count);
  }
  return 0;
}
