/*
 * Implements the plug-in stream interface with a QBuffer over the object's own byte array.
 * Reading, writing, seeking and telling share the buffer's single position, so a caller that
 * switches between writing and reading has to seek first.
 */
#include "engine/plugins/qbx3/TBinaryStream.h"

TBinaryStream::TBinaryStream()
{
  // The array must be set before opening, because QBuffer ignores setBuffer while it is open.
  m_buffer.setBuffer(&m_bytes);
  m_buffer.open(QIODevice::ReadWrite);
}

TBinaryStream::TBinaryStream(const QByteArray& bytes) : m_bytes(bytes)
{
  m_buffer.setBuffer(&m_bytes);
  m_buffer.open(QIODevice::ReadOnly);
}

// With 4 bytes left, a request for 10 delivers 4, reports 4 and answers resultFalse. A request for
// 0 bytes succeeds.
ResultCode TBinaryStream::read(void* buffer, std::int32_t bytes, std::int32_t* bytesRead)
{
  qint64 done = 0;
  if (buffer && bytes > 0)
    done = std::max<qint64>(m_buffer.read(static_cast<char*>(buffer), bytes), 0);
  if (bytesRead)
    *bytesRead = static_cast<std::int32_t>(done);
  return done == std::max(bytes, 0) ? resultOk : resultFalse;
}

ResultCode TBinaryStream::write(void* buffer, std::int32_t bytes, std::int32_t* bytesWritten)
{
  qint64 done = 0;
  if (buffer && bytes > 0)
    done = std::max<qint64>(m_buffer.write(static_cast<const char*>(buffer), bytes), 0);
  if (bytesWritten)
    *bytesWritten = static_cast<std::int32_t>(done);
  return done == std::max(bytes, 0) ? resultOk : resultFalse;
}

// In 100 bytes, -10 from the end goes to 90, and -200 from the end stops at 0.
ResultCode TBinaryStream::seek(std::int64_t position, std::int32_t mode, std::int64_t* result)
{
  std::int64_t target = position;
  if (mode == kSeekCurrent)
    target += m_buffer.pos();
  else if (mode == kSeekEnd)
    target += m_buffer.size();
  if (target < 0)
    target = 0;
  // A read-only buffer cannot go past its end; a writable one grows there.
  if (!(m_buffer.openMode() & QIODevice::WriteOnly) && target > m_buffer.size())
    return resultFalse;
  if (!m_buffer.seek(target))
    return resultFalse;
  if (result)
    *result = target;
  return resultOk;
}

ResultCode TBinaryStream::tell(std::int64_t* position)
{
  if (position)
    *position = m_buffer.pos();
  return resultOk;
}
