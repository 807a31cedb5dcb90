/*
 * Converts MPEG Layer 2 settings between a struct and a fixed block of bytes, with the same
 * offsets in both directions.
 */
#include "model/formats/Mp2EncoderSettings.h"

#include <QtEndian>

TMp2EncoderSettings TMp2EncoderSettings::FromBlock(const QByteArray& block)
{
  TMp2EncoderSettings settings;
  // The exact length is the only check and keeps the reads below in bounds; the numbers are taken
  // as stored.
  if (block.size() != kMp2SettingsBlockSize)
    return settings;
  const auto* bytes = reinterpret_cast<const uchar*>(block.constData());
  settings.bitRate = qFromLittleEndian<quint32>(bytes);
  settings.version = qFromLittleEndian<quint32>(bytes + 4);
  settings.stereoMode = qFromLittleEndian<quint32>(bytes + 8);
  settings.copyright = bytes[12] != 0;
  settings.original = bytes[13] != 0;
  settings.checksum = bytes[14] != 0;
  settings.privateBit = bytes[15] != 0;
  // Any number but 0 counts as on, and ToBlock writes it back as 1.
  settings.peaks = qFromLittleEndian<quint32>(bytes + 16) != 0;
  return settings;
}

QByteArray TMp2EncoderSettings::ToBlock() const
{
  // The zero fill settles bytes 20 to 143, which no field covers.
  QByteArray block(kMp2SettingsBlockSize, '\0');
  auto* bytes = reinterpret_cast<uchar*>(block.data());
  qToLittleEndian<quint32>(bitRate, bytes);
  qToLittleEndian<quint32>(version, bytes + 4);
  qToLittleEndian<quint32>(stereoMode, bytes + 8);
  bytes[12] = copyright;
  bytes[13] = original;
  bytes[14] = checksum;
  bytes[15] = privateBit;
  qToLittleEndian<quint32>(peaks ? 1 : 0, bytes + 16);
  return block;
}
