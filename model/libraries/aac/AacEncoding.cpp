/*
 * Encodes interleaved float samples to AAC-LC with FFmpeg and muxes them as MP4, 3GP, ADTS or
 * LATM, through the host's write function or into a file at a path. AAC_InitEncoding checks the
 * settings, opens encoder and muxer and writes the header and cover pictures; AAC_Encode gathers
 * samples into whole encoder frames; AAC_EndEncoding drains the encoder, writes the trailer and
 * adds the freeform tags. One TAacEncoder carries the state between these calls as an opaque
 * pointer. AAC_EndEncoding deletes it, so it must also be called for an abandoned file.
 */
#include "model/libraries/aac/AacCodec.h"
#include "model/libraries/aac/AacCoverPictures.h"
#include "model/libraries/aac/AacDemuxer.h"
#include "model/libraries/aac/AacEncoderLimits.h"
#include "model/libraries/aac/AacHostIo.h"
#include "model/libraries/aac/AacTagAtoms.h"
#include "model/libraries/aac/TAacEncoderSettings.h"

#include "model/libraries/aac/FfmpegLibraries.h"
#include "model/libraries/aac/Mp4FreeformItems.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

namespace {

// The encoder's quality scale for the variable-bit-rate levels, lowest first.
const double kVbrQualities[] = {0.3, 0.5, 0.8, 1.1, 1.5, 2.0};

QString Tr(const char* text)
{
  return QCoreApplication::translate("AacCodec", text);
}

// Hands the text to the caller in memory of the host's allocator, as the host is the one to free
// it. Without errorText or an allocator the text is dropped. errorText->data must be initialised,
// since its old value goes to the host's release.
void SetError(const FIO_THostInfo* host, FIO_TBytes* errorText, const QString& text)
{
  if (!errorText || !host || !host->allocate)
    return;
  const QByteArray bytes = text.toUtf8();
  void* data = host->allocate(int32_t(bytes.size() + 1), 0);
  if (!data)
    return;
  std::memcpy(data, bytes.constData(), size_t(bytes.size()) + 1);
  // The old text is released only after the new memory is there, so a failed allocation leaves
  // errorText as it was.
  if (host->release)
    host->release(errorText->data);
  errorText->data = data;
  // The size leaves out the terminating zero, which is copied all the same.
  errorText->size = int32_t(bytes.size());
}

// The state of one encoding. The I/O context holds the address of the file member, so an encoder
// must stay where it was created.
struct TAacEncoder
{
  const FIO_THostInfo* host = nullptr;
  TAacHostFile file;
  TAvioContext io;
  // Tells who owns format->pb: FFmpeg's own file when true, closed here by avio_closep; the io
  // member when false.
  bool byPath = false;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  int channels = 0;
  int frameSize = 0;
  std::vector<float> queued; // interleaved frames short of a whole encoder frame
  // Frames handed to the encoder so far, which is also the time stamp of the next one, as the
  // codec's time base is one sample.
  int64_t pts = 0;
  // The tags FFmpeg does not write, added to the file it wrote at the path.
  QList<TMp4FreeformItem> freeform;
  // A copy, because the freeform items are added in a later call than the one that was given the
  // path.
  std::string path;

  ~TAacEncoder()
  {
    // avformat_free_context does not close pb, so the file at a path is closed first. A host
    // context is freed by the io member, which is destroyed after this body and thus after the
    // format that points to it.
    if (format && byPath)
      Ffmpeg().avio_closep(&format->pb);
    Ffmpeg().avformat_free_context(format);
    Ffmpeg().av_frame_free(&frame);
    Ffmpeg().av_packet_free(&packet);
    Ffmpeg().avcodec_free_context(&codec);
  }

