/*
 * Recycles memory blocks by moving them between callers' buffers and pooled CmBuffer shells, whose
 * references the pool releases itself.
 */
#include "foundation/base/objects/CmBufferPool.h"

#include "foundation/base/objects/CmBuffer.h"

#include <mutex>

CmBufferPool::~CmBufferPool()
{
  trim(0);
}

void CmBufferPool::take(Buffer& buffer, std::uint32_t size)
{
  if (size == 0)
    return;
  if (!buffer.data()) {
    std::lock_guard guard(m_lock);
    for (std::int32_t i = 0; i < m_buffers.count(); ++i) {
      auto* pooled = static_cast<CmBuffer*>(m_buffers.at(i));
      // The first fit wins and is not cut down: with blocks of 64 and 4096, a request for 100 gets
      // all 4096.
      if (pooled->memorySize() >= size) {
        buffer.take(*pooled);
        m_buffers.removeAt(i);
        pooled->release();
        return;
      }
    }
  }
  buffer.setSize(size);
}

void CmBufferPool::give(Buffer& buffer)
{
  if (!buffer.data())
    return;
  auto* pooled = new CmBuffer;
  pooled->take(buffer);
  std::lock_guard guard(m_lock);
  // If the array refuses the block, releasing the shell gives up its memory too.
  if (!m_buffers.add(pooled))
    pooled->release();
}

void CmBufferPool::trim(std::int32_t count)
{
  if (count < 0)
    return;
  std::lock_guard guard(m_lock);
  while (m_buffers.count() > count) {
    CmObject* pooled = m_buffers.at(m_buffers.count() - 1);
    m_buffers.removeAt(m_buffers.count() - 1);
    pooled->release();
  }
}

std::int32_t CmBufferPool::count()
{
  std::lock_guard guard(m_lock);
  return m_buffers.count();
}
