#pragma once
// Writing FLAC files through libFLAC, with a Vorbis comment block.
#include "model/file/FioApi.h"

void* FlacOpenEncoder(const char* fileName, const TFIO_FileProperties* properties, int32_t level,
                      const char* const* comments);
bool FlacCloseEncoder(void* encoder, int64_t frames, int64_t* byteCount, FIO_TBytes* errorText);
bool FlacEncodeFrames(void* encoder, const void* samples, int32_t frames, int32_t* taken, int64_t* position,
                      FIO_TBytes* errorText);
