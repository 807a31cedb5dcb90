/*
 * Connects Ogg Vorbis to the program's format interface through the Ogg and Vorbis libraries. In
 * decoding, file blocks go into the sync buffer and come out as pages, then packets, then float
 * frames, which wait in a FIFO and are delivered as 16-bit samples. Encoding runs the other way,
 * from float channels to packets and to pages written one behind the other. Encoder settings
 * travel between the calls as a little-endian blob in the file properties. The registration
 * callback must run first, because it stores the host functions for reading, writing and memory.
 */
#include "model/codecs/OggFormat.h"

#include "framework/appkit/TSettingsRequestType.h"
#include "model/formats/FormatRegistry.h"

#include "model/audio/SampleConversion.h"
#include "model/audio/TMultiChannelFifo.h"
#include "model/audio/TSampleFormat.h"
#include "model/codecs/CodecSettingsRequests.h"
#include "model/codecs/OggVorbisLibraries.h"
#include "model/codecs/VorbisChannelOrder.h"
#include "model/codecs/VorbisComments.h"
#include "model/formats/HostBytes.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>

// The dialogs this file asks for.
const TSettingsRequestType<TOggSettingsRequest>
    kOggSettingsRequestType("model/codecs: Ogg Vorbis encoder settings");

namespace {

FIO_THostInfo g_host{};

constexpr uint32_t kOggFlags = kFioCanRead | kFioCanWrite | kFioCodec | kFioCompresses;
constexpr int32_t kReadBlock = 4096;

QByteArray BlobOfSettings(TOggEncoderSettings settings)
{
  // Walks mode and the twelve words behind it as one array, so these thirteen int32 fields must
  // stay adjacent. The parameter is a copy, and the caller's settings keep the host's byte order.
  for (int32_t* word = &settings.mode; word < &settings.mode + 13; ++word)
    *word = qToLittleEndian(*word);
  return QByteArray(reinterpret_cast<const char*>(&settings), sizeof settings);
}

bool HasSettings(const FIO_TBytes& blob)
{
  // A blob of another size counts as no settings, and OggSettingsOfBlob then answers the defaults.
  return blob.data && blob.size == int32_t(sizeof(TOggEncoderSettings));
}

// Decoder state between calls. streamStarted and synthesis tell ClearDecoder which library objects
// were initialised. sync can hold bytes already read from the file but not yet decoded, so
// position runs ahead of the sound.
struct TOggDecoderState
{
  FIO_TSource file = nullptr;
  int64_t position = 0;
  int64_t size = 0;
  TMultiChannelFifo frames; // pending frames from `offset`, `pending` of them
  int32_t pending = 0;
  int32_t offset = 0;
  ogg_sync_state sync{};
  ogg_stream_state stream{};
  ogg_page page{};
  ogg_packet packet{};
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  bool streamStarted = false;
  bool synthesis = false;
  bool endOfStream = false;
};

// Reads the next block of at most `limit` bytes into the sync buffer:
// the count read, 0 at the end of the file, -1 when the read fails.
int32_t ReadBlock(TOggDecoderState& state, int32_t limit)
{
  const auto& f = OggVorbis();
  const int32_t count = int32_t(std::clamp<int64_t>(state.size - state.position, 0, limit));
  if (count == 0)
    return 0;
  char* buffer = f.ogg_sync_buffer(&state.sync, count);
  if (!buffer || g_host.read(state.file, state.position, buffer, count) != 0)
    return -1;
  f.ogg_sync_wrote(&state.sync, count);
  state.position += count;
  return count;
}

void ClearDecoder(TOggDecoderState& state)
{
  // Frees in the reverse order of creation, the block before the dsp state and that before the
  // info it refers to. The sync state is cleared in each case, as ReadVorbisHeaders initialises it
  // first.
  const auto& f = OggVorbis();
  if (state.streamStarted) {
    f.ogg_stream_clear(&state.stream);
    if (state.synthesis) {
      f.vorbis_block_clear(&state.block);
      f.vorbis_dsp_clear(&state.dsp);
    }
    f.vorbis_comment_clear(&state.comment);
    f.vorbis_info_clear(&state.info);
  }
  f.ogg_sync_clear(&state.sync);
}

// The three header packets. Only a stream whose three headers the library
// accepted can be decoded; anything else is not an Ogg Vorbis file.
bool ReadVorbisHeaders(TOggDecoderState& state, TFIO_FileProperties* properties)
{
  const auto& f = OggVorbis();
  f.ogg_sync_init(&state.sync);
  // The first page must start the file and lie whole within the first 4096 bytes; it carries the
  // identification header, and pageout answers 1 for a complete page.
  if (ReadBlock(state, kReadBlock) <= 0 || f.ogg_sync_pageout(&state.sync, &state.page) != 1)
    return false;
  f.ogg_stream_init(&state.stream, f.ogg_page_serialno(&state.page));
  f.vorbis_info_init(&state.info);
  f.vorbis_comment_init(&state.comment);
  state.streamStarted = true;
  if (f.ogg_stream_pagein(&state.stream, &state.page) < 0 ||
      f.ogg_stream_packetout(&state.stream, &state.packet) != 1 ||
      f.vorbis_synthesis_headerin(&state.info, &state.comment, &state.packet) < 0)
    return false;
  int headers = 1;
  // The comment and setup headers may share a page or run over several. pageout answers 0 when it
  // needs more data and a negative value after skipping bytes, which is tried again; packetout
  // answers 0 when the packet goes on in the next page.
  while (headers < 3) {
    const int page = f.ogg_sync_pageout(&state.sync, &state.page);
    if (page < 0)
      continue;
    if (page == 0) {
      if (ReadBlock(state, kReadBlock) <= 0)
        return false;
      continue;
    }
    if (f.ogg_stream_pagein(&state.stream, &state.page) < 0)
      continue;
    while (headers < 3) {
      const int packet = f.ogg_stream_packetout(&state.stream, &state.packet);
      if (packet == 0)
        break;
      if (packet < 0 || f.vorbis_synthesis_headerin(&state.info, &state.comment, &state.packet) < 0)
        return false;
      ++headers;
    }
  }
  if (ReadBlock(state, kReadBlock) < 0)
    return false;
  // OggOpenDecoder passes null: it needs the headers for the library alone, and the tags stay as
  // they are.
  if (properties) {
    for (FIO_TBytes* blob : {&properties->metadata, &properties->extraMetadata}) {
      g_host.release(blob->data);
      *blob = FIO_TBytes{};
    }
    std::vector<QByteArray> texts;
    for (int i = 0; i < state.comment.comments; ++i)
      texts.emplace_back(state.comment.user_comments[i], state.comment.comment_lengths[i]);
    VorbisCommentsToTags(properties, texts, g_host);
    properties->channels = state.info.channels;
    properties->sampleRate = int32_t(state.info.rate);
    properties->bitRate = state.info.bitrate_nominal > 0 ? uint32_t(state.info.bitrate_nominal) : 0;
    properties->bitsPerSample = 16;
  }
  return true;
}

int32_t OggConformEncoderFormat(int32_t* rate, int32_t* channels)
{
  // Answers 1 when both values can stay and 0 when one was changed; null pointers are skipped. A
  // rate of 96000 becomes 44100 with the answer 0.
  int32_t answer = 1;
  if (channels && *channels > kVorbisMaxChannels) {
    *channels = kVorbisMaxChannels;
    answer = 0;
  }
  if (rate) {
    const int32_t rates[] = {16000, 22050, 24000, 32000, 44100, 48000};
    if (std::find(std::begin(rates), std::end(rates), *rate) == std::end(rates)) {
      *rate = 44100;
      answer = 0;
    }
  }
  return answer;
}

int32_t OggProbeFile(FIO_TSource, const uint8_t*, int32_t, const char* extension)
{
  // Goes by the extension alone, in upper or lower case; the content is tested in
  // OggReadFileProperties.
  return extension && QByteArray(extension).toLower() == "ogg" ? 1 : 0;
}

int32_t OggReadFileProperties(FIO_TSource file, TFIO_FileProperties* properties, const TFIO_ContainerInfo*)
{
  if (!LoadOggVorbisLibraries())
    return -1;
  TOggDecoderState state;
  state.file = file;
  state.size = g_host.getSize(file);
  const bool read = ReadVorbisHeaders(state, properties);
  ClearDecoder(state);
  return read ? 0 : -1;
}

int32_t OggEditEncoderSettings(int64_t windowId, TFIO_FileProperties* properties, int32_t mode,
                               FIO_TBytes* text)
{
  FIO_TBytes& blob = properties->encoderSettings;
  const bool present = HasSettings(blob);
  // Mode 1 stores the defaults where no usable settings exist, mode 2 writes a short summary such
  // as CBR 192 kbps for a bit rate of 192000, and another mode opens the dialog. A dialog that
  // answers false gives -1 and leaves the blob untouched.
  if (mode == 1) {
    if (present)
      return 0;
    return SetHostBytes(blob, BlobOfSettings(TOggEncoderSettings()), g_host) ? 0 : -1;
  }
  if (mode == 2) {
    if (present && text) {
      const TOggEncoderSettings settings = OggSettingsOfBlob(blob);
      const QByteArray summary = settings.mode == 1
                                     ? QByteArray("VBR")
                                     : "CBR " + QByteArray::number(settings.bitRate / 1000) + " kbps";
      if (!SetHostBytes(*text, summary, g_host))
        return -1;
    }
    return 0;
  }
  TOggEncoderSettings settings = OggSettingsOfBlob(blob);
  TOggSettingsRequest request(windowId, settings);
  if (!g_interaction->EditSettings(request))
    return -1;
  return SetHostBytes(blob, BlobOfSettings(settings), g_host) ? 0 : -1;
}

double OggEstimateSizeRatio(int32_t mode, const TFIO_FileProperties* properties)
{
  if (mode != 0 || !HasSettings(properties->encoderSettings) || properties->sampleRate <= 0 ||
      properties->channels <= 0)
    return 0;
  // Encoded bytes a second over those of 16-bit PCM: 128000 bit/s is 16000 bytes, stereo at 44100
  // Hz is 176400, so the ratio is about 0.09. An answer of 0 stands for no estimate.
  return OggSettingsOfBlob(properties->encoderSettings).bitRate * 0.125 /
         (double(properties->sampleRate) * properties->channels * 2);
}

FIO_THandle OggOpenDecoder(FIO_TSource file, TFIO_FileProperties*, const TFIO_ContainerInfo*)
{
  if (!LoadOggVorbisLibraries())
    return nullptr;
  auto* state = new (std::nothrow) TOggDecoderState;
  if (!state)
    return nullptr;
  state->file = file;
  state->size = g_host.getSize(file);
  const auto& f = OggVorbis();
  // Reads the headers afresh, as each open has its own library state. What ReadVorbisHeaders read
  // past them stays in the sync buffer and is the first audio to be decoded.
  bool ready = ReadVorbisHeaders(*state, nullptr);
  if (ready) {
    ready = f.vorbis_synthesis_init(&state->dsp, &state->info) == 0;
    if (ready) {
      f.vorbis_block_init(&state->dsp, &state->block);
      state->synthesis = true;
    }
  }
  if (!ready || !state->frames.EnsureSize(state->info.channels, 0)) {
    ClearDecoder(*state);
    delete state;
    return nullptr;
  }
  return state;
}

// Appends decoded frames behind the pending ones; false without memory.
bool KeepFrames(TOggDecoderState& state, float* const* pcm, int32_t count)
{
  const int32_t end = state.offset + state.pending;
  if (end + count > state.frames.GetCapacity()) {
    // Growth keeps the frames before end and clears the new room: with end 1000, count 500 and
    // capacity 1200 the FIFO grows to 1500, and frames 1000 to 1499 are zeroed.
    const int32_t old = state.frames.GetCapacity();
    if (!state.frames.Resize(end + count, TMultiChannelFifo::kKeepStart))
      return false;
    for (int c = 0; c < state.frames.GetChannelCount(); ++c)
      std::fill(state.frames.GetChannels()[c] + std::min(old, end),
                state.frames.GetChannels()[c] + end + count, 0.0f);
  }
  const int channels = state.frames.GetChannelCount();
  // Vorbis and Wave order channels differently: three are left, centre, right in Vorbis and left,
  // right, centre in Wave. c counts in Vorbis order, and the frames are stored in Wave order.
  for (int c = 0; c < channels; ++c)
    std::memcpy(state.frames.GetChannels()[WaveChannelOfVorbisChannel(channels, c)] + end, pcm[c],
                size_t(count) * sizeof(float));
  state.pending += count;
  return true;
}

int32_t Deliver(TOggDecoderState& state, void* buffer, int32_t wanted, double* progress)
{
  if (progress && state.size > 0)
    *progress = double(state.position) / double(state.size);
  const int32_t n = std::min(state.pending, wanted);
  if (n <= 0)
    return 0;
  ConvertFromFloat(state.frames.GetChannels(), -1, state.offset, state.frames.GetChannelCount(), n, buffer, 0,
                   kFormatInt16LE);
  state.offset += n;
  state.pending -= n;
  // An empty FIFO starts again at its front; otherwise end in KeepFrames would creep up and the
  // buffer grow with the file.
  if (state.pending == 0)
    state.offset = 0;
  return n;
}

// Decodes the packets of the page in hand; false without memory.
bool DecodePage(TOggDecoderState& state)
{
  const auto& f = OggVorbis();
  if (f.ogg_stream_pagein(&state.stream, &state.page) < 0)
    return true; // a page of another stream
  for (int packet; (packet = f.ogg_stream_packetout(&state.stream, &state.packet)) != 0;) {
    if (packet < 0)
      continue;
    if (f.vorbis_synthesis(&state.block, &state.packet) == 0)
      f.vorbis_synthesis_blockin(&state.dsp, &state.block);
    float** pcm = nullptr;
    for (int ready; (ready = f.vorbis_synthesis_pcmout(&state.dsp, &pcm)) > 0;) {
      if (!KeepFrames(state, pcm, ready))
        return false;
      // Tells the library that the frames were taken. Without it pcmout would offer the same ones
      // again and the loop would not end. It must follow KeepFrames, because pcm points into the
      // library's memory.
      f.vorbis_synthesis_read(&state.dsp, ready);
    }
  }
  if (f.ogg_page_eos(&state.page))
    state.endOfStream = true;
  return true;
}

int32_t OggDecodeBlock(FIO_THandle handle, void* buffer, int32_t frames, double* progress, int32_t limit)
{
  auto& state = *static_cast<TOggDecoderState*>(handle);
  if (frames < 0 || (frames > 0 && !buffer))
    return -1;
  // Pending frames are handed out before more is decoded, so an answer can be shorter than asked
  // while sound still follows; 0 marks the end.
  if (state.pending > 0 && frames > 0)
    return Deliver(state, buffer, frames, progress);
  const auto& f = OggVorbis();
  // Decodes the pages in the sync buffer before reading more. The loop ends after a read once
  // frames are pending, and the block just read waits in the buffer for a later call. At the end
  // of the file the remaining frames go out.
  while (!state.endOfStream) {
    const int page = f.ogg_sync_pageout(&state.sync, &state.page);
    if (page > 0) {
      if (!DecodePage(state))
        return -1;
      continue;
    }
    if (page < 0)
      continue; // a gap in the data: the next page follows
    const int32_t read = ReadBlock(state, limit > 0 ? std::min(limit, kReadBlock) : kReadBlock);
    if (read < 0)
      return -1;
    if (read == 0)
      state.endOfStream = true;
    else if (state.pending > 0)
      break;
  }
  return Deliver(state, buffer, frames, progress);
}

int32_t OggCloseDecoder(FIO_THandle handle)
{
  auto* state = static_cast<TOggDecoderState*>(handle);
  ClearDecoder(*state);
  delete state;
  return 0;
}

// infoStarted and analysis tell ClearEncoder how far OggOpenEncoder came. position is where the
// next piece of a page is written, starting at 0.
struct TOggEncoderState
{
  vorbis_info info{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  vorbis_comment comment{};
  ogg_stream_state stream{};
  ogg_page page{};
  ogg_packet packet{};
  void* writer = nullptr;
  int32_t channels = 0;
  int64_t position = 0;
  bool infoStarted = false;
  bool analysis = false;
  bool endOfStream = false;
};

void ClearEncoder(TOggEncoderState& state)
{
  const auto& f = OggVorbis();
  if (state.analysis) {
    f.ogg_stream_clear(&state.stream);
    f.vorbis_block_clear(&state.block);
    f.vorbis_dsp_clear(&state.dsp);
  }
  if (state.infoStarted) {
    f.vorbis_comment_clear(&state.comment);
    f.vorbis_info_clear(&state.info);
  }
}

bool WritePage(TOggEncoderState& state)
{
  for (const auto& [data, length] : {std::pair(state.page.header, state.page.header_len),
                                     std::pair(state.page.body, state.page.body_len)}) {
    if (length > 0 && g_host.write(state.writer, state.position, data, int32_t(length)) != 0)
      return false;
    state.position += length;
  }
  return true;
}

void SetErrorText(FIO_TBytes* text, const QString& message)
{
  if (text)
    SetHostBytes(*text, message.toUtf8(), g_host);
}

FIO_THandle OggOpenEncoder(void* writer, TFIO_FileProperties* properties, FIO_TBytes* errorText, void*)
{
  if (!LoadOggVorbisLibraries() || !properties->encoderSettings.data || properties->channels <= 0)
    return nullptr;
  auto* state = new (std::nothrow) TOggEncoderState;
  if (!state)
    return nullptr;
  const auto& f = OggVorbis();
  state->writer = writer;
  state->channels = properties->channels;
  const TOggEncoderSettings settings = OggSettingsOfBlob(properties->encoderSettings);
  f.vorbis_info_init(&state->info);
  f.vorbis_comment_init(&state->comment);
  state->infoStarted = true;
  // quality is in thousandths: 500 becomes 0.5. The -1 values leave the highest and lowest rate
  // unset, so bitRate is the nominal rate the encoder aims at.
  const int rejected = settings.mode == 1
                           ? f.vorbis_encode_init_vbr(&state->info, state->channels, properties->sampleRate,
                                                      float(settings.quality * 0.001))
                           : f.vorbis_encode_init(&state->info, state->channels, properties->sampleRate, -1,
                                                  settings.bitRate, -1);
  if (rejected) {
    SetErrorText(errorText,
                 QCoreApplication::translate(
                     "Ogg", "The encoding settings are not compatible with the sample rate and number of "
                            "channels."));
    ClearEncoder(*state);
    delete state;
    return nullptr;
  }
  TCommentTags tags = CommentTagsOfBlob(properties->metadata);
  if (properties->fileTitle.data && properties->fileTitle.size > 0)
    ReplaceFileNameInTitle(tags, QString::fromUtf8(static_cast<const char*>(properties->fileTitle.data),
                                                   properties->fileTitle.size));
  ResolveCommentVariables(tags, writer, g_host);
  for (const QByteArray& text : CommentTexts(tags)) {
    // Splits at the first equals sign, so TITLE=A=B gives the name TITLE and the value A=B.
    const int equals = text.indexOf('=');
    f.vorbis_comment_add_tag(&state->comment, text.left(equals).constData(),
                             text.mid(equals + 1).constData());
  }
  f.vorbis_analysis_init(&state->dsp, &state->info);
  f.vorbis_block_init(&state->dsp, &state->block);
  // Ogg tells streams apart by serial number, hence a random one; the mask keeps it from being
  // negative.
  f.ogg_stream_init(&state->stream, int(QRandomGenerator::global()->generate() & 0x7fffffff));
  state->analysis = true;
  ogg_packet headers[3];
  f.vorbis_analysis_headerout(&state->dsp, &state->comment, &headers[0], &headers[1], &headers[2]);
  for (ogg_packet& header : headers)
    f.ogg_stream_packetin(&state->stream, &header);
  bool written = false;
  // Flushing forces the header packets out, so that the audio begins on a page of its own, as
  // Vorbis in Ogg requires. written stays false when no page comes, and the open fails.
  while (f.ogg_stream_flush(&state->stream, &state->page) != 0) {
    written = WritePage(*state);
    if (!written)
      break;
  }
  if (!written) {
    ClearEncoder(*state);
    delete state;
    return nullptr;
  }
  return state;
}

int32_t OggEncodeBlock(FIO_THandle handle, const void* samples, int32_t frames, int32_t* taken, int64_t*,
                       FIO_TBytes*)
{
  auto& state = *static_cast<TOggEncoderState*>(handle);
  const auto& f = OggVorbis();
  if (frames < 0 || (frames > 0 && !samples))
    return -1;
  // samples is an array of channel pointers, in Wave order. A call with 0 frames must skip this
  // part, because telling the library that 0 frames were written ends the stream.
  if (frames > 0) {
    const auto* channels = static_cast<const float* const*>(samples);
    float** buffer = f.vorbis_analysis_buffer(&state.dsp, frames);
    for (int c = 0; c < state.channels; ++c)
      std::memcpy(buffer[c], channels[WaveChannelOfVorbisChannel(state.channels, c)],
                  size_t(frames) * sizeof(float));
    f.vorbis_analysis_wrote(&state.dsp, frames);
  }
  // A null taken marks the last call. The 0 ends the stream, and the loop below then drains what
  // the library still holds, up to the page with the end mark.
  if (!taken)
    f.vorbis_analysis_wrote(&state.dsp, 0);
  while (f.vorbis_analysis_blockout(&state.dsp, &state.block) == 1) {
    f.vorbis_analysis(&state.block, nullptr);
    f.vorbis_bitrate_addblock(&state.block);
    while (f.vorbis_bitrate_flushpacket(&state.dsp, &state.packet) == 1) {
      f.ogg_stream_packetin(&state.stream, &state.packet);
      // pageout gives a page when enough data has gathered, so packets can wait in the stream
      // until a later call.
      while (!state.endOfStream && f.ogg_stream_pageout(&state.stream, &state.page) != 0) {
        if (!WritePage(state))
          return -1;
        if (f.ogg_page_eos(&state.page))
          state.endOfStream = true;
      }
    }
  }
  if (taken)
    *taken = frames;
  return 0;
}

int32_t OggCloseEncoder(FIO_THandle handle, int64_t, int64_t*, FIO_TBytes*)
{
  auto* state = static_cast<TOggEncoderState*>(handle);
  // Writes nothing: sound still held by the library is lost unless a last encode call with a null
  // taken came before.
  ClearEncoder(*state);
  delete state;
  return 0;
}

} // namespace

TOggEncoderSettings OggSettingsOfBlob(const FIO_TBytes& blob)
{
  TOggEncoderSettings settings;
  if (HasSettings(blob)) {
    // Undoes BlobOfSettings: the bytes are copied out, then the thirteen words are put back in
    // host order.
    std::memcpy(&settings, blob.data, sizeof settings);
    for (int32_t* word = &settings.mode; word < &settings.mode + 13; ++word)
      *word = qFromLittleEndian(*word);
  }
  return settings;
}

int32_t RegisterOggFormat(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info)
{
  if (index != 0)
    return 0;
  g_host = *host;
  info->flags = kOggFlags;
  info->bitDepths = 0;
  info->sampleClass = 64;
  info->id = kOggTypeCode;
  qstrncpy(info->key, "ogg", sizeof info->key);
  qstrncpy(info->name, "Ogg Vorbis", sizeof info->name);
  qstrncpy(info->shortName, "Ogg", sizeof info->shortName);
  qstrncpy(info->readExtensions, "ogg", sizeof info->readExtensions);
  qstrncpy(info->writeExtensions, "ogg", sizeof info->writeExtensions);
  qstrncpy(info->defaultExtension, "ogg", sizeof info->defaultExtension);
  qstrncpy(info->description, "Ogg Vorbis", sizeof info->description);
  info->encoderCan = OggConformEncoderFormat;
  info->probe = OggProbeFile;
  info->getProperties = OggReadFileProperties;
  info->editSettings = OggEditEncoderSettings;
  info->queryValue = OggEstimateSizeRatio;
  info->metadata = OggEditMetaData;
  info->initDecoding = OggOpenDecoder;
  info->decode = OggDecodeBlock;
  info->endDecoding = OggCloseDecoder;
  info->initEncoding = OggOpenEncoder;
  info->encode = OggEncodeBlock;
  info->endEncoding = OggCloseEncoder;
  return 1;
}

const FIO_TFormatInfo* InitOggFormat()
{
  return RegisterFioFormats(RegisterOggFormat);
}
