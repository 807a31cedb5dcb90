/*
 * Checks the change marks of a parameter set and how a selection turns them into the values that
 * are applied or read back. Transfers go through the handle of a test element, which lists the
 * parameters it applied. The remaining tests cover index limits, cloned sets, saving without data
 * and copying values.
 */
#include "engine/processing/tests/TestElements.h"

#include <gtest/gtest.h>

namespace {

// The element's view of a transfer: which parameters SetParameters applies.
std::vector<int> AppliedIndices(TTestElement& element)
{
  std::vector<int> indices;
  for (const auto& [index, value] : element.applied)
    indices.push_back(index);
  // Emptied so that the next call sees only the transfers made after this one.
  element.applied.clear();
  return indices;
}

TEST(Opcodes, SelectionDecidesWhatIsAppliedAndWhatIsReadBack)
{
  TTestOpcodes set(3);
  TTestElement element(TPluginRef(), {});
  EXPECT_EQ(set.GetSelection(), TOpcodes::kSelectAll);

  element.Handle().SetParameter(&set.GetRef(), set.GetSelection());
  EXPECT_EQ(AppliedIndices(element), (std::vector<int>{0, 1, 2})) << "a new set applies everything";
  // The first transfer also moves the set from "all" to "changed"; later transfers then carry only
  // marked values.
  EXPECT_EQ(set.GetSelection(), TOpcodes::kSelectChanged);

  // Applying read every value, which cleared their marks: nothing again.
  element.Handle().SetParameter(&set.GetRef(), TOpcodes::kSelectChanged);
  EXPECT_TRUE(AppliedIndices(element).empty());

  set.SetValue(2, 0.5);
  element.Handle().SetParameter(&set.GetRef(), TOpcodes::kSelectChanged);
  EXPECT_EQ(AppliedIndices(element), (std::vector<int>{2}));

  // Neither selection here depends on marks: the default one applies parameter 0, and a plain
  // number applies the parameter with that index.
  element.Handle().SetParameter(&set.GetRef(), TOpcodes::kSelectDefault);
  EXPECT_EQ(AppliedIndices(element), (std::vector<int>{0}));
  element.Handle().SetParameter(&set.GetRef(), 1);
  EXPECT_EQ(AppliedIndices(element), (std::vector<int>{1}));

  // Reading back with "changed" keeps the value an editor changed and has
  // not applied yet.
  set.SetValue(1, 0.25);
  element.Handle().GetParameter(&set.GetRef(), TOpcodes::kSelectChanged);
  // Only parameter 1 is still marked, so it keeps 0.25 while 0 and 2 hold the element's 100 and
  // 102.
  EXPECT_EQ(set.values, (std::vector<double>{100, 0.25, 102}));
}

TEST(Opcodes, MarksOutsideTheRangeAreRefused)
{
  TTestOpcodes set(2);
  // The nearest indices on either side of the valid 0 and 1.
  for (int index : {-1, 2}) {
    EXPECT_FALSE(set.MarkChanged(index));
    EXPECT_FALSE(set.ClearChanged(index));
    EXPECT_FALSE(set.NeedsApply(index));
    EXPECT_FALSE(set.NeedsReadBack(index));
  }
  EXPECT_FALSE(set.IsChanged(0));
  EXPECT_FALSE(set.IsChanged(1));

  // A negative count is kept as given but leaves no valid index, not even 0.
  TTestOpcodes none(-4);
  EXPECT_EQ(none.GetCount(), -4);
  EXPECT_FALSE(none.MarkChanged(0));
}

TEST(Opcodes, ACopySharesTheMarksUntilOneOfThemWrites)
{
  TTestOpcodes source(2);
  source.MarkChanged(0);
  TRefOpcodes* copyRef = source.Clone();
  TOpcodes* copy = copyRef->opcodes;
  EXPECT_EQ(copy->GetSelection(), TOpcodes::kSelectAll);
  EXPECT_EQ(copyRef->opcodes, copy);
  EXPECT_TRUE(copy->IsChanged(0));

  // The first write to the copy parts the marks: the source must keep 0 marked and 1 unmarked.
  copy->ClearChanged(0);
  copy->MarkChanged(1);
  EXPECT_TRUE(source.IsChanged(0));
  EXPECT_FALSE(source.IsChanged(1));

  source.ClearChanged(0);
  EXPECT_FALSE(copy->IsChanged(0));
  EXPECT_TRUE(copy->IsChanged(1));
  // The clone is not a local like the other sets, so it has to be released by hand.
  copy->Release();
}

TEST(Opcodes, SavingAParameterWithoutDataGivesNothing)
{
  TTestOpcodes set(1);
  EXPECT_TRUE(set.SaveParameters(0).isEmpty());
}

TEST(Opcodes, CopyFromTakesEveryValue)
{
  TTestOpcodes source(3);
  source.values = {1, 2, 3};
  TTestOpcodes target(3);
  target.CopyFrom(source.GetRef());
  EXPECT_EQ(target.values, source.values);
  EXPECT_TRUE(target.IsChanged(2)) << "values copied in count as changed";
}

} // namespace
