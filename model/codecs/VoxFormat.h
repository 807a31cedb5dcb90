#pragma once
// Dialogic VOX: headerless mono files of 4-bit Dialogic ADPCM, also the
// audio of WAVE files with format tag 0x17. A built-in registered format.
#include "model/file/FioApi.h"

constexpr int kVoxTypeCode = 20;

// Registration callback: fills the one VOX record for index 0. The program
// adds it to the registry's built-in formats; the opener finds the record by
// its type code.
int32_t FillVoxFormatInfo(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info);
// Registers the format at start-up, through the callback, and answers its
// record (the registry keeps it, found by type code).
const FIO_TFormatInfo* RegisterVoxFormat();
