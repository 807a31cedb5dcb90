/*
 * Turns interleaved 16-bit or float samples into MP3 bytes through the stream functions of
 * LameLibrary. Open creates the handle, SetFlags and then SetRateAndMode complete its config, and
 * Finalize starts the stream from it; later changes to the config do not reach LAME. Encode
 * gathers input into chunks of samplesPerChunk and encodes each full one, and an empty input
 * flushes the rest. The tag frame can be fetched between that flush and Close, which frees the
 * handle.
 */
#include "model/codecs/LameBackend.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr int32_t kRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
// The Layer III bit rates of MPEG-2 (up to 24000 Hz) and of MPEG-1, kbit/s.
constexpr int32_t kLowKbps[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
// Both tables need fourteen entries, since LameFormatList reads that many from whichever it picks.
constexpr int32_t kHighKbps[] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr int32_t kModes[] = {1, 2, 4};

int16_t ClampToInt16(int32_t value)
{
  return int16_t(std::clamp(value, -32768, 32767));
}

// Two channels coded as one: each pair becomes its mean, in place; the
// sample count halves.
uint32_t MixPairsDown(TLameEncoder& handle, uint32_t samples)
{
  // An odd last sample has no partner and is left out. Working in place is possible because the
  // write index i never passes the read index 2 * i.
  const uint32_t pairs = samples / 2;
  if (handle.floatInput) {
    auto* values = reinterpret_cast<float*>(handle.inputCopy.data());
    for (uint32_t i = 0; i < pairs; ++i)
      values[i] = (values[2 * i] + values[2 * i + 1]) * 0.5f;
  } else {
    auto* values = reinterpret_cast<int16_t*>(handle.inputCopy.data());
    // The sum needs 32 bits: 30000 + 32000 = 62000 does not fit in 16, while its half, 31000,
    // does.
    for (uint32_t i = 0; i < pairs; ++i)
      values[i] = ClampToInt16((int32_t(values[2 * i]) + int32_t(values[2 * i + 1])) / 2);
  }
  return pairs;
}

// Moves as many samples as fit into the frame being gathered; the bytes of
// input they took.
uint32_t Gather(TLameEncoder& handle, uint32_t samples)
{
  // With 2000 of 2304 samples gathered and 3000 offered, 304 are taken. The remainder is not kept,
  // so the caller has to offer it again.
  const uint32_t take = std::min(samples, handle.samplesPerChunk - handle.accumulated);
  int16_t* into = handle.accumulation.data() + handle.accumulated;
  if (handle.floatInput) {
    const auto* from = reinterpret_cast<const float*>(handle.inputCopy.data());
    for (uint32_t i = 0; i < take; ++i) {
      // Float input is expected on the 16-bit scale, not as -1 to 1. The clamp lets NaN through,
      // and NaN alone differs from itself, so the next line turns it into silence before a
      // conversion that would be undefined.
      const float value = std::clamp(from[i], -32768.0f, 32767.0f);
      into[i] = value == value ? int16_t(value) : 0;
    }
  } else {
    std::memcpy(into, handle.inputCopy.data(), size_t(take) * 2);
  }
  handle.accumulated += take;
  return take * (handle.floatInput ? 4 : 2);
}

// Encodes the gathered samples into the handle's output after `at` bytes;
// false on LAME's error.
bool EncodeGathered(TLameEncoder& handle, uint32_t at, uint32_t& produced)
{
  uint32_t bytes = 0;
  if (LameEncodeChunk(*handle.library, handle.stream, handle.accumulated, handle.accumulation.data(),
                      handle.output.data() + at, &bytes) != 0)
    return false;
  // Reset only after success; the next Gather then starts a new chunk at the front.
  handle.accumulated = 0;
  produced = bytes;
  return true;
}

// The last samples and LAME's own remainder, one after the other.
int32_t Flush(TLameEncoder& handle)
{
  uint32_t produced = 0;
  if (handle.flushed)
    return 0;
  // Set before the work, so a second flush gives 0 bytes and does not end the stream twice, even
  // when the first one failed.
  handle.flushed = 1;
  if (handle.accumulated > 0 && !EncodeGathered(handle, 0, produced))
    return -1;
  uint32_t rest = 0;
  // LAME's remainder goes right behind the last chunk's bytes; Finalize doubled the buffer to make
  // room for both.
  if (LameDeinitStream(*handle.library, handle.stream, handle.output.data() + produced, &rest) != 0)
    return -1;
  return int32_t(produced + rest);
}

} // namespace

