#pragma once
// Blocks of 4-bit two-tap ADPCM with seven predictor pairs and an adaptive
// step, as WAVE files with format tag 2 carry them.
#include <cstdint>

constexpr int kMsAdpcmPredictors = 7;
extern const int16_t kMsAdpcmCoefficients[kMsAdpcmPredictors][2];

// The block size of an output: 256, 512 or 1024 bytes by channels x rate.
int MsAdpcmBlockAlign(int channels, int sampleRate);
// Frames of a block of that size: the header's two, then two codes a byte.
int MsAdpcmSamplesPerBlock(int blockAlign, int channels);
// Whether a container's block layout can be decoded safely.
bool IsValidMsAdpcmLayout(int channels, int blockAlign, int samplesPerBlock);

// Encodes one block of samplesPerBlock interleaved frames into blockAlign
// bytes (which must come from MsAdpcmBlockAlign's rule).
void EncodeMsAdpcmBlock(const int16_t* frames, int channels, int samplesPerBlock, int blockAlign,
                        unsigned char* out);
// Decodes a block of `bytes` bytes (a short last block too) into at most
// samplesPerBlock frames; answers the frames it holds, 0 when it is shorter
// than its header.
int DecodeMsAdpcmBlock(const unsigned char* block, int bytes, int channels, int samplesPerBlock,
                       int16_t* out);
