/*
 * Fills a cart record with defaults, joins it with the tag text into a payload, and tells whether
 * a record holds any content. The emptiness test skips the fields that SetDefaults fills, so the
 * two must be changed together.
 */
#include "model/formats/CartChunk.h"

#include "model/formats/RiffMetadata.h"

#include <QDateTime>
#include <cstddef>
#include <cstring>

// The record is stored as it lies in memory, so the byte order must be the
// file's.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the cart record is read in place");

void CartChunk::SetDefaults(CartChunk& record)
{
  std::memset(&record, 0, sizeof record);
  // The clock is read once, so date and time cannot fall on different sides of midnight.
  const QDateTime now = QDateTime::currentDateTime();
  RiffMetadata::CopyText(now.toString(QStringLiteral("yyyy-MM-dd")).toLatin1(), record.startDate,
                         sizeof record.startDate);
  RiffMetadata::CopyText(now.toString(QStringLiteral("hh:mm:ss")).toLatin1(), record.startTime,
                         sizeof record.startTime);
  RiffMetadata::CopyText("2099-12-31", record.endDate, sizeof record.endDate);
  RiffMetadata::CopyText("23:59:59", record.endTime, sizeof record.endTime);
}

QByteArray CartChunk::MakePayload(const CartChunk& record, const QByteArray& tagText)
{
  return RiffMetadata::RecordPayload(&record, kSize, tagText);
}

QByteArray CartChunk::TagText(const QByteArray& payload)
{
  return RiffMetadata::TextBehind(payload, kSize);
}

bool CartChunk::IsEmpty(const CartChunk& record)
{
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
  // Skips bytes 0 to 3, 452 to 487 and 680 to 683. The ranges depend on the field order, so a
  // field inserted inside one of them would be ignored too.
  const auto ignored = [](size_t i) {
    return i < offsetof(CartChunk, title) ||
           (i >= offsetof(CartChunk, startDate) && i < offsetof(CartChunk, producerAppId)) ||
           (i >= offsetof(CartChunk, levelReference) && i < offsetof(CartChunk, postTimers));
  };
  for (size_t i = 0; i < sizeof record; ++i)
    if (bytes[i] != 0 && !ignored(i))
      return false;
  return true;
}
