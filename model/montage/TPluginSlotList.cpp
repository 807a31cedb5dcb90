#include "model/montage/TPluginSlotList.h"

#include "model/montage/TPluginSlot.h"

TPluginSlotList::TPluginSlotList() = default;

TPluginSlotList::~TPluginSlotList() = default;

void TPluginSlotList::DeleteAll()
{
  m_slots.clear();
}

TPluginSlotList::TPluginSlotList(const TPluginSlotList& other)
{
  Assign(other);
}

TPluginSlotList& TPluginSlotList::operator=(const TPluginSlotList& other)
{
  Assign(other);
  return *this;
}

void TPluginSlotList::Assign(const TPluginSlotList& other)
{
  if (&other == this)
    return;
  m_slots.clear();
  for (const auto& slot : other.m_slots)
    m_slots.push_back(std::make_unique<TPluginSlot>(*slot));
}
