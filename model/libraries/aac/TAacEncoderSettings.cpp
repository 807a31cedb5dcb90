/*
 * Turns the encoder settings into their 24-byte block and back, and gives short texts for two of
 * the enums. FromBlock and ToBlock share one word order, so a change to one needs the same change
 * in the other.
 */
#include "model/libraries/aac/TAacEncoderSettings.h"

#include <QtEndian>

std::optional<TAacEncoderSettings> TAacEncoderSettings::FromBlock(const void* data, int32_t size)
{
  if (!data || size != kAacSettingsBlockSize)
    return std::nullopt;
  const auto* bytes = static_cast<const uchar*>(data);
  // The index counts words, not bytes: word(3), the bit rate, is read from bytes 12 to 15.
  const auto word = [bytes](int index) { return qFromLittleEndian<qint32>(bytes + 4 * index); };
  TAacEncoderSettings settings;
  // The casts check no range, so a container of 9 survives a round trip and gets an empty short
  // text.
  settings.container = EAacContainer(word(0));
  settings.type = EAacType(word(1));
  settings.bitRateMode = EBitRateMode(word(2));
  settings.bitRate = word(3);
  settings.vbrLevel = word(4);
  settings.quality = word(5);
  return settings;
}

QByteArray TAacEncoderSettings::ToBlock() const
{
  QByteArray block(kAacSettingsBlockSize, '\0');
  auto* bytes = reinterpret_cast<uchar*>(block.data());
  const qint32 words[] = {qint32(container), qint32(type), qint32(bitRateMode), bitRate, vbrLevel, quality};
  for (int i = 0; i < 6; ++i)
    qToLittleEndian<qint32>(words[i], bytes + 4 * i);
  return block;
}

const char* AacContainerShortText(EAacContainer container)
{
  static const char* const kTexts[] = {"MP4", "3GP", "ADIF", "ADTS", "ADTS-CRC", "LOAS"};
  // Containers count from 1, so kMpeg4 becomes index 0; a value of 0 becomes -1 and gives the
  // empty text.
  const int index = int(container) - 1;
  return index >= 0 && index < 6 ? kTexts[index] : "";
}

const char* AacTypeShortText(EAacType type)
{
  static const char* const kTexts[] = {"AAC-LC",    "AAC-LC (ER)", "AAC-HE",
                                       "AAC-HE v2", "HD-AAC 16",   "HD-AAC 24"};
  const int index = int(type);
  return index >= 0 && index < 6 ? kTexts[index] : "";
}
