#pragma once

#include "foundation/base/objects/CmArray.h"

// An array kept in ascending order of compare; items that compare equal keep
// the order in which they were added. Searches halve the range.
class CmOrderedArray : public CmSlotArray
{
  CM_CLASS(CmOrderedArray, CmSlotArray)

public:
  explicit CmOrderedArray(std::int32_t initialSize = 0, std::int32_t delta = CmArray::kDefaultDelta);
  CmOrderedArray(const CmOrderedArray& other);

  CmObject* clone() const override { return new CmOrderedArray(*this); }

  bool add(CmObject* item) override;
  // Removes the first item of the equal run whose isEqual accepts the object.
  bool remove(CmObject* object) override;
  CmObject* find(const CmObject* object) override { return itemAt(search(object)); }
  bool contains(const CmObject* object) override { return search(object) >= 0; }
  std::unique_ptr<CmIterator> newIterator() override;

  // The index of the first item that compares equal, or -1.
  std::int32_t search(const CmObject* object) const;
  // Where add puts the item: behind every item it does not compare below.
  std::int32_t insertPosition(const CmObject* item) const;
};

class CmOrderedArrayIterator : public CmIndexIterator
{
public:
  using CmIndexIterator::CmIndexIterator;
};
