/*
 * Describes MPEG-1 Layer 2 to the host as a set of callbacks over an encoder and decoder library.
 * Registration copies the host's functions into g_host, which the callbacks use for file access
 * and memory, so it must come first. For reading, the properties callback finds the byte range of
 * the audio, and the decoder feeds that range to the library and hands out 16-bit frames. For
 * writing, the opener puts an ID3v2 tag in front, the encode calls append audio, and closing adds
 * the ID3v1 tag. Encoder settings travel between the callbacks as a block of fixed size in the
 * properties.
 */
#include "model/codecs/Mp2Format.h"

#include "foundation/core/TResult.h"
#include "framework/appkit/TSettingsRequestType.h"
#include "model/codecs/CodecSettingsRequests.h"
#include "model/codecs/EncoderTextVariables.h"
#include "model/codecs/Id3BlobChunks.h"
#include "model/codecs/MpegAudioStream.h"
#include "model/codecs/MpegWaveRecord.h"
#include "model/file/TAudioFile.h"
#include "model/file/TFileTypeInfo.h"
#include "model/formats/HostBytes.h"
#include "model/formats/Mp2EncoderSettings.h"
#include "model/formats/Mp2Library.h"
#include "model/formats/RiffMetadata.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

// The dialogs this file asks for.
const TSettingsRequestType<TMp2SettingsRequest>
    kMp2SettingsRequestType("model/codecs: MPEG-1 Layer 2 encoder settings");

