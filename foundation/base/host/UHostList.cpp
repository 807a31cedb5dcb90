#include "foundation/base/host/UHostList.h"

#include "foundation/base/IPtr.h"

UHostList::UHostList(const UHostList& other) : CmObject(other)
{
  for (std::int32_t i = 0; i < other.m_entries.count(); ++i)
    add(const_cast<UHostList&>(other).m_entries.at(i));
}

UHostList::~UHostList()
{
  for (std::int32_t i = 0; i < m_entries.count(); ++i)
    if (FUnknown* entry = m_entries.at(i))
      entry->release();
}

ResultCode UHostList::queryInterface(const TUID iid, void** object)
{
  if (answerInterface<IList>(this, iid, object))
    return resultOk;
  return CmObject::queryInterface(iid, object);
}

FUnknown* UHostList::at(std::int32_t index)
{
  return index >= 0 && index < m_entries.count() ? m_entries.at(index) : nullptr;
}

void UHostList::add(FUnknown* object)
{
  if (!object)
    return;
  object->addRef();
  m_entries.add(object);
}

void UHostList::remove(FUnknown* object)
{
  const std::int32_t index = m_entries.indexOf(object);
  if (index < 0)
    return;
  m_entries.removeAt(index);
  object->release();
}

const CmObject* UHostList::entryObject(FUnknown* entry, IPtr<FObject>& holder)
{
  holder = IPtr<FObject>::adopt(entry ? FObject::unknownToObject(entry) : nullptr);
  return holder && holder->isKindOf(CmObject::kClassName) ? static_cast<const CmObject*>(holder.get())
                                                          : nullptr;
}

std::int32_t UHostList::compare(const CmObject* other) const
{
  const UHostList* list = FCast<UHostList>(other);
  if (!list)
    return 1;
  for (std::int32_t i = 0; i < m_entries.count(); ++i) {
    IPtr<FObject> mine, theirs;
    const CmObject* entry = entryObject(const_cast<UHostList*>(this)->at(i), mine);
    if (!entry)
      return -1;
    const CmObject* otherEntry = entryObject(const_cast<UHostList*>(list)->at(i), theirs);
    if (!otherEntry)
      return 1;
    if (std::int32_t order = entry->compare(otherEntry))
      return order;
  }
  return 0;
}
