#pragma once
// Ogg Vorbis: a built-in registered format over the "Ogg" and "Vorbis"
// libraries. Files decode to 16-bit samples; the encoder takes the float
// channel buffers at a variable or average bit rate and writes the Vorbis
// comments of the preset's comment blob.
#include "model/file/FioApi.h"

#include <cstdint>

constexpr int kOggTypeCode = 16;

// The 52-byte encoder blob: thirteen little-endian words.
struct TOggEncoderSettings
{
  int32_t mode = 1; // 0 average bit rate, 1 variable bit rate
  int32_t bitRate = 128000;
  int32_t quality = 600; // 0 to 1000, the encoder's quality × 1000
  int32_t reserved[10] = {};
};
static_assert(sizeof(TOggEncoderSettings) == 52);

// The settings of a blob; one of another size counts as absent.
TOggEncoderSettings OggSettingsOfBlob(const FIO_TBytes& blob);

// Registration callback: fills the one Ogg Vorbis record for index 0.
int32_t RegisterOggFormat(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info);
// Registers the format at start-up, through the callback, and answers its
// record (the registry keeps it, found by type code).
const FIO_TFormatInfo* InitOggFormat();
