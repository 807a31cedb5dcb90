#pragma once

#include <cstdint>
#include <memory>

namespace Zodu {

// Walks the items of an iterable once, front to back.
template <class T> class ITIterator
{
public:
  virtual ~ITIterator() = default;
  virtual bool hasNext() const = 0;
  // The current item; the iterator then moves on.
  virtual const T& next() = 0;
};

// A collection of the newer layer seen through its items.
template <class T> class ITIterable
{
public:
  virtual ~ITIterable() = default;
  virtual std::unique_ptr<ITIterator<T>> newIterator() const = 0;
  virtual std::int64_t count() const = 0;
};

template <class T> struct IsEqual
{
  bool operator()(const T& a, const T& b) const { return a == b; }
};

template <class T> struct IsLess
{
  bool operator()(const T& a, const T& b) const { return a < b; }
};

} // namespace Zodu
