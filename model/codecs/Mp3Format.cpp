/*
 * Presents MP3 to the program as a registered format, through callbacks that reach the host by the
 * table copied at registration. Reading analyses the stream into properties and leaves decoding to
 * the slots of Mp3CachedCopy. Writing runs open, encode and close over one TMp3EncoderState: ID3v2
 * tags go first, then the audio, then the ID3v1 tag, and the close goes back to fill in the tag
 * frame and the ReplayGain values. Settings and tags travel as byte blobs in the file properties.
 */
#include "model/codecs/Mp3Format.h"

#include "framework/appkit/TSettingsRequestType.h"
#include "model/formats/FormatRegistry.h"

#include "foundation/core/TResult.h"
#include "model/codecs/CodecSettingsRequests.h"
#include "model/codecs/EncoderTextVariables.h"
#include "model/codecs/Id3BlobChunks.h"
#include "model/codecs/Mp3CachedCopy.h"
#include "model/codecs/Mp3EncoderLibrary.h"
#include "model/codecs/Mp3MetaData.h"
#include "model/codecs/MpegAudioAnalysis.h"
#include "model/codecs/MpegWaveRecord.h"
#include "model/file/TAudioFile.h"
#include "model/file/TFileTypeInfo.h"
#include "model/formats/HostBytes.h"
#include "model/formats/Mp3EncoderSettings.h"
#include "model/formats/RiffMetadata.h"
#include "model/metadata/tags/ReplayGainTags.h"

#include <QByteArray>
#include <QDebug>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

// The dialogs this file asks for.
const TSettingsRequestType<TMp3SettingsRequest> kMp3SettingsRequestType("model/codecs: MP3 encoder settings");
const TSettingsRequestType<TId3EditRequest> kId3EditRequestType("model/codecs: ID3 tag editor");

