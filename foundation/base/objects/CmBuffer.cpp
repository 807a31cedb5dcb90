/*
 * Compares byte buffers and stores them in an archive as two sizes followed by the memory.
 */
#include "foundation/base/objects/CmBuffer.h"

#include "foundation/base/objects/FArchive.h"
#include "foundation/base/objects/FStreamer.h"

MetaClass CmBuffer::metaClassRecord(
    "CmBuffer", [] { return static_cast<FObject*>(new CmBuffer); }, nullptr, &CmObject::metaClassRecord);

bool CmBuffer::isEqual(const CmObject* other) const
{
  auto* buffer = FCast<CmBuffer>(other);
  return buffer && (buffer == this || static_cast<const Buffer&>(*this) == *buffer);
}

bool CmBuffer::writeArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  if (!stream || !stream->writeUInt32(memorySize()) || !stream->writeUInt32(fillSize()))
    return false;
  // The unused part is written too: with memory 16 and fill 5, 16 bytes follow the sizes.
  auto bytes = static_cast<std::int32_t>(memorySize());
  return bytes == 0 || stream->writeRaw(data(), bytes) == bytes;
}

bool CmBuffer::readArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  std::uint32_t memory = 0;
  std::uint32_t fill = 0;
  if (!stream || !stream->readUInt32(memory) || !stream->readUInt32(fill) || fill > memory)
    return false;
  // A negative count sets no limit here. The sizes are checked before setSize, so a damaged header
  // cannot cause a huge allocation.
  std::int64_t left = stream->bytesLeft();
  if (memory > INT32_MAX || (left >= 0 && memory > left))
    return false;
  if (!setSize(memory) || memorySize() != memory)
    return false;
  // Fits, as larger sizes were refused above. A short read fails but leaves the buffer resized.
  auto bytes = static_cast<std::int32_t>(memory);
  if (bytes > 0 && stream->readRaw(data(), bytes) != bytes)
    return false;
  return setFillSize(fill);
}
