/*
 * Plugs the ADPCM block coder into the program's format interface, in both directions. Reading
 * starts from the container's Wave record: its block layout is checked, carried in the file
 * properties to the decoder, and the data is decoded a block at a time into a buffer that is
 * handed out in pieces. Writing collects 16-bit frames until a block is full, then encodes and
 * writes it; a last call flushes the rest. The registration callback must run first, because it
 * stores the host functions that the others call.
 */
#include "model/codecs/MsAdpcmFormat.h"

#include "model/formats/FormatRegistry.h"

#include "foundation/core/TResult.h"
#include "model/audio/TInt16SampleBlock.h"
#include "model/codecs/MsAdpcm.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/WaveFormat.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

FIO_THostInfo g_host{};

// 18 bytes of basic header, 4 for the frames per block and the pair count, and 7 * 4 for the
// coefficients.
constexpr int kRecordSize = 50;

struct TLayout
{
  int channels = 0;
  int blockAlign = 0;
  int samplesPerBlock = 0;
};

// The block layout that outputs of these properties are written with.
TLayout OutputLayout(const TFIO_FileProperties* properties)
{
  // For stereo at 44100 Hz the product 88200 gives 1024-byte blocks of (1024 - 14) * 8 / 8 + 2 =
  // 1012 frames. Channel counts outside 1 and 2 are clamped, so the layout fits the coder's
  // two-channel arrays.
  TLayout layout;
  layout.channels = std::clamp(properties->channels, 1, 2);
  layout.blockAlign = MsAdpcmBlockAlign(layout.channels, properties->sampleRate);
  layout.samplesPerBlock = MsAdpcmSamplesPerBlock(layout.blockAlign, layout.channels);
  return layout;
}

// State between decode calls. samples holds one decoded block, of which waiting frames from frame
// next on are still to be handed out; a new block is decoded over it when waiting is 0. consumed
// counts whole blocks, even when the last was shorter, and delivered counts frames handed out.
struct TAdpcmDecoder
{
  FIO_TSource source = nullptr;
  int64_t position = 0;
  int64_t dataOffset = 0;
  int64_t dataLength = 0;
  int64_t consumed = 0;
  int64_t fileFrames = 0;
  int64_t delivered = 0;
  TLayout layout;
  std::vector<unsigned char> block;
  std::vector<int16_t> samples;
  int32_t waiting = 0;
  int32_t next = 0;
};

struct TAdpcmEncoder
{
  void* writer = nullptr;
  int64_t position = 0;
  int64_t written = 0;
  TLayout layout;
  TInt16SampleBlock frames;
  std::vector<unsigned char> block;

  ~TAdpcmEncoder() { FreeInt16Buffer(frames); }
};

// Answers 1 when the values can be encoded as they stand and 0 when one was replaced; a null
// pointer skips its check. Six channels become 2, and a rate outside the list becomes the
// program's default, which is itself accepted.
int32_t ConformAdpcm(int32_t* rate, int32_t* channels)
{
  bool changed = false;
  if (channels && *channels > 2) {
    *channels = 2;
    changed = true;
  }
  if (rate) {
    const int fallback = TAudioFileFormatConfig::DefSampleRate();
    const int r = *rate;
    if (r != 6000 && r != 8000 && r != 11025 && r != 22050 && r != 44100 && r != fallback) {
      *rate = fallback;
      changed = true;
    }
  }
  return changed ? 0 : 1;
}

// Claims no file by its content: the block layout comes from a container's record, which
// ReadAdpcmProperties needs.
int32_t ProbeAdpcm(FIO_TSource, const uint8_t*, int32_t, const char*)
{
  return 0;
}

