/*
 * Supplies what drives have in common: callbacks that may be left unset, default answers for
 * operations a drive does not override, and checks and text helpers for the kit's plain
 * structures. A drive reports through TDevoWorkContext without testing the callbacks itself, and
 * calls CheckDevoDiscDescription before it relies on a description's lists and sums.
 */
#include "engine/cd/devo/TDevoDrive.h"

#include <QByteArray>
#include <QVector>

#include <algorithm>
#include <cstring>

// Without a callback the answer is no, so the work runs to its end.
bool TDevoWorkContext::AbortRequested() const
{
  return ui && ui->abortQuery && ui->abortQuery() != 0;
}

void TDevoWorkContext::Progress(int percentage, int kind) const
{
  if (ui && ui->progress)
    ui->progress(percentage, kind);
}

void TDevoWorkContext::Status(const QString& text, uint32_t value, int kind) const
{
  if (!ui || !ui->statusInformation)
    return;
  QVector<uint> wide = text.toUcs4();
  wide.append(0);
  // The text is zero-terminated UCS-4 in a local buffer, so the pointer is valid only until the
  // callback returns.
  ui->statusInformation(reinterpret_cast<const uint32_t*>(wide.constData()), value, kind);
}

TDevoFailure TDevoDrive::Erase(bool quick, bool force, const TDevoWorkContext& context)
{
  return {EDevoError::kNotARecorder, QStringLiteral("The drive cannot erase discs.")};
}

TDevoFailure TDevoDrive::Write(const TDevoDiscDescription& disc, bool test, const TDevoRecorderParams& params,
                               const TDevoWorkContext& context)
{
  return {EDevoError::kNotARecorder, QStringLiteral("The drive cannot write discs.")};
}

TDevoFailure TDevoDrive::WriteData(const TDevoDataSession& session, bool test,
                                   const TDevoWorkContext& context)
{
  return {EDevoError::kNotARecorder, QStringLiteral("The drive cannot write data discs.")};
}

TDevoFailure TDevoDrive::ReadSectors(const TDevoReadRequest& request)
{
  return {EDevoError::kNoDisc, QStringLiteral("The drive holds no audio disc.")};
}

TDevoFailure TDevoDrive::ReadData(uint32_t, uint32_t, uint8_t*)
{
  return {EDevoError::kReadFailed, QStringLiteral("The drive cannot read data back.")};
}

TDevoFailure TDevoDrive::NextSessionStart(uint32_t& block)
{
  block = 0;
  return {EDevoError::kDiscNotWritable, QStringLiteral("The drive cannot add a session to a disc.")};
}

// Succeeds and leaves `text` untouched: having no CD-Text is not an error.
TDevoFailure TDevoDrive::CdText(TDevoCdText& text)
{
  return {};
}

void CopyDevoText(char* field, int size, const QByteArray& text)
{
  if (size <= 0)
    return;
  // One byte is kept for the closing zero: "Sonmira" in a field of 5 becomes "Sonm". Bytes after
  // the zero are not cleared.
  const int length = std::min<int>(text.size(), size - 1);
  std::memcpy(field, text.constData(), size_t(length));
  field[length] = 0;
}

// Stops at the first zero or at `size`, so a completely filled field needs no terminator.
QByteArray DevoFieldText(const char* field, int size)
{
  return QByteArray(field, int(strnlen(field, size_t(size))));
}

// Checks a description before anything is written: tracks numbered from 1,
// audio sectors, index lengths that add up to the track.
TDevoFailure CheckDevoDiscDescription(const TDevoDiscDescription& disc, uint64_t& sectors)
{
  // Summed up along the way, so after a failure it holds only part of the disc and must not be
  // used.
  sectors = 0;
  int expected = 1;
  for (const TDevoTrackRecord* track = disc.firstTrack; track; track = track->next, ++expected) {
    if (expected > kDevoMaxTracks)
      return {EDevoError::kBadArgument, QStringLiteral("A disc holds at most 99 tracks.")};
    if (track->trackNumber != expected || track->sectorSize != kDevoSectorBytes)
      return {EDevoError::kBadArgument,
              QStringLiteral("Track record %1 is not an audio track numbered in order.").arg(expected)};
    uint64_t indexed = 0;
    for (const TDevoIndex* index = track->indexes; index; index = index->next)
      indexed += index->length;
    // With a pause of 150 and an index 1 of 1000 sectors, the track must state 1150. Writers rely
    // on this when they subtract the pause from the track.
    if (indexed != track->sectorCount)
      return {EDevoError::kBadArgument,
              QStringLiteral("The indexes of track %1 do not add up to its %2 sectors.")
                  .arg(expected)
                  .arg(track->sectorCount)};
    sectors += track->sectorCount;
  }
  // Still 1 only when the list was empty.
  if (expected == 1)
    return {EDevoError::kBadArgument, QStringLiteral("The disc description holds no track.")};
  if (disc.rawCdTextSize > kDevoRawCdTextCapacity)
    return {EDevoError::kBadArgument, QStringLiteral("The raw CD-Text is larger than its buffer.")};
  return {};
}

uint64_t DevoPauseSectors(const TDevoTrackRecord& track)
{
  // Looks at the first index only; a track without indexes, or whose first has another number, has
  // a pause of 0.
  return track.indexes && track.indexes->number == 0 ? track.indexes->length : 0;
}
