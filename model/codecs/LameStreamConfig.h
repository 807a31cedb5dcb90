#pragma once
// LAME's stream interface of five "be" functions: the configuration record
// a stream is set up from (312 bytes, natural alignment, 1-byte truth
// values, little-endian), the version record, and the functions' types. A
// LAME library that exports these functions is driven through them; for one
// that does not, LameLibrary.h supplies them over its lame_* functions.
#include <cstddef>
#include <cstdint>

// The stereo modes of the configuration record.
enum class ELameStreamMode : int32_t
{
  kStereo = 0,
  kJointStereo = 1,
  kDualChannel = 2,
  kMono = 3,
};

// The configuration code of the LAME form of the record.
constexpr uint32_t kLameConfigCode = 256;
constexpr uint32_t kLameConfigSize = 312;
// What LameEncodeChunk and LameDeinitStream answer when LAME reports an error.
constexpr uint32_t kLameStreamError = 5;

struct TLameStreamConfig
{
  uint32_t configCode = 0;
  uint32_t structVersion = 0;
  uint32_t structSize = 0;
  uint32_t inputRate = 0;
  uint32_t resampleRate = 0; // 0: the encoder decides
  int32_t mode = 0;          // an ELameStreamMode
  uint32_t bitRate = 0;      // kbit/s; the least one with variable bit rate
  uint32_t maxBitRate = 0;   // kbit/s
  int32_t preset = 0;        // 0 normal quality, 2 high quality
  uint32_t mpegVersion = 0;
  uint32_t psychoModel = 0;
  uint32_t emphasis = 0;
  uint8_t privateBit = 0;
  uint8_t crc = 0;
  uint8_t copyright = 0;
  uint8_t original = 0;
  uint8_t writeVbrHeader = 0;
  uint8_t vbrOn = 0;
  int32_t vbrQuality = 0;      // 0 (best) to 9
  uint32_t averageBitRate = 0; // bit/s, 0 for none
  int32_t vbrMethod = 0;       // -1 none, 0 default, 1 old, 2 new, 3 mtrh, 4 average
  uint8_t noReservoir = 0;
  uint8_t strictIso = 0;
  // Valid when the high byte is the complement of the low byte, which then
  // is LAME's quality.
  uint16_t qualityOverride = 0;
  uint8_t reserved[240] = {};
};

static_assert(sizeof(TLameStreamConfig) == kLameConfigSize);
static_assert(offsetof(TLameStreamConfig, inputRate) == 12);
static_assert(offsetof(TLameStreamConfig, mode) == 20);
static_assert(offsetof(TLameStreamConfig, maxBitRate) == 28);
static_assert(offsetof(TLameStreamConfig, emphasis) == 44);
static_assert(offsetof(TLameStreamConfig, privateBit) == 48);
static_assert(offsetof(TLameStreamConfig, vbrOn) == 53);
static_assert(offsetof(TLameStreamConfig, vbrQuality) == 56);
static_assert(offsetof(TLameStreamConfig, vbrMethod) == 64);
static_assert(offsetof(TLameStreamConfig, noReservoir) == 68);
static_assert(offsetof(TLameStreamConfig, qualityOverride) == 70);
static_assert(offsetof(TLameStreamConfig, reserved) == 72);

// The version record: the major version in byte 2, the minor in byte 3.
struct TLameVersionRecord
{
  uint8_t bytes[266] = {};
};

using TLameStream = void*;

extern "C" {
using TBeInitStream = uint32_t (*)(TLameStreamConfig* config, uint32_t* samplesPerChunk, uint32_t* outputSize,
                                   TLameStream* stream);
using TBeEncodeChunk = uint32_t (*)(TLameStream stream, uint32_t samples, const int16_t* input,
                                    uint8_t* output, uint32_t* outputBytes);
using TBeDeinitStream = uint32_t (*)(TLameStream stream, uint8_t* output, uint32_t* outputBytes);
using TBeCloseStream = uint32_t (*)(TLameStream stream);
using TBeVersion = void (*)(TLameVersionRecord* version);
}
