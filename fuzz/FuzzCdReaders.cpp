// The CD descriptions a user opens: cue sheets, their text read line by
// line and the audio files they name measured by a stand-in, so that every
// keyword and every broken line is reached without files on disk; and the
// text files of ISRC codes imported for a montage's CD tracks.
#include "fuzz/FuzzReaders.h"

#include "model/cd/CueSheet.h"
#include "model/cd/CueSheetWriting.h"
#include "model/cd/IsrcList.h"

namespace {

// Files of a length from their name; a name with "48" has the wrong rate,
// one with "gone" does not open.
TResult<qint64> FuzzFileLength(const TFileName& file, bool binary)
{
  const QString name = file.qString();
  if (name.contains(QLatin1String("gone")))
    return TError{QStringLiteral("gone")};
  if (name.contains(QLatin1String("48"))) {
    TError wrong{name};
    wrong.code = int(kCdSampleRate);
    return wrong;
  }
  return qint64(qHash(name) % 5000000) + (binary ? 0 : 1);
}

} // namespace

void FuzzCueSheet(const uint8_t* data, size_t size)
{
  const QByteArray text(reinterpret_cast<const char*>(data), int(size));
  TResult<TReadCueSheet> read =
      ParseCueSheetText(text, TFileName(QStringLiteral("/fuzz/input.cue")), false, &FuzzFileLength);
  if (!read) {
    if (read.Error().text.isEmpty())
      FuzzCheckFailed("a cue sheet that cannot be read gives no reason");
    return;
  }
  const TReadCueSheet& sheet = read.Value();
  TCueSheetDisc disc;
  for (const TCueSheetTrack& track : sheet.sheet.tracks) {
    if (track.fileIndex < 0 || track.fileIndex >= sheet.files.size())
      FuzzCheckFailed("a track names a file the sheet does not list");
    TCueSheetTrackEntry entry;
    entry.start = std::max<qint64>(0, track.imagePosition);
    entry.cdText = track.cdText;
    entry.isrc = track.isrc;
    disc.tracks << entry;
  }
  // What was read can be written again.
  (void)CueSheetLines(disc);
}

void FuzzIsrcList(const uint8_t* data, size_t size)
{
  const QByteArray text(reinterpret_cast<const char*>(data), int(size));
  TResult<QList<QByteArray>> read = ReadIsrcList(text, TFileName(QStringLiteral("/fuzz/codes.txt")));
  if (!read)
    return;
  for (const QByteArray& code : read.Value())
    if (NormalizedIsrc(QString::fromLatin1(code)) != code)
      FuzzCheckFailed("an ISRC code read is not in its stored form");
}
