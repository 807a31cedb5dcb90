#pragma once

#include "foundation/base/TArrayBase.h"

// An array kept in ascending order of the items' operator<. An item goes
// after every item that is not greater, so equal items keep the order in
// which they were added; indexOf answers the first of the equal items.
template <class T> class TOrderedArray : public TArrayBase<T>
{
public:
  using TArrayBase<T>::TArrayBase;

  std::unique_ptr<TContainer<T>> newInstance() const override { return std::make_unique<TOrderedArray>(); }

  std::int32_t insertPosition(const T& value) const override
  {
    std::int32_t n = this->count();
    if (n == 0 || value < this->item(0))
      return 0;
    if (!(value < this->item(n - 1)))
      return n;
    std::int32_t low = 0, high = n - 1, middle = 0;
    while (low <= high) {
      middle = (low + high) / 2;
      if (this->item(middle) == value)
        break;
      if (this->item(middle) < value)
        low = middle + 1;
      else
        high = middle - 1;
    }
    while (middle < n && !(value < this->item(middle)))
      ++middle;
    return middle;
  }

  std::int32_t indexOf(const T& value) const override
  {
    std::int32_t n = this->count();
    if (n <= 3) {
      for (std::int32_t i = 0; i < n; ++i)
        if (this->item(i) == value)
          return i;
      return -1;
    }
    std::int32_t low = 0, high = n - 1;
    while (low <= high) {
      std::int32_t middle = (low + high) / 2;
      if (this->item(middle) == value) {
        while (middle > 0 && this->item(middle - 1) == value)
          --middle;
        return middle;
      }
      if (this->item(middle) < value)
        low = middle + 1;
      else
        high = middle - 1;
    }
    return -1;
  }
};
