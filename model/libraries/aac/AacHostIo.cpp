/*
 * Joins FFmpeg's byte streams to the host's read and write functions. FFmpeg calls ReadHost,
 * WriteHost and SeekHost with a TAacHostFile as the opaque pointer, and reads and writes add its
 * base to the stream position. Position, size and failure live in that struct, so it must outlive
 * the context and keep its address.
 */
#include "model/libraries/aac/AacHostIo.h"

#include "model/libraries/aac/FfmpegLibraries.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kBufferSize = 64 * 1024;

int ReadHost(void* opaque, uint8_t* buffer, int size)
{
  auto& file = *static_cast<TAacHostFile*>(opaque);
  // Cut at the end of the stream, so host bytes behind it are not read.
  const int64_t count = std::min<int64_t>(size, file.size - file.position);
  if (count <= 0)
    return AVERROR_EOF;
  if (file.host->read(file.handle, file.base + file.position, buffer, int32_t(count)) != 0) {
    file.failed = true;
    return AVERROR(EIO);
  }
  file.position += count;
  return int(count);
}

int WriteHost(void* opaque, uint8_t* buffer, int size)
{
  auto& file = *static_cast<TAacHostFile*>(opaque);
  if (file.host->write(file.handle, file.base + file.position, buffer, size) != 0) {
    file.failed = true;
    return AVERROR(EIO);
  }
  // With keptFrom 1000, a write of 30 bytes at 990 copies its last 20 to the start of kept.
  if (file.keptFrom >= 0 && file.position + size > file.keptFrom) {
    const int64_t from = std::max(file.position, file.keptFrom);
    const int64_t at = from - file.keptFrom;
    const int64_t count = file.position + size - from;
    if (file.kept.size() < at + count)
      file.kept.resize(int(at + count));
    std::copy_n(buffer + (from - file.position), count, file.kept.data() + at);
  }
  file.position += size;
  file.size = std::max(file.size, file.position);
  return size;
}

int64_t SeekHost(void* opaque, int64_t offset, int whence)
{
  auto& file = *static_cast<TAacHostFile*>(opaque);
  int64_t target = 0;
  // AVSEEK_FORCE is a flag mixed into whence; a size query leaves the position alone.
  switch (whence & ~AVSEEK_FORCE) {
  case AVSEEK_SIZE:
    return file.size;
  case SEEK_SET:
    target = offset;
    break;
  case SEEK_CUR:
    target = file.position + offset;
    break;
  case SEEK_END:
    target = file.size + offset;
    break;
  default:
    return AVERROR(EINVAL);
  }
  if (target < 0)
    return AVERROR(EINVAL);
  file.position = target;
  return target;
}

TAvioContext Open(TAacHostFile& file, bool writing)
{
  // FFmpeg may replace this buffer, so it must come from av_malloc, and the deleter frees
  // context->buffer.
  auto* buffer = static_cast<unsigned char*>(Ffmpeg().av_malloc(kBufferSize));
  if (!buffer)
    return nullptr;
  AVIOContext* context =
      Ffmpeg().avio_alloc_context(buffer, kBufferSize, writing ? 1 : 0, &file, writing ? nullptr : ReadHost,
                                  writing ? WriteHost : nullptr, SeekHost);
  if (!context) {
    Ffmpeg().av_free(buffer);
    return nullptr;
  }
  context->seekable = AVIO_SEEKABLE_NORMAL;
  return TAvioContext(context);
}

} // namespace

void TAvioDeleter::operator()(AVIOContext* context) const
{
  if (!context)
    return;
  Ffmpeg().av_freep(&context->buffer);
  Ffmpeg().avio_context_free(&context);
}

TAvioContext OpenHostReader(TAacHostFile& file, int64_t length)
{
  // Without getSize the size is -1, and no reader is opened whatever the length.
  file.size = file.host->getSize ? file.host->getSize(file.handle) - file.base : -1;
  if (length >= 0)
    file.size = std::min(file.size, length);
  if (file.size <= 0)
    return nullptr;
  return Open(file, false);
}

TAvioContext OpenHostWriter(TAacHostFile& file)
{
  return Open(file, true);
}
