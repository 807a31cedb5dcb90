/*
 * Each read opens the drive through the kit, passes it a zeroed record, reports the outcome and
 * copies the wanted fields into the disc record. ReadTableOfContents has to come first: the
 * CD-Text of the tracks and the ISRC codes are matched by track number against the rows it made.
 * TakeTableOfContents and TakeCdText do the copying without touching a drive, so they also work on
 * records obtained elsewhere.
 */
#include "engine/cd/import/CdDiscContents.h"

#include "engine/cd/device/CdDriveInfo.h"
#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/TCdCommandResult.h"
#include "engine/cd/device/TOpenCdr.h"
#include "model/cd/CdImportSettings.h"

#include <QTextCodec>

#include <cstring>
#include <memory>

namespace {

TDevoCdr* OpenDrive(const TCdrEntry& entry)
{
  TCdCommandResult result;
  return TOpenCdr::Open(entry, nullptr, nullptr, result);
}

// The kit's disc information with the requests (0: the table alone).
std::unique_ptr<TDevoDiscInfo> AskDiscInfo(const TCdrEntry& entry, int requests)
{
  TDevoCdr* handle = OpenDrive(entry);
  if (!handle)
    return nullptr;
  auto info = std::make_unique<TDevoDiscInfo>();
  // What the kit leaves unfilled then reads as empty text and as counts of zero, over which the
  // copying loops do nothing.
  std::memset(info.get(), 0, sizeof *info);
  TCdCommandResult result;
  const bool ok = tk_discinfo(CdKitAccessWord(), &result, handle, info.get(), requests) != 0;
  result.Report("tk_discinfo", true);
  return ok ? std::move(info) : nullptr;
}

// A field filled to its last byte has no terminator, so the length is bounded by the field's size:
// four bytes "ABCD" give all four, while "AB" followed by a zero gives two.
QByteArray FieldText(const char* field, int size)
{
  return QByteArray(field, int(strnlen(field, size_t(size))));
}

// The disc's ISRC answer into the record, for audio tracks only.
void TakeIsrcCodes(const TDevoDiscInfo& info, TCddaDiscInfo& disc)
{
  for (TCddaTrackEntry& track : disc.tracks) {
    // The record leaves out data tracks, so its row is not the kit's position. With firstTrack 1,
    // track 3 is at position 2 even when it stands in row 1 of the record.
    const int position = track.number - info.firstTrack;
    if (position < 0 || position >= info.trackCount || position >= 100)
      continue;
    const TDevoTrackInfo& kit = info.tracks[position];
    if (kit.kind == kDevoTrackAudio)
      track.isrc = FieldText(kit.isrc, sizeof kit.isrc);
  }
}

} // namespace

void TakeTableOfContents(const TDevoDiscInfo& info, TCddaDiscInfo& disc)
{
  disc.Clear();
  for (int i = 0; i < info.trackCount && i < 100; ++i) {
    const TDevoTrackInfo& kit = info.tracks[i];
    // Data tracks and impossible ranges are skipped, so a row number says nothing about the track
    // number. Tracks and names grow together, which keeps names[row] the name of tracks[row].
    if (kit.kind != kDevoTrackAudio || kit.length <= 0 || kit.start < 0)
      continue;
    TCddaTrackEntry track;
    track.number = info.firstTrack + i;
    track.first = kit.start;
    // The last sector is inclusive: start 1000 with length 500 ends at 1499.
    track.last = kit.start + kit.length - 1;
    // A set 0x20 bit permits copying, so the flag is its inverse. A control of 0x30 gives an
    // unprotected track with pre-emphasis, and 0x00 a protected one without.
    track.copyProtected = (kit.control & 0x20) == 0;
    track.preEmphasis = (kit.control & 0x10) != 0;
    track.isrc = FieldText(kit.isrc, sizeof kit.isrc);
    disc.tracks.push_back(track);
    disc.names << DefaultCdTrackName(track.number);
  }
}

bool ReadTableOfContents(const TCdrEntry& entry, TCddaDiscInfo& disc)
{
  disc.Clear();
  if (!IsDeviceReady(entry))
    return false;
  const std::unique_ptr<TDevoDiscInfo> info = AskDiscInfo(entry, 0);
  if (!info)
    return false;
  TakeTableOfContents(*info, disc);
  return true;
}

QString ConvertCdTextString(const QByteArray& kitText, QTextCodec* codec)
{
  if (!codec)
    return CutToUtf8Bytes(QString::fromLatin1(kitText), kCdTextFieldBytes);
  QByteArray text = kitText;
  // At most one leading byte goes, and only with a codec: the bytes 01 82 A0 become 82 A0, one
  // Shift-JIS character. The Latin-1 path keeps such a byte.
  if (!text.isEmpty() && uint8_t(text.at(0)) >= 1 && uint8_t(text.at(0)) <= 31)
    text.remove(0, 1);
  return CutToUtf8Bytes(codec->toUnicode(text), kCdTextFieldBytes);
}