namespace {

// Filled by RegisterMp2Format and shared by all open decoders and encoders.
FIO_THostInfo g_host{};

constexpr uint8_t kMusicamSignature[9] = {0xE3, 0xC5, 0x4D, 0x55, 0x53, 0x49, 0x43, 0x41, 0x4D};
constexpr int kMusicamBlock = 576;     // a MUSICAM file is read in blocks of this size
constexpr int kMusicamSkipEvery = 512; // blocks, after which channels x 1024 bytes are skipped
constexpr int kInputSize = 16384;
constexpr int kEncoderOutputSize = kMp2EncoderOutputSize;
constexpr int kDecoderOutputSize = kMp2DecoderOutputSize;

bool IsMusicam(const uint8_t* head, int32_t length)
{
  return head && length >= 9 && std::memcmp(head, kMusicamSignature, 9) == 0;
}

// Only a blob of exactly the block's size counts as settings. One of any other size is handled as
// if there were none.
bool HasSettingsBlock(const FIO_TBytes& blob)
{
  return blob.data && blob.size == kMp2SettingsBlockSize;
}

// The empty array for a missing block is what makes TMp2EncoderSettings::FromBlock fall back to
// its defaults.
QByteArray BlockOf(const FIO_TBytes& blob)
{
  return HasSettingsBlock(blob) ? QByteArray(static_cast<const char*>(blob.data), blob.size) : QByteArray();
}

// Answers 0 when a value had to be changed and 1 when both could stay. A null pointer skips its
// check. For example, 6 channels at 22050 Hz become 2 channels at 44100 Hz with answer 0, while
// mono at 48000 Hz is left alone with answer 1.
int32_t ConformMp2(int32_t* sampleRate, int32_t* channels)
{
  bool changed = false;
  if (channels && *channels > 2) {
    *channels = 2;
    changed = true;
  }
  if (sampleRate && *sampleRate != 32000 && *sampleRate != 44100 && *sampleRate != 48000) {
    *sampleRate = 44100;
    return 0;
  }
  return changed ? 0 : 1;
}

// A known extension or the MUSICAM signature only earns a look at the frame header; the header's
// layer bits then decide. The extension is compared without regard to case and is expected without
// a dot.
int32_t ProbeMp2(FIO_TSource, const uint8_t* head, int32_t headLength, const char* extension)
{
  if (!head || headLength <= 0)
    return 0;
  const QByteArray ext = QByteArray(extension ? extension : "").toLower();
  static const char* const kExtensions[] = {"mp2", "mpa", "mpg", "mus", "m32", "m44", "m48"};
  const bool known =
      std::any_of(std::begin(kExtensions), std::end(kExtensions), [&](const char* e) { return ext == e; });
  if (known || IsMusicam(head, headLength)) {
    // Only the first frame sync counts: Layer II or not.
    for (int32_t i = 0; i + 1 < headLength; ++i)
      if (head[i] == 0xFF && head[i + 1] > 0xDF) {
        // The two layer bits are 10 for Layer II. A second byte of 0xFD gives 0x04 and is
        // accepted; 0xFB, which is Layer III, gives 0x02 and is not.
        if ((head[i + 1] & 0x06) == 0x04)
          return 1;
        break;
      }
  }
  // A leading ID3 tag can push the first frame beyond the bytes in the head, so an mp2 file that
  // starts with one is accepted without a frame sync.
  return headLength >= 3 && std::memcmp(head, "ID3", 3) == 0 && ext == "mp2" ? 1 : 0;
}

// Parses the stream into a scratch audio file and copies the facts from there. Nothing is written
// to the properties until the stream has passed the checks, so a refused file leaves them as they
// were.
int32_t ReadMp2Properties(FIO_TSource source, TFIO_FileProperties* properties,
                          const TFIO_ContainerInfo* container)
{
  if (!properties)
    return -1;
  // Without a container the search starts at byte 0, and a negative offset is raised to 0. A count
  // of 0 stands for a length that is not given.
  const int64_t start = container ? std::max<int64_t>(container->dataOffset, 0) : 0;
  const int64_t count = container && container->dataLength > 0 ? container->dataLength : 0;
  TMpegByteSource bytes;
  bytes.size = g_host.getSize ? g_host.getSize(source) : -1;
  bytes.read = [source](int64_t position, void* buffer, int32_t length) {
    return g_host.read(source, position, buffer, length) == 0;
  };
  TAudioFile scratch;
  TMpegStreamFacts facts;
  // No usable frame: the opener reports the file.
  if (!ResultOf(QString(), [&] { ParseMpegAudioStream(scratch, bytes, false, start, count, facts); }))
    return -1;
  const int channels = scratch.GetChannelCount();
  const int rate = int(scratch.GetSampleRate());
  // The bit rate is a divisor in the length estimate below, so 0 has to be refused here.
  if (channels < 1 || channels > 2 || rate <= 0 || facts.bitRate == 0)
    return -1;
  properties->channels = channels;
  properties->sampleRate = rate;
  // The end of the examined bytes: the decoder reads from the first frame
  // up to there, also when the data begin inside a container.
  properties->dataLength = start + scratch.GetFrameCount();
  properties->frameCount = 0;
  // The container's own frame count wins. Otherwise the length follows from the bytes, which is
  // what the scratch file's frame count holds here: 960000 bytes at 192000 bit/s last 40 seconds,
  // which at 48000 Hz makes 1920000 frames.
  properties->estimatedFrames =
      container && container->frames != 0
          ? container->frames
          : int64_t(double(rate) * double(scratch.GetFrameCount()) * 8 / facts.bitRate);
  properties->bitRate = facts.bitRate;
  properties->dataOffset = facts.firstFrameOffset;
  properties->bitsPerSample = 16;
  SetHostBytes(properties->encoderSettings, QByteArray(), g_host);
  SetHostBytes(properties->metadata, Id3BlobOfTags(facts.tags, true), g_host);
  SetHostBytes(properties->extraMetadata, QByteArray(), g_host);
  return 0;
}

// Mode 1 only makes sure that a block exists and stores the defaults when there is none. Mode 2
// writes a short summary such as "192 kbps" and leaves the settings alone. Any other mode opens
// the dialog on the present block or the defaults.
int32_t EditMp2Settings(int64_t windowId, TFIO_FileProperties* properties, int32_t mode, FIO_TBytes* text)
{
  if (!properties)
    return -1;
  FIO_TBytes& blob = properties->encoderSettings;
  QByteArray block = TMp2EncoderSettings().ToBlock();
  if (HasSettingsBlock(blob)) {
    if (mode == 1)
      return 0;
    block = BlockOf(blob);
    if (mode == 2) {
      const QByteArray summary = QByteArray::number(TMp2EncoderSettings::FromBlock(block).bitRate) + " kbps";
      // The condition covers the whole "or": a caller that passes no text gets 0, and only a
      // failed store gives -1.
      return !text || SetHostBytes(*text, summary, g_host) ? 0 : -1;
    }
  } else if (mode == 2) {
    // With no block there is nothing to sum up; the text stays untouched and the call still
    // succeeds.
    return 0;
  }
  if (mode != 1) {
    TSamplePattern source;
    TFileTypeInfo::ToSamplePattern(*properties, source, kMp2TypeCode);
    TMp2SettingsRequest request(windowId, source, block);
    if (!g_interaction->EditSettings(request))
      return -1;
    // HasSettingsBlock would treat a block of another size as missing, so it is not stored.
    if (block.size() != kMp2SettingsBlockSize)
      return -1;
  }
  return SetHostBytes(blob, block, g_host) ? 0 : -1;
}

double QueryMp2Value(int32_t selector, const TFIO_FileProperties* properties)
{
  if (selector != 0 || !properties || properties->sampleRate <= 0 || properties->channels <= 0)
    return 0;
  // Encoded bytes for each byte of 16-bit audio.
  const uint32_t kbps = TMp2EncoderSettings::FromBlock(BlockOf(properties->encoderSettings)).bitRate;
  // A kbit/s is 125 bytes per second. At 192 kbit/s and 48000 Hz stereo this is 24000 / 192000 =
  // 0.125.
  return kbps * 125.0 / (double(properties->sampleRate) * properties->channels * 2);
}

// Two buffers sit between the file and the caller: input holds compressed bytes the library has
// not yet accepted, output holds decoded frames not yet delivered. Each has a count of what is
// left and an offset to where it begins.
struct TMp2Decoder
{
  const TMp2Library* library = nullptr;
  FIO_TSource source = nullptr;
  void* handle = nullptr;
  int32_t pendingFrames = 0;
  int32_t firstPending = 0;
  // Bytes of one decoded frame: two for each channel.
  int32_t stride = 0;
  int64_t readPosition = 0;
  // Falls from total to 0 while readPosition rises by the same amounts.
  int64_t toRead = 0;
  int64_t total = 0;
  int32_t inputPending = 0;
  int32_t inputOffset = 0;
  bool inputOver = false;
  int signature = -1; // unknown until the first decode
  // Counts the blocks read, to find where the next skip is due.
  int64_t musicamReads = 0;
  int64_t skipSize = 0;
  bool skipPending = false;
  std::vector<uint8_t> output = std::vector<uint8_t>(kDecoderOutputSize);
  std::vector<uint8_t> input = std::vector<uint8_t>(kInputSize);
};

// Needs properties as ReadMp2Properties leaves them. The handle returned owns the library's
// decoder and must go to CloseMp2Decoder.
FIO_THandle OpenMp2Decoder(FIO_TSource source, TFIO_FileProperties* properties, const TFIO_ContainerInfo*)
{
  if (!properties || properties->channels < 1 || properties->channels > 2)
    return nullptr;
  // dataLength is an end position in the file, so the offset is subtracted to get the size.
  // Refusing 0 also keeps the progress division in DecodeMp2 valid.
  const int64_t total = properties->dataLength - properties->dataOffset;
  if (total <= 0 || properties->dataOffset < 0)
    return nullptr;
  const TMp2Library* library = LoadMp2Library();
  if (!library)
    return nullptr;
  auto* state = new (std::nothrow) TMp2Decoder;
  if (!state)
    return nullptr;
  state->handle = library->decoderInit();
  if (!state->handle) {
    delete state;
    return nullptr;
  }
  state->library = library;
  state->source = source;
  state->stride = properties->channels * 2;
  state->readPosition = properties->dataOffset;
  state->toRead = state->total = total;
  state->skipSize = properties->channels * 1024;
  return state;
}

// Reads the next block of input; false when the read failed.
bool ReadInput(TMp2Decoder& state, int32_t limit)
{
  int32_t count = 0;
  if (state.signature == 1) {
    if (state.skipPending) {
      // The skip may not run past the end of the data. When it uses up all that was left, the call
      // succeeds with no input pending, and the next round of DecodeMp2 tells the library that the
      // input is over.
      const int64_t skipped = std::min(state.skipSize, state.toRead);
      state.readPosition += skipped;
      state.toRead -= skipped;
      state.skipPending = false;
      if (state.toRead == 0)
        return true;
    }
    count = int32_t(std::min<int64_t>(kMusicamBlock, state.toRead));
    // The skip is only noted here and carried out by the next call, because this block still has
    // to be read. It falls due after each 512 blocks, that is after 512 x 576 = 294912 bytes.
    if (++state.musicamReads % kMusicamSkipEvery == 0)
      state.skipPending = true;
  } else {
    count = int32_t(std::min<int64_t>(kInputSize, state.toRead));
    // A positive limit caps the size of one read; 0 or less leaves the full block.
    if (limit > 0)
      count = std::min(count, limit);
  }
  if (g_host.read(state.source, state.readPosition, state.input.data(), count) != 0)
    return false;
  state.readPosition += count;
  state.toRead -= count;
  state.inputPending = count;
  state.inputOffset = 0;
  return true;
}

// Hands out at most the wanted number of frames and keeps the rest in the output buffer for the
// next call.
int32_t Deliver(TMp2Decoder& state, void* buffer, int32_t wanted)
{
  const int32_t frames = std::min(wanted, state.pendingFrames);
  std::memcpy(buffer, state.output.data() + size_t(state.firstPending) * state.stride,
              size_t(frames) * state.stride);
  state.firstPending += frames;
  state.pendingFrames -= frames;
  return frames;
}

// Answers the number of frames delivered, 0 when none came out, or -1 on failure. One call
// delivers from a single decoded block, so it may return fewer frames than asked for.
int32_t DecodeMp2(FIO_THandle handle, void* buffer, int32_t frames, double* progress, int32_t limit)
{
  auto* state = static_cast<TMp2Decoder*>(handle);
  if (!state || !buffer)
    return -1;
  // Progress is the share of source bytes read, so it can reach 1 while decoded frames still wait
  // in the buffer.
  auto answer = [&](int32_t result) {
    if (progress)
      *progress = double(state->total - state->toRead) / double(state->total);
    return result;
  };
  if (frames <= 0)
    return answer(0);
  if (state->signature < 0) {
    // The signature stands at the very start of the file, not at dataOffset, which points to the
    // first frame. A failed read counts as an ordinary stream.
    uint8_t head[9];
    state->signature = g_host.read(state->source, 0, head, 9) == 0 && IsMusicam(head, 9) ? 1 : 0;
  }
  const TMp2Library& mp2 = *state->library;
  // The library may take input without yielding sound yet, so a few rounds are tried. The bound
  // keeps a stream that yields nothing from holding the caller.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (state->pendingFrames > 0)
      return answer(Deliver(*state, buffer, frames));
    // A new block is read only when the last one was accepted whole, since ReadInput overwrites
    // the buffer.
    if (state->inputPending == 0) {
      if (state->toRead > 0) {
        if (!ReadInput(*state, limit))
          return answer(-1);
      } else if (!state->inputOver) {
        // inputOver makes sure the library is told this once; later rounds only collect what it
        // still holds.
        mp2.decoderFillIsOver(state->handle);
        state->inputOver = true;
      }
    }
    if (state->inputPending > 0) {
      // The clamp keeps offset and count inside the buffer whatever the library answers; a
      // negative answer counts as nothing accepted.
      const int32_t accepted = std::clamp(
          mp2.decoderFill(state->handle, state->input.data() + state->inputOffset, state->inputPending), 0,
          state->inputPending);
      state->inputOffset += accepted;
      state->inputPending -= accepted;
    }
    int32_t produced = 0;
    // With 1000000 bytes in total, an error with 99999 left to read ends the sound quietly, and
    // one with 100000 left fails.
    if (mp2.decoderDecode(state->handle, state->output.data(), kDecoderOutputSize, &produced) < 0)
      // Damage near the end loses only the tail; earlier it fails the file.
      return answer(state->toRead < state->total / 10 ? 0 : -1);
    produced = std::clamp(produced, 0, kDecoderOutputSize);
    // The division drops an incomplete frame at the end of the output.
    state->pendingFrames = produced / state->stride;
    state->firstPending = 0;
    if (state->pendingFrames > 0)
      return answer(Deliver(*state, buffer, frames));
  }
  return answer(0);
}

