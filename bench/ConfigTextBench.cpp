// Reads configuration texts of 10,000 to 160,000 keys in one section and
// ".mrk" marker texts of 10,000 to 160,000 markers, each over a plain split
// of the same text into lines and key-value pairs held in a hash (the least
// a reader does), timed in turn: a ratio that stays level as the count grows
// means linear reading (10,000 keys took 2.8 s and 10,000 markers 7 s when
// it was quadratic). No aim is set for a row; each says so.

#include "bench/RatioSpread.h"
#include "foundation/core/TConfig.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TMarkerCompanionFile.h"

#include <QByteArray>
#include <QHash>

#include <cstdio>
#include <string>

namespace {

// The anchor: every line split at its first '=' into a hash, sections and
// comments kept as keys without a value.
int PlainSplit(const QByteArray& text)
{
  QHash<QByteArray, QByteArray> pairs;
  for (const QByteArray& line : text.split('\n')) {
    const int equals = line.indexOf('=');
    pairs.insert(equals < 0 ? line : line.left(equals), equals < 0 ? QByteArray() : line.mid(equals + 1));
  }
  return pairs.size();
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
  PrintRatioHeader("split");
  int sink = 0;
  // One small text of each in a smoke run.
  for (int count = IsSmokeRun() ? 1000 : 10000; count <= (IsSmokeRun() ? 1000 : 160000); count *= 2) {
    const QByteArray keys = Keys(count);
    const auto readKeys = [&] {
      TConfig config;
      config.BuildFromTextBlock(keys);
    };
    const auto splitKeys = [&] { sink += PlainSplit(keys); };
    PrintRatioRow("keys, " + std::to_string(count) + ": read / plain split", TimePaired(readKeys, splitKeys));
    const QByteArray markers = Markers(count);
    const auto readMarkers = [&] {
      TConfig config;
      config.BuildFromTextBlock(markers);
      TWaveMarkerSequence sequence;
      TMarkerCompanionFile::ReadConfig(config, sequence);
    };
    const auto splitMarkers = [&] { sink += PlainSplit(markers); };
    PrintRatioRow("markers, " + std::to_string(count) + ": read / plain split",
                  TimePaired(readMarkers, splitMarkers));
  }
  std::printf("(checksum %d)\n", sink % 10);
  return BenchExitStatus();
}
