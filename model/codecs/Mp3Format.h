#pragma once
// MPEG-1 Layer 3 files (type 8): opened by decoding them through the "vada"
// library into a cached copy, written by encoding through one of the MP3
// encoder back ends. A built-in format: its registration callback joins
// the registry at start. The encoder settings are the 44-byte block of
// Mp3EncoderSettings.h; the file carries the ID3v2 tags of the metadata
// blob in front of the audio and its ID3v1 tag behind it.
#include "model/file/FioApi.h"

constexpr int kMp3TypeCode = 8;

// The registration callback: fills the record for index 0.
int32_t RegisterMp3Format(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info);
// Registers the format at start-up, through the callback, and answers its
// record (the registry keeps it, found by type code).
const FIO_TFormatInfo* InitMp3Format();
