/*
 * Keeps a byte stream in one memory block, with a content size, a capacity and one position that
 * reads and writes share. Writes that pass the capacity grow the block through setSize(), and
 * freeBlock() drops block, size, capacity and position together. copyFrom() and copyTo() move
 * content between streams, and the archive methods build on them and on the raw calls. The two
 * records at the top register the class, once by name and once by interface id.
 */
#include "foundation/base/files/FMemoryStream.h"

#include "foundation/base/ClassFactory.h"
#include "foundation/base/objects/FArchive.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

MetaClass FMemoryStream::metaClassRecord(
    "FMemoryStream", [] { return static_cast<FObject*>(new FMemoryStream); }, nullptr,
    &FStream::metaClassRecord);

namespace {

TUID memoryStreamIdBytes;
const TUID& memoryStreamId()
{
  IMemoryStream::iid.copyTo(memoryStreamIdBytes);
  return memoryStreamIdBytes;
}

// Created by interface id. The factory answers FObjects, so the caller asks
// the object for IMemoryStream.
FObject* newMemoryStreamByInterface()
{
  return new FMemoryStream;
}

MetaClass s_memoryStreamInterfaceRecord(nullptr, newMemoryStreamByInterface, memoryStreamId());

} // namespace

// m_size is set from m_capacity, which is declared before it and so is ready first. The whole
// wrapped block counts as content at once; a null pointer gives an empty stream whatever the
// length says.
FMemoryStream::FMemoryStream(void* memory, std::int64_t length)
    : m_data(static_cast<char*>(memory)), m_capacity(memory ? length : 0), m_size(m_capacity),
      m_ownsMemory(false)
{
}

FMemoryStream::FMemoryStream(const FMemoryStream& other) : FStream(other), IMemoryStream(), ISizeableStream()
{
  if (other.m_data && other.m_size > 0) {
    // The new stream starts without a block, so this allocates one of its own, even when the other
    // stream wraps a caller's memory. If that fails the size stays 0 and nothing is copied.
    setSize(other.m_size);
    if (m_size == other.m_size)
      std::memcpy(m_data, other.m_data, static_cast<std::size_t>(m_size));
  }
  // The copy stands at its end, so further writes append.
  m_position = m_size;
}

FMemoryStream::~FMemoryStream()
{
  freeBlock();
}

void FMemoryStream::freeBlock()
{
  if (m_ownsMemory)
    std::free(m_data);
  m_data = nullptr;
  m_position = m_size = m_capacity = 0;
}

void FMemoryStream::setSize(std::int64_t length)
{
  if (length <= 0) {
    freeBlock();
    return;
  }
  // Taking the larger of the two keeps a shrinking content from giving up capacity. The sum then
  // rounds up to whole steps: a length of 5000 gives 9095 / 4096 = 2 steps, or 8192 bytes.
  std::int64_t wanted = std::max(m_capacity, length);
  std::int64_t capacity = (wanted + kGrowthStep - 1) / kGrowthStep * kGrowthStep;
  if (capacity != m_capacity || !m_data) {
    if (m_data && !m_ownsMemory) {
      m_allocationError = true;
      return;
    }
    auto* grown = static_cast<char*>(std::realloc(m_data, static_cast<std::size_t>(capacity)));
    if (!grown) {
      // The old block and its content stay as they were.
      m_allocationError = true;
      return;
    }
    m_data = grown;
    m_capacity = capacity;
    m_ownsMemory = true;
  }
  // realloc leaves new bytes undefined, and an earlier shrink may have left old content here, so
  // the gained range is cleared.
  if (length > m_size)
    std::memset(m_data + m_size, 0, static_cast<std::size_t>(length - m_size));
  m_size = length;
}

bool FMemoryStream::compact()
{
  if (!m_ownsMemory)
    return false;
  if (m_capacity == m_size)
    return true;
  if (m_size == 0) {
    freeBlock();
    return true;
  }
  // A failed shrink leaves the old block valid and its capacity unchanged, so it still counts as
  // success.
  if (auto* shrunk = static_cast<char*>(std::realloc(m_data, static_cast<std::size_t>(m_size)))) {
    m_data = shrunk;
    m_capacity = m_size;
  }
  return true;
}

