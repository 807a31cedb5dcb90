/*
 * Offers one BufferedFileHandle through two interfaces. The IBStream calls answer result codes and
 * clamp odd arguments, while the IStream calls pass almost straight to the handle. Both share one
 * file position, and the reference count decides when the object is deleted.
 */
#include "foundation/base/filesystem/Streamer.h"

namespace FS {

// A counted stream gives up just the creator's reference, as a holder of IBStream may still use
// it; other streams are deleted outright.
void ReleaseStream::operator()(IStream* stream) const
{
  if (auto* counted = dynamic_cast<Streamer*>(stream))
    counted->release();
  else
    delete stream;
}

StreamPtr Streamer::open(const Zodu::Path& path, OpenMode mode)
{
  return StreamPtr(new Streamer(path, mode));
}

Streamer::Streamer(const Zodu::Path& path, OpenMode mode)
    : m_handle(std::make_shared<BufferedFileHandle>(path, mode))
{
}

std::uint32_t Streamer::addRef()
{
  return std::uint32_t(++m_references);
}

std::uint32_t Streamer::release()
{
  std::int32_t left = --m_references;
  if (left != 0)
    return std::uint32_t(left);
  beforeDestruction();
  // Far below zero, so that an addRef and release pair during destruction goes to -999 and back
  // and never reaches 0 a second time.
  m_references = -1000;
  delete this;
  return 0;
}

ResultCode Streamer::queryInterface(const TUID iid, void** object)
{
  if (!object)
    return resultInvalidArgument;
  if (FUID::equals(iid, FUnknown::iid) || FUID::equals(iid, IBStream::iid)) {
    // The caller receives a reference of its own and must release it.
    addRef();
    *object = static_cast<IBStream*>(this);
    return resultOk;
  }
  *object = nullptr;
  return resultNoInterface;
}

ResultCode Streamer::read(void* buffer, std::int32_t bytes, std::int32_t* bytesRead)
{
  std::uint64_t done = bytes > 0 ? m_handle->read(buffer, std::uint64_t(bytes)) : 0;
  if (bytesRead)
    *bytesRead = std::int32_t(done);
  // Reaching the end is no error: asking for 100 bytes with 40 left reports 40 and resultOk.
  return m_handle->isEof() ? resultOk : errorResult();
}

ResultCode Streamer::write(void* buffer, std::int32_t bytes, std::int32_t* bytesWritten)
{
  std::uint64_t before = m_handle->tell();
  if (bytes > 0)
    m_handle->write(buffer, std::uint64_t(bytes));
  // Counted by how far the position moved.
  if (bytesWritten)
    *bytesWritten = std::int32_t(m_handle->tell() - before);
  return errorResult();
}

ResultCode Streamer::seek(std::int64_t position, std::int32_t mode, std::int64_t* result)
{
  // Modes other than 1 and 2 count as 0. The resulting position is reported even when the seek
  // fails.
  bool ok = m_handle->seek(position, mode == 1 || mode == 2 ? mode : 0);
  if (result)
    *result = std::int64_t(m_handle->tell());
  return ok ? errorResult() : resultFalse;
}

ResultCode Streamer::tell(std::int64_t* position)
{
  if (!position)
    return resultInvalidArgument;
  *position = std::int64_t(m_handle->tell());
  return resultOk;
}

std::uint64_t Streamer::read(void* destination, std::uint64_t count)
{
  return m_handle->read(destination, count);
}

std::uint64_t Streamer::write(const void* source, std::uint64_t count)
{
  return m_handle->write(source, count);
}

bool Streamer::seek(std::int64_t offset, std::int32_t origin)
{
  return m_handle->seek(offset, origin) && m_handle->isGood();
}

std::uint64_t Streamer::tell()
{
  return m_handle->tell();
}

bool Streamer::isEof()
{
  return m_handle->isEof();
}

bool Streamer::isGood()
{
  return m_handle->isGood();
}

bool Streamer::flush()
{
  return m_handle->flush();
}

} // namespace FS