int32_t ReadAdpcmProperties(FIO_TSource source, TFIO_FileProperties* properties,
                            const TFIO_ContainerInfo* container)
{
  if (!container || !container->waveFormat)
    return -1;
  const void* record = container->waveFormat;
  const auto* bytes = static_cast<const uchar*>(record);
  const int channels = WaveFormat::Channels(record);
  const int blockAlign = qFromLittleEndian<quint16>(bytes + 12);
  // The frames per block lie in the extension after the 18-byte header, so they are read when it
  // has at least those two bytes. Otherwise 0 stands in, which the layout check refuses.
  const int samplesPerBlock = WaveFormat::ExtraSize(record) >= 2 ? qFromLittleEndian<quint16>(bytes + 18) : 0;
  const uint32_t rate = WaveFormat::SampleRate(record);
  if (channels > 2)
    return kFioVariantNotReadable; // the coding is defined for one or two channels
  // The layout comes from the file: one that would overrun a block's buffers
  // refuses the opening.
  if (!IsValidMsAdpcmLayout(channels, blockAlign, samplesPerBlock) || rate == 0 || rate > 0x7FFFFFFF)
    return -1;
  properties->channels = channels;
  properties->sampleRate = static_cast<int32_t>(rate);
  properties->dataOffset = container->dataOffset;
  if (container->dataLength >= 0) {
    properties->dataLength = container->dataLength;
  } else {
    // A negative length means that the container did not state it, so the data runs to the end of
    // the file: size 1000 and offset 60 give 940. Without a size function the length becomes 0.
    const int64_t size = g_host.getSize ? g_host.getSize(source) : -1;
    properties->dataLength = std::max<int64_t>(size - container->dataOffset, 0);
  }
  properties->frameCount = properties->estimatedFrames = container->frames;
  // OpenAdpcmDecoder takes the layout from these two values, as it ignores the container.
  properties->formatValues[0] = uint32_t(blockAlign);
  properties->formatValues[1] = uint32_t(samplesPerBlock);
  properties->bitsPerSample = 16;
  return 0;
}

FIO_THandle OpenAdpcmDecoder(FIO_TSource source, TFIO_FileProperties* properties, const TFIO_ContainerInfo*)
{
  TLayout layout{properties->channels, int(properties->formatValues[0]), int(properties->formatValues[1])};
  if (!IsValidMsAdpcmLayout(layout.channels, layout.blockAlign, layout.samplesPerBlock))
    return nullptr;
  auto* state = new (std::nothrow) TAdpcmDecoder;
  if (!state)
    return nullptr;
  // A layout no memory can be found for fails the call, not the program.
  if (!ResultOf(QString(), [&] {
        state->block.resize(size_t(layout.blockAlign));
        state->samples.resize(size_t(layout.channels) * size_t(layout.samplesPerBlock));
      })) {
    delete state;
    return nullptr;
  }
  state->source = source;
  state->position = state->dataOffset = properties->dataOffset;
  state->dataLength = std::max<int64_t>(properties->dataLength, 0);
  state->fileFrames = std::max<int64_t>(properties->frameCount, 0);
  state->layout = layout;
  return state;
}

int32_t DeliverWaiting(TAdpcmDecoder* state, int16_t* out, int32_t frames, double* progress)
{
  // Hands out frames from one block at most, so the answer can be smaller than asked: with 1012
  // waiting, a request for 1000 gets 1000 and the next one 12. progress follows the bytes read,
  // not the frames delivered.
  const int32_t count = std::min(frames, state->waiting);
  const int channels = state->layout.channels;
  std::memcpy(out, state->samples.data() + size_t(state->next) * channels,
              size_t(count) * channels * sizeof(int16_t));
  state->next += count;
  state->waiting -= count;
  state->delivered += count;
  if (progress)
    *progress =
        state->dataLength > 0 ? double(state->position - state->dataOffset) / double(state->dataLength) : 1.0;
  return count;
}

