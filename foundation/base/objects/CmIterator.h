#pragma once

#include <cstdint>

class CmObject;

// Walks the items of a CmContainer. An iterator adds no references, must not
// outlive its container and does not survive changes of it.
class CmIterator
{
public:
  virtual ~CmIterator() = default;
  // True when the iterator stands on no item.
  virtual bool done() const = 0;
  // The current item, moving on; null without moving when done.
  virtual CmObject* next() = 0;
  virtual CmObject* previous() = 0;
  virtual CmObject* current() const = 0;
  virtual void first() = 0;
  virtual void last() = 0;
  // From the first item to this very item (or the end).
  virtual bool seek(const CmObject* item);
  virtual CmObject* forward(std::int32_t steps);
  virtual CmObject* backward(std::int32_t steps);
};
