#pragma once

#include "foundation/core/TThreadEvent.h"
#include "foundation/core/TThreadSynchronizer.h"

#include <cstdint>

// The events between a producer and a consumer of a ring of samples: space
// available, data available, empty, set by whoever changed the fill level
// (under the ring's lock). When either side or the process ends, all three are
// set so that the other side wakes at once and sees the end state; a waiter
// must therefore re-check IsFinished after every wait, and should bound its
// waits (the other side may stop without a word if it crashes).
class TReadWriteSynchronizer : public TThreadSynchronizer
{
public:
  // The initial state of the data-available and space-available events; the
  // empty event starts as the opposite of data available.
  TReadWriteSynchronizer(bool dataAvailable = false, bool spaceAvailable = true);

  TThreadEvent& SpaceAvailable() { return m_spaceAvailable; }
  TThreadEvent& DataAvailable() { return m_dataAvailable; }
  TThreadEvent& Empty() { return m_empty; }

  // Sets the three events from a fill level: space while below capacity, data
  // while not empty, empty at zero.
  void UpdateFromFill(int64_t fill, int64_t capacity);

protected:
  void WakeWaiters() override;

private:
  TThreadEvent m_spaceAvailable;
  TThreadEvent m_dataAvailable;
  TThreadEvent m_empty;
};
