#pragma once
// The "Mp2" codec library, loaded from the system-library folder on first
// use and kept until the program ends. It counts as loaded only when all
// eight entry points resolved.
#include "model/libraries/mp2/Mp2Codec.h"

struct TMp2Library
{
  TMp2EncoderInit encoderInit = nullptr;
  TMp2EncoderEncode encoderEncode = nullptr;
  TMp2EncoderEnd encoderEnd = nullptr;
  TMp2DecoderInit decoderInit = nullptr;
  TMp2DecoderFill decoderFill = nullptr;
  TMp2DecoderFillIsOver decoderFillIsOver = nullptr;
  TMp2DecoderDecode decoderDecode = nullptr;
  TMp2DecoderEnd decoderEnd = nullptr;
};

// The bound entry points, or null when the library cannot be loaded. Safe
// from several threads at once.
const TMp2Library* LoadMp2Library();
void UnloadMp2Library();
