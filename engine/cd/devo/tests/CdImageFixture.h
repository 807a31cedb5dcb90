#pragma once
// A disc image made for the tests: a few seconds of tones in three audio
// tracks of a BIN file, a cue sheet with album and track texts, ISRC codes
// and a catalogue number, and the kit's list of image drives naming it.
#include "foundation/testkit/TTestEnvironment.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <cmath>
#include <cstdint>
#include <vector>

namespace CdImageFixture {

// Sectors of each track; 75 make a second.
inline const std::vector<int> kTrackSectors{150, 225, 75};

// The BIN file's bytes: 16-bit little-endian stereo, a tone per track whose
// pitch and channel balance tell track and position apart.
inline QByteArray TonesBin()
{
  QByteArray bytes;
  int frame = 0;
  for (size_t track = 0; track < kTrackSectors.size(); ++track)
    for (int i = 0; i < kTrackSectors[track] * 588; ++i, ++frame) {
      const double t = frame / 44100.0;
      const auto left = int16_t(std::lround(12000 * std::sin(2 * M_PI * (220.0 * (track + 1)) * t)));
      const auto right =
          int16_t(std::lround(6000 * std::sin(2 * M_PI * (330.0 * (track + 1)) * t)) + (frame % 7));
      for (int16_t sample : {left, right}) {
        bytes.append(char(sample & 0xff));
        bytes.append(char((sample >> 8) & 0xff));
      }
    }
  return bytes;
}

inline QByteArray CueSheet(const QString& binName)
{
  return QStringLiteral("CATALOG 0123456789012\n"
                        "PERFORMER \"Fixture Band\"\n"
                        "TITLE \"Fixture Album\"\n"
                        "FILE \"%1\" BINARY\n"
                        "  TRACK 01 AUDIO\n"
                        "    TITLE \"First Tone\"\n"
                        "    PERFORMER \"Band One\"\n"
                        "    ISRC DEA129900001\n"
                        "    INDEX 01 00:00:00\n"
                        "  TRACK 02 AUDIO\n"
                        "    TITLE \"Second Tone\"\n"
                        "    ISRC DEA129900002\n"
                        "    INDEX 01 00:02:00\n"
                        "  TRACK 03 AUDIO\n"
                        "    FLAGS PRE\n"
                        "    TITLE \"Third Tone\"\n"
                        "    INDEX 01 00:05:00\n")
      .arg(binName)
      .toUtf8();
}

// Writes "album.cue" and "album.bin" into a new folder and, in the kit
// configuration folder `configFolder`, the list naming the cue sheet (plus
// `extraLines`). Answers the cue sheet's path.
inline QString Make(const QString& configFolder, const QByteArray& extraLines = {})
{
  const QString images = TTestEnvironment::NewFolder(QStringLiteral("images"));
  const QString cue = QDir(images).filePath(QStringLiteral("album.cue"));
  if (!TTestEnvironment::WriteFile(QDir(images).filePath(QStringLiteral("album.bin")), TonesBin()) ||
      !TTestEnvironment::WriteFile(cue, CueSheet(QStringLiteral("album.bin"))) ||
      !TTestEnvironment::WriteFile(QDir(configFolder).filePath(QStringLiteral("ImageDrives.txt")),
                                   "# drives of the tests\n" + cue.toUtf8() + "\n" + extraLines))
    return {};
  return cue;
}

} // namespace CdImageFixture
