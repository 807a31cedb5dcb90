#pragma once

#include "foundation/base/TArrayBase.h"

// An array that appends and searches linearly.
template <class T> class TArray : public TArrayBase<T>
{
public:
  using TArrayBase<T>::TArrayBase;

  std::unique_ptr<TContainer<T>> newInstance() const override { return std::make_unique<TArray>(); }
  std::int32_t insertPosition(const T&) const override { return this->count(); }
  std::int32_t indexOf(const T& value) const override
  {
    for (std::int32_t i = 0; i < this->count(); ++i)
      if (this->item(i) == value)
        return i;
    return -1;
  }
};
