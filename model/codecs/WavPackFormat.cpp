/*
 * Connects the host's format callbacks to libwavpack, with samples passing through vectors of
 * 32-bit words in both directions. Decoding unpacks from a file opened by name and narrows the
 * words to the host's depth; encoding widens the samples, and libwavpack hands finished blocks to
 * WriteWavPackBlock, which writes them to the file. The first block is also kept in memory,
 * because the total it must state is known only at the end. Registration has to come first, since
 * it fills the g_host that the settings and tag code use. The compression mode travels as a 4-byte
 * blob in the encoder settings.
 */
#include "model/codecs/WavPackFormat.h"

#include "foundation/core/TFile.h"
#include "framework/appkit/TSettingsRequestType.h"
#include "model/formats/FormatRegistry.h"

#include "model/audio/TChannelSet.h"
#include "model/codecs/CodecSettingsRequests.h"
#include "model/codecs/QIODeviceWavpackReader.h"
#include "model/codecs/VorbisComments.h"
#include "model/codecs/WavPackTags.h"
#include "model/formats/HostBytes.h"
#include "model/formats/RiffWave.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

// The dialogs this file asks for.
const TSettingsRequestType<TWavPackModeRequest> kWavPackModeRequestType("model/codecs: WavPack mode");

namespace {

FIO_THostInfo g_host{};

constexpr int32_t kDefaultMode = 1;
// Without OPEN_TAGS the context would show ReadWavPackTags no items.
constexpr int kOpenFlags = OPEN_WVC | OPEN_TAGS | OPEN_WRAPPER;

struct TWavPackDecoderState
{
  std::unique_ptr<QFile> device;
  WavpackContext* context = nullptr;
  int32_t channels = 0;
  int32_t bits = 0;
  int64_t length = 0; // -1 when the file does not say
  // Frames unpacked so far, kept for the progress value; the end of the file is judged by the
  // library's own sample index.
  int64_t position = 0;
  std::vector<int32_t> samples;

  // The context reads through the device, so it is closed here, before the members are destroyed
  // and the file with them.
  ~TWavPackDecoderState()
  {
    if (context)
      WavpackCloseFile(context);
  }
};

// libwavpack holds this object's address as the id for WriteWavPackBlock, so it must stay in place
// while the context is open.
struct TWavPackEncoderState
{
  // Taken from the properties at the start: the caller's record need not
  // outlive the call that opens the encoder.
  int channels = 0;
  int bitsPerSample = 0;
  // Bytes that went through WriteWavPackBlock; the rewrite of the first block at the end bypasses
  // it and is not counted twice.
  int64_t written = 0;
  std::vector<int32_t> samples;
  QByteArray firstBlock;
  bool tagged = false; // a tag follows the audio
  WavpackContext* context = nullptr;
  std::unique_ptr<QFile> device;

