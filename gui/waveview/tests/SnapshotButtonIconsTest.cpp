/*
 * Building the icon set twice must leave four plain and four checked icons, so Build replaces
 * instead of appending.
 */
#include "gui/waveview/SnapshotButtonIcons.h"

#include <gtest/gtest.h>

TEST(SnapshotButtonIcons, OnePlainAndOneCheckedIconPerNumberAlsoWhenBuiltAgain)
{
  TSnapshotButtonIcons icons;
  icons.Build();
  EXPECT_EQ(icons.plain.size(), 4);
  EXPECT_EQ(icons.checked.size(), 4);
  icons.Build();
  EXPECT_EQ(icons.plain.size(), 4);
  EXPECT_EQ(icons.checked.size(), 4);
}