namespace {

// Empty until RegisterMp3Format fills it; callbacks that read, write or allocate depend on it.
FIO_THostInfo g_host{};

// Only presence and size are checked. A blob of another size counts as no settings, and SettingsOf
// then gives the defaults.
bool HasSettingsBlock(const FIO_TBytes& blob)
{
  return blob.data && blob.size == kMp3SettingsBlockSize;
}

TMp3EncoderSettings SettingsOf(const FIO_TBytes& blob)
{
  return HasSettingsBlock(blob)
             ? TMp3EncoderSettings::FromBlock(QByteArray(static_cast<const char*>(blob.data), blob.size))
             : TMp3EncoderSettings();
}

// Answers 1 when the layout can be encoded as it is and 0 when it was changed: 3 channels at 96000
// become 2 at 44100, while 6 channels at 48000 pass. A null pointer skips its check.
int32_t ConformMp3(int32_t* sampleRate, int32_t* channels)
{
  bool changed = false;
  if (channels && *channels > 2 && *channels != 6) {
    *channels = 2;
    changed = true;
  }
  static const int32_t kRates[] = {16000, 22050, 24000, 32000, 44100, 48000};
  // A rate off the list becomes 44100, not its nearest neighbour: 11025 ends there as well.
  if (sampleRate && std::find(std::begin(kRates), std::end(kRates), *sampleRate) == std::end(kRates)) {
    *sampleRate = 44100;
    changed = true;
  }
  return changed ? 0 : 1;
}

// Judges by the extension alone, in either letter case; the source and its bytes are not looked
// at.
int32_t ProbeMp3(FIO_TSource, const uint8_t*, int32_t, const char* extension)
{
  return QByteArray(extension ? extension : "").toLower() == "mp3" ? 1 : 0;
}

// An ID3v1 text field: up to length bytes, cut at the first zero, trimmed.
QByteArray Id3v1Field(const QByteArray& tag, int offset, int length)
{
  QByteArray field = tag.mid(offset, length);
  // Fields may be padded with zeros or spaces, so both are removed; text after the first zero is
  // dropped.
  const int zero = field.indexOf('\0');
  return (zero >= 0 ? field.left(zero) : field).trimmed();
}

// The analysis fills a scratch TAudioFile and local variables, and the properties are written only
// after the last check, so an answer of -1 leaves them untouched.
int32_t ReadMp3Properties(FIO_TSource source, TFIO_FileProperties* properties,
                          const TFIO_ContainerInfo* container)
{
  if (!properties)
    return -1;
  const int64_t start = container ? std::max<int64_t>(container->dataOffset, 0) : 0;
  const int64_t count = container && container->dataLength > 0 ? container->dataLength : 0;
  TMpegByteSource bytes;
  bytes.size = g_host.getSize ? g_host.getSize(source) : -1;
  // The host answers 0 for success, the analysis expects true.
  bytes.read = [source](int64_t position, void* buffer, int32_t length) {
    return g_host.read(source, position, buffer, length) == 0;
  };
  TAudioFile scratch;
  QList<QByteArray> tags;
  int32_t bitRate = 0;
  uint8_t flagByte = 0;
  int64_t firstFrame = 0;
  TMpegAudioAnalysis out;
  // The result holds pointers to the locals above, which therefore have to outlive the analysis.
  out.tags = &tags;
  out.bitRate = &bitRate;
  out.flagByte = &flagByte;
  out.firstFrame = &firstFrame;
  bool described = false;
  // A failed read or no usable frame: the opener reports the file.
  if (!ResultOf(QString(), [&] { described = AnalyzeMpegAudio(scratch, bytes, true, start, count, out); }) ||
      !described)
    return -1;
  const int channels = scratch.GetChannelCount();
  const int rate = int(scratch.GetSampleRate());
  // The bit rate is checked too because the estimate below divides by it.
  if (channels < 1 || channels > 2 || rate <= 0 || bitRate <= 0)
    return -1;
  // Used below as a number of bytes, not of sample frames.
  const int64_t examined = scratch.GetFrameCount();
  properties->channels = channels;
  properties->sampleRate = rate;
  properties->dataOffset = firstFrame;
  properties->dataLength = start + examined;
  // The exact length is not known from the analysis, so only the estimate is given.
  properties->frameCount = 0;
  // The container's own count wins when it has one. Otherwise bytes are turned into time by the
  // bit rate: 4800000 bytes at 192000 bit/s last 200 seconds, which at 48000 Hz are 9600000
  // frames.
  properties->estimatedFrames = container && container->frames != 0
                                    ? container->frames
                                    : int64_t(examined * int64_t(rate) * 8 / int64_t(bitRate));
  properties->bitRate = uint32_t(bitRate);
  properties->bitsPerSample = -32;
  // Blobs and texts that this stream does not supply are set to empty, so nothing from an earlier
  // use of the properties remains.
  SetHostBytes(properties->encoderSettings, QByteArray(), g_host);
  SetHostBytes(properties->metadata, Id3BlobOfTags(tags, true), g_host);
  SetHostBytes(properties->extraMetadata, QByteArray(), g_host);
  for (FIO_TBytes& text : properties->tagTexts)
    SetHostBytes(text, QByteArray(), g_host);
  const QByteArray id3v1 = Id3v1TagOfBlob(properties->metadata);
  if (!id3v1.isEmpty()) {
    // Title, artist and comment, each only when it is set.
    const struct
    {
      // Offsets into the ID3v1 tag, whose mark takes bytes 0 to 2. Each field is 30 bytes long, so
      // the artist in bytes 33 to 62 goes to tagTexts[1].
      int offset;
      int text;
    } kFields[] = {{3, 0}, {33, 1}, {97, 5}};
    for (const auto& field : kFields)
      if (id3v1[field.offset] != '\0')
        SetHostBytes(properties->tagTexts[field.text], Id3v1Field(id3v1, field.offset, 30), g_host);
  }
  return 0;
}

// Mode 1 puts default settings where no usable block is present, mode 2 writes a summary text, and
// other modes open the dialog. 0 means success, -1 failure or a dialog that was left.
int32_t EditMp3Settings(int64_t windowId, TFIO_FileProperties* properties, int32_t mode, FIO_TBytes* text)
{
  if (!properties)
    return -1;
  FIO_TBytes& blob = properties->encoderSettings;
  const bool valid = HasSettingsBlock(blob);
  if (mode == 1)
    return valid || SetHostBytes(blob, TMp3EncoderSettings().ToBlock(), g_host) ? 0 : -1;
  if (mode == 2) {
    // Nothing to summarise is not an error: the text stays as it is.
    if (!valid || !text)
      return 0;
    return SetHostBytes(*text, SettingsOf(blob).Summary(), g_host) ? 0 : -1;
  }
  // Passing the blob through the settings gives the dialog a block of full size, holding the
  // defaults when the blob was unusable.
  QByteArray block = SettingsOf(blob).ToBlock();
  TSamplePattern source;
  TFileTypeInfo::ToSamplePattern(*properties, source, kMp3TypeCode);
  TMp3SettingsRequest request(windowId, source, block);
  // The dialog works on the local block, so leaving it or getting a block of the wrong size keeps
  // the stored settings.
  if (!g_interaction->EditSettings(request) || block.size() != kMp3SettingsBlockSize)
    return -1;
  return SetHostBytes(blob, block, g_host) ? 0 : -1;
}

// Selector 0 gives the encoded size as a share of the uncompressed size, or 0 when it cannot be
// told. 128000 bit/s are 16000 bytes per second; against 44100 Hz, 16 bits and 2 channels, 176400
// bytes per second, that is about 0.09.
double QueryMp3Value(int32_t selector, const TFIO_FileProperties* properties)
{
  if (selector != 0 || !properties || !HasSettingsBlock(properties->encoderSettings) ||
      properties->sampleRate <= 0 || properties->channels <= 0)
    return 0;
  const int bits = std::abs(properties->bitsPerSample);
  // A depth of 0 counts as 16 bits; float samples, stored as -32, count 4 bytes.
  const double bytesPerSample = bits == 0 ? 2.0 : bits / 8.0;
  return SettingsOf(properties->encoderSettings).bitRate * 0.125 /
         (double(properties->sampleRate) * bytesPerSample * properties->channels);
}

// The ID3 tags of the blob are edited (mode 0) in the metadata dialog's ID3
// page alone; the other modes read and write the ID3v1 fields.
int32_t EditMp3MetaData(int64_t windowId, TFIO_FileProperties* properties, int32_t mode, const char* field,
                        FIO_TBytes* text)
{
  if (mode != 0 || !properties)
    return Mp3EditMetaData(g_host, windowId, properties, mode, field, text);
  // The editor gets a copy, which replaces the stored tags only once it was accepted.
  QByteArray blob =
      properties->metadata.data
          ? QByteArray(static_cast<const char*>(properties->metadata.data), properties->metadata.size)
          : QByteArray();
  // As every metadata slot answers: 0 when the tags were edited, 1 when the
  // editor was left or none is installed.
  TId3EditRequest request(windowId, blob);
  if (!g_interaction->EditSettings(request))
    return 1;
  return SetHostBytes(properties->metadata, blob, g_host) ? 0 : -1;
}

// Lives behind the encoding handle from OpenMp3Encoding until CloseMp3Encoding, which frees it.
struct TMp3EncoderState
{
  std::unique_ptr<IMp3Encoder> encoder;
  void* writer = nullptr;
  // Where the encoder's first output goes, behind the ID3v2 tags; the finished tag frame is
  // written here at the close.
  int64_t audioStart = 0;
  // The next place to write. It starts at the properties' data offset, while written starts at 0
  // and counts only the bytes added here.
  int64_t position = 0;
  int64_t written = 0;
  // Input values in one frame: the source's channel count, even when the encoder codes fewer
  // channels.
  int32_t frameValues = 0;
  std::vector<float> samples;
  std::vector<uint8_t> output;
  QByteArray id3v1;
  // The ID3v2 tags written in front of the audio, where they start.
  QByteArray id3v2;
  int64_t id3v2Start = 0;
};

FIO_THandle OpenMp3Encoding(void*, TFIO_FileProperties* properties, FIO_TBytes* errorText, void* writer)
{
  if (!properties || !properties->encoderSettings.data)
    return nullptr; // no settings at all: the preset was never conformed
  // A blob of the wrong size still encodes, with the default settings; only missing data is
  // refused above.
  const TMp3EncoderSettings settings = SettingsOf(properties->encoderSettings);
  properties->bitRate = uint32_t(std::max(settings.bitRate, 0));
  // Held by a unique_ptr so that each early return below frees the state and closes its encoder;
  // release hands both to the handle.
  auto state = std::unique_ptr<TMp3EncoderState>(new (std::nothrow) TMp3EncoderState);
  if (!state)
    return nullptr;
  const int32_t channels = properties->channels;
  state->encoder = OpenMp3Encoder(settings, properties->sampleRate, channels);
  if (!state->encoder) {
    // A library that is missing or was refused is named to the user; a
    // text that cannot be set leaves the host's own.
    if (const QString why = Mp3EncoderLoadError(); errorText && !why.isEmpty())
      (void)SetHostBytes(*errorText, why.toUtf8(), g_host);
    return nullptr;
  }
  int32_t rate = properties->sampleRate;
  int32_t codedChannels = channels;
  // May change the rate, which is stored in the properties below so that they match the stream.
  // The coded channel count is only checked.
  const int32_t largest = state->encoder->Finalize(rate, codedChannels);
  if (largest < 1 || codedChannels < 1)
    return nullptr;
  properties->sampleRate = rate;
  state->frameValues = channels;
  // Rounded up to whole blocks of 4096: a largest output of 7200 gives 8192 bytes.
  state->output.resize(size_t((largest + 4095) / 4096 * 4096));
  state->writer = writer;
  state->position = properties->dataOffset;
  // Kept until the close, because this tag follows the audio.
  state->id3v1 = Id3v1TagOfBlob(properties->metadata);
  // The ID3v2 tags go in front of the audio, where readers look for them.
  const QByteArray id3v2 = ResolveId3v2TagThroughHost(g_host, writer, Id3v2TagsOfBlob(properties->metadata));
  if (!id3v2.isEmpty()) {
    if (g_host.write(writer, state->position, id3v2.constData(), id3v2.size()) != 0)
      return nullptr;
    state->id3v2 = id3v2;
    state->id3v2Start = state->position;
    state->position += id3v2.size();
    state->written += id3v2.size();
  }
  // Taken only after the tags are written, or the tag frame would later overwrite them.
  state->audioStart = state->position;
  return state.release();
}

// Producing nothing is a success, since an encoder may take input before it gives output. After a
// failed write the position stays where it was.
bool WriteOutput(TMp3EncoderState& state, int32_t produced)
{
  if (produced <= 0)
    return true;
  if (g_host.write(state.writer, state.position, state.output.data(), produced) != 0)
    return false;
  state.position += produced;
  state.written += produced;
  return true;
}

// With taken set, the call streams: it feeds the frames and reports them as taken. Without it,
// this is the final call, which may bring last frames and then drains the encoder.
int32_t EncodeMp3(FIO_THandle handle, const void* samples, int32_t frames, int32_t* taken, int64_t*,
                  FIO_TBytes*)
{
  auto* state = static_cast<TMp3EncoderState*>(handle);
  if (!state || frames < 0 || (frames > 0 && !samples))
    return -1;
  const bool streaming = taken != nullptr;
  if (streaming)
    *taken = 0;
  // An empty streaming call must not reach the encoder, for which no values mean a flush.
  if (streaming && frames == 0)
    return 0;
  // The back ends clip their input in place: they get a copy.
  const size_t values = size_t(frames) * size_t(state->frameValues);
  state->samples.assign(static_cast<const float*>(samples), static_cast<const float*>(samples) + values);
  float* input = state->samples.data();
  int64_t remaining = int64_t(values);
  const int32_t capacity = int32_t(state->output.size());
  // In the final call, the pass that takes the last values does not end the loop: further passes
  // run with a count of 0 until one produces nothing.
  for (;;) {
    // Limits one call to 16777216 values, so that the count fits 32 bits; the loop brings the
    // rest.
    const int32_t count = int32_t(std::min<int64_t>(remaining, 1 << 24));
    int32_t consumed = 0;
    const int32_t produced = state->encoder->Encode(input, count, consumed, state->output.data(), capacity);
    if (produced < 0 || produced > capacity || !WriteOutput(*state, produced))
      return -1;
    // Keeps input inside the copied samples whatever the encoder reports.
    consumed = std::clamp(consumed, 0, count);
    input += consumed;
    remaining -= consumed;
    if (remaining > 0) {
      if (consumed == 0 && produced == 0)
        return -1; // an encoder that neither takes nor gives: never loop forever
      continue;
    }
    // Streaming ends with the input; the final call also drains the encoder.
    if (streaming || (count == 0 && produced == 0))
      break;
  }
  if (streaming)
    *taken = frames;
  return 0;
}

// The ReplayGain values measured while the file was written, when its
// output asks for them and is named as an MP3 file, go into the placeholders
// of the tags this encoder wrote, at their own place: the patch keeps every
// length, and nothing but those bytes is written. A failure costs the values
// only: the file is complete without them.
void PatchReplayGain(const TMp3EncoderState& state)
{
  // Without ID3v2 tags there are no placeholders to fill, and without the host's callback no
  // values.
  if (state.id3v2.isEmpty() || !g_host.replayGain)
    return;
  std::array<float, 6> loudness{};
  FIO_TBytes name{};
  const bool asked = g_host.replayGain(state.writer, loudness.data(), &name) != 0;
  const QString output =
      name.data ? QString::fromUtf8(static_cast<const char*>(name.data), name.size) : QString();
  // The name is the host's memory; output already holds its own copy, so it is released before the
  // returns below.
  if (name.data && g_host.release)
    g_host.release(name.data);
  if (!asked || QFileInfo(output).suffix().compare(QLatin1String("mp3"), Qt::CaseInsensitive) != 0)
    return;
  QByteArray tags = state.id3v2;
  PatchReplayGainTags(tags, std::span<const float, 6>(loudness));
  // Tags that the patch left unchanged are not written again.
  if (tags != state.id3v2 && g_host.write(state.writer, state.id3v2Start, tags.constData(), tags.size()) != 0)
    qWarning() << "The ReplayGain values could not be written into" << output;
}

// Takes the handle back, so the state and its encoder are freed on each path out. With no frames
// the file is not finished, and the byte count stays 0.
int32_t CloseMp3Encoding(FIO_THandle handle, int64_t frames, int64_t* byteCount, FIO_TBytes*)
{
  std::unique_ptr<TMp3EncoderState> state(static_cast<TMp3EncoderState*>(handle));
  if (byteCount)
    *byteCount = 0;
  if (!state)
    return 0;
  if (frames > 0) {
    // The finished tag frame replaces the placeholder the audio began with;
    // it has the same size.
    const QByteArray tagFrame = state->encoder->TagFrame();
    // Written only when it lies within bytes already put out, so it cannot run past the end of the
    // audio. It replaces bytes, so position and written stay as they are.
    if (!tagFrame.isEmpty() && state->audioStart + tagFrame.size() <= state->position &&
        g_host.write(state->writer, state->audioStart, tagFrame.constData(), tagFrame.size()) != 0)
      return -1;
    // This tag belongs at the very end of the file, hence after the last audio has been written.
    if (!state->id3v1.isEmpty()) {
      QByteArray id3v1 = state->id3v1;
      ResolveId3v1TagThroughHost(g_host, state->writer, id3v1);
      if (g_host.write(state->writer, state->position, id3v1.constData(), id3v1.size()) != 0)
        return -1;
      state->position += id3v1.size();
      state->written += id3v1.size();
    }
    // Can be set before the patch, which keeps the tags' length.
    if (byteCount)
      *byteCount = state->written;
    PatchReplayGain(*state);
  }
  return 0;
}

// The published MPEG-1 audio Wave format record for Layer 3: 40 bytes.
void* Mp3WaveFormat(const TFIO_FileProperties* properties)
{
  if (!properties || !g_host.allocate)
    return nullptr;
  // The record is the host's memory and goes to the caller, who gets null when there is none.
  auto* record = static_cast<uchar*>(g_host.allocate(40, 1));
  if (!record)
    return nullptr;
  const TMp3EncoderSettings settings = SettingsOf(properties->encoderSettings);
  const int channels = properties->channels;
  const uint32_t rate = uint32_t(std::max(properties->sampleRate, 0));
  const uint32_t bitRate = uint32_t(std::max(settings.bitRate, 0));
  // One channel gives 8 whatever stereo mode the settings hold; otherwise modes 3 and 4 give 2 and
  // 4, and the rest stays 1.
  uint16_t mode = 1;
  if (channels == 1)
    mode = 8;
  else if (settings.stereoMode == 3)
    mode = 2;
  else if (settings.stereoMode == 4)
    mode = 4;
  uint16_t flags = 0x10;
  flags |= settings.privateBit ? 0x1 : 0;
  flags |= settings.copyright ? 0x2 : 0;
  flags |= settings.original ? 0x4 : 0;
  flags |= settings.checksum ? 0x8 : 0;
  // At a constant 128000 bit/s and 44100 Hz the block is 128000 * 144 / 44100, cut to 417 bytes;
  // the product needs 64 bits at high rates. A VBR quality other than 0 gives 1, and a rate of 0
  // gives 0 where it would otherwise divide by it.
  WriteMpegWaveRecord(record, {.channels = quint16(channels),
                               .sampleRate = rate,
                               .bytesPerSecond = bitRate / 8,
                               .blockAlign = settings.vbrQuality != 0
                                                 ? quint16(1)
                                                 : quint16(rate ? uint64_t(bitRate) * 144 / rate : 0),
                               .layer = 4,
                               .bitRate = bitRate,
                               .mode = mode,
                               .modeExtension = quint16(channels == 2 && settings.intensityStereo ? 15 : 0),
                               .flags = flags});
  return record;
}

} // namespace

