#pragma once

#include "foundation/base/FLock.h"
#include "foundation/base/objects/CmArray.h"

class Buffer;

// Spare byte blocks for work buffers that come and go, so that their memory
// is reused. Every search and update holds the pool's lock; resizing a
// buffer happens outside it. May be used from any thread.
class CmBufferPool
{
public:
  CmBufferPool() = default;
  CmBufferPool(const CmBufferPool&) = delete;
  CmBufferPool& operator=(const CmBufferPool&) = delete;
  ~CmBufferPool();

  // Gives a buffer without memory the first pooled block of at least `size`
  // bytes; otherwise sizes the buffer's memory to exactly `size`.
  void take(Buffer& buffer, std::uint32_t size);
  // Pools the buffer's memory; the buffer is left empty.
  void give(Buffer& buffer);
  // Releases pooled blocks from the end until at most `count` remain.
  void trim(std::int32_t count);
  std::int32_t count();

private:
  FLock m_lock{"CmBufferPool"};
  CmArray m_buffers{0, CmArray::kDefaultDelta};
};
