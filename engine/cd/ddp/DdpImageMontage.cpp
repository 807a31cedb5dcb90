/*
 * Turns a DDP disc image into a montage by restating its track list as a cue sheet and handing
 * that to the cue sheet import. RunMontageDdpImport asks the user for the options,
 * MontageFromDdpImage reads and checks the image, and CueSheetOfDdpImage converts sector positions
 * to samples. CD-Text comes last, because it is filled into tracks that must already be in the
 * sheet.
 */
#include "engine/cd/ddp/DdpImageMontage.h"

#include "model/cd/MontageCdImport.h"
#include "model/montage/TMontage.h"

#include <QDir>
#include <QFileInfo>
#include <QTextCodec>

#include <algorithm>

namespace {

// A disc starts with a pause of two seconds that no montage holds.
constexpr int64_t kLeadInPauseSectors = 150;
// Masks for a track's control byte. The copy bit grants permission, so copyProtected is its
// inverse.
constexpr uint8_t kControlPreEmphasis = 0x10;
constexpr uint8_t kControlCopyPermitted = 0x20;

// A field filled to its last byte may have no terminator, so the length is capped at the field
// size. A null codec means Latin-1.
QString TextOf(const char* field, QTextCodec* codec)
{
  const QByteArray bytes(field, int(qstrnlen(field, kDevoCdTextField)));
  return codec ? codec->toUnicode(bytes) : QString::fromLatin1(bytes);
}

// The packs' texts as the writer took them: in the disc's character set,
// the disc id always in ISO 8859-1.
void ApplyCdText(const TDdpImage& image, TCueSheet& sheet)
{
  if (image.rawCdText.isEmpty())
    return;
  auto text = std::make_unique<TDevoCdText>();
  DecodeDdpCdText(image, *text);
  // 0x80 marks Shift-JIS; other codes are read as Latin-1, as is Shift-JIS if Qt has no such
  // codec. Stored as qint8 below, 0x80 becomes -128.
  const bool shiftJis = text->characterCode == 0x80;
  QTextCodec* codec = shiftJis ? QTextCodec::codecForName("Shift-JIS") : nullptr;
  for (int field = 0; field < kCdTextDiscId; ++field)
    sheet.album.texts[size_t(field)] = TextOf(text->album[field], codec);
  sheet.album.texts[kCdTextDiscId] = TextOf(text->album[kCdTextDiscId], nullptr);
  sheet.album.genreCode = qint16(text->genreCode);
  sheet.album.characterCode = qint8(text->characterCode);
  sheet.album.languageCode = qint8(text->languageCode);
  sheet.album.copyright = qint8(text->copyright);
  for (int t = 0; t < sheet.tracks.size(); ++t) {
    // Sheet and image tracks pair up by position, but texts are looked up by track number: on a
    // disc whose first track is 5, t = 0 reads entry 5. Numbers outside 1 to 99 get no text.
    const int number = image.tracks[size_t(t)].number;
    if (number < 1 || number >= 100)
      continue;
    for (int field = 0; field < kCdTextDiscId; ++field)
      sheet.tracks[t].cdText.texts[size_t(field)] = TextOf(text->tracks[number][field], codec);
  }
}

} // namespace

TReadCueSheet CueSheetOfDdpImage(const TDdpImage& image, bool onlyIndexes)
{
  TReadCueSheet read;
  read.files << TFileName(QDir(image.folder).filePath(image.audioFile));
  TCueSheet& sheet = read.sheet;
  sheet.catalog = image.upc.trimmed();
  sheet.onlyIndexes = onlyIndexes;
  // A first track at sector 150 gives lead 150 and image position 0. At sector 300 the lead stays
  // 150, the position is 150 sectors and firstTrackPause is set. A start below 150 lowers the
  // lead, so the position never goes negative.
  const int64_t lead = image.tracks.empty() ? 0 : std::min(kLeadInPauseSectors, image.tracks[0].start);
  // A longer first pause is the montage's own pause before its first clip.
  sheet.firstTrackPause = !image.tracks.empty() && image.tracks[0].start > kLeadInPauseSectors;
  for (const TDdpTrack& ddp : image.tracks) {
    TCueSheetTrack track;
    track.isrc = ddp.isrc.trimmed();
    // The offset in the audio file keeps the lead-in pause; only the position in the montage
    // leaves it out.
    track.startInFile = ddp.start * kCdFrameSamples;
    track.imagePosition = (ddp.start - lead) * kCdFrameSamples;
    track.length = ddp.length * kCdFrameSamples;
    track.pregap = (ddp.start - ddp.pauseStart) * kCdFrameSamples;
    track.copyProtected = (ddp.control & kControlCopyPermitted) == 0;
    track.preEmphasis = (ddp.control & kControlPreEmphasis) != 0;
    sheet.tracks << track;
  }
  ApplyCdText(image, sheet);
  return read;
}

TResult<std::unique_ptr<TMontage>> MontageFromDdpImage(const QString& folder, ECdImportMode mode,
                                                       bool verifyChecksums)
{
  TResult<TDdpImage> image = ReadDdpImage(folder, verifyChecksums);
  if (!image)
    return std::move(image).Error();
  if (image.Value().tracks.empty())
    return TError{QStringLiteral("The DDP image cannot be read: %1 lists no track.").arg(kDdpPqName)};
  // The montage is named after the last part of the folder's path, which QFileInfo gives as empty
  // if the path ends in a slash.
  return MontageFromReadCueSheet(CueSheetOfDdpImage(image.Value(), mode == ECdImportMode::kOnlyIndexes),
                                 QFileInfo(image.Value().folder).fileName());
}

// Only the folder of the chosen file matters, so any file in the image's folder leads to the same
// import. Declining the question answers Cancelled before anything is read.
TResult<std::unique_ptr<TMontage>> RunMontageDdpImport(const TFileName& file)
{
  TMontageCdImportRequest request;
  request.cueFile = file;
  request.ddpImage = true;
  if (!AskMontageCdImport(request))
    return TError::Cancelled();
  return MontageFromDdpImage(QFileInfo(file.qString()).absolutePath(), request.mode, request.verifyChecksums);
}
