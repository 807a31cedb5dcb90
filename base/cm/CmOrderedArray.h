#pragma once

#include "base/cm/CmArray.h"

// An array kept in ascending order of compare; items that compare equal keep
// the order in which they were added. Searches halve the range.
class CmOrderedArray : public CmContainer
{
  CM_CLASS(CmOrderedArray, CmContainer)

public:
  explicit CmOrderedArray(std::int32_t initialSize = 0, std::int32_t delta = CmArray::kDefaultDelta);
  CmOrderedArray(const CmOrderedArray& other);
  ~CmOrderedArray() override;

  CmObject* clone() const override { return new CmOrderedArray(*this); }

  std::int32_t size() const override { return m_slots.capacity(); }
  std::int32_t count() const override { return m_slots.count(); }
  bool isEmpty() const override { return m_slots.count() == 0; }
  bool add(CmObject* item) override;
  // Removes the first item of the equal run whose isEqual accepts the object.
  bool remove(CmObject* object) override;
  bool removeCurrent(CmIterator& iterator) override;
  bool removeAt(std::int32_t index) override;
  void removeAll() override;
  CmObject* at(std::int32_t index) override { return m_slots.at(index); }
  CmObject* find(const CmObject* object) override { return m_slots.at(search(object)); }
  bool contains(const CmObject* object) override { return search(object) >= 0; }
  std::int32_t occurrences(const CmObject* object) override;
  std::unique_ptr<CmIterator> newIterator() override;

  // The index of the first item that compares equal, or -1.
  std::int32_t search(const CmObject* object) const;
  // Where add puts the item: behind every item it does not compare below.
  std::int32_t insertPosition(const CmObject* item) const;

private:
  CmSlots m_slots;
};

class CmOrderedArrayIterator : public CmIndexIterator
{
public:
  using CmIndexIterator::CmIndexIterator;
};
