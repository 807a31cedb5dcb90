/*
 * Reads the properties of an AAC source and decodes it into interleaved 32-bit floats. Both tasks
 * open a TAacDemuxer; decoding keeps it, with the codec, in a state that the caller holds as an
 * untyped pointer. Each AAC_Decode call has DecodeMore move packets from the demuxer through the
 * codec until TakeFrame has put samples into pending, then copies from there to the caller's
 * buffer. A state goes from AAC_InitDecoding through repeated AAC_Decode calls to one
 * AAC_EndDecoding.
 */
#include "model/libraries/aac/AacCodec.h"
#include "model/libraries/aac/AacDemuxer.h"
#include "model/libraries/aac/AacTagAtoms.h"

#include "model/libraries/aac/FfmpegLibraries.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

struct TAacDecoder
{
  TAacDemuxer input;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int channels = 0;
  int sampleRate = 0;
  int64_t limit = -1; // frames to deliver, -1: all
  int64_t delivered = 0;
  // Interleaved samples, so its size counts floats, while pendingAt, limit and delivered count
  // frames. Comparing them needs a factor of channels.
  std::vector<float> pending;
  size_t pendingAt = 0; // first frame of pending not yet delivered
  bool endOfInput = false;
  bool drained = false;

  // Also runs for a half-built state when AAC_InitDecoding gives up; FFmpeg's free functions
  // accept pointers that are still null. The demuxer is a member, so it closes after the codec is
  // gone.
  ~TAacDecoder()
  {
    if (!LoadFfmpeg())
      return; // nothing of FFmpeg was made
    Ffmpeg().av_frame_free(&frame);
    Ffmpeg().av_packet_free(&packet);
    Ffmpeg().avcodec_free_context(&codec);
  }
};

// The frame's samples appended to pending, interleaved; false for a frame
// the stream did not announce.
bool TakeFrame(TAacDecoder& decoder)
{
  const AVFrame& frame = *decoder.frame;
  const int channels = decoder.channels;
  // The caller's buffer is laid out for the channel count found at opening, so a change in
  // mid-stream ends decoding instead of shifting the interleaving.
  if (frame.ch_layout.nb_channels != channels || frame.sample_rate != decoder.sampleRate ||
      frame.nb_samples < 0)
    return false;
  const size_t count = size_t(frame.nb_samples);
  // What was delivered stays behind: start the buffer afresh.
  decoder.pending.erase(decoder.pending.begin(),
                        decoder.pending.begin() + ptrdiff_t(decoder.pendingAt * size_t(channels)));
  decoder.pendingAt = 0;
  const size_t first = decoder.pending.size();
  decoder.pending.resize(first + count * size_t(channels));
  float* out = decoder.pending.data() + first;
  // Planar formats hold one array per channel and are woven together: in stereo, sample 2 of
  // channel 1 lands at out[5]. 16-bit samples are scaled so that -32768 becomes -1.0 and 16384
  // becomes 0.5.
  switch (frame.format) {
  case AV_SAMPLE_FMT_FLTP:
    for (int c = 0; c < channels; ++c) {
      const auto* in = reinterpret_cast<const float*>(frame.extended_data[c]);
      for (size_t i = 0; i < count; ++i)
        out[i * size_t(channels) + size_t(c)] = in[i];
    }
    return true;
  case AV_SAMPLE_FMT_FLT:
    // An empty frame may come without data, and so may the buffer.
    if (count > 0)
      std::memcpy(out, frame.extended_data[0], count * size_t(channels) * sizeof(float));
    return true;
  case AV_SAMPLE_FMT_S16P:
    for (int c = 0; c < channels; ++c) {
      const auto* in = reinterpret_cast<const int16_t*>(frame.extended_data[c]);
      for (size_t i = 0; i < count; ++i)
        out[i * size_t(channels) + size_t(c)] = float(in[i]) / 32768.0f;
    }
    return true;
  default:
    return false;
  }
}

// Decodes until frames are pending or the stream ended; false on a failed
// read or undecodable data.
bool DecodeMore(TAacDecoder& decoder)
{
  while (decoder.pendingAt * size_t(decoder.channels) >= decoder.pending.size() && !decoder.drained) {
    // Frames are taken out before another packet goes in, so the codec has room for the packet
    // when it is sent.
    const int received = Ffmpeg().avcodec_receive_frame(decoder.codec, decoder.frame);
    if (received == 0) {
      const bool taken = TakeFrame(decoder);
      Ffmpeg().av_frame_unref(decoder.frame);
      if (!taken)
        return false;
      continue;
    }
    if (received == AVERROR_EOF) {
      decoder.drained = true;
      break;
    }
    if (received != AVERROR(EAGAIN))
      return false;
    if (decoder.endOfInput) {
      decoder.drained = true; // a decoder that wants input after the flush
      break;
    }
    const int read = Ffmpeg().av_read_frame(decoder.input.format, decoder.packet);
    if (read < 0) {
      // The end of the stream and a failed read both arrive as a negative result; only the host
      // file's flag tells them apart.
      if (decoder.input.file.failed)
        return false;
      decoder.endOfInput = true;
      // The null packet starts the flush: the codec then hands out the frames it still holds and
      // answers AVERROR_EOF.
      Ffmpeg().avcodec_send_packet(decoder.codec, nullptr);
      continue;
    }
    // A damaged packet is skipped; the reader moves on in any case.
    if (decoder.packet->stream_index == decoder.input.stream)
      Ffmpeg().avcodec_send_packet(decoder.codec, decoder.packet);
    // Packets of other streams, such as a cover picture, hold a reference too and must be released
    // as well.
    Ffmpeg().av_packet_unref(decoder.packet);
  }
  return true;
}

} // namespace

