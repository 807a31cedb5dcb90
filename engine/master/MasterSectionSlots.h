#pragma once

// The master section's slot indexes and their stored form. A slot index
// names one of the seven places of the chain: the five effect slots (0 to
// 4), the resampling slot (5) and the final slot (6); anything else is no
// slot (-1 by habit). Presets and settings store a persistent form in which
// the resampling slot is -3, the final slot 100 (the older -2 still reads
// as the final slot) and -1 the master-level element.

#include <QMetaType>
#include <QtGlobal>

using slotIndex_t = qint32;

constexpr slotIndex_t kNoSlot = -1;
constexpr slotIndex_t kEffectSlotCount = 5;
constexpr slotIndex_t kResamplingSlot = 5;
constexpr slotIndex_t kFinalSlot = 6;
constexpr slotIndex_t kSlotCount = 7;

// The persistent indexes that are not effect slots.
constexpr int kPersistentResampler = -3;
constexpr int kPersistentOldFinal = -2; // also the built-in dither element
constexpr int kPersistentMasterLevel = -1;
constexpr int kPersistentFinal = 100;

// 1 effect, 2 resampling, 3 final, 0 no slot.
int SlotKindOf(slotIndex_t slot);
bool IsValidSlot(slotIndex_t slot);
bool IsEffectSlot(slotIndex_t slot);
bool IsFinalSlot(slotIndex_t slot);
// Logs "Wrong slot index (PersistentSlotIndex) <value>" and answers 0 for
// a value that is no slot.
int PersistentSlotIndex(slotIndex_t slot);
bool IsPersistentFinalSlot(int persistent);
slotIndex_t SlotFromPersistentIndex(int persistent);

// Registers slotIndex_t so that it travels in queued signals.
void RegisterSlotIndexMetaType();
