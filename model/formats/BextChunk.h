#pragma once
// The 602-byte fixed part of a broadcast-extension ("bext") payload, version
// 2 layout, all numbers little-endian. The coding history text follows the
// fixed part in the payload.
#include <QByteArray>
#include <cstdint>

#pragma pack(push, 1)
struct BextChunk
{
  char description[256];
  char originator[32];
  char originatorReference[32];
  char originationDate[10];
  char originationTime[8];
  uint32_t timeReferenceLow;
  uint32_t timeReferenceHigh;
  uint16_t version;
  uint8_t umid[64];
  int16_t loudnessValue;
  int16_t loudnessRange;
  int16_t maxTruePeakLevel;
  int16_t maxMomentaryLoudness;
  int16_t maxShortTermLoudness;
  uint8_t reserved[180];

  static constexpr int kSize = 602;
  static constexpr int16_t kLoudnessNotSet = 0x7fff;

  // Every byte 0, version 2, the loudness values not set.
  static void Clear(BextChunk& record);
  // The first 602 bytes of a long enough payload, else a cleared record.
  static void Read(const QByteArray& payload, BextChunk& record);
  // The record, then the history, then one zero byte when the history's
  // length is odd.
  static QByteArray BuildPayload(const BextChunk& record, const QByteArray& codingHistory);
  // The bytes after the fixed part up to the first zero byte.
  static QByteArray CodingHistory(const QByteArray& payload);
  // -1 without a "bext" chunk, 0 when it is short, else the 64-bit value.
  static int64_t TimeReference(const QByteArray& blob);
  // Stores the time reference in the blob's "bext" chunk; true when the blob
  // changed.
  static bool SetTimeReference(QByteArray& blob, uint64_t value);
  // Whether any of the five loudness values is set: neither 0 nor 0x7FFF.
  static bool HasLoudness(const BextChunk& record);
};
#pragma pack(pop)

static_assert(sizeof(BextChunk) == BextChunk::kSize, "the bext record is 602 bytes");
