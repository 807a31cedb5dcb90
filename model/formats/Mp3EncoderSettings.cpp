/*
 * Converts MP3 encoder settings between a struct and a fixed block of bytes, and sums them up in a
 * short text. FromBlock and ToBlock use the same offsets, so a change to one needs the same change
 * in the other. Apart from the encoder choice, numbers pass through as stored, without a range
 * check.
 */
#include "model/formats/Mp3EncoderSettings.h"

#include <QtEndian>

TMp3EncoderSettings TMp3EncoderSettings::FromBlock(const QByteArray& block)
{
  TMp3EncoderSettings settings;
  // The length test also guards the fixed offsets below, the highest of which is 40.
  if (block.size() != kMp3SettingsBlockSize)
    return settings;
  const auto* bytes = reinterpret_cast<const uchar*>(block.constData());
  auto number = [bytes](int offset) { return qFromLittleEndian<qint32>(bytes + offset); };
  settings.bitRate = number(0);
  settings.formatSampleRate = number(4);
  settings.channelClass = number(8);
  settings.stereoMode = number(12);
  settings.method = number(16);
  settings.reserved = number(20);
  // Any number but 0 selects LAME: a stored 7 reads as kLame and is written back as 1.
  settings.encoder = number(24) == 0 ? EMp3Encoder::kVada : EMp3Encoder::kLame;
  settings.vbrQuality = number(28);
  settings.constantBitRate = bytes[32] != 0;
  settings.intensityStereo = bytes[33] != 0;
  settings.jointSwitch1 = bytes[34] != 0;
  settings.jointSwitch2 = bytes[35] != 0;
  settings.checksum = bytes[36] != 0;
  settings.privateBit = bytes[37] != 0;
  settings.copyright = bytes[38] != 0;
  settings.original = bytes[39] != 0;
  settings.noLongFrames = bytes[40] != 0;
  return settings;
}

QByteArray TMp3EncoderSettings::ToBlock() const
{
  // Filled with zeros because bytes 41 to 43 belong to no field.
  QByteArray block(kMp3SettingsBlockSize, '\0');
  auto* bytes = reinterpret_cast<uchar*>(block.data());
  auto number = [bytes](int offset, int32_t value) { qToLittleEndian<qint32>(value, bytes + offset); };
  number(0, bitRate);
  number(4, formatSampleRate);
  number(8, channelClass);
  number(12, stereoMode);
  number(16, method);
  number(20, reserved);
  number(24, int32_t(encoder));
  number(28, vbrQuality);
  bytes[32] = constantBitRate;
  bytes[33] = intensityStereo;
  bytes[34] = jointSwitch1;
  bytes[35] = jointSwitch2;
  bytes[36] = checksum;
  bytes[37] = privateBit;
  bytes[38] = copyright;
  bytes[39] = original;
  bytes[40] = noLongFrames;
  return block;
}

QByteArray TMp3EncoderSettings::Summary() const
{
  QByteArray text = encoder == EMp3Encoder::kVada ? "Fraunhofer - " : "Lame Encoder - ";
  // The bit rate applies to constant bit rate only, so the variable text names none.
  if (!constantBitRate)
    return text + "VBR";
  // The division drops the remainder: 128000 gives 128, and 127999 would give 127.
  return text + "CBR " + QByteArray::number(bitRate / 1000) + " kbps";
}
