/*
 * Keeps the ring's arithmetic: where the oldest sample lies, how much fits in one piece, and how
 * the reader empties it. The read position is not stored but derived from writePosition and fill,
 * so both must change under the same lock.
 */
#include "engine/render/TCdrSampleRing.h"

#include "foundation/core/TCriticalSection.h"
#include "foundation/core/TReadWriteSynchronizer.h"

#include <algorithm>
#include <cstring>

TCdrSampleRing::TCdrSampleRing(qint32 capacity, qint32 bytesPerSample)
    : bytesPerSample(bytesPerSample), capacity(capacity),
      m_data(size_t(std::max(0, capacity)) * size_t(std::max(0, bytesPerSample)))
{
}

qint32 TCdrSampleRing::ContiguousSpace() const
{
  // In a full ring the read and write positions coincide, just as in an empty one; only the fill
  // tells them apart.
  if (fill >= capacity)
    return 0;
  // Adding capacity corrects the negative remainder: capacity 1000, writePosition 100 and fill 300
  // give 800, leaving 700 free.
  const qint32 read = ((writePosition - fill) % capacity + capacity) % capacity;
  return writePosition < read ? read - writePosition : capacity - writePosition;
}

qint32 TCdrSampleRing::Take(void* destination, qint32 maxSamples, TCriticalSection& lock,
                            TReadWriteSynchronizer& events)
{
  TScopedCriticalSection guard(lock);
  auto* out = static_cast<char*>(destination);
  qint32 taken = 0;
  while (taken < maxSamples && fill > 0) {
    const qint32 read = ((writePosition - fill) % capacity + capacity) % capacity;
    // In that example 300 samples come as 200 from 800, then 100 from 0.
    const qint32 piece = std::min({maxSamples - taken, fill, capacity - read});
    std::memcpy(out + size_t(taken) * size_t(bytesPerSample),
                m_data.data() + size_t(read) * size_t(bytesPerSample),
                size_t(piece) * size_t(bytesPerSample));
    taken += piece;
    fill -= piece;
  }
  events.UpdateFromFill(fill, capacity);
  return taken;
}

QSharedPointer<TCdrRingBufferOpcodes> TCdrRingBufferOpcodes::Create()
{
  return QSharedPointer<TCdrRingBufferOpcodes>(new TCdrRingBufferOpcodes);
}