int32_t DecodeAdpcm(FIO_THandle handle, void* buffer, int32_t frames, double* progress, int32_t limit)
{
  auto* state = static_cast<TAdpcmDecoder*>(handle);
  auto* out = static_cast<int16_t*>(buffer);
  if (frames <= 0)
    return 0;
  while (state->waiting == 0) {
    const int64_t bytes =
        std::min({int64_t(state->layout.blockAlign), state->dataLength - state->consumed, int64_t(limit)});
    if (bytes < 1)
      return 0;
    if (g_host.read(state->source, state->position, state->block.data(), int32_t(bytes)) != 0)
      return -1;
    state->position += state->layout.blockAlign;
    // Counted as a whole block, so after a short last one the remaining length is negative and the
    // next block read ends with 0.
    state->consumed += state->layout.blockAlign;
    // A short last block holds only the frames of the bytes read.
    int32_t decoded = DecodeMsAdpcmBlock(state->block.data(), int(bytes), state->layout.channels,
                                         state->layout.samplesPerBlock, state->samples.data());
    // A known frame count cuts off the padding of the last block: of 1500 frames, the first block
    // gives 1012 and the second 1500 - 1012 = 488. delivered is exact here because waiting is 0.
    if (state->fileFrames > 0)
      decoded = int32_t(std::clamp<int64_t>(state->fileFrames - state->delivered, 0, decoded));
    if (decoded == 0)
      return 0;
    state->waiting = decoded;
    state->next = 0;
  }
  return DeliverWaiting(state, out, frames, progress);
}

int32_t CloseAdpcmDecoder(FIO_THandle handle)
{
  delete static_cast<TAdpcmDecoder*>(handle);
  return 0;
}

FIO_THandle OpenAdpcmEncoder(void* writer, TFIO_FileProperties* properties, FIO_TBytes*, void*)
{
  auto* state = new (std::nothrow) TAdpcmEncoder;
  if (!state)
    return nullptr;
  state->writer = writer;
  state->position = properties->dataOffset;
  state->layout = OutputLayout(properties);
  const TLayout& layout = state->layout;
  if (!ResultOf(QString(), [&] { state->block.resize(size_t(layout.blockAlign)); })) {
    delete state;
    return nullptr;
  }
  if (!TAlignedInt16Buffer::Allocate(state->frames.buffer, layout.channels * layout.samplesPerBlock)) {
    delete state;
    return nullptr;
  }
  state->frames.channels = layout.channels;
  state->frames.frames = layout.samplesPerBlock;
  return state;
}

// Expects a full frame buffer, since the coder reads samplesPerBlock frames whatever fill says.
// fill returns to 0 after a successful write; after a failed one the frames stay in the buffer.
bool WriteBlock(TAdpcmEncoder* state)
{
  const TLayout& layout = state->layout;
  EncodeMsAdpcmBlock(state->frames.buffer.data, layout.channels, layout.samplesPerBlock, layout.blockAlign,
                     state->block.data());
  if (g_host.write(state->writer, state->position, state->block.data(), layout.blockAlign) != 0)
    return false;
  state->position += layout.blockAlign;
  state->written += layout.blockAlign;
  state->frames.fill = 0;
  return true;
}

// Cuts the input at block borders. With blocks of 1012 frames, a first call with 2500 writes two
// blocks and keeps 476; the last call, marked by a null taken, pads those with 536 empty frames.
// Without that call they would be lost.
int32_t EncodeAdpcm(FIO_THandle handle, const void* samples, int32_t frames, int32_t* taken, int64_t*,
                    FIO_TBytes*)
{
  auto* state = static_cast<TAdpcmEncoder*>(handle);
  const auto* in = static_cast<const int16_t*>(samples);
  const TLayout& layout = state->layout;
  if (taken)
    *taken = 0;
  int32_t done = 0;
  while (done < frames) {
    const int32_t room = layout.samplesPerBlock - state->frames.fill;
    const int32_t count = std::min(room, frames - done);
    std::memcpy(state->frames.buffer.data + size_t(state->frames.fill) * layout.channels,
                in + size_t(done) * layout.channels, size_t(count) * layout.channels * sizeof(int16_t));
    state->frames.fill += count;
    done += count;
    if (taken)
      *taken = done;
    if (state->frames.fill == layout.samplesPerBlock && !WriteBlock(state))
      return -1;
  }
  // The final call pads a started block with silence.
  if (!taken && state->frames.fill > 0) {
    std::fill(state->frames.buffer.data + size_t(state->frames.fill) * layout.channels,
              state->frames.buffer.data + state->frames.buffer.count, int16_t(0));
    if (!WriteBlock(state))
      return -1;
  }
  return 0;
}