  // Writes are buffered, so an error may surface later than the call that caused it; this asks the
  // flag of the host file and the error kept in FFmpeg's own file context.
  bool Failed() const { return file.failed || (byPath && format && format->pb && format->pb->error < 0); }
};

// Writes every packet the encoder has ready.
bool WritePackets(TAacEncoder& encoder)
{
  for (;;) {
    const int received = Ffmpeg().avcodec_receive_packet(encoder.codec, encoder.packet);
    // Both are the normal end: EAGAIN means the encoder wants more samples, EOF that it is drained
    // after the null frame.
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
      return !encoder.Failed();
    if (received < 0)
      return false;
    // The muxer may have replaced the stream's time base while writing the header, so packets are
    // converted from the encoder's one.
    Ffmpeg().av_packet_rescale_ts(encoder.packet, encoder.codec->time_base, encoder.stream->time_base);
    encoder.packet->stream_index = encoder.stream->index;
    // The muxer takes over the packet's data and leaves the packet blank, ready for the next
    // round.
    if (Ffmpeg().av_interleaved_write_frame(encoder.format, encoder.packet) < 0 || encoder.Failed())
      return false;
  }
}

// Encodes the first frames of the queue (at most one encoder frame).
bool EncodeQueued(TAacEncoder& encoder, int frames)
{
  // The encoder may still hold a reference to the samples of the last frame; this gives the frame
  // a buffer of its own before they are overwritten.
  if (Ffmpeg().av_frame_make_writable(encoder.frame) < 0)
    return false;
  const size_t channels = size_t(encoder.channels);
  for (size_t c = 0; c < channels; ++c) {
    // The encoder wants one plane per channel: a stereo queue of L0 R0 L1 R1 becomes L0 L1 in
    // plane 0 and R0 R1 in plane 1.
    auto* out = reinterpret_cast<float*>(encoder.frame->extended_data[c]);
    for (size_t i = 0; i < size_t(frames); ++i)
      out[i] = encoder.queued[i * channels + c];
  }
  // Fewer than frameSize only for the last frame of the file, which AAC_EndEncoding sends.
  encoder.frame->nb_samples = frames;
  encoder.frame->pts = encoder.pts;
  encoder.pts += frames;
  encoder.queued.erase(encoder.queued.begin(), encoder.queued.begin() + ptrdiff_t(size_t(frames) * channels));
  // Taking out all packets after each frame keeps the encoder ready to accept the next one.
  return Ffmpeg().avcodec_send_frame(encoder.codec, encoder.frame) >= 0 && WritePackets(encoder);
}

// FFmpeg's short name of the muxer for a container; null makes AAC_InitEncoding refuse the
// container.
const char* MuxerOf(EAacContainer container)
{
  switch (container) {
  case EAacContainer::kMpeg4:
    return "mp4";
  case EAacContainer::k3gpp:
    return "3gp";
  case EAacContainer::kAdts:
    return "adts";
  case EAacContainer::kLatm:
    return "latm";
  default:
    return nullptr; // ADIF and ADTS with CRC: FFmpeg writes neither
  }
}

// The offered rate closest to the wanted one; the list must not be empty. With 96000 and 128000
// offered, 100000 gives 96000; at an equal distance the earlier entry wins. The differences are
// taken in 64 bits so that they cannot overflow.
int32_t NearestOffered(int32_t bitRate, const std::vector<int32_t>& offered)
{
  return *std::min_element(offered.begin(), offered.end(), [bitRate](int32_t a, int32_t b) {
    return std::abs(int64_t(a) - bitRate) < std::abs(int64_t(b) - bitRate);
  });
}

// The encoder of the settings; a text of the cause when it cannot be.
QString OpenCodec(TAacEncoder& encoder, const TAacEncoderSettings& settings, int32_t rate)
{
  const AVCodec* codec = Ffmpeg().avcodec_find_encoder_by_name("aac");
  if (!codec)
    return Tr("No AAC encoder is installed.");
  encoder.codec = Ffmpeg().avcodec_alloc_context3(codec);
  if (!encoder.codec)
    return Tr("Out of memory.");
  AVCodecContext& context = *encoder.codec;
  context.sample_fmt = AV_SAMPLE_FMT_FLTP;
  context.sample_rate = rate;
  context.time_base = AVRational{1, rate};
  Ffmpeg().av_channel_layout_default(&context.ch_layout, encoder.channels);
  context.profile = FF_PROFILE_AAC_LOW;
  if (settings.bitRateMode == EBitRateMode::kVariable) {
    // The level is an index into the six qualities, so it is clamped to 0..5. Level 3 gives 1.1,
    // which times FF_QP2LAMBDA (118) is 129.8, rounded to 130.
    const int level = std::clamp(settings.vbrLevel, 0, 5);
    context.flags |= AV_CODEC_FLAG_QSCALE;
    context.global_quality = int(std::lround(kVbrQualities[level] * FF_QP2LAMBDA));
  } else {
    const std::vector<int32_t> offered = PossibleBitRates(EAacType::kLc, rate, encoder.channels);
    context.bit_rate = offered.empty() ? settings.bitRate : NearestOffered(settings.bitRate, offered);
  }
  // Such muxers want the codec's configuration in the stream header rather than in the packets.
  // The flag counts when the codec is opened, so the format must exist before this function is
  // called.
  if (encoder.format->oformat->flags & AVFMT_GLOBALHEADER)
    context.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVDictionary* options = nullptr;
  // The lowest quality is the fast coder; the others search for the best
  // quantisation.
  Ffmpeg().av_dict_set(&options, "aac_coder", settings.quality <= 0 ? "fast" : "twoloop", 0);
  const int opened = Ffmpeg().avcodec_open2(encoder.codec, codec, &options);
  // avcodec_open2 leaves the options it did not use in the dictionary, which stays the caller's to
  // free.
  Ffmpeg().av_dict_free(&options);
  if (opened < 0)
    return Tr("The AAC encoder refused the settings.");
  encoder.frameSize = context.frame_size > 0 ? context.frame_size : 1024;
  return {};
}

// Adds the cover pictures of the atoms as attached pictures (MP4 only); the
// muxer wants their size. Pictures of other formats, or broken ones, are
// left out.
bool AddPictures(TAacEncoder& encoder, const TAacTagAtoms& atoms, std::vector<QByteArray>& pictures)
{
  // A multi-hash gives the values last first.
  QList<QByteArray> covers = atoms.values("covr");
  // Reversed, the pictures get their streams in the order they were inserted in.
  std::reverse(covers.begin(), covers.end());
  for (const QByteArray& picture : covers) {
    const std::optional<TCoverPicture> cover = CoverPictureOf(picture);
    if (!cover)
      continue;
    AVStream* stream = Ffmpeg().avformat_new_stream(encoder.format, nullptr);
    if (!stream)
      return false;
    stream->disposition = AV_DISPOSITION_ATTACHED_PIC;
    stream->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
    stream->codecpar->codec_id = cover->png ? AV_CODEC_ID_PNG : AV_CODEC_ID_MJPEG;
    stream->codecpar->width = cover->width;
    stream->codecpar->height = cover->height;
    stream->time_base = AVRational{1, 90000};
    // Added only together with a stream, so that pictures[i] belongs to stream i + 1;
    // WritePictures counts on this.
    pictures.push_back(picture);
  }
  return true;
}

// Writes each picture as the single packet of its stream. The header must be written already; with
// no pictures it does nothing and succeeds.
bool WritePictures(TAacEncoder& encoder, const std::vector<QByteArray>& pictures)
{
  for (size_t i = 0; i < pictures.size(); ++i) {
    AVPacket* packet = Ffmpeg().av_packet_alloc();
    if (!packet || Ffmpeg().av_new_packet(packet, int(pictures[i].size())) < 0) {
      Ffmpeg().av_packet_free(&packet);
      return false;
    }
    std::memcpy(packet->data, pictures[i].constData(), size_t(pictures[i].size()));
    // Stream 0 is the audio, created before the pictures' streams.
    packet->stream_index = int(i) + 1;
    packet->flags |= AV_PKT_FLAG_KEY;
    packet->pts = packet->dts = 0;
    const int written = Ffmpeg().av_interleaved_write_frame(encoder.format, packet);
    Ffmpeg().av_packet_free(&packet);
    if (written < 0)
      return false;
  }
  return true;
}

// The movie box the writer kept (the last bytes written) grown by the
// freeform items, written again where it was.
bool AddFreeformItemsToKeptMovie(TAacEncoder& encoder)
{
  TAacHostFile& file = encoder.file;
  // The kept bytes must reach exactly to the end of the stream; otherwise the longer box would
  // overwrite bytes that follow it.
  if (file.keptFrom < 0 || file.keptFrom + file.kept.size() != file.size)
    return false;
  const QByteArray box = MovieBoxWithFreeformItems(file.kept, encoder.freeform);
  if (box.isEmpty() ||
      encoder.host->write(file.handle, file.base + file.keptFrom, box.constData(), int32_t(box.size())) != 0)
    return false;
  file.size = file.keptFrom + box.size();
  return true;
}

} // namespace