int32_t RegisterMp3Format(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info)
{
  // There is one format here, so other indexes answer 0 and leave the record alone.
  if (index != 0)
    return 0;
  // Must come before FillMp3DecodingSlots, which copies this table for the decoder.
  g_host = *host;
  info->flags = kFioCanRead | kFioCanWrite | kFioMarkersToCompanion | kFioCodec | kFioCompresses;
  info->bitDepths = 0;
  info->sampleClass = 32;
  info->id = kMp3TypeCode;
  // Cuts a text that is too long and still ends it with a zero, so the fixed fields cannot
  // overflow.
  qstrncpy(info->key, "mp3", sizeof info->key);
  qstrncpy(info->name, "MPEG-1 Layer 3 (MP3)", sizeof info->name);
  qstrncpy(info->shortName, "MP3", sizeof info->shortName);
  qstrncpy(info->defaultExtension, "mp3", sizeof info->defaultExtension);
  qstrncpy(info->readExtensions, "mp3", sizeof info->readExtensions);
  qstrncpy(info->writeExtensions, "mp3", sizeof info->writeExtensions);
  qstrncpy(info->description, "MPEG-1 Layer 3 (MP3)", sizeof info->description);
  info->encoderCan = ConformMp3;
  info->probe = ProbeMp3;
  info->getProperties = ReadMp3Properties;
  info->editSettings = EditMp3Settings;
  info->metadata = EditMp3MetaData;
  info->queryValue = QueryMp3Value;
  FillMp3DecodingSlots(*info, g_host);
  info->initEncoding = OpenMp3Encoding;
  info->encode = EncodeMp3;
  info->endEncoding = CloseMp3Encoding;
  info->waveFormat = Mp3WaveFormat;
  return 1;
}

const FIO_TFormatInfo* InitMp3Format()
{
  return RegisterFioFormats(RegisterMp3Format);
}
