/*
 * Turns 16-bit mono samples into bytes of two 4-bit codes and back, behind a table of callbacks
 * for the host. FillVoxFormatInfo has to run first: it copies the host's functions into g_host,
 * and reading, writing and allocating call them without a test. An opened stream is a heap object
 * that the open call hands out as a handle, the decode or encode call advances, and the matching
 * close call deletes. That object carries the ADPCM state from call to call, so the blocks of a
 * stream must be handled in order.
 */
#include "model/codecs/VoxFormat.h"

#include "model/formats/FormatRegistry.h"

#include "foundation/core/TResult.h"
#include "model/codecs/DialogicAdpcm.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/WaveFormat.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <new>
#include <vector>

namespace {

FIO_THostInfo g_host{};

// The sample rates of telephony files.
bool IsVoxRate(int rate)
{
  return rate == 6000 || rate == 8000 || rate == 11025;
}

// position is an offset in the source and consumed counts from the start of the audio; both move
// together after a successful read, and consumed stays within length.
struct TVoxDecoder
{
  TDialogicAdpcmState adpcm;
  FIO_TSource source = nullptr;
  int64_t position = 0;
  int64_t length = 0;
  int64_t consumed = 0;
  // Grows to the largest block asked for so far and is reused by later calls.
  std::vector<unsigned char> work;
  // The second sample of the last byte when a request for an odd count
  // ended in the middle of it.
  bool hasPending = false;
  int16_t pending = 0;
};

struct TVoxEncoder
{
  TDialogicAdpcmState adpcm;
  void* writer = nullptr;
  int64_t position = 0;
  // Counts the code bytes alone, without the offset at which position starts.
  int64_t written = 0;
  std::vector<unsigned char> work;
};

// Answers 1 when the values can stay and 0 when one was changed in place: stereo at 8000 Hz
// becomes mono at 8000 Hz and answers 0. A null pointer leaves its value out of the check.
int32_t ConformVox(int32_t* rate, int32_t* channels)
{
  bool changed = false;
  if (channels && *channels != 1) {
    *channels = 1;
    changed = true;
  }
  if (!rate)
    return changed ? 0 : 1;
  // Must stand before the rate check, which would overwrite these two values with the default
  // rate.
  if (*rate == -8117 || *rate == -6053)
    return 2;
  if (!IsVoxRate(*rate)) {
    const int fallback = TAudioFileFormatConfig::DefSampleRate();
    // A default rate outside the three telephony rates is accepted too: with a default of 44100,
    // 44100 stays as it is and 48000 becomes 44100.
    if (*rate != fallback) {
      *rate = fallback;
      changed = true;
    }
  }
  return changed ? 0 : 1;
}

// With no header to look at, the extension alone decides, in any case of letters; a null extension
// answers 0.
int32_t ProbeVox(FIO_TSource, const uint8_t*, int32_t, const char* extension)
{
  return extension && QByteArray(extension).toLower() == "vox" ? 1 : 0;
}

int32_t ReadVoxProperties(FIO_TSource source, TFIO_FileProperties* properties,
                          const TFIO_ContainerInfo* container)
{
  properties->channels = 1;
  const uint32_t containerRate =
      container && container->waveFormat ? WaveFormat::SampleRate(container->waveFormat) : 0;
  // A rate of 0 (or one that no stream can have) falls back to the preference.
  properties->sampleRate = containerRate > 0 && containerRate <= 0x7FFFFFFF
                               ? static_cast<int32_t>(containerRate)
                               : TAudioFileFormatConfig::DefSampleRate();
  properties->dataOffset = container ? container->dataOffset : 0;
  if (container && container->dataLength > 0) {
    properties->dataLength = container->dataLength;
  } else {
    // A bare file's audio runs from the data offset to the end of the file; an unknown size (-1)
    // gives a length of 0.
    const int64_t size = g_host.getSize ? g_host.getSize(source) : -1;
    properties->dataLength = size > properties->dataOffset ? size - properties->dataOffset : 0;
  }
  properties->frameCount = properties->estimatedFrames = container ? container->frames : 0;
  properties->formatValues[0] = properties->formatValues[1] = 0;
  // The depth of the decoded samples, not the 4 bits that each takes in the file.
  properties->bitsPerSample = 16;
  return 0;
}

FIO_THandle OpenVoxDecoder(FIO_TSource source, TFIO_FileProperties* properties, const TFIO_ContainerInfo*)
{
  auto* state = new (std::nothrow) TVoxDecoder;
  if (!state)
    return nullptr;
  state->source = source;
  state->position = properties->dataOffset;
  state->length = std::max<int64_t>(properties->dataLength, 0);
  return state;
}

// Answers the number of samples delivered, or -1. Asked for 5 samples, it reads 3 bytes, delivers
// five and keeps the sixth as pending; the next request for 5 starts with that one and reads (5 -
// 1 + 1) / 2 = 2 bytes for the other four.
int32_t DecodeVox(FIO_THandle handle, void* buffer, int32_t frames, double* progress, int32_t limit)
{
  auto* state = static_cast<TVoxDecoder*>(handle);
  auto* out = static_cast<int16_t*>(buffer);
  int32_t delivered = 0;
  if (frames > 0 && state->hasPending) {
    out[delivered++] = state->pending;
    state->hasPending = false;
  }
  const int64_t wanted = (int64_t(frames) - delivered + 1) / 2;
  const int64_t bytes = std::min({wanted, state->length - state->consumed, int64_t(std::max(limit, 0))});
  if (bytes > 0) {
    // A size no memory can be found for fails the call, not the program.
    if (!ResultOf(QString(), [&] { state->work.resize(std::max(state->work.size(), size_t(bytes))); }))
      return -1;
    // After a failed read a pending sample already handed out still counts, so the answer is 1
    // instead of -1. The position has not moved, and the next call tries the same bytes again.
    if (g_host.read(state->source, state->position, state->work.data(), int32_t(bytes)) != 0)
      return delivered > 0 ? delivered : -1;
    state->position += bytes;
    state->consumed += bytes;
    for (int64_t i = 0; i < bytes; ++i) {
      const int code = state->work[size_t(i)];
      out[delivered++] = DecodeDialogicCode(state->adpcm, code >> 4);
      // Decoded even when the buffer is full, because each code depends on the state left by the
      // one before it.
      const int16_t second = DecodeDialogicCode(state->adpcm, code & 0xF);
      if (delivered < frames) {
        out[delivered++] = second;
      } else {
        state->pending = second;
        state->hasPending = true;
      }
    }
  }
  // Measured in bytes, so it can reach 1.0 while a pending sample still waits.
  if (progress)
    *progress = state->length > 0 ? double(state->consumed) / double(state->length) : 1.0;
  return delivered;
}

int32_t CloseVoxDecoder(FIO_THandle handle)
{
  delete static_cast<TVoxDecoder*>(handle);
  return 0;
}

FIO_THandle OpenVoxEncoder(void* writer, TFIO_FileProperties* properties, FIO_TBytes*, void*)
{
  auto* state = new (std::nothrow) TVoxEncoder;
  if (!state)
    return nullptr;
  state->writer = writer;
  state->position = properties->dataOffset;
  return state;
}

// A null taken marks the final call. Of 5 samples a running call encodes 4 into 2 bytes and sets
// taken to 4, so the caller has to offer the fifth again; the final call writes 3 bytes.
int32_t EncodeVox(FIO_THandle handle, const void* samples, int32_t frames, int32_t* taken, int64_t*,
                  FIO_TBytes*)
{
  auto* state = static_cast<TVoxEncoder*>(handle);
  const auto* in = static_cast<const int16_t*>(samples);
  // A negative count would turn into a huge size in the resize below.
  if (frames < 0)
    return -1;
  // While the stream goes on an odd last sample waits for the next call; the
  // final call pads it with the code of a silent sample.
  const int32_t encoded = taken ? frames & ~1 : frames;
  const int32_t bytes = (encoded + 1) / 2;
  if (!ResultOf(QString(), [&] { state->work.resize(std::max(state->work.size(), size_t(bytes))); }))
    return -1;
  for (int32_t i = 0; i < bytes; ++i) {
    // The earlier sample goes into the high half, as DecodeVox expects. The two calls stay
    // separate statements because each one advances the shared state.
    const int high = EncodeDialogicSample(state->adpcm, in[2 * i]);
    const int low = EncodeDialogicSample(state->adpcm, 2 * i + 1 < encoded ? in[2 * i + 1] : int16_t(0));
    state->work[size_t(i)] = static_cast<unsigned char>(high << 4 | low);
  }
  if (bytes > 0 && g_host.write(state->writer, state->position, state->work.data(), bytes) != 0)
    return -1;
  state->position += bytes;
  state->written += bytes;
  if (taken)
    *taken = encoded;
  return 0;
}

// Reports 0 bytes when no frames were written, and frees the state, so the handle is dead
// afterwards.
int32_t CloseVoxEncoder(FIO_THandle handle, int64_t frames, int64_t* byteCount, FIO_TBytes*)
{
  auto* state = static_cast<TVoxEncoder*>(handle);
  if (byteCount)
    *byteCount = frames > 0 ? state->written : 0;
  delete state;
  return 0;
}

// Builds the 18-byte little-endian wave format record in memory from the host's allocator; nothing
// here frees it.
void* MakeVoxWaveFormat(const TFIO_FileProperties* properties)
{
  auto* record = static_cast<uchar*>(g_host.allocate(18, 1));
  if (!record)
    return nullptr;
  const auto rate = static_cast<quint32>(std::max(properties->sampleRate, 0));
  qToLittleEndian<quint16>(WaveFormat::kTagOkiAdpcm, record);
  qToLittleEndian<quint16>(1, record + 2);
  qToLittleEndian<quint32>(rate, record + 4);
  // Two samples share a byte: 8000 Hz gives 4000 bytes per second, and 11025 rounds down to 5512.
  qToLittleEndian<quint32>(rate / 2, record + 8);
  qToLittleEndian<quint16>(0, record + 12);
  qToLittleEndian<quint16>(4, record + 14);
  // No extra format bytes follow the record.
  qToLittleEndian<quint16>(0, record + 16);
  return record;
}

} // namespace