int32_t CloseMp2Decoder(FIO_THandle handle)
{
  auto* state = static_cast<TMp2Decoder*>(handle);
  if (!state)
    return 0;
  // The library's decoder is ended first, as its handle is lost with the state.
  state->library->decoderEnd(state->handle);
  delete state;
  return 0;
}

// What one encoding run carries from opening to closing. The position is where the next bytes go
// in the file; written counts the bytes put out so far and is reported at the end.
struct TMp2Encoder
{
  const TMp2Library* library = nullptr;
  void* writer = nullptr;
  void* handle = nullptr;
  int64_t position = 0;
  int64_t written = 0;
  // Input samples take four bytes per channel, so a stereo frame is 8 bytes.
  int32_t frameBytes = 0;
  QByteArray id3v1; // written behind the audio when it is whole
  std::vector<uint8_t> output = std::vector<uint8_t>(kEncoderOutputSize);
};

FIO_THandle OpenMp2Encoder(void*, TFIO_FileProperties* properties, FIO_TBytes*, void* writer)
{
  if (!properties || !properties->encoderSettings.data)
    return nullptr; // no settings at all: the preset was never conformed
  const TMp2Library* library = LoadMp2Library();
  if (!library)
    return nullptr;
  // A blob of the wrong size is replaced by the defaults, whereas no blob at all was refused
  // above.
  const QByteArray block = HasSettingsBlock(properties->encoderSettings)
                               ? BlockOf(properties->encoderSettings)
                               : TMp2EncoderSettings().ToBlock();
  // Reported back to the caller in bit/s: 192 becomes 192000.
  properties->bitRate = TMp2EncoderSettings::FromBlock(block).bitRate * 1000;
  auto* state = new (std::nothrow) TMp2Encoder;
  if (!state)
    return nullptr;
  state->handle = library->encoderInit(properties->channels, properties->sampleRate,
                                       reinterpret_cast<const uint8_t*>(block.constData()));
  if (!state->handle) {
    delete state;
    return nullptr;
  }
  state->library = library;
  state->writer = writer;
  state->position = properties->dataOffset;
  state->frameBytes = properties->channels * 4;
  // The tag goes in front of the audio, where readers of MPEG audio look.
  const QByteArray tag = ResolveId3v2TagThroughHost(g_host, writer, Id3v2TagsOfBlob(properties->metadata));
  if (!tag.isEmpty()) {
    if (g_host.write(writer, state->position, tag.constData(), tag.size()) != 0) {
      // The encoder already exists at this point, so a failed write has to end it before the state
      // goes.
      library->encoderEnd(state->handle);
      delete state;
      return nullptr;
    }
    state->position += tag.size();
    state->written += tag.size();
  }
  // Built now because closing is not given the properties.
  state->id3v1 = Id3v1TagOfBlob(properties->metadata);
  return state;
}

