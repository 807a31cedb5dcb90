#pragma once
// An AAC stream opened for reading through the host table: the container
// (MP4 and its kin, ADTS or LATM, nothing else) and its AAC stream. Shared
// by the properties and the decoder.
#include "model/libraries/aac/AacHostIo.h"

extern "C" {
#include <libavformat/avformat.h>
}

struct TAacDemuxer
{
  TAacHostFile file;
  TAvioContext io;
  AVFormatContext* format = nullptr;
  int stream = -1;

  TAacDemuxer() = default;
  TAacDemuxer(const TAacDemuxer&) = delete;
  TAacDemuxer& operator=(const TAacDemuxer&) = delete;
  ~TAacDemuxer();

  // False when the source is no file of those containers with an AAC stream
  // of a usable rate and channel count.
  bool Open(const FIO_THostInfo* host, FIO_TSource source, const TFIO_ContainerInfo* container);
  const AVCodecParameters& Parameters() const { return *format->streams[stream]->codecpar; }
  int Channels() const { return Parameters().ch_layout.nb_channels; }
  int SampleRate() const { return Parameters().sample_rate; }
  // The frames the container says the decoded stream holds (an MP4 edit
  // list), else -1: the decoder then delivers all it decodes.
  int64_t KnownFrames() const;
  // An estimate of the frames from the container's duration; 0 when none.
  int64_t EstimatedFrames() const;
};
