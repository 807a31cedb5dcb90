/*
 * Builds byte arrays in memory, with the AU header fields written big-endian just as given, so a
 * test can make a header that disagrees with its data.
 */
#pragma once
// Hand-built RIFF/WAVE (through the test builder) and AU files for the
// reader tests.
#include "foundation/testkit/TWaveFileBuilder.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>

inline QByteArray Be32(quint32 value)
{
  QByteArray bytes(4, '\0');
  qToBigEndian<quint32>(value, bytes.data());
  return bytes;
}

inline QByteArray AuFile(qint32 offset, qint32 size, qint32 encoding, qint32 rate, qint32 channels,
                         const QByteArray& data)
{
  QByteArray bytes(".snd", 4);
  bytes += Be32(quint32(offset)) + Be32(quint32(size)) + Be32(quint32(encoding)) + Be32(quint32(rate)) +
           Be32(quint32(channels));
  // Pads up to the data offset; below 24 nothing is added.
  bytes += QByteArray(std::max(0, offset - 24), '\0');
  return bytes + data;
}
