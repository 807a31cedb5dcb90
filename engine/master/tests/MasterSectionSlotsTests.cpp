/*
 * Pins the mapping between slot indexes and the numbers stored for them, and the slot kinds at
 * both edges of the valid range.
 */
#include "engine/master/MasterSectionSlots.h"

#include <gtest/gtest.h>

TEST(MasterSectionSlots, PersistentIndexesRoundTripAndNameTheBuiltIns)
{
  const struct
  {
    // Slots 0 to 4 are stored unchanged; 5 becomes -3 and 6 becomes 100, so a stored number must
    // not be used as a slot index.
    slotIndex_t slot;
    int persistent;
  } cases[] = {{0, 0}, {4, 4}, {5, -3}, {6, 100}};
  for (const auto& c : cases) {
    EXPECT_EQ(PersistentSlotIndex(c.slot), c.persistent) << c.slot;
    EXPECT_EQ(SlotFromPersistentIndex(c.persistent), c.slot) << c.persistent;
  }
  EXPECT_EQ(PersistentSlotIndex(7), 0) << "no slot: 0, with the warning";
  EXPECT_EQ(PersistentSlotIndex(-1), 0);
  EXPECT_EQ(SlotFromPersistentIndex(-2), 6) << "the older code of the final slot";
  EXPECT_EQ(SlotFromPersistentIndex(-1), -1) << "the master level is no slot";
  EXPECT_TRUE(IsPersistentFinalSlot(-2));
  EXPECT_TRUE(IsPersistentFinalSlot(100));
  // The argument is a stored number: 6 is the final slot's index, not its code.
  EXPECT_FALSE(IsPersistentFinalSlot(6));
}

TEST(MasterSectionSlots, KindsAndValidity)
{
  for (slotIndex_t i = -2; i <= 8; ++i) {
    const int kind = i >= 0 && i < 5 ? 1 : i == 5 ? 2 : i == 6 ? 3 : 0;
    EXPECT_EQ(SlotKindOf(i), kind) << i;
    EXPECT_EQ(IsValidSlot(i), i >= 0 && i < 7) << i;
    EXPECT_EQ(IsEffectSlot(i), kind == 1) << i;
    EXPECT_EQ(IsFinalSlot(i), i == 6) << i;
  }
}