// A taken pointer marks a streaming call, which consumes its input and returns. A null one marks
// the final call, which goes on until the encoder has nothing left to give.
int32_t EncodeMp2(FIO_THandle handle, const void* samples, int32_t frames, int32_t* taken, int64_t*,
                  FIO_TBytes*)
{
  auto* state = static_cast<TMp2Encoder*>(handle);
  if (!state || frames < 0 || (frames > 0 && !samples))
    return -1;
  const bool streaming = taken != nullptr;
  if (streaming)
    *taken = 0;
  const auto* input = static_cast<const uint8_t*>(samples);
  // Held in 64 bits, as 300000000 stereo frames already make 2400000000 bytes.
  int64_t remaining = int64_t(frames) * state->frameBytes;
  if (streaming && remaining == 0)
    return 0;
  const TMp2Library& mp2 = *state->library;
  for (;;) {
    // The library counts in 32 bits, so larger input goes in pieces. The cap is a multiple of 8
    // and therefore never splits a mono or stereo frame.
    const int32_t count = int32_t(std::min<int64_t>(remaining, 0x7FFFFFF0));
    int32_t took = 0;
    const int32_t produced = mp2.encoderEncode(state->handle, count > 0 ? input : nullptr, count, &took,
                                               state->output.data(), kEncoderOutputSize);
    if (produced < 0 || produced > kEncoderOutputSize)
      return -1;
    if (produced > 0) {
      if (g_host.write(state->writer, state->position, state->output.data(), produced) != 0)
        return -1;
      state->position += produced;
      state->written += produced;
    }
    // Keeps the input pointer within the caller's samples.
    took = std::clamp(took, 0, count);
    input += took;
    remaining -= took;
    if (remaining > 0) {
      if (took == 0 && produced == 0)
        return -1; // the encoder neither takes nor gives: never loop forever
      continue;
    }
    // Streaming ends with the input; the final call also drains the encoder.
    if (streaming || (count == 0 && produced == 0))
      break;
  }
  // The loop is left without error only when all input was taken, so the full count is right; on
  // failure it stays 0.
  if (streaming)
    *taken = frames;
  return 0;
}