void* AAC_InitEncoding(const FIO_THostInfo* host, const TAacOutput& output,
                       const TFIO_FileProperties* properties, const TAacTagAtoms& atoms,
                       FIO_TBytes* errorText)
{
  // Without a host or an output there is no text either, just null.
  if (!host || !properties || (!output.writer && !output.path))
    return nullptr;
  // A settings block that cannot be read gives the default settings instead of an error.
  const TAacEncoderSettings settings =
      TAacEncoderSettings::FromBlock(properties->encoderSettings.data, properties->encoderSettings.size)
          .value_or(TAacEncoderSettings());
  const auto fail = [&](const QString& text) -> void* {
    SetError(host, errorText, text);
    return nullptr;
  };
  // Must come before the first use of Ffmpeg(), whose function pointers are null until the
  // libraries are loaded.
  if (!LoadFfmpeg())
    return fail(
        Tr("AAC cannot be encoded: FFmpeg's libraries could not be loaded (%1).").arg(FfmpegLoadError()));
  if (settings.type != EAacType::kLc)
    return fail(Tr("AAC of the type \"%1\" cannot be encoded here: only AAC-LC can.")
                    .arg(QString::fromLatin1(AacTypeShortText(settings.type))));
  const char* muxer = MuxerOf(settings.container);
  if (!muxer)
    return fail(Tr("AAC cannot be written in the container \"%1\".")
                    .arg(QString::fromLatin1(AacContainerShortText(settings.container))));
  const int32_t rate = properties->sampleRate;
  const int32_t channels = properties->channels;
  if (!AacEncoderTakes(rate, channels))
    return fail(Tr("AAC cannot be encoded at %1 Hz with %2 channels.").arg(rate).arg(channels));

  auto encoder = std::unique_ptr<TAacEncoder>(new (std::nothrow) TAacEncoder);
  if (!encoder)
    return nullptr;
  encoder->host = host;
  encoder->channels = channels;
  if (Ffmpeg().avformat_alloc_output_context2(&encoder->format, nullptr, muxer, nullptr) < 0 ||
      !encoder->format)
    return fail(Tr("Out of memory."));
  // The codec is opened before its parameters are copied to the stream, as opening it fills in the
  // configuration the muxer needs.
  if (const QString cause = OpenCodec(*encoder, settings, rate); !cause.isEmpty())
    return fail(cause);
  encoder->stream = Ffmpeg().avformat_new_stream(encoder->format, nullptr);
  if (!encoder->stream ||
      Ffmpeg().avcodec_parameters_from_context(encoder->stream->codecpar, encoder->codec) < 0)
    return fail(Tr("Out of memory."));
  encoder->stream->time_base = AVRational{1, rate};

  const bool mp4 = settings.container == EAacContainer::kMpeg4 || settings.container == EAacContainer::k3gpp;
  if (mp4)
    encoder->freeform = Mp4FreeformItemsOf(atoms);
  std::vector<QByteArray> pictures;
  AVDictionary* options = nullptr;
  if (!atoms.isEmpty() && !AddMetadataOfAtoms(atoms, &encoder->format->metadata))
    return fail(Tr("Out of memory."));
  if (mp4) {
    // A movie time scale of the sample rate makes the edit list name the
    // exact length, which readers trim the padding by.
    Ffmpeg().av_dict_set_int(&options, "movie_timescale", rate, 0);
    if (settings.container == EAacContainer::kMpeg4 && !AddPictures(*encoder, atoms, pictures))
      return fail(Tr("Out of memory."));
  } else if (settings.container == EAacContainer::kAdts && !atoms.isEmpty()) {
    Ffmpeg().av_dict_set(&options, "write_id3v2", "1", 0);
  }
  // No tag of the writing library joins the user's tags.
  encoder->format->flags |= AVFMT_FLAG_BITEXACT;

  // A writer takes precedence when the output names both a writer and a path.
  if (output.writer) {
    encoder->file.host = host;
    encoder->file.handle = output.writer;
    // The stream starts behind whatever the host keeps in front of it; a negative offset counts as
    // 0.
    encoder->file.base = std::max<int64_t>(properties->dataOffset, 0);
    encoder->io = OpenHostWriter(encoder->file);
    if (!encoder->io)
      return fail(Tr("Out of memory."));
    encoder->format->pb = encoder->io.get();
    encoder->format->flags |= AVFMT_FLAG_CUSTOM_IO;
  } else {
    encoder->byPath = true;
    encoder->path = output.path;
    if (Ffmpeg().avio_open(&encoder->format->pb, output.path, AVIO_FLAG_WRITE) < 0) {
      Ffmpeg().av_dict_free(&options);
      return fail(Tr("The file \"%1\" could not be created.").arg(QString::fromLocal8Bit(output.path)));
    }
  }
  const int header = Ffmpeg().avformat_write_header(encoder->format, &options);
  Ffmpeg().av_dict_free(&options);
  // The pictures follow the header directly, ahead of all audio.
  if (header < 0 || encoder->Failed() || !WritePictures(*encoder, pictures))
    return fail(Tr("The AAC file could not be written."));
  encoder->frame = Ffmpeg().av_frame_alloc();
  encoder->packet = Ffmpeg().av_packet_alloc();
  if (!encoder->frame || !encoder->packet)
    return fail(Tr("Out of memory."));
  encoder->frame->format = AV_SAMPLE_FMT_FLTP;
  encoder->frame->nb_samples = encoder->frameSize;
  encoder->frame->sample_rate = rate;
  if (Ffmpeg().av_channel_layout_copy(&encoder->frame->ch_layout, &encoder->codec->ch_layout) < 0 ||
      Ffmpeg().av_frame_get_buffer(encoder->frame, 0) < 0)
    return fail(Tr("Out of memory."));
  // Room for two encoder frames, so the queue, which holds at most one, need not grow while
  // encoding.
  encoder->queued.reserve(size_t(encoder->frameSize) * size_t(channels) * 2);
  // From here on the caller owns the encoder, until it passes it to AAC_EndEncoding.
  return encoder.release();
}

