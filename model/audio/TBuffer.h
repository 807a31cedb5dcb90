#pragma once

// An array of samples (or bytes, shorts, ints) of a settable capacity. The
// count is the number of entries its user considers valid; the buffer itself
// leaves it alone. A buffer made over storage it does not own never frees
// that storage, but what its own Resize allocates is its own and is freed.

#include <cstdlib>
#include <utility>

template <typename T> class TBuffer
{
public:
  TBuffer() = default;
  // An owning buffer of that capacity (none when the memory cannot be had).
  explicit TBuffer(int capacity) { Resize(capacity); }
  // A buffer over the caller's storage, which stays the caller's.
  TBuffer(T* data, int capacity) : m_owns(false), m_data(data), m_capacity(data ? capacity : 0) {}
  virtual ~TBuffer()
  {
    Free();
    count = 0;
  }
  TBuffer(const TBuffer&) = delete;
  TBuffer& operator=(const TBuffer&) = delete;
  TBuffer(TBuffer&& other) noexcept { Swap(other); }
  TBuffer& operator=(TBuffer&& other) noexcept
  {
    TBuffer(std::move(other)).Swap(*this);
    return *this;
  }

  // Nothing happens when n is the capacity. Otherwise the old storage goes
  // (freed when owned) and new storage of n entries with undefined contents
  // takes its place, owned from then on. False when the memory runs out: the
  // buffer then has no storage.
  bool Resize(int n)
  {
    if (n == m_capacity)
      return true;
    Free();
    if (n <= 0)
      return n == 0;
    m_data = static_cast<T*>(std::malloc(sizeof(T) * static_cast<std::size_t>(n)));
    if (!m_data)
      return false;
    m_owns = true;
    m_capacity = n;
    return true;
  }

  // As Resize, but the leading entries (as many as both sizes hold) are
  // kept; the new storage is owned. False when the memory runs out: the
  // buffer is then as it was.
  bool SetSize(int n)
  {
    if (n == m_capacity)
      return true;
    if (n <= 0) {
      Free();
      return n == 0;
    }
    T* data = static_cast<T*>(std::malloc(sizeof(T) * static_cast<std::size_t>(n)));
    if (!data)
      return false;
    for (int i = 0; i < n && i < m_capacity; ++i)
      data[i] = m_data[i];
    Free();
    m_data = data;
    m_capacity = n;
    m_owns = true;
    return true;
  }

  T* GetData() { return m_data; }
  const T* GetData() const { return m_data; }
  int GetCapacity() const { return m_capacity; }
  bool OwnsData() const { return m_owns; }
  T& operator[](int i) { return m_data[i]; }
  const T& operator[](int i) const { return m_data[i]; }

  void Swap(TBuffer& other) noexcept
  {
    std::swap(count, other.count);
    std::swap(m_owns, other.m_owns);
    std::swap(m_data, other.m_data);
    std::swap(m_capacity, other.m_capacity);
  }

  int count = 0;

private:
  void Free()
  {
    if (m_owns)
      std::free(m_data);
    m_data = nullptr;
    m_capacity = 0;
    m_owns = true;
  }

  bool m_owns = true;
  T* m_data = nullptr;
  int m_capacity = 0;
};
