#pragma once

#include "base/cm/CmContainer.h"
#include "base/cm/CmSlots.h"

// A growable array of CmObjects in the order they were added. Its size is
// the number of allocated slots; count the number of items.
class CmArray : public CmContainer
{
  CM_CLASS(CmArray, CmContainer)

public:
  static constexpr std::int32_t kDefaultDelta = 10;

  explicit CmArray(std::int32_t initialSize = 0, std::int32_t delta = kDefaultDelta);
  CmArray(const CmArray& other);
  ~CmArray() override;

  CmObject* clone() const override { return new CmArray(*this); }

  std::int32_t size() const override { return m_slots.capacity(); }
  std::int32_t count() const override { return m_slots.count(); }
  bool isEmpty() const override { return m_slots.count() == 0; }
  bool add(CmObject* item) override;
  bool remove(CmObject* item) override;
  bool removeCurrent(CmIterator& iterator) override;
  bool removeAt(std::int32_t index) override;
  void removeAll() override;
  CmObject* at(std::int32_t index) override { return m_slots.at(index); }
  // These ask each item's isEqual with the argument.
  CmObject* find(const CmObject* object) override;
  bool contains(const CmObject* object) override { return find(object) != nullptr; }
  bool containsIdentical(const CmObject* object) override;
  std::int32_t occurrences(const CmObject* object) override;
  std::unique_ptr<CmIterator> newIterator() override;

  // The index of the first item whose isEqual accepts the object, or -1.
  std::int32_t indexOfEqual(const CmObject* object) const;
  std::int32_t delta() const { return m_slots.delta(); }

  // The growth delta (a negative one as 10), then the container form.
  bool writeArchive(FArchive& archive) override;
  bool readArchive(FArchive& archive) override;

private:
  CmSlots m_slots;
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

// Moves by any number of places at once.
class CmArrayIterator : public CmIndexIterator
{
public:
  using CmIndexIterator::CmIndexIterator;

  CmObject* forward(std::int32_t steps) override;
  CmObject* backward(std::int32_t steps) override;
};