bool AAC_GetFileProperties(const FIO_THostInfo* host, FIO_TSource file, TFIO_FileProperties* properties,
                           TAacTagAtoms* atoms, const TFIO_ContainerInfo* container)
{
  if (!properties)
    return false;
  TAacDemuxer input;
  if (!input.Open(host, file, container))
    return false;
  properties->channels = input.Channels();
  properties->sampleRate = input.SampleRate();
  properties->bitsPerSample = -32;
  properties->dataOffset = input.file.base;
  properties->dataLength = input.file.size;
  // No exact length is claimed here; the demuxer's figure goes out as an estimate only.
  properties->frameCount = 0;
  properties->estimatedFrames = input.EstimatedFrames();
  const int64_t bitRate =
      input.Parameters().bit_rate > 0 ? input.Parameters().bit_rate : input.format->bit_rate;
  properties->bitRate = uint32_t(std::clamp<int64_t>(bitRate, 0, INT32_MAX));
  if (atoms) {
    AddAtomsOfMetadata(input.format->metadata, *atoms);
    for (unsigned i = 0; i < input.format->nb_streams; ++i) {
      // Cover art appears as a stream of its own with the picture attached. Its bytes are copied,
      // because the demuxer closes on return.
      const AVStream& stream = *input.format->streams[i];
      if ((stream.disposition & AV_DISPOSITION_ATTACHED_PIC) && stream.attached_pic.size > 0)
        atoms->insert("covr", QByteArray(reinterpret_cast<const char*>(stream.attached_pic.data),
                                         stream.attached_pic.size));
    }
  }
  return true;
}

void* AAC_InitDecoding(const FIO_THostInfo* host, FIO_TSource file, const TFIO_FileProperties*,
                       const TFIO_ContainerInfo* container)
{
  // Until release() the pointer owns everything made so far, so each early return frees it all.
  auto decoder = std::unique_ptr<TAacDecoder>(new (std::nothrow) TAacDecoder);
  if (!decoder || !decoder->input.Open(host, file, container))
    return nullptr;
  const AVCodec* codec = Ffmpeg().avcodec_find_decoder(decoder->input.Parameters().codec_id);
  if (!codec)
    return nullptr;
  decoder->codec = Ffmpeg().avcodec_alloc_context3(codec);
  decoder->packet = Ffmpeg().av_packet_alloc();
  decoder->frame = Ffmpeg().av_frame_alloc();
  if (!decoder->codec || !decoder->packet || !decoder->frame ||
      Ffmpeg().avcodec_parameters_to_context(decoder->codec, &decoder->input.Parameters()) < 0 ||
      Ffmpeg().avcodec_open2(decoder->codec, codec, nullptr) < 0)
    return nullptr;
  // Set once from the container's parameters; TakeFrame holds every decoded frame against these
  // two.
  decoder->channels = decoder->input.Channels();
  decoder->sampleRate = decoder->input.SampleRate();
  decoder->limit = decoder->input.KnownFrames();
  return decoder.release();
}

// May deliver fewer frames than asked without being at the end: with 1024 pending, a request for
// 4096 gets 1024. The caller must go on until 0.
int32_t AAC_Decode(void* state, void* buffer, int32_t frames, double* progress, int32_t)
{
  auto* decoder = static_cast<TAacDecoder*>(state);
  if (!decoder)
    return -1;
  if (!buffer || frames <= 0)
    return 0;
  if (!DecodeMore(*decoder))
    return -1;
  const size_t channels = size_t(decoder->channels);
  // For stereo, 2048 pending floats with pendingAt at 1000 leave 24 frames.
  int64_t count = int64_t(decoder->pending.size() / channels - decoder->pendingAt);
  count = std::min<int64_t>(count, frames);
  // The frames after the length the file records are the encoder's padding.
  if (decoder->limit >= 0)
    count = std::clamp<int64_t>(decoder->limit - decoder->delivered, 0, count);
  // Nothing pending may mean no buffer at all: copying none from it is no
  // copy either.
  if (count > 0)
    std::memcpy(buffer, decoder->pending.data() + decoder->pendingAt * channels,
                size_t(count) * channels * sizeof(float));
  // With a limit of 2500 and 2048 delivered, 452 of 1024 pending frames go out. The other 572 stay
  // pending, so later calls decode nothing more and answer 0.
  decoder->pendingAt += size_t(count);
  decoder->delivered += count;
  if (progress && (decoder->drained || count == 0))
    *progress = 1; // the index of an MP4 file may lie behind the audio
  else if (progress && decoder->input.file.size > 0)
    *progress = std::clamp(double(decoder->input.file.position) / double(decoder->input.file.size), 0.0, 1.0);
  return int32_t(count);
}

void AAC_EndDecoding(void* state)
{
  delete static_cast<TAacDecoder*>(state);
}