std::vector<TMp3FormatEntry> LameFormatList(int32_t channels, int32_t sampleRate)
{
  std::vector<TMp3FormatEntry> list;
  for (const int32_t rate : kRates) {
    // A mono source at 44100 Hz keeps eight of the nine rates, which gives 8 * 1 * 14 = 112
    // entries; a stereo source gets 8 * 3 * 14 = 336.
    if (rate > sampleRate)
      continue;
    const int32_t* kbps = rate < 32000 ? kLowKbps : kHighKbps;
    for (const int32_t mode : kModes) {
      if ((mode == 1 && channels < 1) || (mode != 1 && channels < 2))
        continue;
      for (int i = 0; i < 14; ++i)
        list.push_back({rate, mode, 2, kbps[i] * 1000});
    }
  }
  return list;
}

TLameEncoder* LameBackendOpen(int32_t sampleRate, int32_t channels, int32_t method, int32_t floatInput,
                              const TLameLibrary& library)
{
  // LAME codes one or two channels.
  if (!library.IsLoaded() || channels < 1 || channels > 2)
    return nullptr;
  auto* handle = new (std::nothrow) TLameEncoder;
  if (!handle)
    return nullptr;
  // Only the pointer is kept, so the library object must outlive the handle and stay loaded until
  // Close.
  handle->library = &library;
  handle->channels = channels;
  handle->floatInput = floatInput == 1 ? 1 : 0;
  TLameStreamConfig& config = handle->config;
  config.configCode = kLameConfigCode;
  config.structVersion = 1;
  config.structSize = kLameConfigSize;
  config.inputRate = uint32_t(std::max(sampleRate, 0));
  config.preset = method == 2 ? 2 : 0;
  config.mpegVersion = 1;
  config.psychoModel = 0;
  config.emphasis = 0;
  return handle;
}

// Points into the handle and is valid until Close. Changing the switches has no effect until they
// are passed to LameBackendSetFlags.
TLameParameters* LameBackendParameters(TLameEncoder* handle)
{
  return handle ? &handle->parameters : nullptr;
}

// Must run before LameBackendSetRateAndMode, because it resets the header switch and the mode
// which that call may set.
int32_t LameBackendSetFlags(TLameEncoder* handle, const TLameParameters& parameters)
{
  if (!handle)
    return 0;
  TLameStreamConfig& config = handle->config;
  config.maxBitRate = 320;
  config.crc = uint8_t(parameters.checksum);
  config.privateBit = uint8_t(parameters.privateBit);
  config.copyright = uint8_t(parameters.copyright);
  config.original = uint8_t(parameters.original);
  config.writeVbrHeader = 0;
  config.averageBitRate = 0;
  config.vbrMethod = 0;
  config.noReservoir = 1;
  if (handle->channels == 1)
    config.mode = int32_t(ELameStreamMode::kMono);
  else if (parameters.intensityStereo || parameters.jointSwitch1 || parameters.jointSwitch2)
    config.mode = int32_t(ELameStreamMode::kJointStereo);
  else
    config.mode = int32_t(ELameStreamMode::kStereo);
  return 1;
}

int32_t LameBackendSetRateAndMode(TLameEncoder* handle, const TLameRateAndMode& record)
{
  if (!handle)
    return 0;
  TLameStreamConfig& config = handle->config;
  config.resampleRate = uint32_t(std::max(record.sampleRate, 0));
  if (record.vbrQuality != 0) {
    config.vbrOn = 1;
    // Turns a 100-to-20 scale into LAME's, where 0 is best: quality 100 gives 0, 45 gives 55 / 10
    // = 5 and 20 gives 8.
    config.vbrQuality = std::clamp((100 - record.vbrQuality) / 10, 0, 9);
    // In variable mode this bit rate also serves as the lower limit when the stream is built on
    // the lame_* functions. Quality 45 gives 128, quality 40 gives 64.
    config.bitRate = 100 - record.vbrQuality < 60 ? 128 : 64;
  } else {
    config.vbrOn = 0;
    config.vbrQuality = 0;
    config.bitRate = uint32_t(std::max(record.bitRate, 0) / 1000);
  }
  // The header frame (Xing for variable, Info for constant bit rate) names
  // the encoder delay and padding, so that decoders give back exactly the
  // samples that went in.
  config.writeVbrHeader = 1;
  // A one-channel handle keeps the mono mode from the flags. For two channels, mode 2 or an
  // unknown one also keeps what the flags chose, and mode 1 turns on the mixing in
  // LameBackendEncode.
  if (handle->channels == 2) {
    switch (record.stereoMode) {
    case 4:
      config.mode = int32_t(ELameStreamMode::kDualChannel);
      break;
    case 3:
      config.mode = int32_t(ELameStreamMode::kJointStereo);
      break;
    case 1:
      config.mode = int32_t(ELameStreamMode::kMono);
      break;
    default:
      break;
    }
  }
  return 1;
}

