/*
 * Turns MP3 data into 32-bit float samples through three slots (open, decode, end) that share one
 * heap-allocated state behind the handle. The opener limits reading to the container's byte range
 * and shows the first block to the decoder to learn the stream's parameters; the decode slot then
 * refills the input and hands out frames until the range is spent. Cached copies read through the
 * program's own host functions, the registered format through a host table, so
 * FillMp3DecodingSlots must run before that format's opener can work.
 */
#include "model/codecs/Mp3CachedCopy.h"

#include "foundation/core/TFileName.h"
#include "model/audio/TSamplePattern.h"
#include "model/codecs/Mp3DecoderLibrary.h"
#include "model/file/DecodedCopies.h"
#include "model/file/EAudioFileType.h"
#include "model/file/FioHostIo.h"
#include "model/file/TFileTypeInfo.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr int32_t kReadBytes = 8192;
constexpr int32_t kOutputSamples = 2304; // one Layer-3 frame of two channels

// The decoder as the cached-copy writer drives a registered format's.
struct TMp3DecoderState
{
  decltype(FIO_THostInfo::read) read = FioHostRead;
  FIO_TSource source = nullptr;
  void* decoder = nullptr;
  int channels = 0;
  int64_t start = 0;
  // The next byte to read, counted from the start of the source and not of the container's range.
  int64_t position = 0;
  int64_t end = 0;
  bool over = false;
  std::vector<uint8_t> input = std::vector<uint8_t>(kReadBytes);
  // Undecoded bytes of input, beginning at offset.
  int32_t held = 0;
  int32_t offset = 0;
  std::vector<float> output = std::vector<float>(kOutputSamples);
  // Decoded frames not yet handed out, beginning at firstFrame of output; a frame is one sample of
  // each channel.
  int32_t pendingFrames = 0;
  int32_t firstFrame = 0;
};

// Overwrites the whole input block, so call it only when held is 0 or undecoded bytes are lost. A
// range of 20000 bytes is read as 8192, 8192 and 3616, and the last read sets over. A failed read
// leaves the position as it was.
bool ReadNext(TMp3DecoderState& state)
{
  const int32_t count = int32_t(std::min<int64_t>(kReadBytes, state.end - state.position));
  if (count > 0 && state.read(state.source, state.position, state.input.data(), count) != 0)
    return false;
  state.position += count;
  state.held = count;
  state.offset = 0;
  state.over = state.position >= state.end;
  return true;
}

// The host table of the format that decodes with these slots; the cached
// copies of MP3 data inside other files read through the program's own.
FIO_THostInfo g_formatHost{};

FIO_THandle OpenMp3DecodingThrough(decltype(FIO_THostInfo::read) read,
                                   decltype(FIO_THostInfo::getSize) getSize, FIO_TSource source,
                                   TFIO_FileProperties* properties, const TFIO_ContainerInfo* container)
{
  const TMp3DecoderEntries& vada = Mp3Decoder();
  if (!read || !getSize || !properties || !LoadMp3DecoderLibrary())
    return nullptr;
  auto* state = new (std::nothrow) TMp3DecoderState;
  if (!state)
    return nullptr;
  state->read = read;
  state->source = source;
  const int64_t size = getSize(source);
  // An offset past the end of the file is clamped to its size, which leaves an empty range that
  // the held check below refuses. A length of 0 or less means up to the file's end; size 1000,
  // offset 200 and length 900 give the range 200 to 1000.
  state->start = container ? std::clamp<int64_t>(container->dataOffset, 0, std::max<int64_t>(size, 0)) : 0;
  state->end =
      container && container->dataLength > 0 ? std::min(size, state->start + container->dataLength) : size;
  state->position = state->start;
  state->decoder = vada.create();
  // The parameters must be found in this first block. The check does not consume the bytes, so
  // they stay held for the first decodeFrame call.
  if (!state->decoder || !ReadNext(*state) || state->held == 0 ||
      !vada.initInfo(state->decoder, state->input.data(), state->held)) {
    delete state; // a decoder whose initialisation failed is the library's to free
    return nullptr;
  }
  int32_t channels = 0, rate = 0, bitRate = 0;
  uint8_t flags = 0;
  vada.getInfo(state->decoder, &channels, &rate, &bitRate, &flags);
  // From here on the instance is initialised, so a refusal has to end it as well as free the
  // state.
  if (channels < 1 || channels > 2 || rate <= 0) {
    vada.end(state->decoder);
    delete state;
    return nullptr;
  }
  // The stream's own parameters, whatever its container said.
  properties->channels = channels;
  properties->sampleRate = rate;
  // The negative depth marks float samples, which is what DecodeMp3 delivers.
  properties->bitsPerSample = -32;
  state->channels = channels;
  return state;
}

FIO_THandle OpenMp3Decoding(FIO_TSource source, TFIO_FileProperties* properties,
                            const TFIO_ContainerInfo* container)
{
  return OpenMp3DecodingThrough(FioHostRead, FioHostGetSize, source, properties, container);
}