int32_t CloseAdpcmEncoder(FIO_THandle handle, int64_t frames, int64_t* byteCount, FIO_TBytes*)
{
  auto* state = static_cast<TAdpcmEncoder*>(handle);
  // Reports the bytes of the blocks written, or 0 when the caller counts no frames.
  if (byteCount)
    *byteCount = frames > 0 ? state->written : 0;
  delete state;
  return 0;
}

void* MakeAdpcmWaveFormat(const TFIO_FileProperties* properties)
{
  auto* record = static_cast<uchar*>(g_host.allocate(kRecordSize, 1));
  if (!record)
    return nullptr;
  // The same layout as OpenAdpcmEncoder's, so the record describes the blocks as they are written.
  const TLayout layout = OutputLayout(properties);
  const auto rate = static_cast<quint32>(std::max(properties->sampleRate, 0));
  qToLittleEndian<quint16>(WaveFormat::kTagMsAdpcm, record);
  qToLittleEndian<quint16>(quint16(layout.channels), record + 2);
  qToLittleEndian<quint32>(rate, record + 4);
  // Whole blocks per second times the block size: at 44100 Hz stereo 44100 / 1012 is 43, and 43 *
  // 1024 = 44032.
  qToLittleEndian<quint32>(quint32(layout.blockAlign) * (rate / quint32(layout.samplesPerBlock)), record + 8);
  qToLittleEndian<quint16>(quint16(layout.blockAlign), record + 12);
  qToLittleEndian<quint16>(4, record + 14);
  // Two bytes each for the frames per block and the pair count, then 28 of coefficients.
  qToLittleEndian<quint16>(32, record + 16);
  qToLittleEndian<quint16>(quint16(layout.samplesPerBlock), record + 18);
  qToLittleEndian<quint16>(kMsAdpcmPredictors, record + 20);
  for (int j = 0; j < kMsAdpcmPredictors; ++j) {
    qToLittleEndian<qint16>(kMsAdpcmCoefficients[j][0], record + 22 + 4 * j);
    qToLittleEndian<qint16>(kMsAdpcmCoefficients[j][1], record + 24 + 4 * j);
  }
  return record;
}

} // namespace

int32_t FillAdpcmFormatInfo(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info)
{
  if (index != 0)
    return 0;
  g_host = *host;
  info->flags = kFioCanRead | kFioCanWrite | kFioMarkersToCompanion | kFioCompresses | kFioHidden;
  info->bitDepths = 0;
  info->sampleClass = 2;
  info->id = kMsAdpcmTypeCode;
  qstrncpy(info->key, "adpcm", sizeof info->key);
  qstrncpy(info->name, "ADPCM (Microsoft)", sizeof info->name);
  qstrncpy(info->shortName, "ADPCM (MS)", sizeof info->shortName);
  qstrncpy(info->readExtensions, "adpcm", sizeof info->readExtensions);
  qstrncpy(info->writeExtensions, "adpcm", sizeof info->writeExtensions);
  qstrncpy(info->defaultExtension, "adpcm", sizeof info->defaultExtension);
  qstrncpy(info->description, "ADPCM (Microsoft)", sizeof info->description);
  info->encoderCan = ConformAdpcm;
  info->probe = ProbeAdpcm;
  info->getProperties = ReadAdpcmProperties;
  info->initDecoding = OpenAdpcmDecoder;
  info->decode = DecodeAdpcm;
  info->endDecoding = CloseAdpcmDecoder;
  info->initEncoding = OpenAdpcmEncoder;
  info->encode = EncodeAdpcm;
  info->endEncoding = CloseAdpcmEncoder;
  info->waveFormat = MakeAdpcmWaveFormat;
  return 1;
}

const FIO_TFormatInfo* RegisterAdpcmFormat()
{
  return RegisterFioFormats(FillAdpcmFormatInfo);
}
