/*
 * Writes an audio disc as one BIN file with a cue sheet beside it. WriteDevoBinCueImage checks the
 * disc and the audio source, streams the sectors into the BIN file, then writes the sheet from
 * DevoBinCueSheet and commits both files. The stream and the sheet both leave out the lead-in part
 * of the first track's pause; they must agree on its length, or every time in the sheet would be
 * wrong.
 */
#include "engine/cd/devo/DevoBinCueImage.h"

#include "engine/cd/devo/DevoAudioTrackStream.h"
#include "engine/cd/devo/DevoCdTextPacks.h"
#include "engine/cd/devo/DevoImageFileSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The CD-Text fields a cue sheet names, in the order of the packs' types.
constexpr const char* kCueTextKeywords[] = {"TITLE",    "PERFORMER", "SONGWRITER",
                                            "COMPOSER", "ARRANGER",  "MESSAGE"};

// Minutes, seconds and frames, with 75 sectors to the second: 4650 sectors give 01:02:00. The
// minutes do not wrap at 60.
QByteArray CueTime(uint64_t sectors)
{
  return QString::asprintf("%02d:%02d:%02d", int(sectors / (75 * 60)), int(sectors / 75 % 60),
                           int(sectors % 75))
      .toLatin1();
}

// A text as a cue sheet can hold it: one line, no double quote (the sheet
// has no way to escape one), no control character.
QByteArray CueText(const char* text, size_t size)
{
  QByteArray line;
  for (size_t i = 0; i < size && text[i]; ++i) {
    // As a signed char, a byte above 0x7f would be negative and fail the test for 0x20 below;
    // unsigned, the bytes of UTF-8 letters are kept.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"')
      line += '\'';
    else if (c >= 0x20 && c != 0x7f)
      line += char(c);
  }
  return line;
}

// The index of a field is also the index of its keyword, so `count` must not exceed the keywords.
// Empty fields get no line.
void AddTexts(QByteArray& sheet, const char (*fields)[kDevoCdTextField], int count, const char* indent)
{
  for (int field = 0; field < count; ++field)
    if (const QByteArray text = CueText(fields[field], kDevoCdTextField); !text.isEmpty())
      sheet += indent + QByteArray(kCueTextKeywords[field]) + " \"" + text + "\"\n";
}

// Each flag brings its own leading space, so the result can follow FLAGS directly: 0x30 gives "
// DCP PRE". Without flags it is empty and the caller writes no line.
QByteArray TrackFlags(uint8_t control)
{
  QByteArray flags;
  if (control & 0x20)
    flags += " DCP";
  if (control & 0x80)
    flags += " 4CH";
  if (control & 0x10)
    flags += " PRE";
  return flags;
}

} // namespace

// "disc.bin" gives "disc.cue". A name that already ends in .cue gets a second one, "disc.cue.cue",
// so that the sheet cannot replace the image; a name without a suffix or base, such as ".bin", is
// extended too.
QString DevoCueSheetPathFor(const QString& binPath)
{
  const QFileInfo bin(binPath);
  const QString base = bin.completeBaseName();
  if (bin.suffix().isEmpty() || bin.suffix().compare(QLatin1String("cue"), Qt::CaseInsensitive) == 0 ||
      base.isEmpty())
    return binPath + QStringLiteral(".cue");
  return bin.dir().filePath(base + QStringLiteral(".cue"));
}

