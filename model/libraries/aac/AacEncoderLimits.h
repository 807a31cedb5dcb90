#pragma once
// What FFmpeg's native AAC encoder takes: its sample rates, its channel
// layouts (one to six channels, and eight), and the constant bit rates the
// dialog offers. The codec's AAC_EncoderCan and PossibleBitRates answer from
// here.
#include <cstdint>

bool AacEncoderTakes(int32_t sampleRate, int32_t channels);