// A frame count of 0 or less means that nothing usable was encoded: no tag is written and the byte
// count is 0. The encoder and its state are freed in every case, so the handle is gone even when
// the answer is -1.
int32_t CloseMp2Encoder(FIO_THandle handle, int64_t frames, int64_t* byteCount, FIO_TBytes*)
{
  auto* state = static_cast<TMp2Encoder*>(handle);
  if (!state)
    return 0;
  // Readers of MPEG audio look for an ID3v1 tag in the last 128 bytes.
  if (frames > 0)
    ResolveId3v1TagThroughHost(g_host, state->writer, state->id3v1);
  const bool tagged = frames <= 0 || state->id3v1.isEmpty() ||
                      g_host.write(state->writer, state->position, state->id3v1.constData(),
                                   int32_t(state->id3v1.size())) == 0;
  if (tagged && frames > 0)
    state->written += state->id3v1.size();
  if (byteCount)
    *byteCount = frames > 0 ? state->written : 0;
  state->library->encoderEnd(state->handle);
  delete state;
  return tagged ? 0 : -1;
}

// The published MPEG-1 audio Wave format record: 40 bytes, little-endian.
void* Mp2WaveFormat(const TFIO_FileProperties* properties)
{
  if (!properties || !g_host.allocate)
    return nullptr;
  // The memory comes from the host's allocator and passes to the caller.
  auto* record = static_cast<uchar*>(g_host.allocate(40, 1));
  if (!record)
    return nullptr;
  // Without a block: the defaults, 192 kbit/s in stereo without flags.
  const TMp2EncoderSettings settings = TMp2EncoderSettings::FromBlock(BlockOf(properties->encoderSettings));
  const int channels = properties->channels;
  const uint32_t rate = uint32_t(std::max(properties->sampleRate, 0));
  // Mono overrides the stereo setting, which has meaning for two channels only.
  uint16_t mode = 1;
  if (channels == 1)
    mode = 8;
  else if (settings.stereoMode == 1)
    mode = 2;
  else if (settings.stereoMode == 2)
    mode = 4;
  uint16_t flags = 0x10;
  flags |= settings.copyright ? 0x2 : 0;
  flags |= settings.original ? 0x4 : 0;
  flags |= settings.checksum ? 0x8 : 0;
  flags |= settings.privateBit ? 0x1 : 0;
  // The block size is the frame length in bytes, rounded down: 192 kbit/s gives 576 at 48000 Hz
  // and 626 at 44100 Hz. A rate of 0 gives 0 instead of a division by zero.
  WriteMpegWaveRecord(record, {.channels = quint16(channels),
                               .sampleRate = rate,
                               .bytesPerSecond = settings.bitRate * 125,
                               .blockAlign = quint16(rate ? uint64_t(settings.bitRate) * 144000 / rate : 0),
                               .layer = 2,
                               .bitRate = settings.bitRate * 1000,
                               .mode = mode,
                               .modeExtension = quint16(channels == 2 && settings.stereoMode == 1 ? 15 : 0),
                               .flags = flags});
  return record;
}

} // namespace