int32_t LameBackendFinalize(TLameEncoder* handle)
{
  if (!handle)
    return -1;
  if (!handle->initialised) {
    // Set before the attempt, so a stream that LAME refused is not started again and later calls
    // answer -1.
    handle->initialised = 1;
    if (LameInitStream(*handle->library, &handle->config, &handle->samplesPerChunk, &handle->outputSize,
                       &handle->stream) != 0 ||
        handle->samplesPerChunk == 0)
      return -1;
    handle->streamReady = true;
    // The flush writes the last frame and LAME's remainder together.
    handle->outputSize *= 2;
    try {
      handle->accumulation.assign(handle->samplesPerChunk, 0);
      handle->output.assign(handle->outputSize, 0);
    } catch (const std::bad_alloc&) {
      return -1;
    }
  }
  return handle->streamReady ? int32_t(handle->outputSize) : -1;
}

// One call encodes at most one chunk. When consumed is less than size, the caller repeats the call
// with the bytes that are left.
int32_t LameBackendEncode(TLameEncoder* handle, const void* input, uint32_t size, uint32_t* consumed,
                          uint8_t* output, int32_t capacity)
{
  if (!handle || !handle->streamReady || (size > 0 && !input))
    return -1;
  uint32_t samples = size / (handle->floatInput ? 4 : 2);
  const bool mixing = LameBackendMixesToMono(*handle);
  try {
    // The buffer only grows and is reused between calls. A copy is needed because mixing
    // overwrites the samples, while the caller's input is const.
    if (handle->inputCopy.size() < size)
      handle->inputCopy.resize(size);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  if (size > 0)
    std::memcpy(handle->inputCopy.data(), input, size);
  if (mixing)
    samples = MixPairsDown(*handle, samples);
  int32_t produced = 0;
  if (size == 0) {
    if (consumed)
      *consumed = 0;
    produced = Flush(*handle);
    if (produced < 0)
      return -1;
  } else {
    uint32_t taken = samples > 0 ? Gather(*handle, samples) : 0;
    if (handle->accumulated == handle->samplesPerChunk) {
      uint32_t bytes = 0;
      if (!EncodeGathered(*handle, 0, bytes))
        return -1;
      produced = int32_t(bytes);
    }
    // Gather counts mono bytes, each standing for two of the caller's: 100 mixed 16-bit samples
    // are 200 bytes here and 400 bytes of stereo input.
    if (consumed)
      *consumed = mixing ? taken * 2 : taken;
  }
  if (produced > capacity || uint32_t(produced) > handle->output.size())
    return -1;
  if (produced > 0)
    std::memcpy(output, handle->output.data(), size_t(produced));
  return produced;
}

const std::vector<TMp3FormatEntry>& LameBackendFormatList(TLameEncoder* handle)
{
  static const std::vector<TMp3FormatEntry> kNone;
  if (!handle)
    return kNone;
  // The list depends only on the channels and input rate set by Open, so it is built once. The
  // returned reference is valid until Close.
  if (!handle->formatListBuilt) {
    handle->formatList = LameFormatList(handle->channels, int32_t(handle->config.inputRate));
    handle->formatListBuilt = true;
  }
  return handle->formatList;
}

int32_t LameBackendClose(TLameEncoder* handle)
{
  if (!handle)
    return 1;
  if (handle->streamReady && !handle->flushed) {
    uint32_t dropped = 0;
    // A close without a flush drops the last bytes; nothing is told.
    (void)LameDeinitStream(*handle->library, handle->stream, handle->output.data(), &dropped);
  }
  // The handle goes whatever the library answers.
  if (handle->stream)
    (void)LameCloseStream(*handle->library, handle->stream);
  delete handle;
  return 1;
}

void LameBackendVersion(char* version, char* date, const TLameLibrary& library)
{
  if (version)
    version[0] = 0;
  if (date)
    date[0] = 0;
  if (!library.IsLoaded() || !version)
    return;
  TLameVersionRecord record;
  LameVersion(library, &record);
  std::snprintf(version, 128, "%d.%d", record.bytes[2], record.bytes[3]);
}

bool LameBackendMixesToMono(const TLameEncoder& handle)
{
  return handle.channels == 2 && handle.config.mode == int32_t(ELameStreamMode::kMono);
}

QByteArray LameBackendTagFrame(TLameEncoder* handle)
{
  // LAME can complete this frame only when the stream has ended, because it holds totals for the
  // whole stream.
  if (!handle || !handle->flushed)
    return {};
  QByteArray frame(2880, '\0'); // the longest MPEG audio frame
  const size_t size = LameTagFrame(*handle->library, handle->stream, reinterpret_cast<uint8_t*>(frame.data()),
                                   size_t(frame.size()));
  // Zero covers both a stream without a tag frame and a frame larger than the buffer.
  return size > 0 ? frame.left(int(size)) : QByteArray();
}