int32_t FillVoxFormatInfo(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info)
{
  if (index != 0)
    return 0;
  // Copied as a whole, so the callbacks do not depend on the caller's record staying alive.
  g_host = *host;
  info->flags = kFioCanRead | kFioCanWrite | kFioMarkersToCompanion | kFioCompresses;
  info->bitDepths = 0;
  info->sampleClass = 2;
  info->id = kVoxTypeCode;
  qstrncpy(info->key, "adpcm", sizeof info->key);
  qstrncpy(info->name, "Dialogic VOX (ADPCM)", sizeof info->name);
  qstrncpy(info->shortName, "VOX (ADPCM)", sizeof info->shortName);
  qstrncpy(info->readExtensions, "vox", sizeof info->readExtensions);
  qstrncpy(info->writeExtensions, "vox", sizeof info->writeExtensions);
  qstrncpy(info->defaultExtension, "vox", sizeof info->defaultExtension);
  qstrncpy(info->description, "Dialogic VOX (ADPCM)", sizeof info->description);
  info->encoderCan = ConformVox;
  info->probe = ProbeVox;
  info->getProperties = ReadVoxProperties;
  info->initDecoding = OpenVoxDecoder;
  info->decode = DecodeVox;
  info->endDecoding = CloseVoxDecoder;
  info->initEncoding = OpenVoxEncoder;
  info->encode = EncodeVox;
  info->endEncoding = CloseVoxEncoder;
  info->waveFormat = MakeVoxWaveFormat;
  return 1;
}

const FIO_TFormatInfo* RegisterVoxFormat()
{
  return RegisterFioFormats(FillVoxFormatInfo);
}
