/*
 * Sends wave-view settings through an in-memory tagged stream and checks what comes back. The
 * first part writes and reads a full set, the second reads a stream with no entries over values
 * already loaded, and the third stores a snapshot but switches its flag off.
 */
#include "gui/waveview/WaveViewSnapshotSettings.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <gtest/gtest.h>

TEST(WaveViewSnapshotSettings, RoundTripWithAStoredSnapshotAndMissingFlagsKept)
{
  TWaveViewSnapshotSettings settings;
  settings.montageFourthFlag = true;
  settings.waveRestoreCursor = false;
  TWaveControlSnapshot snapshot;
  snapshot.m_cursor = 4410;
  snapshot.m_name = "Chorus";
  settings.waveSnapshot = snapshot;
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Test");
  settings.Write(out);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  TWaveViewSnapshotSettings read;
  read.Read(in);
  EXPECT_TRUE(read.montageFourthFlag);
  EXPECT_FALSE(read.waveRestoreCursor);
  // Not assigned above, so this is the default value surviving the trip.
  EXPECT_TRUE(read.waveRestoreView);
  ASSERT_TRUE(read.waveSnapshot.has_value());
  EXPECT_EQ(read.waveSnapshot->m_cursor, 4410);
  EXPECT_EQ(read.waveSnapshot->m_name, "Chorus");

  // An empty group keeps every value.
  TTaggedInputStream empty(TTaggedStream::kBinaryMode,
                           TTaggedOutputStream(TTaggedStream::kBinaryMode, "Test").GetAsByteArray());
  TWaveViewSnapshotSettings kept = read;
  kept.Read(empty);
  EXPECT_FALSE(kept.waveRestoreCursor);
  EXPECT_TRUE(kept.waveSnapshot.has_value());
  // Without its flag a stored snapshot is not read.
  TTaggedOutputStream flagOff(TTaggedStream::kBinaryMode, "Test");
  settings.Write(flagOff);
  // Set after Write, so it replaces the true that Write stored for the snapshot. The snapshot's
  // own entries stay in the stream, and Read has to skip them because of the flag alone.
  flagOff.SetValue(false, "vgw");
  TTaggedInputStream offIn(TTaggedStream::kBinaryMode, flagOff.GetAsByteArray());
  TWaveViewSnapshotSettings none;
  none.Read(offIn);
  EXPECT_FALSE(none.waveSnapshot.has_value());
}
