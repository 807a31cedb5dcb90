/*
 * Fills one combo box twice and checks its entries and current index, while a signal spy proves
 * both fills silent.
 */
#include "gui/widgets/PeakHandlingCombo.h"

#include <QComboBox>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(PeakHandlingCombo, ItemsSelectionAndNoSignals)
{
  QComboBox box;
  QSignalSpy changes(&box, qOverload<int>(&QComboBox::currentIndexChanged));
  FillPeakHandlingCombo(&box, 0, true);
  ASSERT_EQ(box.count(), 2);
  EXPECT_EQ(box.itemText(0), "Ignore Peaks");
  EXPECT_EQ(box.itemData(0).toInt(), -1);
  EXPECT_EQ(box.itemText(1), "Limit Digital Peaks");
  EXPECT_EQ(box.itemData(1).toInt(), 0);
  EXPECT_EQ(box.currentIndex(), 1);
  // The second fill replaces the entries instead of adding to them: the count goes from 2 to 1,
  // not to 3.
  FillPeakHandlingCombo(&box, -1, false);
  ASSERT_EQ(box.count(), 1);
  EXPECT_EQ(box.currentIndex(), 0) << "left as the box chose it";
  EXPECT_EQ(changes.count(), 0);
}
