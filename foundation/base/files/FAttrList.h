#pragma once

#include "foundation/base/objects/CmObject.h"

#include <cstdint>
#include <string>
#include <vector>

class FAttributes;

// A list value of an attribute tree, filled and read like a queue: the
// cursor is the index of the next element handed out.
class FAttrList : public CmObject
{
  CM_CLASS(FAttrList, CmObject)

public:
  virtual std::int32_t count() const { return 0; }

  std::int32_t cursor() const { return m_cursor; }
  void reset() { m_cursor = 0; }
  // The index of the next element, advancing; -1 at the end, where the
  // cursor returns to 0.
  std::int32_t next();

private:
  std::int32_t m_cursor = 0;
};

class FIntList : public FAttrList
{
  CM_CLASS(FIntList, FAttrList)

public:
  std::int32_t count() const override { return static_cast<std::int32_t>(values.size()); }
  CmObject* clone() const override { return new FIntList(*this); }
  std::vector<std::int64_t> values;
};

class FFloatList : public FAttrList
{
  CM_CLASS(FFloatList, FAttrList)

public:
  std::int32_t count() const override { return static_cast<std::int32_t>(values.size()); }
  CmObject* clone() const override { return new FFloatList(*this); }
  std::vector<double> values;
};

// Texts are always held as copies; the owning flag records how the list was
// made, and appends of the other kind are refused.
class FStringList : public FAttrList
{
  CM_CLASS(FStringList, FAttrList)

public:
  explicit FStringList(bool owning = true) : m_owning(owning) {}
  std::int32_t count() const override { return static_cast<std::int32_t>(values.size()); }
  CmObject* clone() const override { return new FStringList(*this); }
  bool isOwning() const { return m_owning; }
  std::vector<std::u16string> values;

private:
  bool m_owning;
};

// Objects, owned (released with the list) or borrowed.
class FObjectList : public FAttrList
{
  CM_CLASS(FObjectList, FAttrList)

public:
  explicit FObjectList(bool owning = true) : m_owning(owning) {}
  FObjectList(const FObjectList& other);
  ~FObjectList() override;
  std::int32_t count() const override { return static_cast<std::int32_t>(m_items.size()); }
  CmObject* clone() const override { return new FObjectList(*this); }
  bool isOwning() const { return m_owning; }
  void append(CmObject* object) { m_items.push_back(object); }
  CmObject* at(std::int32_t index) const { return m_items[static_cast<std::size_t>(index)]; }

private:
  bool m_owning;
  std::vector<CmObject*> m_items;
};

// Sub-trees, owned.
class FSubList : public FAttrList
{
  CM_CLASS(FSubList, FAttrList)

public:
  FSubList() = default;
  FSubList(const FSubList& other);
  ~FSubList() override;
  std::int32_t count() const override { return static_cast<std::int32_t>(m_items.size()); }
  CmObject* clone() const override { return new FSubList(*this); }
  // Takes a reference of its own.
  void append(FAttributes* tree);
  FAttributes* at(std::int32_t index) const { return m_items[static_cast<std::size_t>(index)]; }

private:
  std::vector<FAttributes*> m_items;
};