QByteArray DevoBinCueSheet(const TDevoDiscDescription& disc, const QString& binName)
{
  auto text = std::make_unique<TDevoCdText>();
  // Fields that no pack fills stay empty and are then left out of the sheet.
  std::memset(text.get(), 0, sizeof(TDevoCdText));
  const bool hasText = disc.rawCdTextSize && DecodeCdTextPacks(disc.rawCdText, disc.rawCdTextSize, *text) > 0;
  constexpr int kCueFields = int(std::size(kCueTextKeywords));

  QByteArray sheet;
  // A number of any other length is left out, as a cue sheet's CATALOG takes exactly 13 digits.
  if (const QByteArray upc = CueText(disc.upc, sizeof disc.upc); upc.size() == 13)
    sheet += "CATALOG " + upc + "\n";
  if (hasText)
    AddTexts(sheet, text->album, kCueFields, "");
  sheet += "FILE \"" + CueText(binName.toUtf8().constData(), size_t(binName.toUtf8().size())) + "\" BINARY\n";
  // Runs on over all the tracks, because they share one file.
  uint64_t position = 0; // in the BIN file
  for (const TDevoTrackRecord* track = disc.firstTrack; track; track = track->next) {
    sheet += QByteArray("  TRACK ") + QString::asprintf("%02d", track->trackNumber).toLatin1() + " AUDIO\n";
    if (const QByteArray flags = TrackFlags(track->control); !flags.isEmpty())
      sheet += "    FLAGS" + flags + "\n";
    if (hasText && track->trackNumber < 100)
      AddTexts(sheet, text->tracks[track->trackNumber], kCueFields, "    ");
    if (const QByteArray isrc = CueText(track->isrc, sizeof track->isrc); isrc.size() == 12)
      sheet += "    ISRC " + isrc + "\n";
    for (const TDevoIndex* index = track->indexes; index; index = index->next) {
      uint64_t length = index->length;
      // The first track's pause begins with the disc's lead-in silence,
      // which the image leaves out.
      if (track == disc.firstTrack && index == track->indexes && index->number == 0)
        length -= std::min(length, kDevoLeadInPauseSectors);
      // A pause with nothing left in the file gets no INDEX 00, and INDEX 01 takes its position.
      if (index->number == 0 && length == 0)
        continue;
      sheet += QByteArray("    INDEX ") + QString::asprintf("%02d", index->number).toLatin1() + " " +
               CueTime(position) + "\n";
      position += length;
    }
  }
  return sheet;
}

TDevoFailure WriteDevoBinCueImage(const QString& binPath, const TDevoDiscDescription& disc, bool test,
                                  const TDevoWorkContext& context)
{
  uint64_t total = 0;
  if (TDevoFailure failure = CheckDevoDiscDescription(disc, total); failure.IsFailure())
    return failure;
  // Checked before a file is created, and needed by StreamDevoAudioTracks, which calls all three.
  if (!context.beginTrack || !context.readSectors || !context.endTrack)
    return {EDevoError::kImageSourceFailed, QStringLiteral("No audio source is registered.")};
  const QFileInfo bin(binPath);
  const QString cueName = QFileInfo(DevoCueSheetPathFor(binPath)).fileName();
  TDevoImageFileSet files(bin.absolutePath());
  QFile audio;
  if (!test)
    if (TDevoFailure failure = files.Create(bin.fileName(), audio); failure.IsFailure())
      return failure;
  // The same minimum as in DevoBinCueSheet, so a short pause loses no more than its own sectors.
  const uint64_t leadIn = std::min(kDevoLeadInPauseSectors, DevoPauseSectors(*disc.firstTrack));
  const auto begins = [](const TDevoTrackRecord&, int64_t) {};
  const auto take = [&](const TDevoTrackRecord& track, uint64_t sectorInTrack, const char* bytes,
                        int sectors) -> TDevoFailure {
    // A test still pulls all the audio, so source failures and cancelling show up, but nothing is
    // written.
    if (test)
      return {};
    // The lead-in may span pieces: if it were 150 sectors, the first piece of 108 would be skipped
    // whole, and 42 sectors of the second.
    uint64_t skip = 0;
    if (&track == disc.firstTrack && sectorInTrack < leadIn)
      skip = std::min<uint64_t>(leadIn - sectorInTrack, uint64_t(sectors));
    const qint64 size = qint64(uint64_t(sectors) - skip) * kDevoSectorBytes;
    if (size > 0 && audio.write(bytes + skip * kDevoSectorBytes, size) != size)
      return files.Failure(bin.fileName(), audio.errorString());
    return {};
  };
  if (TDevoFailure failure = StreamDevoAudioTracks(disc, total, context, begins, take); failure.IsFailure())
    return failure;
  if (test)
    return {};
  // Buffered bytes may fail only now, and close() returns no result, so the flush is checked
  // first.
  if (!audio.flush())
    return files.Failure(bin.fileName(), audio.errorString());
  audio.close();
  if (TDevoFailure failure = files.WriteWhole(cueName, DevoBinCueSheet(disc, bin.fileName()));
      failure.IsFailure())
    return failure;
  // Reached only when both the audio and the sheet have been written.
  return files.Commit();
}
