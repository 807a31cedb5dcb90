#pragma once
// FFmpeg's byte I/O over the format host's table: a reader of a host
// source and a writer through the host's positioned write. Both seek, as
// the MP4 reader and writer must.
#include "model/file/FioApi.h"

#include <QByteArray>

extern "C" {
#include <libavformat/avio.h>
}

#include <memory>

struct TAacHostFile
{
  const FIO_THostInfo* host = nullptr;
  void* handle = nullptr; // the source, or the writer
  int64_t base = 0;       // where the stream starts in the host's file
  int64_t position = 0;
  int64_t size = 0; // of the source; of what was written, for a writer
  bool failed = false;
  // A writer keeps a copy of what it writes from this position (of the
  // stream) on, when it is not negative: the bytes of a box the codec
  // changes after the muxer wrote it.
  int64_t keptFrom = -1;
  QByteArray kept;
};

struct TAvioDeleter
{
  void operator()(AVIOContext* context) const;
};
using TAvioContext = std::unique_ptr<AVIOContext, TAvioDeleter>;

// A context reading the source (which the file refers to) from file.base on,
// length bytes of it (-1: to its end).
TAvioContext OpenHostReader(TAacHostFile& file, int64_t length = -1);
// A context writing through the host's write at file.base onwards.
TAvioContext OpenHostWriter(TAacHostFile& file);