std::int64_t FMemoryStream::seek(std::int64_t position, std::int32_t mode)
{
  switch (mode) {
  case kFromStart:
    m_position = position;
    break;
  case kFromCurrent:
    m_position += position;
    break;
  case kFromEnd:
    // Only this mode is held to the end: with 100 bytes, -10 gives 90 and +10 gives 100. The other
    // modes may leave the position negative or past the end, which readRaw() and writeRaw() deal
    // with.
    m_position = std::min(m_size + position, m_size);
    break;
  default:
    break;
  }
  return m_position;
}

std::int32_t FMemoryStream::readRaw(void* buffer, std::int32_t count)
{
  if (!m_data || !buffer || m_position < 0)
    return 0;
  if (m_position + count > m_size) {
    if (m_position >= m_size) {
      m_position = m_size;
      return 0;
    }
    // A read across the end is cut short: at position 90 of 100, a request for 20 returns 10.
    count = static_cast<std::int32_t>(m_size - m_position);
  }
  if (count <= 0)
    return 0;
  std::memcpy(buffer, m_data + m_position, static_cast<std::size_t>(count));
  m_position += count;
  return count;
}

std::int32_t FMemoryStream::writeRaw(const void* buffer, std::int32_t count)
{
  if (m_allocationError || count <= 0 || !buffer || m_position < 0)
    return 0;
  std::int64_t end = m_position + count;
  if (end > m_size) {
    if (end > m_capacity || !m_data)
      setSize(end);
    else {
      // A gap left by seeking past the end reads as zeros.
      std::memset(m_data + m_size, 0, static_cast<std::size_t>(end - m_size));
      m_size = end;
    }
    // setSize() returns nothing, so failure shows only in the flag and the size; both are checked
    // before any byte is copied.
    if (m_allocationError || m_size != end)
      return 0;
  }
  if (!m_data)
    return 0;
  std::memcpy(m_data + m_position, buffer, static_cast<std::size_t>(count));
  m_position = end;
  return count;
}

ResultCode FMemoryStream::getStreamSize(std::int64_t& size)
{
  size = m_size;
  return resultOk;
}

ResultCode FMemoryStream::setStreamSize(std::int64_t size)
{
  setSize(size);
  return m_allocationError ? resultRefused : resultOk;
}

bool FMemoryStream::copyFrom(FStreamer& source, std::uint32_t count)
{
  // Sizing first saves repeated growth, and also cuts off content beyond the position plus count.
  setSize(m_position + count);
  auto* memorySource = dynamic_cast<FMemoryStream*>(&source);
  if (!memorySource)
    return FStream::copyFrom(source, count);
  std::int64_t available = std::max<std::int64_t>(0, memorySource->m_size - memorySource->m_position);
  auto amount = static_cast<std::int32_t>(std::min<std::int64_t>(count, available));
  if (amount > 0) {
    if (writeRaw(memorySource->m_data + memorySource->m_position, amount) != amount)
      return false;
    // The bytes were taken straight from the source's block, so its position must be moved on as a
    // read would have done.
    memorySource->seek(amount, kFromCurrent);
  }
  return static_cast<std::uint32_t>(amount) == count;
}

bool FMemoryStream::copyTo(FStreamer& target)
{
  m_position = 0;
  if (!m_data || m_size == 0)
    return true;
  std::int64_t done = 0;
  while (done < m_size) {
    auto part = static_cast<std::int32_t>(std::min<std::int64_t>(m_size - done, INT32_MAX));
    if (target.writeRaw(m_data + done, part) != part)
      return false;
    done += part;
  }
  return true;
}

bool FMemoryStream::writeArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  if (!stream || m_size > INT32_MAX)
    return false;
  auto length = static_cast<std::int32_t>(m_data ? m_size : 0);
  if (!stream->writeInt32(length))
    return false;
  return length == 0 || stream->writeRaw(m_data, length) == length;
}

bool FMemoryStream::readArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  std::int32_t length = 0;
  if (!stream || !stream->readInt32(length) || length < 0)
    return false;
  if (length == 0)
    return true;
  // A broken length must not make us allocate what the stream cannot hold.
  std::int64_t left = stream->bytesLeft();
  if (left >= 0 && length > left)
    return false;
  setSize(length);
  // The size tells whether the allocation worked, before anything is read from the stream.
  if (m_size != length)
    return false;
  // copyFrom() sizes the content to position plus length, so it must start at 0; from position 50
  // the content would come out 50 bytes too long.
  rewind();
  bool ok = copyFrom(*stream, static_cast<std::uint32_t>(length));
  rewind();
  return ok;
}
