#pragma once
// The function table of the "Flac" wrapper library. The library exports one
// entry point, InitOrEndFlacWrapper, which fills the caller's table pointer
// when it is null and ends the wrapper (clearing the pointer) otherwise.
#include "model/file/FioApi.h"

#include <cstdint>

enum EFlacWrapperSlot
{
  kFlacReadProperties,
  kFlacOpenDecoder,
  kFlacCloseDecoder,
  kFlacDecodeFrames,
  kFlacOpenEncoder,
  kFlacCloseEncoder,
  kFlacEncodeFrames,
  kFlacSlotCount
};

// Slot 0: fills channels, rate, bits, lengths; *comments receives a
// null-terminated array of "KEY=value" texts (or null) allocated with the
// host table's memory functions.
using TFlacReadProperties = bool (*)(const FIO_THostInfo* host, const char* fileName,
                                     TFIO_FileProperties* properties, char*** comments);
using TFlacOpenDecoder = void* (*)(const char* fileName, int32_t channels, int32_t bits);
// Answers 0 when the decoder was closed after a clean stream.
using TFlacCloseDecoder = int32_t (*)(void* decoder);
// Interleaved samples of the decoder's bit depth: signed 8-bit, 16-bit, or
// 24-bit packed in three bytes, little-endian. 0 at the end, -1 on an error.
using TFlacDecodeFrames = int32_t (*)(void* decoder, void* buffer, int32_t frames, double* progress,
                                      int32_t limit);
// comments: null-terminated "KEY=value" texts in UTF-8, or null.
using TFlacOpenEncoder = void* (*)(const char* fileName, const TFIO_FileProperties* properties, int32_t level,
                                   const char* const* comments);
// Answers true when the stream was finished and written completely.
using TFlacCloseEncoder = bool (*)(void* encoder, int64_t frames, int64_t* byteCount, FIO_TBytes* errorText);
// Samples are 24-bit values in 32-bit words, scaled to the output's depth.
using TFlacEncodeFrames = bool (*)(void* encoder, const void* samples, int32_t frames, int32_t* taken,
                                   int64_t* position, FIO_TBytes* errorText);

extern "C" using TInitOrEndFlacWrapper = void(*)(void*** table);
