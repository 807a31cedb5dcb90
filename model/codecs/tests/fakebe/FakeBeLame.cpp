// A LAME stand-in that has only the five be stream functions: it records
// what it is given and writes marker bytes, so that a test sees which calls
// reached it and with what.
#include "model/codecs/LameStreamConfig.h"

#include <cstring>

namespace {

struct TFakeBeCalls
{
  TLameStreamConfig config;
  int inits = 0;
  int chunks = 0;
  int deinits = 0;
  int closes = 0;
  uint32_t lastChunkSamples = 0;
  int16_t firstSamples[8] = {};
} g_calls;

} // namespace

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

FAKE_EXPORT uint32_t beInitStream(TLameStreamConfig* config, uint32_t* samplesPerChunk, uint32_t* outputSize,
                                  TLameStream* stream)
{
  std::memcpy(&g_calls.config, config, sizeof *config);
  ++g_calls.inits;
  *samplesPerChunk = config->mode == int32_t(ELameStreamMode::kMono) ? 1152 : 2304;
  *outputSize = 8640;
  *stream = &g_calls;
  return 0;
}

FAKE_EXPORT uint32_t beEncodeChunk(TLameStream, uint32_t samples, const int16_t* input, uint8_t* output,
                                   uint32_t* outputBytes)
{
  ++g_calls.chunks;
  g_calls.lastChunkSamples = samples;
  std::memcpy(g_calls.firstSamples, input, sizeof g_calls.firstSamples);
  std::memcpy(output, "CHNK", 4);
  *outputBytes = 4;
  return 0;
}

FAKE_EXPORT uint32_t beDeinitStream(TLameStream, uint8_t* output, uint32_t* outputBytes)
{
  ++g_calls.deinits;
  std::memcpy(output, "REST", 4);
  *outputBytes = 4;
  return 0;
}

FAKE_EXPORT uint32_t beCloseStream(TLameStream)
{
  ++g_calls.closes;
  return 0;
}

FAKE_EXPORT void beVersion(TLameVersionRecord* version)
{
  version->bytes[2] = 9;
  version->bytes[3] = 7;
}

FAKE_EXPORT void* FakeBeCalls()
{
  return &g_calls;
}

FAKE_EXPORT void ResetFakeBeCalls()
{
  g_calls = TFakeBeCalls();
}
