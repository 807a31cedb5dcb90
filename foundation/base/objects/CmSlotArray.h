#pragma once

#include "foundation/base/objects/CmContainer.h"

#include <vector>

// What CmArray and CmOrderedArray share: a block of slots, the items in use
// and the growth delta (above 0: that many more slots; -1: double, from 10;
// 0 or below -1: fixed size). It has no class name of its own.
class CmSlotArray : public CmContainer
{
public:
  ~CmSlotArray() override;

  // The number of allocated slots; count is the number of items.
  std::int32_t size() const override { return static_cast<std::int32_t>(m_slots.size()); }
  std::int32_t count() const override { return m_count; }
  bool isEmpty() const override { return m_count == 0; }
  bool removeCurrent(CmIterator& iterator) override { return removeIdentical(iterator.current()); }
  bool removeAt(std::int32_t index) override;
  // The slots stay allocated.
  void removeAll() override;
  CmObject* at(std::int32_t index) override { return itemAt(index); }
  bool containsIdentical(const CmObject* object) override { return object && identityIndex(object) >= 0; }
  // Asks each item's isEqual with the argument.
  std::int32_t occurrences(const CmObject* object) override;

  std::int32_t delta() const { return m_delta; }

protected:
  CmSlotArray(std::int32_t initialSize, std::int32_t delta);
  // As many slots as the other, the same delta; no items.
  CmSlotArray(const CmSlotArray& other);

  CmObject* itemAt(std::int32_t index) const
  {
    return index >= 0 && index < m_count ? m_slots[index] : nullptr;
  }
  void setDelta(std::int32_t delta) { m_delta = delta; }
  // Makes room for one more item; false for a full fixed-size block.
  bool reserveOne();
  // The caller has made room; the item is retained.
  void insert(std::int32_t position, CmObject* item);
  std::int32_t identityIndex(const CmObject* item) const;
  // Removes the first slot holding this very object.
  bool removeIdentical(const CmObject* item) { return item && removeAt(identityIndex(item)); }

private:
  std::vector<CmObject*> m_slots;
  std::int32_t m_count = 0;
  std::int32_t m_delta;
  // The most slots one growth step adds to a small array.
  static constexpr std::int32_t kMaxFreeStep = 1024;
};

// Walks an array by index; an index outside the items is done.
class CmIndexIterator : public CmIterator
{
public:
  explicit CmIndexIterator(CmContainer& container) : m_container(container) {}

  bool done() const override { return m_index < 0 || m_index >= m_container.count(); }
  CmObject* next() override;
  CmObject* previous() override;
  CmObject* current() const override { return done() ? nullptr : m_container.at(m_index); }
  void first() override { m_index = 0; }
  void last() override { m_index = m_container.count() - 1; }

protected:
  CmContainer& m_container;
  std::int32_t m_index = 0;
};
