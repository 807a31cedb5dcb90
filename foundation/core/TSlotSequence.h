#pragma once

#include <algorithm>
#include <vector>

// A growable array of fixed-size records, appended one at a time and
// inserted or cut in place. The growth step is the first capacity.
template <typename T> class TSlotSequence
{
public:
  explicit TSlotSequence(int growth = 16) { m_slots.reserve(size_t(std::max(1, growth))); }

  int Count() const { return int(m_slots.size()); }
  bool IsEmpty() const { return m_slots.empty(); }
  T& operator[](int i) { return m_slots.at(size_t(i)); }
  const T& operator[](int i) const { return m_slots.at(size_t(i)); }
  T* Data() { return m_slots.data(); }
  const T* Data() const { return m_slots.data(); }

  T& Append(const T& slot)
  {
    m_slots.push_back(slot);
    return m_slots.back();
  }
  void Insert(int i, const T& slot) { m_slots.insert(m_slots.begin() + i, slot); }
  // Removes count slots from i on.
  void Cut(int i, int count = 1) { m_slots.erase(m_slots.begin() + i, m_slots.begin() + i + count); }
  void Clear() { m_slots.clear(); }

  auto begin() { return m_slots.begin(); }
  auto end() { return m_slots.end(); }
  auto begin() const { return m_slots.begin(); }
  auto end() const { return m_slots.end(); }

private:
  std::vector<T> m_slots;
};
