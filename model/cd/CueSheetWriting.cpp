/*
 * Builds the sheet as a list of lines and writes them in one go. CueSheetLines puts the disc's
 * lines first, then a block for each track, and passes each line through AddCueLine, which drops
 * empty values, so absent texts, codes and flags need no tests of their own. Positions are
 * converted to CD frames before FormatCueTime sees them.
 */
#include "model/cd/CueSheetWriting.h"

#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"

#include <QFileInfo>

#include <cmath>

namespace {

constexpr qint64 kFramesPerMinute = 4500;
constexpr qint64 kFramesPerSecond = 75;
constexpr double kCdRate = 44100.0;
constexpr double kFrameSamples = 588.0;

// The disc lines take all nine texts, the track lines all but the disc id
// and the genre, in this order.
const char* const kDiscKeywords[TCdTextInfo::kTextCount] = {
    "TITLE", "PERFORMER", "SONGWRITER", "COMPOSER", "ARRANGER", "MESSAGE", "DISCID", "GENRE", "PROVIDER"};
// Positions in kDiscKeywords; they must change with the order of that table.
constexpr int kDiscIdText = 6;
constexpr int kGenreText = 7;

// A double quote inside a text would end the quoted value early for other
// readers of the sheet: it becomes a single quote.
QString QuotableText(const QString& text)
{
  QString safe = text;
  safe.replace(QLatin1Char('"'), QLatin1Char('\''));
  return safe;
}

QString FlagsValue(const TCueSheetTrackEntry& track)
{
  QStringList flags;
  if (track.preEmphasis)
    flags << QStringLiteral("PRE");
  // DCP stands for copying permitted, hence the negation; the parser clears copyProtected on the
  // same word.
  if (!track.copyProtected)
    flags << QStringLiteral("DCP");
  return flags.join(QLatin1Char(' '));
}

} // namespace

QString FormatCueTime(qint64 frames)
{
  const qint64 minutes = frames / kFramesPerMinute;
  // 11265 frames are 2 minutes; 150 whole seconds less 120 leave 30, and the remainder is 15:
  // 02:30:15.
  const qint64 seconds = frames / kFramesPerSecond - minutes * 60;
  return QString::asprintf("%02lld:%02lld:%02lld", minutes, seconds, frames % kFramesPerSecond);
}

void AddCueLine(QStringList& lines, int level, const char* keyword, const QString& value, bool quoted)
{
  if (value.isEmpty())
    return;
  const QString shown = quoted ? QLatin1Char('"') + QuotableText(value) + QLatin1Char('"') : value;
  lines << QString(2 * level, QLatin1Char(' ')) + QLatin1String(keyword) + QLatin1Char(' ') + shown;
}

QStringList CueSheetLines(const TCueSheetDisc& disc)
{
  QStringList lines;
  if (disc.tracks.isEmpty())
    return lines;
  for (int i = 0; i < TCdTextInfo::kTextCount; ++i)
    AddCueLine(lines, 0, kDiscKeywords[i], disc.album.texts[size_t(i)], true);
  AddCueLine(lines, 0, "CATALOG", QString::fromLatin1(disc.catalog), false);
  const QString name =
      disc.nameWithoutFolder ? QFileInfo(disc.audioFile.qString()).fileName() : disc.audioFile.qString();
  // The quotes are put in by hand because the file type follows the closing one; with quoted set,
  // the type would end up inside the value.
  AddCueLine(lines, 0, "FILE", QLatin1Char('"') + name + QLatin1String(disc.binary ? "\" BINARY" : "\" WAVE"),
             false);
  // A rate of 0 or less counts as the CD rate, which also avoids a division by zero.
  const double toCdRate = disc.sampleRate > 0 ? kCdRate / disc.sampleRate : 1.0;
  for (int k = 0; k < disc.tracks.size(); ++k) {
    const TCueSheetTrackEntry& track = disc.tracks[k];
    AddCueLine(lines, 1, "TRACK", QString::asprintf("%02d AUDIO", k + 1), false);
    for (int i = 0; i < TCdTextInfo::kTextCount; ++i)
      if (i != kDiscIdText && i != kGenreText)
        AddCueLine(lines, 2, kDiscKeywords[i], track.cdText.texts[size_t(i)], true);
    AddCueLine(lines, 2, "ISRC", QString::fromLatin1(track.isrc), false);
    AddCueLine(lines, 2, "FLAGS", FlagsValue(track), false);
    // Rounded to the nearest CD frame: a start of 96000 at 48000 Hz is 88200 samples at the CD
    // rate, or frame 150, written as 00:02:00.
    const qint64 position = std::llround(double(disc.offset + track.start) * toCdRate / kFrameSamples);
    // A pause that would begin before the start of the file is left out whole, not shortened.
    if (track.pauseFrames != 0 && position - track.pauseFrames >= 0)
      AddCueLine(lines, 2, "INDEX 00", FormatCueTime(position - track.pauseFrames), false);
    AddCueLine(lines, 2, "INDEX 01", FormatCueTime(position), false);
  }
  return lines;
}

TStatus WriteCueSheetFile(const TFileName& cueFile, const TCueSheetDisc& disc)
{
  const QStringList lines = CueSheetLines(disc);
  // Success without touching the disk: a sheet already there stays as it is.
  if (lines.isEmpty())
    return {};
  try {
    TFile::WriteLines(cueFile, lines);
  } catch (const TException& error) {
    return TError::FromException(error);
  }
  return {};
}
