/*
 * Moves "bext" records between raw payload bytes and the packed struct by plain memory copies, and
 * reads or changes the time reference inside a metadata blob. A change takes the chunk out, edits
 * the record and stores a rebuilt payload that carries the old coding history along. Payloads
 * shorter than the fixed part are treated as a cleared record.
 */
#include "model/formats/BextChunk.h"

#include "model/formats/RiffMetadata.h"

#include <QtEndian>
#include <cstring>

// The record is stored as it lies in memory, so the byte order must be the
// file's.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the bext record is read in place");

void BextChunk::Clear(BextChunk& record)
{
  std::memset(&record, 0, sizeof record);
  record.version = 2;
  record.loudnessValue = kLoudnessNotSet;
  record.loudnessRange = kLoudnessNotSet;
  record.maxTruePeakLevel = kLoudnessNotSet;
  record.maxMomentaryLoudness = kLoudnessNotSet;
  record.maxShortTermLoudness = kLoudnessNotSet;
}

void BextChunk::Read(const QByteArray& payload, BextChunk& record)
{
  if (payload.size() < kSize) {
    Clear(record);
    return;
  }
  std::memcpy(&record, payload.constData(), kSize);
}

QByteArray BextChunk::BuildPayload(const BextChunk& record, const QByteArray& codingHistory)
{
  return RiffMetadata::RecordPayload(&record, kSize, codingHistory);
}

QByteArray BextChunk::CodingHistory(const QByteArray& payload)
{
  return RiffMetadata::TextBehind(payload, kSize);
}

int64_t BextChunk::TimeReference(const QByteArray& blob)
{
  if (blob.isEmpty())
    return -1;
  const QByteArray payload = RiffMetadata::FindChunk(blob, "bext");
  if (payload.isEmpty())
    return -1;
  if (payload.size() < kSize)
    return 0;
  BextChunk record;
  Read(payload, record);
  // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  // High 1 and low 5 give 4294967301.
  return int64_t((uint64_t(record.timeReferenceHigh) << 32) | record.timeReferenceLow);
}

bool BextChunk::SetTimeReference(QByteArray& blob, uint64_t value)
{
  const QByteArray old = RiffMetadata::FindChunk(blob, "bext");
  BextChunk record;
  // A missing or short chunk reads as a cleared record with time reference 0. Setting 0 then
  // returns false and leaves the blob alone, while another value is stored in a fresh version 2
  // record.
  Read(old, record);
  const uint64_t current = (uint64_t(record.timeReferenceHigh) << 32) | record.timeReferenceLow;
  if (current == value)
    return false;
  record.timeReferenceLow = uint32_t(value);
  record.timeReferenceHigh = uint32_t(value >> 32);
  RiffMetadata::SetChunk(BuildPayload(record, CodingHistory(old)), blob, "bext");
  return true;
}

bool BextChunk::HasLoudness(const BextChunk& record)
{
  // One value such as -2300 is enough; a record fresh from Clear has none.
  for (const int16_t value : {record.loudnessValue, record.loudnessRange, record.maxTruePeakLevel,
                              record.maxMomentaryLoudness, record.maxShortTermLoudness})
    if (value != 0 && value != kLoudnessNotSet)
      return true;
  return false;
}