// Takes any number of frames and encodes whenever the queue holds a whole encoder frame. With a
// frame size of 1024, 3000 frames make two encoder frames and leave 952 queued; 100 more fill up
// the third with 72 and leave 28.
int32_t AAC_Encode(void* state, const float* samples, int32_t frames, int32_t* consumed, int64_t* position,
                   FIO_TBytes* errorText)
{
  auto* encoder = static_cast<TAacEncoder*>(state);
  if (consumed)
    *consumed = 0;
  if (!encoder || frames < 0 || (frames > 0 && !samples))
    return -1;
  const size_t channels = size_t(encoder->channels);
  const size_t frameSize = size_t(encoder->frameSize);
  const float* next = samples;
  size_t left = size_t(frames);
  while (left > 0) {
    // Whole encoder frames go in one piece; the rest waits in the queue.
    const size_t queuedFrames = encoder->queued.size() / channels;
    const size_t taken = std::min(left, frameSize - queuedFrames);
    encoder->queued.insert(encoder->queued.end(), next, next + taken * channels);
    next += taken * channels;
    left -= taken;
    if (encoder->queued.size() / channels == frameSize && !EncodeQueued(*encoder, int(frameSize))) {
      SetError(encoder->host, errorText, Tr("The AAC file could not be written."));
      return -1;
    }
  }
  if (consumed)
    *consumed = frames;
  // Counts the frames given to the encoder, without those still queued: 2048 after the 3000 frames
  // above.
  if (position)
    *position = encoder->pts;
  return 0;
}

