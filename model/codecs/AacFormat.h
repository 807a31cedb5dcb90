#pragma once
// AAC files (type 27) in MP4, 3GPP, ADTS and LATM: read, decoded and
// encoded by the AAC codec library, their MP4 tags kept as the ID3v2 tag of
// the metadata blob's "id3 " chunk. A built-in format: its registration
// callback joins the registry at start. The encoder settings are the
// 24-byte block of TAacEncoderSettings.h.
#include "model/file/FioApi.h"

constexpr int kAacTypeCode = 27;

// The registration callback: fills the record for index 0.
int32_t RegisterAacFormat(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info);
// Registers the format at start-up, through the callback, and answers its
// record (the registry keeps it, found by type code).
const FIO_TFormatInfo* InitAacFormat();
// Frees the format's copy of its registration record, at shutdown; the
// capability answer then falls back to the flags it registers.
void DestroyAacFormatCopy();