// Offers a single format at index 0; the answer 0 for any other index says there is none.
int32_t RegisterMp2Format(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info)
{
  if (index != 0)
    return 0;
  g_host = *host;
  info->flags = kFioCanRead | kFioCanWrite | kFioMarkersToCompanion | kFioCodec | kFioCompresses;
  info->bitDepths = 0;
  info->sampleClass = 32;
  info->id = kMp2TypeCode;
  qstrncpy(info->key, "mp2", sizeof info->key);
  qstrncpy(info->name, "MPEG-1 Layer 2", sizeof info->name);
  qstrncpy(info->shortName, "MP2", sizeof info->shortName);
  qstrncpy(info->defaultExtension, "mp2", sizeof info->defaultExtension);
  // ProbeMp2 does not know "snd" by name, so such a file is recognised by its MUSICAM signature.
  qstrncpy(info->readExtensions, "mp2|mpa|mpg|mus|m32|m44|m48|snd", sizeof info->readExtensions);
  qstrncpy(info->writeExtensions, "mp2|mpa|mpg|mus|m32|m44|m48|snd", sizeof info->writeExtensions);
  qstrncpy(info->description, "MPEG-1 Layer 2", sizeof info->description);
  info->encoderCan = ConformMp2;
  info->probe = ProbeMp2;
  info->getProperties = ReadMp2Properties;
  info->editSettings = EditMp2Settings;
  info->queryValue = QueryMp2Value;
  info->initDecoding = OpenMp2Decoder;
  info->decode = DecodeMp2;
  info->endDecoding = CloseMp2Decoder;
  info->initEncoding = OpenMp2Encoder;
  info->encode = EncodeMp2;
  info->endEncoding = CloseMp2Encoder;
  info->waveFormat = Mp2WaveFormat;
  return 1;
}