void TakeCdText(const TDevoCdText& text, TCddaDiscInfo& disc, QTextCodec* codec)
{
  disc.ClearCdText();
  for (int field = 0; field < kDevoAlbumFields; ++field)
    disc.albumCdText.texts[size_t(field)] =
        ConvertCdTextString(FieldText(text.album[field], kDevoCdTextField), codec);
  disc.albumCdText.genreCode = qint16(text.genreCode);
  disc.albumCdText.characterCode = qint8(text.characterCode);
  disc.albumCdText.languageCode = qint8(text.languageCode);
  disc.albumCdText.copyright = qint8(text.copyright);
  // The kit's seven track texts: title to message, then the code text,
  // which the block keeps in its ninth place (disc id and genre stay empty).
  static constexpr int kTrackPlaces[kDevoTrackFields] = {0, 1, 2, 3, 4, 5, 8};
  for (int row = 0; row < disc.TrackCount(); ++row) {
    TCddaTrackEntry& track = disc.tracks[size_t(row)];
    // The kit's texts are indexed by the track number itself, not by row or position. Tracks
    // beyond its count keep their emptied texts and their present names.
    if (track.number < 1 || track.number > text.trackCount || track.number >= 100)
      continue;
    for (int field = 0; field < kDevoTrackFields; ++field)
      track.cdText.texts[size_t(kTrackPlaces[field])] =
          ConvertCdTextString(FieldText(text.tracks[track.number][field], kDevoCdTextField), codec);
    disc.names[row] = track.cdText.texts[0];
  }
}

bool ReadCdText(const TCdrEntry& entry, TCddaDiscInfo& disc, bool japanese)
{
  disc.ClearCdText();
  if (!IsDeviceReady(entry))
    return false;
  TDevoCdr* handle = OpenDrive(entry);
  if (!handle)
    return false;
  // Qt returns null for a codec it does not have; the texts are then taken as Latin-1.
  QTextCodec* codec = japanese ? QTextCodec::codecForName("Shift-JIS") : nullptr;
  auto text = std::make_unique<TDevoCdText>();
  std::memset(text.get(), 0, sizeof *text);
  TCdCommandResult result;
  const bool ok = tk_cdtextdiscinfo(CdKitAccessWord(), &result, handle, text.get()) != 0;
  result.Report("tk_cdtextdiscinfo", true);
  // The names are still untouched here, although the CD-Text blocks were emptied at the start.
  if (!ok)
    return false;
  TakeCdText(*text, disc, codec);
  return true;
}

bool ScanIsrcCodes(const TCdrEntry& entry, TCddaDiscInfo& disc)
{
  // Without rows there is nothing to match the codes to, so the slow scan is spared.
  if (disc.tracks.empty())
    return false;
  const std::unique_ptr<TDevoDiscInfo> info = AskDiscInfo(entry, kDevoRequestIsrc);
  if (!info)
    return false;
  TakeIsrcCodes(*info, disc);
  return true;
}

// The entry is copied but the disc is only referred to, so the record must outlive the thread.
TScanCD::TScanCD(const TCdrEntry& entry, TCddaDiscInfo& disc) : m_entry(entry), m_disc(disc)
{
  setObjectName(QStringLiteral("ScanCD"));
}

void TScanCD::run()
{
  m_success = ScanIsrcCodes(m_entry, m_disc);
}

QByteArray ReadCatalogNumber(const TCdrEntry& entry, TCddaDiscInfo& disc)
{
  // Cleared first, so a drive that is not ready or a failed call returns an empty number, not the
  // one of an earlier disc.
  disc.catalog.clear();
  if (IsDeviceReady(entry))
    if (const std::unique_ptr<TDevoDiscInfo> info = AskDiscInfo(entry, kDevoRequestCatalog))
      disc.catalog = FieldText(info->catalog, sizeof info->catalog);
  return disc.catalog;
}

bool ReadDriveState(const TCdrEntry& entry, int& state, bool useAccessWord)
{
  TDevoCdr* handle = OpenDrive(entry);
  if (!handle)
    return false;
  TDevoDriveState answer{};
  TCdCommandResult result;
  const bool ok =
      tk_checkdrive(useAccessWord ? CdKitAccessWord() : kDevoDriveStateWord, &result, handle, &answer) != 0;
  result.Report("tk_checkdrive", true);
  // On failure the caller's state keeps its old value; only the return value tells.
  if (ok)
    state = int(answer.state);
  return ok;
}
