#include "model/libraries/aac/AacDemuxer.h"

#include "model/libraries/aac/FfmpegLibraries.h"

#include <QLoggingCategory>

#include <cstring>
#include <mutex>

namespace {

// The demuxers of the containers AAC comes in; the rest of FFmpeg's readers
// never see the user's files through us.
constexpr char kContainers[] = "mov,mp4,m4a,3gp,3g2,mj2,aac,loas";
constexpr int kMostChannels = 32;

} // namespace

TAacDemuxer::~TAacDemuxer()
{
  if (format)
    Ffmpeg().avformat_close_input(&format);
}

bool TAacDemuxer::Open(const FIO_THostInfo* host, FIO_TSource source, const TFIO_ContainerInfo* container)
{
  if (!host || !host->read || !host->getSize)
    return false;
  if (!LoadFfmpeg()) {
    // Said once: every file offered to the codec would say it again.
    static std::once_flag once;
    std::call_once(once, [] { qWarning().noquote() << "AAC files cannot be read:" << FfmpegLoadError(); });
    return false;
  }
  file.host = host;
  file.handle = source;
  const bool inside = container && container->dataOffset > 0;
  file.base = inside ? container->dataOffset : 0;
  io = OpenHostReader(file, inside ? container->dataLength : -1);
  if (!io)
    return false;
  format = Ffmpeg().avformat_alloc_context();
  if (!format)
    return false;
  format->pb = io.get();
  format->flags |= AVFMT_FLAG_CUSTOM_IO;
  format->format_whitelist = Ffmpeg().av_strdup(kContainers);
  if (!format->format_whitelist || Ffmpeg().avformat_open_input(&format, nullptr, nullptr, nullptr) < 0)
    return false; // the context is freed on failure
  if (Ffmpeg().avformat_find_stream_info(format, nullptr) < 0 || file.failed)
    return false;
  stream = Ffmpeg().av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (stream < 0)
    return false;
  const AVCodecParameters& parameters = Parameters();
  return (parameters.codec_id == AV_CODEC_ID_AAC || parameters.codec_id == AV_CODEC_ID_AAC_LATM) &&
         parameters.sample_rate > 0 && parameters.sample_rate <= 768000 && Channels() >= 1 &&
         Channels() <= kMostChannels;
}

int64_t TAacDemuxer::KnownFrames() const
{
  // Only the MP4 family records the length, in its edit list.
  if (!std::strstr(format->iformat->name, "mov"))
    return -1;
  const AVStream& audio = *format->streams[stream];
  if (audio.duration <= 0 || audio.duration == AV_NOPTS_VALUE)
    return -1;
  return Ffmpeg().av_rescale_q(audio.duration, audio.time_base, AVRational{1, SampleRate()});
}

int64_t TAacDemuxer::EstimatedFrames() const
{
  const int64_t known = KnownFrames();
  if (known > 0)
    return known;
  if (format->duration <= 0 || format->duration == AV_NOPTS_VALUE)
    return 0;
  return Ffmpeg().av_rescale(format->duration, SampleRate(), AV_TIME_BASE);
}