int32_t AAC_EndEncoding(void* state, int64_t frames, int64_t* dataLength, FIO_TBytes* errorText)
{
  // Takes ownership, so the encoder is freed on each way out.
  std::unique_ptr<TAacEncoder> encoder(static_cast<TAacEncoder*>(state));
  if (dataLength)
    *dataLength = 0;
  if (!encoder)
    return 0;
  if (frames < 0)
    return 0; // abandoned: the writer throws the file away
  const int left = int(encoder->queued.size() / size_t(encoder->channels));
  // The queued rest goes in as a short last frame, then the null frame tells the encoder to hand
  // out what it holds back. A failure skips the remaining steps.
  bool finished = (left == 0 || EncodeQueued(*encoder, left)) &&
                  Ffmpeg().avcodec_send_frame(encoder->codec, nullptr) >= 0 && WritePackets(*encoder);
  // The muxer writes the movie box behind all it wrote: kept, the tags it
  // cannot write are added to it.
  const bool keepMovie = finished && !encoder->byPath && !encoder->freeform.isEmpty();
  if (keepMovie) {
    // The flush brings file.size up to the true end of the stream, so that keptFrom marks where
    // the trailer begins. Without it, buffered audio would be kept as if it belonged to the movie
    // box.
    Ffmpeg().avio_flush(encoder->format->pb);
    encoder->file.keptFrom = encoder->file.size;
  }
  finished = finished && Ffmpeg().av_write_trailer(encoder->format) >= 0;
  if (finished && encoder->format->pb)
    Ffmpeg().avio_flush(encoder->format->pb);
  int64_t written = encoder->file.size;
  if (encoder->byPath && encoder->format->pb) {
    // The size has to be asked before avio_closep, which frees the context and sets pb to null,
    // leaving the destructor nothing to close.
    written = Ffmpeg().avio_size(encoder->format->pb);
    if (Ffmpeg().avio_closep(&encoder->format->pb) < 0) {
      SetError(encoder->host, errorText, Tr("The AAC file could not be completed."));
      return -1;
    }
  }
  if (!finished || encoder->file.failed) {
    SetError(encoder->host, errorText, Tr("The AAC file could not be completed."));
    return -1;
  }
  if (!encoder->freeform.isEmpty()) {
    // By path the file is changed after it was closed; through the host the kept movie box is
    // written again.
    const bool added = encoder->byPath ? AddMp4FreeformItems(encoder->path.c_str(), encoder->freeform)
                                       : AddFreeformItemsToKeptMovie(*encoder);
    if (!added) {
      SetError(encoder->host, errorText, Tr("The tags of the AAC file could not be written."));
      return -1;
    }
    // The items made the file longer, so its size is taken anew.
    written =
        encoder->byPath ? QFileInfo(QFile::decodeName(encoder->path.c_str())).size() : encoder->file.size;
  }
  if (dataLength)
    *dataLength = written;
  return 0;
}

const char* AacCodecNotice()
{
  return "AAC coding by FFmpeg (libavcodec, libavformat, libavutil), licensed under the GNU LGPL 2.1 or "
         "later.";
}
