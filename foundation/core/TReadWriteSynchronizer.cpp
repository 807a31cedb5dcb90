/*
 * Turns a ring's fill level into three events, or sets all three once IsFinished answers true.
 */
#include "foundation/core/TReadWriteSynchronizer.h"

namespace {

void SetTo(TThreadEvent& event, bool set)
{
  if (set)
    event.Set();
  else
    event.Reset();
}

} // namespace

TReadWriteSynchronizer::TReadWriteSynchronizer(bool dataAvailable, bool spaceAvailable)
    : m_spaceAvailable(spaceAvailable), m_dataAvailable(dataAvailable), m_empty(!dataAvailable)
{
}

void TReadWriteSynchronizer::UpdateFromFill(int64_t fill, int64_t capacity)
{
  if (IsFinished()) {
    WakeWaiters(); // keep the other side awake to see the end
    return;
  }
  // With capacity 8, a fill of 0 sets space and empty, 3 sets space and data, 8 sets data alone.
  SetTo(m_spaceAvailable, fill < capacity);
  SetTo(m_dataAvailable, fill != 0);
  SetTo(m_empty, fill == 0);
}

void TReadWriteSynchronizer::WakeWaiters()
{
  m_spaceAvailable.Set();
  m_dataAvailable.Set();
  m_empty.Set();
}
