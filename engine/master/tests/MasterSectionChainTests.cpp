/*
 * Checks the chain of a master section: its fixed built-ins, the plug-ins put into slots between
 * them, and what moves, solo, reset, gains, resampling and the rendering copy do to both. Each
 * test runs on a fixture object of its own. RegisterGain supplies a plug-in reference and
 * InsertPluginByKey puts the plug-in into a slot. Results are read by slot with SlotAt and by
 * position with ChainNames, because a slot entry can change while the chain stays as it is.
 */
#include "engine/master/MasterSectionBuiltIns.h"
#include "engine/master/tests/MasterSectionFixture.h"
#include "engine/processing/ElementCodes.h"
#include "engine/processing/TOpcodes.h"
#include "engine/processors/builtin/DitherOpcodes.h"
#include "engine/processors/builtin/TResamplerOpcodes.h"
#include "model/audio/LevelMath.h"

#include <QSignalSpy>

namespace {

// The chain without inserted plug-ins. Effects go in at index 2, between "PostReaderPlugin" and
// "Resampler", which is why tests below look at ChainNames().mid(2, 3).
const QStringList kFixedChain{"File Real-time Reader", "PostReaderPlugin",      "Resampler",
                              "Master Section Volume", "Dither & NoiseShaping", "PrePlaybackPlugin",
                              "Playback Output"};

bool Bypassed(TPlugin* element)
{
  // Asks the element itself and not the section's slot data, so a solo that changed only the
  // section's own record would be noticed.
  TElementSettings record;
  element->Dispatch(kOpGetSettings, &record);
  return record.off != 0;
}

} // namespace

using MasterSectionChain = MasterSectionFixture;

TEST_F(MasterSectionChain, CreationBuildsTheFixedChainWithTheBuiltInsInPlace)
{
  // An ASSERT, because the lines below use the pointer and must not run when it is null.
  ASSERT_TRUE(master);
  EXPECT_EQ(ChainNames(), kFixedChain);
  EXPECT_EQ(master->GetSlotElement(kResamplingSlot), master->Resampler());
  EXPECT_TRUE(master->Resampler()->IsBypassed()) << "the resampler starts off";
  EXPECT_FALSE(master->IsSlotActive(kResamplingSlot));
  EXPECT_EQ(master->GetSlotElement(kFinalSlot), nullptr) << "no internal dithering yet";
  // The dither element is in the chain from the start, yet the final slot shows nothing until
  // internal dithering is switched on. RemovePlugin on that slot switches it off again.
  EXPECT_EQ(TOpcodes::From(master->Dither()->parameters)->GetValue(DitherOpcodes::kActive), 0.0);
  EXPECT_EQ(master->MonitoredElement(), master->MasterLevel());
  master->ExecuteSlotCommand(kFinalSlot, "InternalDither");
  EXPECT_EQ(master->GetSlotElement(kFinalSlot), master->Dither());
  EXPECT_EQ(TOpcodes::From(master->Dither()->parameters)->GetValue(DitherOpcodes::kActive), 1.0);
  master->RemovePlugin(kFinalSlot);
  EXPECT_FALSE(master->InternalDither());
  EXPECT_EQ(master->GetSlotElement(kFinalSlot), nullptr);
}

TEST_F(MasterSectionChain, PluginsGoIntoTheChainInSlotOrderAndTheFinalOneBeforeTheDither)
{
  const TPluginRef a = RegisterGain("A", 1.f), b = RegisterGain("B", 1.f), c = RegisterGain("C", 1.f),
                   f = RegisterGain("F", 1.f);
  // Inserted in the order 3, 0, 2 to show that the slot number decides the place and not the order
  // of the calls: C came first but stands behind A and B.
  ASSERT_TRUE(master->InsertPluginByKey(3, c.GetKey()));
  ASSERT_TRUE(master->InsertPluginByKey(0, a.GetKey()));
  ASSERT_TRUE(master->InsertPluginByKey(2, b.GetKey()));
  ASSERT_TRUE(master->InsertPluginByKey(kFinalSlot, f.GetKey()));
  EXPECT_EQ(ChainNames(), (QStringList{"File Real-time Reader", "PostReaderPlugin", "A", "B", "C",
                                       "Resampler", "Master Section Volume", "F", "Dither & NoiseShaping",
                                       "PrePlaybackPlugin", "Playback Output"}));
  // Slots 0 to 3 make four: the empty slot 1 counts because slot 3 behind it is occupied.
  EXPECT_EQ(master->VisibleEffectSlotCount(), 4);
  EXPECT_EQ(master->SlotAt(2)->GetName(), "B");
  EXPECT_EQ(master->InsertPluginByKey(1, "no such key"), nullptr);
  // Switching internal dithering on empties the final slot first.
  master->ExecuteSlotCommand(kFinalSlot, "InternalDither");
  EXPECT_EQ(master->SlotAt(kFinalSlot), nullptr);
  EXPECT_FALSE(ChainNames().contains("F"));
}

