/*
 * Writes two groups of cloning settings one after the other into a single tagged binary stream,
 * reads them back into new objects in the same order and compares the fields that were set. A
 * second stream without any keys then shows that reading leaves a field alone when its key is
 * absent.
 */
#include "model/montage/MontageCloningSettings.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <gtest/gtest.h>

TEST(MontageCloningSettings, BothGroupsKeepTheirValuesAndAMissingKeyKeepsTheCurrentOne)
{
  TMontageCloningSettings cloning;
  EXPECT_TRUE(cloning.importMarkers);
  EXPECT_FALSE(cloning.importEffects);
  TMonCloningSettings mon;
  EXPECT_EQ(mon.mode, 5);
  EXPECT_EQ(mon.margin, 3);

  cloning.importMontageMode = 2;
  cloning.folderOfNewFiles = TFileName(QStringLiteral("/music/new"));
  cloning.newLabelToIgnore = QStringLiteral("draft");
  mon.pattern = TFileName(QStringLiteral("/music/pattern.pat"));
  mon.clipName = true;
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  cloning.Write(out);
  mon.Write(out);

  TMontageCloningSettings cloningRead;
  TMonCloningSettings monRead;
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  cloningRead.Read(in);
  monRead.Read(in);
  EXPECT_EQ(cloningRead.importMontageMode, 2);
  EXPECT_EQ(cloningRead.folderOfNewFiles, cloning.folderOfNewFiles);
  EXPECT_EQ(cloningRead.newLabelToIgnore, QStringLiteral("draft"));
  EXPECT_EQ(monRead.pattern, mon.pattern);
  EXPECT_TRUE(monRead.clipName);

  TTaggedOutputStream empty(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  TTaggedInputStream none(TTaggedStream::kBinaryMode, empty.GetAsByteArray());
  // Different from the default of 3 checked above, so a read that fell back to the default would
  // be noticed.
  monRead.margin = 7;
  monRead.Read(none);
  EXPECT_EQ(monRead.margin, 7) << "a missing key keeps the current value";
}
