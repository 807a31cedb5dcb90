#pragma once
// WavPack: a built-in registered format over libwavpack, reading and writing
// the files by name through a QFile. Its APEv2 tag is read into the
// comment blob and written from it (WavPackTags.h).
#include "model/file/FioApi.h"

constexpr int kWavPackTypeCode = 25;

// Registration callback: fills the one WavPack record for index 0.
int32_t RegisterWavPackFormat(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info);
// Registers the format at start-up, through the callback, and answers its
// record (the registry keeps it, found by type code).
const FIO_TFormatInfo* InitWavPackFormat();
