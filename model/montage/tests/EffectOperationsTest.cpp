/*
 * Changes the effect chain of the montage's first track and checks the order of the plug-ins,
 * their bypass states and the undo steps. The fixture fills the chain with Echo, Gate and Limiter,
 * and Names() reads the order back after each edit. Replacing, moving and reordering slots each
 * undo in one step, while a run of bypass-all changes merges into one.
 */
#include "model/montage/EffectOperations.h"
#include "model/montage/BypassAllOperation.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

namespace {

struct EffectOperations : ::testing::Test
{
  EffectOperations() : montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString())
  {
    for (const char* name : {"Echo", "Gate", "Limiter"})
      Add(name);
  }
  void Add(const char* name)
  {
    TPluginSlot slot;
    slot.SetPlugin(montage, TPluginRef::Create(QString::fromLatin1(name), 7), EMontagePluginContext::kTrack);
    // Index -1 appends, so the slots stand in the order of the calls.
    Chain().SetSlot(slot, -1, false);
  }
  TDspUnit& Chain() { return *montage.GetTrack(0); }
  QStringList Names()
  {
    QStringList names;
    for (const auto& slot : Chain().Slots())
      names << slot->GetIdentity().GetName();
    return names;
  }
  TMontage montage;
};

} // namespace

TEST_F(EffectOperations, AChangedSlotIsOneStepThatGivesTheOldPluginAndSettingsBack)
{
  ASSERT_EQ(Names(), QStringList({"Echo", "Gate", "Limiter"}));
  TPluginSlot other;
  other.SetPlugin(montage, TPluginRef::Create(QStringLiteral("Reverb"), 7), EMontagePluginContext::kTrack);
  // The replacement differs in its bypass state as well as its plug-in, so undo has to give back
  // both.
  other.SetBypass(true);
  const int before = montage.GetNumUndoableOperations();
  Chain().SetSlot(other, 1, true);
  EXPECT_EQ(montage.GetNumUndoableOperations(), before + 1);
  EXPECT_EQ(Names(), QStringList({"Echo", "Reverb", "Limiter"}));
  EXPECT_TRUE(Chain().Slots().At(1)->IsBypassed());
  EXPECT_EQ(montage.FirstUndoableOperation()->GetDetailedDescription(),
            QStringLiteral("Effect \"Reverb\" of clip \"Track 1\""));
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(Names(), QStringList({"Echo", "Gate", "Limiter"}));
  EXPECT_FALSE(Chain().Slots().At(1)->IsBypassed());
  ASSERT_TRUE(montage.RedoOperation());
  EXPECT_EQ(Names(), QStringList({"Echo", "Reverb", "Limiter"}));
}

TEST_F(EffectOperations, MovesAndReordersUndoAndTheOrderItHasRecordsNothing)
{
  ASSERT_TRUE(WasDone(TOp_SwapClipEffects::Submit(Chain(), 0, 2)));
  // This is a move, not an exchange: Echo goes from 0 to 2 and the others close up. An exchange
  // would have given Limiter, Gate, Echo.
  EXPECT_EQ(Names(), QStringList({"Gate", "Limiter", "Echo"}));
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(Names(), QStringList({"Echo", "Gate", "Limiter"}));

  QList<int> order = Chain().Slots().GetSlotIds();
  // Submitting the present order is no error: the result holds a value, which says there was
  // nothing to change.
  EXPECT_EQ(ReorderEffects(Chain(), order).Value(), ESubmitted::kNothingToChange);
  std::reverse(order.begin(), order.end());
  ASSERT_TRUE(WasDone(ReorderEffects(Chain(), order)));
  EXPECT_EQ(Names(), QStringList({"Limiter", "Gate", "Echo"}));
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(Names(), QStringList({"Echo", "Gate", "Limiter"}));
}

TEST_F(EffectOperations, BypassingAllPluginsInARowIsOneStepBackToTheStateBeforeTheRun)
{
  const int before = montage.GetNumUndoableOperations();
  EXPECT_FALSE(WasDone(TOp_BypassAllClipFx::Submit(montage, Chain(), 0)))
      << "the chain holds the word already";
  EXPECT_EQ(montage.GetNumUndoableOperations(), before);
  // The second state equals the one before the run, yet the run goes on: the three changes stay
  // one step, and its undo leads to 0.
  for (int state : {1, 0, 1})
    ASSERT_TRUE(WasDone(TOp_BypassAllClipFx::Submit(montage, Chain(), state)));
  EXPECT_EQ(Chain().GetBypassAll(), 1);
  EXPECT_EQ(montage.GetNumUndoableOperations(), before + 1) << "three toggles, one step";
  EXPECT_EQ(montage.FirstUndoableOperation()->GetTemplate().GetUserText(),
            QStringLiteral("Bypass All Clip Plug-ins"));
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(Chain().GetBypassAll(), 0);
  ASSERT_TRUE(montage.RedoOperation());
  EXPECT_EQ(Chain().GetBypassAll(), 1);
}
