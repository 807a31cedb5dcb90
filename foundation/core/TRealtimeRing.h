#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

// A ring of values between exactly one producer thread and one consumer
// thread that neither locks nor allocates once it has its capacity: the
// producer pushes at the tail and the consumer reads and pops at the head.
// A full ring refuses the push, an empty one has no front. Reset is for a
// moment when neither side is at work (the owner's own exclusion).
template <class T> class TRealtimeRing
{
public:
  explicit TRealtimeRing(size_t capacity = 0) { Reset(capacity); }
  TRealtimeRing(const TRealtimeRing&) = delete;
  TRealtimeRing& operator=(const TRealtimeRing&) = delete;

  // Empties the ring and gives it room for capacity values.
  void Reset(size_t capacity)
  {
    m_slots.assign(capacity, T());
    m_head.store(0);
    m_tail.store(0);
    m_capacity.store(capacity);
  }

  // Any thread.
  size_t Capacity() const { return m_capacity.load(); }
  // Exact on either side for its own changes, a moment old for the other.
  size_t Size() const
  {
    return m_tail.load(std::memory_order_acquire) - m_head.load(std::memory_order_acquire);
  }
  bool IsEmpty() const { return Size() == 0; }
  bool IsFull() const { return Size() >= Capacity(); }

  // Producer side. False, and nothing stored, when the ring is full.
  bool Push(const T& value)
  {
    const size_t tail = m_tail.load(std::memory_order_relaxed);
    if (tail - m_head.load(std::memory_order_acquire) >= m_slots.size())
      return false;
    m_slots[tail % m_slots.size()] = value;
    m_tail.store(tail + 1, std::memory_order_release);
    return true;
  }

  // Consumer side: the oldest value, or null when the ring is empty; it
  // stays valid until PopFront.
  T* Front()
  {
    const size_t head = m_head.load(std::memory_order_relaxed);
    if (head == m_tail.load(std::memory_order_acquire))
      return nullptr;
    return &m_slots[head % m_slots.size()];
  }
  // Consumer side, after Front answered a value.
  void PopFront() { m_head.store(m_head.load(std::memory_order_relaxed) + 1, std::memory_order_release); }
  // Consumer side: moves the oldest value out; false when the ring is empty.
  bool Pop(T& value)
  {
    T* front = Front();
    if (!front)
      return false;
    value = *front;
    PopFront();
    return true;
  }

private:
  std::vector<T> m_slots;
  // Counts of every push and pop; their difference is the size.
  std::atomic<size_t> m_head{0};
  std::atomic<size_t> m_tail{0};
  // The slots' count, for the threads that only ask whether there is room.
  std::atomic<size_t> m_capacity{0};
};
