/*
 * Makes random UUID texts and computes CRC-32 sums of memory blocks.
 */
#include "foundation/core/Identifiers.h"

#include <QUuid>

#include <algorithm>

#include <zlib.h>

QString NewUuid()
{
  return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

quint32 ComputeCrc32(const void* data, qint64 size, quint32 crc)
{
  const auto* bytes = static_cast<const Bytef*>(data);
  // The sum is carried from piece to piece, so the cutting doesn't change the result. A size of
  // zero or less answers crc unchanged.
  uLong sum = crc;
  // zlib takes 32-bit lengths.
  while (size > 0) {
    const uInt chunk = uInt(std::min<qint64>(size, 1 << 30));
    sum = crc32(sum, bytes, chunk);
    bytes += chunk;
    size -= chunk;
  }
  return quint32(sum);
}

quint32 ComputeCrc32(const QByteArray& data, quint32 crc)
{
  return ComputeCrc32(data.constData(), data.size(), crc);
}
