#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// A growable array of pointers to objects it does not own, with a quicksort
// driven by a comparison callback.
template <typename T> class TPointerArray
{
public:
  using TCompare = std::function<int(const T*, const T*)>;

  virtual ~TPointerArray() = default;

  int Count() const { return int(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }
  T* operator[](int i) const { return m_items.at(size_t(i)); }
  void Append(T* item) { m_items.push_back(item); }
  void Insert(int i, T* item) { m_items.insert(m_items.begin() + i, item); }
  void RemoveAt(int i) { m_items.erase(m_items.begin() + i); }
  void Clear() { m_items.clear(); }
  void Reverse() { std::reverse(m_items.begin(), m_items.end()); }

  // Sorts the entries first..last (inclusive): ascending by compare, or
  // descending. Not stable: equal entries may change their order.
  void QuickSort(int first, int last, const TCompare& compare, bool descending = false)
  {
    // The sign of compare that moves an entry towards the front.
    const int front = descending ? 1 : -1;
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    while (first < last) {
      T* pivot = m_items[size_t(first + (last - first) / 2)];
      int i = first;
      int j = last;
      while (i <= j) {
        while (sign(compare(m_items[size_t(i)], pivot)) == front)
          ++i;
        while (sign(compare(m_items[size_t(j)], pivot)) == -front)
          --j;
        if (i <= j) {
          if (i != j)
            std::swap(m_items[size_t(i)], m_items[size_t(j)]);
          ++i;
          --j;
        }
      }
      if (first < j)
        QuickSort(first, j, compare, descending);
      first = i;
    }
  }

  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

private:
  std::vector<T*> m_items;
};
