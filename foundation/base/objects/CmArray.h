#pragma once

#include "foundation/base/objects/CmSlotArray.h"

// A growable array of CmObjects in the order they were added.
class CmArray : public CmSlotArray
{
  CM_CLASS(CmArray, CmSlotArray)

public:
  static constexpr std::int32_t kDefaultDelta = 10;

  explicit CmArray(std::int32_t initialSize = 0, std::int32_t delta = kDefaultDelta);
  CmArray(const CmArray& other);

  CmObject* clone() const override { return new CmArray(*this); }

  bool add(CmObject* item) override;
  // Removes the first slot holding this very object.
  bool remove(CmObject* item) override { return removeIdentical(item); }
  // These ask each item's isEqual with the argument.
  CmObject* find(const CmObject* object) override { return itemAt(indexOfEqual(object)); }
  bool contains(const CmObject* object) override { return indexOfEqual(object) >= 0; }
  std::unique_ptr<CmIterator> newIterator() override;

  // The index of the first item whose isEqual accepts the object, or -1.
  std::int32_t indexOfEqual(const CmObject* object) const;

  // The growth delta (a negative one as 10), then the container form.
  bool writeArchive(FArchive& archive) override;
  bool readArchive(FArchive& archive) override;
};

// Moves by any number of places at once.
class CmArrayIterator : public CmIndexIterator
{
public:
  using CmIndexIterator::CmIndexIterator;

  CmObject* forward(std::int32_t steps) override;
  CmObject* backward(std::int32_t steps) override;
};
