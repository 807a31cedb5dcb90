#include "foundation/base/files/FAttrList.h"

#include "foundation/base/files/FAttributes.h"

MetaClass FAttrList::metaClassRecord("FAttrList", nullptr, nullptr, &CmObject::metaClassRecord);
MetaClass FIntList::metaClassRecord(
    "FIntList", [] { return static_cast<FObject*>(new FIntList); }, nullptr, &FAttrList::metaClassRecord);
MetaClass FFloatList::metaClassRecord(
    "FFloatList", [] { return static_cast<FObject*>(new FFloatList); }, nullptr, &FAttrList::metaClassRecord);
MetaClass FStringList::metaClassRecord(
    "FStringList", [] { return static_cast<FObject*>(new FStringList); }, nullptr,
    &FAttrList::metaClassRecord);
MetaClass FObjectList::metaClassRecord(
    "FObjectList", [] { return static_cast<FObject*>(new FObjectList); }, nullptr,
    &FAttrList::metaClassRecord);
MetaClass FSubList::metaClassRecord(
    "FSubList", [] { return static_cast<FObject*>(new FSubList); }, nullptr, &FAttrList::metaClassRecord);

std::int32_t FAttrList::next()
{
  if (m_cursor >= count()) {
    m_cursor = 0;
    return -1;
  }
  return m_cursor++;
}

FObjectList::FObjectList(const FObjectList& other) : FAttrList(other), m_owning(other.m_owning)
{
  for (CmObject* item : other.m_items)
    m_items.push_back(m_owning && item ? item->clone() : item);
}

FObjectList::~FObjectList()
{
  if (m_owning)
    for (CmObject* item : m_items)
      if (item)
        item->release();
}

FSubList::FSubList(const FSubList& other) : FAttrList(other)
{
  for (FAttributes* tree : other.m_items)
    m_items.push_back(static_cast<FAttributes*>(tree->clone()));
}

FSubList::~FSubList()
{
  for (FAttributes* tree : m_items)
    tree->release();
}

void FSubList::append(FAttributes* tree)
{
  if (!tree)
    return;
  tree->addRef();
  m_items.push_back(tree);
}