FIO_THandle OpenMp3DecodingThroughFormatHost(FIO_TSource source, TFIO_FileProperties* properties,
                                             const TFIO_ContainerInfo* container)
{
  return OpenMp3DecodingThrough(g_formatHost.read, g_formatHost.getSize, source, properties, container);
}

// Answers the frames copied, 0 at the end or -1 when a read failed. It may give fewer than asked:
// with 1152 frames pending, a request for 1000 gets 1000 and the next one gets 152.
int32_t DecodeMp3(FIO_THandle handle, void* buffer, int32_t frames, double* progress, int32_t)
{
  auto* state = static_cast<TMp3DecoderState*>(handle);
  const TMp3DecoderEntries& vada = Mp3Decoder();
  // Progress is the share of the range that was read, so it reaches 1 before the last frames are
  // handed out.
  auto answer = [&](int32_t result) {
    if (progress && state->end > state->start)
      *progress = double(state->position - state->start) / double(state->end - state->start);
    return result;
  };
  if (!buffer || frames <= 0)
    return answer(0);
  for (;;) {
    if (state->pendingFrames > 0) {
      const int32_t count = std::min(frames, state->pendingFrames);
      std::memcpy(buffer, state->output.data() + size_t(state->firstFrame) * state->channels,
                  size_t(count) * state->channels * sizeof(float));
      state->firstFrame += count;
      state->pendingFrames -= count;
      return answer(count);
    }
    if (!state->over && state->held == 0 && !ReadNext(*state))
      return answer(-1);
    // Once the last block is read, the end is signalled ahead of each decode call, while the bytes
    // still held are passed in as usual.
    if (state->over)
      vada.signalEof(state->decoder);
    int32_t consumed = 0, produced = 0;
    vada.decodeFrame(state->decoder, state->input.data() + state->offset, state->held, &consumed,
                     state->output.data(), kOutputSamples, &produced);
    // The library's counts are clamped so that offset and held stay inside the buffers whatever it
    // reports.
    consumed = std::clamp(consumed, 0, state->held);
    produced = std::clamp(produced, 0, kOutputSamples);
    state->held -= consumed;
    state->offset += consumed;
    // Produced counts samples over both channels: 2304 of them in stereo are 1152 frames.
    state->pendingFrames = produced / state->channels;
    state->firstFrame = 0;
    if (state->pendingFrames > 0)
      continue;
    if (state->over && state->held == 0)
      return answer(0);
    if (consumed == 0 && state->held > 0)
      return answer(0); // a decoder that neither takes nor gives: keep what it gave
  }
}

int32_t EndMp3Decoding(FIO_THandle handle)
{
  auto* state = static_cast<TMp3DecoderState*>(handle);
  if (!state)
    return 0;
  // A handle is only given out after initInfo succeeded, which is the condition for calling end.
  Mp3Decoder().end(state->decoder);
  delete state;
  return 0;
}

const FIO_TFormatInfo& Mp3DecodingRecord()
{
  static const FIO_TFormatInfo record = [] {
    FIO_TFormatInfo info{};
    info.flags = kFioCanRead;
    info.id = kFileTypeMpeg3;
    std::strcpy(info.key, "mp3");
    std::strcpy(info.name, "MPEG-1 Layer 3 (MP3)");
    info.initDecoding = OpenMp3Decoding;
    info.decode = DecodeMp3;
    info.endDecoding = EndMp3Decoding;
    return info;
  }();
  return record;
}

} // namespace

void FillMp3DecodingSlots(FIO_TFormatInfo& info, const FIO_THostInfo& host)
{
  // Copied before the slots can be called: with the table still empty, its null read function
  // makes the opener answer null.
  g_formatHost = host;
  info.initDecoding = OpenMp3DecodingThroughFormatHost;
  info.decode = DecodeMp3;
  info.endDecoding = EndMp3Decoding;
}

TResult<TAudioFile*> DecodeMp3ToCachedFile(const TFileName& name, const TSamplePattern& pattern,
                                           const TFileName& outputName, const TFIO_ContainerInfo* container)
{
  // Loaded here first so that a missing library gets its own error; the opener would only answer
  // null.
  if (!LoadMp3DecoderLibrary())
    return NoMp3DecoderError(name);
  TFileTypeInfo type(kFileTypeMpeg3, &Mp3DecodingRecord());
  // Expected values only: the opener replaces them with the stream's own.
  type.properties.channels = pattern.GetChannelCount();
  type.properties.sampleRate = int32_t(pattern.GetSampleRate());
  type.properties.bitsPerSample = -32;
  return DecodeToCachedFile(name, type, outputName, container);
}

TResult<TAudioFile*> TMp3DecodingAnswer::DecodeMp3ToCachedFile(const TFileName& name,
                                                               const TSamplePattern& pattern,
                                                               const TFIO_ContainerInfo& container)
{
  // The leading :: is needed, since the plain name would find this member, which takes other
  // arguments.
  return ::DecodeMp3ToCachedFile(name, pattern, TFileName(), &container);
}
