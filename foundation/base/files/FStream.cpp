/*
 * Builds block copies between streams and the IBStream calls on the raw operations that a concrete
 * stream supplies. The IBStream methods turn byte counts and positions into result codes. The two
 * copies work through a stack buffer of kChunkSize bytes.
 */
#include "foundation/base/files/FStream.h"

MetaClass FStream::metaClassRecord("FStream", nullptr, nullptr, &CmObject::metaClassRecord);

bool FStream::copyFrom(FStreamer& source, std::uint32_t count)
{
  char chunk[kChunkSize];
  while (count > 0) {
    auto wanted = static_cast<std::int32_t>(count < kChunkSize ? count : kChunkSize);
    std::int32_t got = source.readRaw(chunk, wanted);
    if (got <= 0)
      return false;
    // A short chunk is still written before the copy fails. For a count of 2500 the chunks are
    // 1024, 1024 and 452 bytes.
    if (writeRaw(chunk, got) != got || got < wanted)
      return false;
    count -= static_cast<std::uint32_t>(got);
  }
  return true;
}

bool FStream::copyTo(FStreamer& target)
{
  if (tell() != 0)
    rewind();
  char chunk[kChunkSize];
  for (;;) {
    std::int32_t got = readRaw(chunk, kChunkSize);
    if (got < 1)
      return true;
    if (target.writeRaw(chunk, got) < got)
      return false;
    // Less than a full chunk is taken as the end, which saves another read.
    if (got < kChunkSize)
      return true;
  }
}

ResultCode FStream::read(void* buffer, std::int32_t bytes, std::int32_t* bytesRead)
{
  std::int32_t got = readRaw(buffer, bytes);
  if (got < 1)
    return resultFalse;
  if (bytesRead)
    *bytesRead = got;
  return resultOk;
}

ResultCode FStream::write(void* buffer, std::int32_t bytes, std::int32_t* bytesWritten)
{
  std::int32_t done = writeRaw(buffer, bytes);
  // A partial write counts as failure, whereas read accepts any count from 1 up.
  if (done < 0 || done < bytes)
    return resultFalse;
  if (bytesWritten)
    *bytesWritten = done;
  return resultOk;
}

ResultCode FStream::seek(std::int64_t position, std::int32_t mode, std::int64_t* result)
{
  if (mode > kFromEnd)
    mode = kFromStart;
  std::int64_t at = seek(position, mode);
  if (result)
    *result = at;
  return at < 0 ? resultFalse : resultOk;
}

ResultCode FStream::tell(std::int64_t* position)
{
  if (!position)
    return resultInvalidArgument;
  *position = tell();
  return resultOk;
}
