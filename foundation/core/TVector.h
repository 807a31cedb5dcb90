#pragma once

#include "foundation/core/TTaggedSectionScope.h"

#include <algorithm>
#include <functional>
#include <vector>

// A growable array of values with the core library's list helpers. Its
// stored form is that of TDoubleList: "Cnt", then ("E", k) per entry, each
// entry written by T::WriteState(stream, context, tag, index) and read by
// T::RestoreState(stream, context, tag, index).
template <typename T> class TVector : public std::vector<T>
{
public:
  using std::vector<T>::vector;

  int Count() const { return int(this->size()); }

  // Moves the entry at from so that it ends up at to.
  void MoveAt(int from, int to)
  {
    if (from == to || from < 0 || to < 0 || from >= Count() || to >= Count())
      return;
    if (from < to)
      std::rotate(this->begin() + from, this->begin() + from + 1, this->begin() + to + 1);
    else
      std::rotate(this->begin() + to, this->begin() + from, this->begin() + from + 1);
  }

  void Sort(const std::function<bool(const T&, const T&)>& before)
  {
    std::stable_sort(this->begin(), this->end(), before);
  }

  void WriteState(TTaggedOutputStream& stream, void* context, const char* tag, int index) const
  {
    TTaggedSectionScope section(stream, tag, index);
    stream.SetValue(Count(), "Cnt");
    for (int k = 0; k < Count(); ++k)
      (*this)[size_t(k)].WriteState(stream, context, "E", k);
  }

  // False (and the vector unchanged) when the section is missing.
  bool RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index)
  {
    TTaggedSectionScope section(stream, tag, index);
    if (!section.Exists())
      return false;
    this->clear();
    const int count = stream.GetValue(0, "Cnt");
    for (int k = 0; k < count && stream.ExistKey("E", k); ++k) {
      T entry{};
      entry.RestoreState(stream, context, "E", k);
      this->push_back(std::move(entry));
    }
    return true;
  }
};
