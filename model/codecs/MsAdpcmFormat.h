#pragma once
// Microsoft ADPCM: the audio of WAVE files with format tag 2. A hidden
// built-in registered format; the WAVE opener and writer hand it the data.
#include "model/file/FioApi.h"

constexpr int kMsAdpcmTypeCode = 18;

// Registration callback: fills the one record for index 0. The program adds
// it to the registry's built-in formats; it is found by its type code.
int32_t FillAdpcmFormatInfo(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info);
// Registers the format at start-up, through the callback, and answers its
// record (the registry keeps it, found by type code).
const FIO_TFormatInfo* RegisterAdpcmFormat();