// A replacement that cannot be made leaves the plug-in that was there.
TEST_F(MasterSectionChain, AReplacementThatCannotBeMadeKeepsThePreviousPlugin)
{
  const TPluginRef a = RegisterGain("A", 1.f);
  TPlugin* previous = master->InsertPluginByKey(1, a.GetKey());
  ASSERT_TRUE(previous);
  // Changes the slot's state first, so that the QuerySlotFlag check below shows this state kept
  // along with the plug-in.
  master->SetSlotValue(1, true, false, 3);
  // Built by hand and not registered, so no plug-in can be made from it.
  const TPluginRef missing = TPluginRef::Create("Not Installed", kPluginTypeQbx2, "1234");
  EXPECT_EQ(master->InsertPlugin(1, missing, nullptr, {}, 0, false, true, false, false, false, false),
            nullptr);
  EXPECT_EQ(master->SlotAt(1), previous);
  EXPECT_TRUE(master->QuerySlotFlag(1)) << "with its state";
  EXPECT_TRUE(ChainNames().contains("A"));
}

TEST_F(MasterSectionChain, MovesChangeTheChainOnlyWhenAnotherPluginLiesBetween)
{
  const TPluginRef a = RegisterGain("A", 1.f), b = RegisterGain("B", 1.f), c = RegisterGain("C", 1.f);
  TPlugin* pa = master->InsertPluginByKey(0, a.GetKey());
  ASSERT_TRUE(pa);
  // Counts the end signals of the moves; their first argument tells whether the move was made.
  QSignalSpy ends(master, &TMasterSection::SignalEndReorderSlots);
  // Nothing lies between slots 0 and 3 yet, so A keeps its place in the chain and only its slot
  // number changes.
  EXPECT_TRUE(master->MoveSlot(0, 3));
  EXPECT_EQ(master->SlotAt(3), pa) << "the same element, only the slot entry moved";
  EXPECT_EQ(master->SlotAt(0), nullptr);
  EXPECT_EQ(ends.size(), 1);
  EXPECT_EQ(ends.last().at(0).toBool(), true);

  // B in slot 1 and C in slot 4 now stand on either side of A in slot 3, which gives the chain B,
  // A, C.
  TPlugin* pb = master->InsertPluginByKey(1, b.GetKey());
  TPlugin* pc = master->InsertPluginByKey(4, c.GetKey());
  EXPECT_EQ(ChainNames().mid(2, 3), (QStringList{"B", "A", "C"}));
  // Solo and monitored slot are set on different plug-ins to see both after the move: the solo
  // goes with A from 3 to 0, while the monitored slot stays 1 because B does not move.
  master->Solo(3, true);
  master->SetActiveSlot(1, true);
  // From 3 to 0 over B: A is taken out and goes back before B.
  EXPECT_TRUE(master->MoveSlot(3, 0));
  EXPECT_EQ(master->SlotAt(0), pa);
  EXPECT_EQ(master->SlotAt(1), pb);
  EXPECT_EQ(master->SlotAt(4), pc);
  EXPECT_EQ(ChainNames().mid(2, 3), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(master->SoloSlot(), 0) << "the solo follows its plug-in";
  EXPECT_EQ(master->MonitoredSlot(), 1);
  // Onto an occupied slot: the plug-ins between move one slot towards from.
  EXPECT_TRUE(master->MoveSlot(0, 1));
  // A takes slot 1 and B steps back from 1 to 0, so the two also change places in the chain.
  EXPECT_EQ(master->SlotAt(0), pb);
  EXPECT_EQ(master->SlotAt(1), pa);
  EXPECT_EQ(ChainNames().mid(2, 3), (QStringList{"B", "A", "C"}));

  // Cleared so that only the refused move is counted. A move between slot kinds sends no end
  // signal, whereas one refused by the queue sends false, as the last test shows.
  ends.clear();
  EXPECT_FALSE(master->MoveSlot(0, kFinalSlot)) << "effect and final slots do not mix";
  EXPECT_TRUE(ends.isEmpty());
  EXPECT_FALSE(master->MoveSlot(2, 2));
}

TEST_F(MasterSectionChain, ShiftingMovesSlotEntriesIntoTheFreeSlots)
{
  const TPluginRef a = RegisterGain("A", 1.f), b = RegisterGain("B", 1.f), c = RegisterGain("C", 1.f);
  TPlugin* pa = master->InsertPluginByKey(0, a.GetKey());
  TPlugin* pb = master->InsertPluginByKey(1, b.GetKey());
  TPlugin* pc = master->InsertPluginByKey(3, c.GetKey());
  // Slot 0 can shift down because slot 2 is free further on, but it has no slot above it. The
  // final slot takes no part in shifting.
  EXPECT_TRUE(master->CanShiftDown(0));
  EXPECT_FALSE(master->CanShiftUp(0));
  EXPECT_FALSE(master->CanShiftDown(kFinalSlot));
  EXPECT_FALSE(master->CanShiftUp(kFinalSlot));
  // All three plug-ins go down by one: A from 0 to 1, B from 1 to 2 and C from 3 to 4. C moves as
  // well, although the free slot 2 already had room for B.
  EXPECT_TRUE(master->ShiftPlugins(0, 1));
  EXPECT_EQ(master->SlotAt(0), nullptr);
  EXPECT_EQ(master->SlotAt(1), pa);
  EXPECT_EQ(master->SlotAt(2), pb);
  EXPECT_EQ(master->SlotAt(3), nullptr);
  EXPECT_EQ(master->SlotAt(4), pc);
  EXPECT_EQ(ChainNames().mid(2, 3), (QStringList{"A", "B", "C"})) << "the chain stays";
}

TEST_F(MasterSectionChain, SoloSavesTheStateOfTheFirstSoloAndEndsWhenItNoLongerHolds)
{
  const TPluginRef a = RegisterGain("A", 1.f);
  // One reference is enough for four slots, since each insertion is checked by its slot and not by
  // its name.
  for (slotIndex_t i : {0, 1, 2, 3})
    ASSERT_TRUE(master->InsertPluginByKey(i, a.GetKey()));
  // This bypass tells restoring from plain clearing: after the solo, slot 2 must still be bypassed
  // while 0, 1 and 3 are not.
  master->SetSlotValue(2, true, false, -1); // bypassed before the solo
  master->Solo(1, true);
  EXPECT_EQ(master->SoloSlot(), 1);
  EXPECT_FALSE(Bypassed(master->SlotAt(1)));
  EXPECT_TRUE(Bypassed(master->SlotAt(0)));
  // Passes the solo from slot 1 to slot 3 without ending it. If the state were saved anew here,
  // the bypass that the first solo put on slot 0 would be saved too and would remain after the
  // solo ends.
  master->Solo(3, true);
  EXPECT_EQ(master->SoloSlot(), 3);
  master->Solo(3, false);
  EXPECT_EQ(master->SoloSlot(), -1);
  for (slotIndex_t i : {0, 1, 3})
    EXPECT_FALSE(Bypassed(master->SlotAt(i))) << i;
  EXPECT_TRUE(Bypassed(master->SlotAt(2))) << "as before the first solo";

  master->Solo(0, true);
  master->SetSlotValue(2, false, true, -1); // a second slot sounds: the solo ends
  EXPECT_EQ(master->SoloSlot(), -1);
  master->Solo(0, true);
  master->SetSlotValue(0, true, true, -1); // the soloed slot is bypassed
  EXPECT_EQ(master->SoloSlot(), -1);
}

TEST_F(MasterSectionChain, ResetKeepsLockedSlotsAndNeutralisesTheMasterLevel)
{
  const TPluginRef a = RegisterGain("A", 1.f), b = RegisterGain("B", 1.f);
  TPlugin* pa = master->InsertPluginByKey(0, a.GetKey());
  master->InsertPluginByKey(2, b.GetKey());
  // Only slot 0 is locked, so Reset has to keep A and remove B from slot 2.
  master->SetSlotLocked(0, true);
  // Gain and mix mode are both taken off neutral, so that kPanelEmpty after Reset shows that
  // neither of them was left changed.
  master->SetChannelGain(-1, 0.5f);
  master->SetMixMode(1);
  master->ApplyMixMode();
  EXPECT_EQ(master->GetMasterLevelState(), TMasterSection::kPanelActive);
  master->Reset();
  EXPECT_EQ(master->SlotAt(0), pa);
  EXPECT_EQ(master->SlotAt(2), nullptr);
  EXPECT_EQ(master->ChannelGain(1), 1.0f);
  EXPECT_EQ(master->MixMode(), 0);
  EXPECT_EQ(master->GetMasterLevelState(), TMasterSection::kPanelEmpty);
}

TEST_F(MasterSectionChain, MasterGainsClampLinkAndSnapToUnity)
{
  // The request for 20 dB stops at 10 dB, so the step of -10 that follows ends at 0 dB and not at
  // 10.
  master->ChangeMasterGainDb(20);
  EXPECT_FLOAT_EQ(master->ChannelGain(0), float(DbToGain(10)));
  // Rounding could leave the gain slightly off 1 here. The exact comparison below passes only
  // because such a value is set to 1.
  master->ChangeMasterGainDb(-10);
  EXPECT_EQ(master->ChannelGain(0), 1.0f) << "within 1e-6 of 1 is exactly 1";
  master->SetChannelGain(1, 0.5f);
  // Channel 0 goes from 1.0 to 0.25, a ratio of 0.25, and the same ratio takes channel 1 from 0.5
  // to 0.125.
  master->SetLinkedChannelGain(0, true, 0.25f); // channels 0 and 1 are a pair (codes 0 and 1)
  EXPECT_FLOAT_EQ(master->ChannelGain(1), 0.125f) << "scaled by the same ratio";
  master->ResetChannelGains();
  master->OnChannelConfiguration(44100, 8, 0x76543210);
  master->SetChannelGain(3, 0.5f);
  // Channel 0 goes from 1.0 to 0.5. Channel 5, also at 1.0, takes 0.5, and channel 3 is halved
  // from 0.5 to 0.25.
  master->SetLinkedChannelGain(0, true, 0.5f);
  EXPECT_FLOAT_EQ(master->ChannelGain(5), 0.5f) << "a linked channel at the old gain takes the new one";
  EXPECT_FLOAT_EQ(master->ChannelGain(3), 0.25f);
  // Mono mix on one channel is neutral, on two it is not.
  master->OnChannelConfiguration(44100, 1, 0x0);
  master->ResetChannelGains();
  master->SetMixMode(1);
  EXPECT_EQ(master->GetMasterLevelState(), TMasterSection::kPanelEmpty);
  // Mix mode 1 is still set from above; the new channel configuration alone makes the panel
  // active.
  master->OnChannelConfiguration(44100, 2, 0x10);
  EXPECT_EQ(master->GetMasterLevelState(), TMasterSection::kPanelActive);
}

TEST_F(MasterSectionChain, ResamplingFollowsItsModeAndIgnoresANewRateForTheSameMode)
{
  QSignalSpy rates(master, &TMasterSection::SignalSampleRateSettingChange);
  master->SetResampling(kResamplingFixed, 48000);
  EXPECT_TRUE(master->IsSlotActive(kResamplingSlot));
  EXPECT_EQ(TOpcodes::From(master->Resampler()->parameters)->GetValue(TResamplerOpcodes::kRate), 48000.0);
  // Cleared so that the next check sees only the signals of the second call.
  rates.clear();
  // The mode is already kResamplingFixed, so 96000 is not taken over: no signal is sent and the
  // rate stays 48000.
  master->SetResampling(kResamplingFixed, 96000);
  EXPECT_TRUE(rates.isEmpty());
  EXPECT_EQ(TOpcodes::From(master->Resampler()->parameters)->GetValue(TResamplerOpcodes::kRate), 48000.0);
  master->SetResampling(kResamplingOff, 0);
  EXPECT_FALSE(master->IsSlotActive(kResamplingSlot));
  ASSERT_FALSE(rates.isEmpty());
  // Switching off is reported with -1 as the second argument, although the call passed 0.
  EXPECT_EQ(rates.last().at(1).toInt(), -1);
}

TEST_F(MasterSectionChain, TheRenderingCopyLeavesOutWhatIsOffAndWhatTheFlagsExclude)
{
  const TPluginRef a = RegisterGain("A", 1.f), b = RegisterGain("B", 1.f), c = RegisterGain("C", 1.f);
  master->InsertPluginByKey(0, a.GetKey());
  master->InsertPluginByKey(1, b.GetKey());
  master->InsertPluginByKey(2, c.GetKey());
  // Bypassed and off are treated differently: B stays in the copy unless a flag excludes bypassed
  // plug-ins, while C is left out without any flag.
  master->SetSlotValue(1, true, false, -1); // B bypassed
  master->SetSlotProperty(2, false);        // C off
  master->ExecuteSlotCommand(kFinalSlot, "InternalDither");
  // Shows an entry without a plug-in reference as "-", so that such entries count in the
  // comparisons too.
  auto names = [](const std::vector<TQueueElementSpec>& chain) {
    QStringList list;
    for (const TQueueElementSpec& spec : chain)
      list << (spec.ref.IsEmpty() ? QStringLiteral("-") : spec.ref.GetName());
    return list;
  };
  std::vector<TQueueElementSpec> chain = master->BuildRenderChain(0, 1);
  EXPECT_EQ(names(chain),
            (QStringList{"A", "B", "Resampler", "Master Section Volume", "-", "Dither & NoiseShaping"}));
  EXPECT_EQ(TOpcodes::From(chain[2].parameters)->GetValue(TResamplerOpcodes::kRate), 0.0)
      << "an off resampler renders at rate 0";
  // The chain is released before the variable takes the next one. The parameters of its entries
  // are read before this call, not after it.
  TMasterSection::ReleaseRenderChain(chain);
  chain = master->BuildRenderChain(
      TMasterSection::kRenderWithoutBypassed | TMasterSection::kRenderWithoutMasterAndFinal, 0);
  // B falls to the first flag and all that follows the resampler to the second; C is missing
  // because it is off.
  EXPECT_EQ(names(chain), (QStringList{"A", "Resampler"}));
  TMasterSection::ReleaseRenderChain(chain);
  chain = master->BuildRenderChain(TMasterSection::kRenderWithoutMasterSection, 2);
  EXPECT_EQ(names(chain), (QStringList{"-", "-"}));
}

TEST_F(MasterSectionChain, PersistentIndexesReachTheBuiltIns)
{
  EXPECT_EQ(master->ElementByPersistentIndex(kPersistentResampler, false), master->Resampler());
  EXPECT_EQ(master->ElementByPersistentIndex(kPersistentOldFinal, false), nullptr);
  // Internal dithering is off, so the dither element is given only when the second argument is
  // true. The resampler above is found with false, although it too starts off.
  EXPECT_EQ(master->ElementByPersistentIndex(kPersistentOldFinal, true), master->Dither());
  EXPECT_EQ(master->ElementByPersistentIndex(kPersistentMasterLevel, false), nullptr) << "neutral";
  // A gain of 0.5 takes the master level out of neutral, and the same lookup that gave null now
  // finds it.
  master->SetChannelGain(0, 0.5f);
  EXPECT_EQ(master->ElementByPersistentIndex(kPersistentMasterLevel, false), master->MasterLevel());
  // The dither element belongs to the final slot even while internal dithering is off and
  // GetSlotElement gives null for that slot.
  EXPECT_EQ(master->SlotIndexOf(master->Dither()), kFinalSlot);
  EXPECT_EQ(master->GetSlotElement(9), nullptr);
  EXPECT_FALSE(master->SetSlotValue(9, true, true, 0)) << "no slot, no change";
}

// A move the queue refuses is reported as not made, and nothing moves.
TEST_F(MasterSectionChain, AMoveTheQueueRefusesIsNoMove)
{
  const TPluginRef a = RegisterGain("A", 1.f), b = RegisterGain("B", 1.f);
  TPlugin* pa = master->InsertPluginByKey(0, a.GetKey());
  TPlugin* pb = master->InsertPluginByKey(1, b.GetKey());
  // A taken out behind the section's back: the queue cannot take it out again.
  ASSERT_EQ(master->GetQueue()->DeletePlugIn(pa, true), 1);
  QSignalSpy ends(master, &TMasterSection::SignalEndReorderSlots);
  // B in slot 1 lies between 0 and 3, so this move has to change the queue and not just the slot
  // entries; that is how it meets the refusal.
  EXPECT_FALSE(master->MoveSlot(0, 3));
  // An ASSERT, because last() must not be called on an empty list.
  ASSERT_EQ(ends.size(), 1);
  EXPECT_FALSE(ends.last().at(0).toBool());
  EXPECT_EQ(ends.last().at(1).toInt(), -1);
  EXPECT_EQ(master->SlotAt(0), pa);
  EXPECT_EQ(master->SlotAt(1), pb);
  EXPECT_EQ(master->SlotAt(3), nullptr);
  master->GetQueue()->RearrangeQueue(pb, TPluginRef(), pa, nullptr, 1, 0); // back for the clean-up
}
