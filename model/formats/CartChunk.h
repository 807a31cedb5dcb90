#pragma once
// The 2048-byte fixed part of a radio cart ("cart") payload, all numbers
// little-endian; the tag text follows it in the payload. Texts are 8-bit
// fields filled from their first byte and padded with zeros.
#include <QByteArray>
#include <cstdint>

#pragma pack(push, 1)
struct CartChunk
{
  // One post timer: a four-character usage code ("SEGs", "MRK ", all zero
  // when unused) and a position in sample frames.
  struct TPostTimer
  {
    char usage[4];
    uint32_t value;
  };

  char version[4];
  char title[64];
  char artist[64];
  char cutId[64];
  char clientId[64];
  char category[64];
  char classification[64];
  char outCue[64];
  char startDate[10];
  char startTime[8];
  char endDate[10];
  char endTime[8];
  char producerAppId[64];
  char producerAppVersion[64];
  char userDef[64];
  int32_t levelReference;
  TPostTimer postTimers[8];
  char reserved[276];
  char url[1024];

  static constexpr int kSize = 2048;
  static constexpr int kTimerCount = 8;

  // Every byte 0, the start date and time now, the end 2099-12-31 23:59:59.
  static void SetDefaults(CartChunk& record);
  static void Clear(CartChunk& record) { SetDefaults(record); }
  // The record, then the tag text, then one zero byte when its length is odd.
  static QByteArray MakePayload(const CartChunk& record, const QByteArray& tagText);
  // The bytes after the fixed part up to the first zero byte.
  static QByteArray TagText(const QByteArray& payload);
  // Nothing set but what the defaults fill in: the version, the four date
  // and time fields and the level reference do not count.
  static bool IsEmpty(const CartChunk& record);
};
#pragma pack(pop)

static_assert(sizeof(CartChunk) == CartChunk::kSize, "the cart record is 2048 bytes");
