#pragma once
// Reading FLAC files through libFLAC: properties with the Vorbis comments, and
// decoding into interleaved integer samples.
#include "model/file/FioApi.h"

bool FlacReadProperties(const FIO_THostInfo* host, const char* fileName, TFIO_FileProperties* properties,
                        char*** comments);
void* FlacOpenDecoder(const char* fileName, int32_t channels, int32_t bits);
int32_t FlacCloseDecoder(void* decoder);
int32_t FlacDecodeFrames(void* decoder, void* buffer, int32_t frames, double* progress, int32_t limit);