  ~TWavPackEncoderState()
  {
    if (context)
      WavpackCloseFile(context);
  }
};

// A blob that is missing or not exactly 4 bytes long gives the default. The value itself is not
// checked for range here.
int32_t ModeOfBlob(const FIO_TBytes& blob)
{
  return blob.data && blob.size == 4 ? qFromLittleEndian<qint32>(blob.data) : kDefaultMode;
}

QByteArray BlobOfMode(int32_t mode)
{
  QByteArray blob(4, '\0');
  qToLittleEndian<qint32>(mode, blob.data());
  return blob;
}

// The file and its context, or none when either cannot be opened.
WavpackContext* OpenInput(const char* fileName, std::unique_ptr<QFile>& device)
{
  device = std::make_unique<QFile>(QString::fromUtf8(fileName ? fileName : ""));
  if (!fileName || !TFile::OpenQFile(*device))
    return nullptr;
  char error[128] = {};
  // The context keeps the device pointer, so the caller must hold the device until
  // WavpackCloseFile. The error text is dropped; a null context is the only sign of failure.
  return WavpackOpenFileInputEx(QIODeviceWavpackReader(), device.get(), nullptr, error, kOpenFlags, 0);
}

// The depth the host receives a file in: its bytes per sample (a 20-bit file
// arrives as 24 bits), or -32 for float.
int32_t HostBits(WavpackContext* context)
{
  // Tested first because float samples also take 4 bytes and would otherwise pass for 32-bit
  // integers.
  if (WavpackGetMode(context) & MODE_FLOAT)
    return -32;
  return 8 * WavpackGetBytesPerSample(context);
}

// The speaker layout stored with the channels: the one the writer gives
// when it is one of the count, else the standard one of the count; a count
// without a standard layout takes the first speaker positions, so that every
// reader knows where each channel belongs.
uint32_t ChannelMaskToStore(const TFIO_FileProperties& properties)
{
  const uint32_t given = properties.formatValues[kFioSpeakerMaskValue];
  // A mask fits when it has one bit for each channel: 0x3 suits two channels but not six.
  if (given != 0 && CountBits64(given) == properties.channels)
    return given;
  if (const uint32_t standard = Riff::StandardSpeakerMask(properties.channels))
    return standard;
  // Sets the lowest bits, so 9 channels would give 0x1FF. From 32 channels on the shift would be
  // undefined, and 0 is stored.
  return properties.channels < 32 ? (uint32_t(1) << properties.channels) - 1 : 0;
}

int32_t ConformWavPack(int32_t*, int32_t*)
{
  return 0;
}

// Looks for the four characters that open a WavPack block; a shorter head answers 0.
int32_t ProbeWavPack(FIO_TSource, const uint8_t* head, int32_t headLength, const char*)
{
  return head && headLength >= 4 && std::memcmp(head, "wvpk", 4) == 0 ? 1 : 0;
}

int32_t ReadWavPackProperties(FIO_TSource source, TFIO_FileProperties* properties, const TFIO_ContainerInfo*)
{
  std::unique_ptr<QFile> device;
  WavpackContext* context = OpenInput(static_cast<const char*>(source), device);
  if (!context)
    return -1;
  properties->channels = WavpackGetNumChannels(context);
  properties->sampleRate = int32_t(WavpackGetSampleRate(context));
  const uint32_t frames = WavpackGetNumSamples(context);
  // The library's mark for an unknown length becomes -1, which DecodeWavPack takes as no limit.
  properties->frameCount = properties->estimatedFrames = frames == uint32_t(-1) ? -1 : int64_t(frames);
  properties->bitsPerSample = HostBits(context);
  // Reads from the open context, so it has to come before the close below.
  ReadWavPackTags(context, properties, g_host);
  // A mask that does not match the channel count is reported as 0, the value that makes
  // ChannelMaskToStore choose a layout itself.
  const int mask = WavpackGetChannelMask(context);
  properties->formatValues[kFioSpeakerMaskValue] =
      mask > 0 && CountBits64(uint32_t(mask)) == properties->channels ? uint32_t(mask) : 0;
  WavpackCloseFile(context);
  // Checked only after the context is closed, so that a refused file does not leak it.
  return properties->channels > 0 && properties->sampleRate > 0 ? 0 : -1;
}

// Mode 1 puts in the default where no valid blob exists, mode 2 writes a summary into the text,
// and any other mode asks the user. The answer is 0 on success and -1 on failure or a refused
// dialog.
int32_t EditWavPackSettings(int64_t windowId, TFIO_FileProperties* properties, int32_t mode, FIO_TBytes* text)
{
  FIO_TBytes& blob = properties->encoderSettings;
  const bool present = blob.data && blob.size == 4;
  if (mode == 1) {
    if (present)
      return 0;
    return SetHostBytes(blob, BlobOfMode(kDefaultMode), g_host) ? 0 : -1;
  }
  if (mode == 2) {
    if (present && text) {
      // Modes count from 0 but are shown from 1, so a stored 1 reads "level: 2".
      const QByteArray summary = "level: " + QByteArray::number(ModeOfBlob(blob) + 1);
      if (!SetHostBytes(*text, summary, g_host))
        return -1;
    }
    return 0;
  }
  // Starts as the stored mode and is read again after the dialog; the blob is replaced only when
  // the dialog is accepted.
  int32_t chosen = ModeOfBlob(blob);
  TWavPackModeRequest request(windowId, chosen);
  if (!g_interaction->EditSettings(request))
    return -1;
  return SetHostBytes(blob, BlobOfMode(chosen), g_host) ? 0 : -1;
}

double EstimateWavPackSize(int32_t, const TFIO_FileProperties*)
{
  return 0;
}

FIO_THandle OpenWavPackDecoder(FIO_TSource source, TFIO_FileProperties* properties, const TFIO_ContainerInfo*)
{
  auto* state = new (std::nothrow) TWavPackDecoderState;
  if (!state)
    return nullptr;
  state->context = OpenInput(static_cast<const char*>(source), state->device);
  // The properties must describe the file the context reads.
  if (!state->context || WavpackGetNumChannels(state->context) != properties->channels ||
      HostBits(state->context) != properties->bitsPerSample) {
    // Also closes the context and the file, through the destructor. A mismatch must stop here,
    // because the caller's buffer is laid out for the channels and depth in the properties.
    delete state;
    return nullptr;
  }
  state->channels = properties->channels;
  state->bits = properties->bitsPerSample;
  state->length = properties->frameCount;
  return state;
}

// Answers the frames delivered, 0 at the end. The vector is sized in values but the library counts
// frames: 1024 stereo frames need 2048 words.
int32_t DecodeWavPack(FIO_THandle handle, void* buffer, int32_t frames, double* progress, int32_t)
{
  auto* state = static_cast<TWavPackDecoderState*>(handle);
  if (frames <= 0)
    return 0;
  int64_t wanted = frames;
  // An unknown length decodes until the library delivers nothing.
  if (state->length >= 0)
    wanted = std::min<int64_t>(wanted,
                               std::max<int64_t>(state->length - WavpackGetSampleIndex(state->context), 0));
  if (wanted == 0)
    return 0;
  const size_t count = size_t(wanted) * size_t(state->channels);
  if (state->samples.size() < count)
    state->samples.resize(count);
  // Can deliver fewer frames than wanted, so everything below works with the count it returned.
  const uint32_t got = WavpackUnpackSamples(state->context, state->samples.data(), uint32_t(wanted));
  const size_t values = size_t(got) * size_t(state->channels);
  const int32_t* in = state->samples.data();
  switch (state->bits) {
  case 8: // signed, as the encoder takes them
    for (size_t i = 0; i < values; ++i)
      static_cast<int8_t*>(buffer)[i] = int8_t(in[i]);
    break;
  case 16:
    for (size_t i = 0; i < values; ++i)
      qToLittleEndian<qint16>(qint16(in[i]), static_cast<uchar*>(buffer) + 2 * i);
    break;
  // Packed in 3 bytes, lowest first: 0x123456 goes out as 56 34 12. The encoder, in contrast,
  // takes 24-bit samples as 32-bit words.
  case 24:
    for (size_t i = 0; i < values; ++i) {
      auto* out = static_cast<uchar*>(buffer) + 3 * i;
      out[0] = uchar(in[i]);
      out[1] = uchar(in[i] >> 8);
      out[2] = uchar(in[i] >> 16);
    }
    break;
  // 32-bit integers and floats already fill a whole word and are copied bit for bit.
  default:
    std::memcpy(buffer, in, values * 4);
  }
  state->position += got;
  // With an unknown length the caller's progress value is left untouched.
  if (progress && state->length > 0)
    *progress = double(state->position) / double(state->length);
  return int32_t(got);
}

int32_t CloseWavPackDecoder(FIO_THandle handle)
{
  delete static_cast<TWavPackDecoderState*>(handle);
  return 0;
}

// Called by libwavpack for each finished block and for the tag; 1 means written, and 0 makes the
// library's call fail.
int WriteWavPackBlock(void* id, void* data, int32_t count)
{
  auto* state = static_cast<TWavPackEncoderState*>(id);
  if (state->device->write(static_cast<const char*>(data), count) != count)
    return 0;
  // Only the first block is copied, for the final EncodeWavPack call to update and write again.
  if (state->firstBlock.isEmpty())
    state->firstBlock = QByteArray(static_cast<const char*>(data), count);
  state->written += count;
  return 1;
}

FIO_THandle OpenWavPackEncoder(void* target, TFIO_FileProperties* properties, FIO_TBytes*, void*)
{
  // A negative depth marks float, so -32 counts as 32 bits here.
  const int bits = std::abs(properties->bitsPerSample);
  if (!target || properties->channels < 1 || properties->sampleRate < 1 || bits < 8 || bits > 32)
    return nullptr;
  // Held by a smart pointer so that each early return closes the context and the file; the release
  // at the end passes ownership to the handle.
  auto state = std::make_unique<TWavPackEncoderState>();
  state->channels = properties->channels;
  state->bitsPerSample = properties->bitsPerSample;
  state->device = std::make_unique<QFile>(QString::fromUtf8(static_cast<const char*>(target)));
  if (!state->device->open(QIODevice::ReadWrite | QIODevice::Truncate))
    return nullptr;
  state->context = WavpackOpenFileOutput(WriteWavPackBlock, state.get(), nullptr);
  if (!state->context)
    return nullptr;
  WavpackConfig config{};
  config.bits_per_sample = bits;
  // Rounds up to whole bytes: 20 bits take (20 + 7) / 8 = 3.
  config.bytes_per_sample = (bits + 7) / 8;
  const int32_t mode = ModeOfBlob(properties->encoderSettings);
  // Any mode other than 1 and 2 selects the fast setting.
  config.flags = mode == 2   ? CONFIG_HIGH_FLAG | CONFIG_VERY_HIGH_FLAG
                 : mode == 1 ? CONFIG_HIGH_FLAG
                             : CONFIG_FAST_FLAG;
  config.num_channels = properties->channels;
  config.sample_rate = properties->sampleRate;
  config.channel_mask = int32_t(ChannelMaskToStore(*properties));
  if (properties->bitsPerSample < 0) {
    // A value other than 0 tells libwavpack that the words are floats; 127 stands for a full scale
    // of 1.0.
    config.float_norm_exp = 127;
  }
  // The total is given as unknown, since it is not available yet; the final encode call fills it
  // in.
  if (!WavpackSetConfiguration(state->context, &config, uint32_t(-1)) || !WavpackPackInit(state->context))
    return nullptr;
  // The items only wait in the context here; tagged makes the final encode call write them after
  // the audio.
  state->tagged = AppendWavPackTags(state->context, properties, target, g_host);
  return state.release();
}

// With taken set, the whole block is accepted and the stream goes on; a null taken marks the final
// call, which may bring samples or none.
int32_t EncodeWavPack(FIO_THandle handle, const void* samples, int32_t frames, int32_t* taken, int64_t*,
                      FIO_TBytes*)
{
  auto* state = static_cast<TWavPackEncoderState*>(handle);
  const int channels = state->channels;
  const size_t count = size_t(std::max(frames, 0)) * size_t(channels);
  if (state->samples.size() < count)
    state->samples.resize(count);
  switch (state->bitsPerSample) {
  case 8:
    for (size_t i = 0; i < count; ++i)
      state->samples[i] = static_cast<const int8_t*>(samples)[i];
    break;
  case 16:
    for (size_t i = 0; i < count; ++i)
      state->samples[i] = qFromLittleEndian<qint16>(static_cast<const uchar*>(samples) + 2 * i);
    break;
  default: // 20, 24 and 32 bits and float come as 32-bit words
    if (count)
      std::memcpy(state->samples.data(), samples, count * 4);
  }
  // An empty block skips the library, so a final call without samples still reaches the flush.
  bool ok = count == 0 || WavpackPackSamples(state->context, state->samples.data(), uint32_t(frames));
  if (taken) {
    *taken = frames;
    return ok ? 0 : -1;
  }
  // The end: flush, then put the total into the first block and write it
  // back over the start of the file.
  ok = ok && WavpackFlushSamples(state->context) && (!state->tagged || WavpackWriteTag(state->context));
  // Flushing can send out the first block of a short file, so this test has to follow it. An empty
  // copy means that no block was written and there is nothing to update.
  if (ok && !state->firstBlock.isEmpty()) {
    WavpackUpdateNumSamples(state->context, state->firstBlock.data());
    // Leaves the file position just behind the first block, so nothing may be written to the
    // stream after this.
    ok = state->device->seek(0) && state->device->write(state->firstBlock) == state->firstBlock.size() &&
         state->device->flush();
  }
  return ok ? 0 : -1;
}

int32_t CloseWavPackEncoder(FIO_THandle handle, int64_t frames, int64_t* byteCount, FIO_TBytes*)
{
  auto* state = static_cast<TWavPackEncoderState*>(handle);
  if (byteCount)
    *byteCount = frames > 0 ? state->written : 0;
  // The destructor closes the context before the file goes.
  delete state;
  return 0;
}

} // namespace

