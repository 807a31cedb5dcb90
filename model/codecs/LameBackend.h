#pragma once
// The LAME back end of the MP3 encoder (code 1, shown as "Lame"): one
// handle per encoding run or dialog, set up from the MP3 settings through a
// parameter block, the flags and the rate and mode, then fed 16-bit samples
// that it gathers into whole MPEG frames for the be layer.
#include "model/codecs/LameLibrary.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

// An entry of LAME's format list: a rate, a stereo mode (1 mono, 2 stereo,
// 4 dual mono), the channel class (2) and a bit rate in bit/s.
struct TMp3FormatEntry
{
  int32_t sampleRate = 0;
  int32_t stereoMode = 0;
  int32_t channelClass = 2;
  int32_t bitRate = 0;
};

// The formats LAME offers for a source of the channels and rate: of the 378
// entries (nine rates from 8000 to 48000 Hz, three modes, fourteen Layer III
// bit rates each), mono for one channel, every mode for two or more, at no
// rate above the source's; ordered by rate, mode and bit rate.
std::vector<TMp3FormatEntry> LameFormatList(int32_t channels, int32_t sampleRate);

// The switches the MP3 format fills from its settings; the head of a handle.
struct TLameParameters
{
  int32_t intensityStereo = 0;
  int32_t jointSwitch1 = 0;
  int32_t jointSwitch2 = 0;
  int32_t checksum = 0;
  int32_t privateBit = 0;
  int32_t copyright = 0;
  int32_t original = 0;
};

struct TLameRateAndMode
{
  int32_t sampleRate = 0;
  int32_t stereoMode = 0; // 1 mono, 2 stereo, 3 joint stereo, 4 dual mono
  int32_t channelClass = 2;
  int32_t bitRate = 0;    // bit/s for constant bit rate, else 0
  int32_t vbrQuality = 0; // 100 (best) to 20 for variable bit rate, 0 for constant
};

struct TLameEncoder
{
  TLameParameters parameters;
  int32_t channels = 0;
  TLameStreamConfig config;
  uint32_t samplesPerChunk = 0;
  uint32_t outputSize = 0;
  TLameStream stream = nullptr;
  uint8_t initialised = 0;
  uint8_t flushed = 0;
  uint8_t floatInput = 0;
  bool streamReady = false;
  std::vector<int16_t> accumulation;
  std::vector<uint8_t> output;
  std::vector<TMp3FormatEntry> formatList;
  bool formatListBuilt = false;
  uint32_t accumulated = 0;
  std::vector<uint8_t> inputCopy;
  const TLameLibrary* library = nullptr;
};

// A handle for audio of the rate and channels (1 or 2), 16-bit input
// unless floatInput is 1; none when the library is not loaded or LAME
// cannot code the channels.
TLameEncoder* LameBackendOpen(int32_t sampleRate, int32_t channels, int32_t method, int32_t floatInput,
                              const TLameLibrary& library = ProcessLameLibrary());
// Starts the stream on the first call: the largest output of one encode
// call in bytes (room for the last frame and the flush together), -1 when
// LAME refuses the settings.
int32_t LameBackendFinalize(TLameEncoder* handle);
// Takes samples (size in bytes) into the frame being gathered and encodes
// it when full; a size of 0 flushes, once. Consumed receives the bytes
// taken; the answer is the bytes written to output (at most capacity), -1
// on an error.
int32_t LameBackendEncode(TLameEncoder* handle, const void* input, uint32_t size, uint32_t* consumed,
                          uint8_t* output, int32_t capacity);
// The handle's formats, built on the first request.
const std::vector<TMp3FormatEntry>& LameBackendFormatList(TLameEncoder* handle);
int32_t LameBackendSetRateAndMode(TLameEncoder* handle, const TLameRateAndMode& record);
TLameParameters* LameBackendParameters(TLameEncoder* handle);
int32_t LameBackendSetFlags(TLameEncoder* handle, const TLameParameters& parameters);
// Flushes a stream that was not flushed (dropping its bytes), closes it and
// frees the handle.
int32_t LameBackendClose(TLameEncoder* handle);
// "major.minor" into version; date stays empty. Both hold 128 bytes.
void LameBackendVersion(char* version, char* date, const TLameLibrary& library = ProcessLameLibrary());
// Whether the handle codes its two channels as one (the mono mode).
bool LameBackendMixesToMono(const TLameEncoder& handle);
// The finished first frame of a flushed stream, empty without one.
QByteArray LameBackendTagFrame(TLameEncoder* handle);
