#pragma once
// The published Wave format record of MPEG-1 audio (format tag 0x0050): 40
// bytes, little-endian, as the Layer 2 and Layer 3 formats describe their
// encoded data to a Wave container.
#include <cstdint>

struct TMpegWaveRecordFields
{
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint32_t bytesPerSecond = 0;
  uint16_t blockAlign = 0;
  uint16_t layer = 0;
  uint32_t bitRate = 0;
  uint16_t mode = 0;
  uint16_t modeExtension = 0;
  uint16_t flags = 0;
};

// Writes the fields into the 40 bytes at record.
void WriteMpegWaveRecord(unsigned char* record, const TMpegWaveRecordFields& fields);
