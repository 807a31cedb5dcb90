/*
 * Classifies slot indexes and converts them to and from the form that presets store.
 */
#include "engine/master/MasterSectionSlots.h"

#include <QDebug>

int SlotKindOf(slotIndex_t slot)
{
  if (IsEffectSlot(slot))
    return 1;
  if (slot == kResamplingSlot)
    return 2;
  if (slot == kFinalSlot)
    return 3;
  return 0;
}

bool IsValidSlot(slotIndex_t slot)
{
  // The unsigned comparison also rejects negative values: -1 becomes 4294967295, which is not
  // below 7.
  return quint32(slot) < quint32(kSlotCount);
}

bool IsEffectSlot(slotIndex_t slot)
{
  return quint32(slot) < quint32(kEffectSlotCount);
}

bool IsFinalSlot(slotIndex_t slot)
{
  return slot == kFinalSlot;
}

int PersistentSlotIndex(slotIndex_t slot)
{
  if (IsEffectSlot(slot))
    return slot;
  if (slot == kResamplingSlot)
    return kPersistentResampler;
  if (slot == kFinalSlot)
    return kPersistentFinal;
  qWarning().noquote() << "Wrong slot index (PersistentSlotIndex)" << slot;
  // The same answer as for effect slot 0, so callers that must tell them apart check IsValidSlot
  // first.
  return 0;
}

bool IsPersistentFinalSlot(int persistent)
{
  return persistent == kPersistentFinal || persistent == kPersistentOldFinal;
}

slotIndex_t SlotFromPersistentIndex(int persistent)
{
  if (IsPersistentFinalSlot(persistent))
    return kFinalSlot;
  if (persistent == kPersistentResampler)
    return kResamplingSlot;
  // Other values pass unchecked: 3 stays 3, and -1 stays -1, which is kNoSlot.
  return persistent;
}

void RegisterSlotIndexMetaType()
{
  qRegisterMetaType<slotIndex_t>("slotIndex_t");
}