int32_t RegisterWavPackFormat(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info)
{
  if (index != 0)
    return 0;
  // Kept by value for the later callbacks, which receive no host argument of their own.
  g_host = *host;
  info->flags = kFioCanRead | kFioCanWrite | kFioDecodesByName | kFioEncodesByName | kFioProbesByName |
                kFioRestrictedBitDepths | kFioCodec | kFioCompresses;
  info->bitDepths = 0x2B | kFioBitDepthInt32;
  info->sampleClass = -1;
  info->id = kWavPackTypeCode;
  for (char* field : {info->key, info->name, info->shortName, info->description})
    qstrncpy(field, "WavPack", kFioShortNameSize);
  qstrncpy(info->readExtensions, "wv", sizeof info->readExtensions);
  qstrncpy(info->writeExtensions, "wv", sizeof info->writeExtensions);
  qstrncpy(info->defaultExtension, "wv", sizeof info->defaultExtension);
  qstrncpy(info->copyright, WavpackGetLibraryVersionString(), sizeof info->copyright);
  info->encoderCan = ConformWavPack;
  info->probe = ProbeWavPack;
  info->getProperties = ReadWavPackProperties;
  info->editSettings = EditWavPackSettings;
  info->queryValue = EstimateWavPackSize;
  info->metadata = OggEditMetaData; // the tags are edited as comments
  info->initDecoding = OpenWavPackDecoder;
  info->decode = DecodeWavPack;
  info->endDecoding = CloseWavPackDecoder;
  info->initEncoding = OpenWavPackEncoder;
  info->encode = EncodeWavPack;
  info->endEncoding = CloseWavPackEncoder;
  return 1;
}

const FIO_TFormatInfo* InitWavPackFormat()
{
  return RegisterFioFormats(RegisterWavPackFormat);
}
