#pragma once

#include <atomic>

// Hands the latest of a writer's values to one reader that must never wait:
// the writer fills its back slot and publishes it, the reader takes the
// latest published slot when there is one and keeps its own slot otherwise.
// No side locks, allocates or sees a half-written value; one writer at a
// time (the caller's own lock orders several writer threads).
template <class T> class TTripleBuffer
{
public:
  TTripleBuffer() = default;
  TTripleBuffer(const TTripleBuffer&) = delete;
  TTripleBuffer& operator=(const TTripleBuffer&) = delete;

  // Writer side: fills the slot that Publish hands over.
  T& Back() { return m_slots[m_back]; }
  void Publish() { m_back = m_middle.exchange(m_back | kFresh, std::memory_order_acq_rel) & kIndex; }
  // Writer side: publishes value.
  void Write(const T& value)
  {
    Back() = value;
    Publish();
  }

  // Reader side: the latest published value; it stays valid until the next
  // Read.
  const T& Read()
  {
    if (m_middle.load(std::memory_order_relaxed) & kFresh)
      m_front = m_middle.exchange(m_front, std::memory_order_acq_rel) & kIndex;
    return m_slots[m_front];
  }

private:
  static constexpr int kIndex = 3;
  static constexpr int kFresh = 4;

  T m_slots[3]{};
  int m_back = 0;               // the writer's
  std::atomic<int> m_middle{1}; // the slot in passing, with kFresh once published
  int m_front = 2;              // the reader's
};
