/*
 * Checks the effect chain shared by tracks, clips and the montage output, mainly through the first
 * track of a fresh montage. The fixture routes plug-in requests to a fake host that can run only
 * "Gain", so other names play the part of plug-ins that fail to load. SlotOf supplies slot
 * descriptions, the chain methods turn them into running instances, and a recorder counts the
 * changes posted on the way.
 */
#include "model/montage/TDspUnit.h"
#include "model/montage/TDspUnitLocation.h"
#include "model/montage/TMontage.h"
#include "model/montage/TPluginSlot.h"
#include "model/montage/tests/ChangeRecorder.h"
#include "model/montage/tests/FakePluginHost.h"

#include <gtest/gtest.h>

namespace {

TSamplePattern Stereo44k()
{
  return TSamplePattern(0x8105, 2, true, 44100);
}

// Fills the slot by restoring tags, which yields a description with a preset state but no running
// instance. Instances appear only when a chain takes the slot over.
TPluginSlot SlotOf(const TPluginRef& plugin, const char* data)
{
  TPluginSlot slot;
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  out.MoveDown("E");
  out.SetValue(QString::fromUtf8(plugin.GetKey()), "uid");
  out.SetValue(plugin.GetName(), "tit");
  out.SetValue(int(plugin.GetType()), "typ");
  out.SetValue(QString::fromUtf8(plugin.GetUniqueId()), "id3");
  TestState(data).Write(out, "pre", 0);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  EXPECT_TRUE(slot.RestoreState(in, nullptr, "E", 0));
  return slot;
}

// Gives each test its own host and montage, so instance counts and posted changes start from
// nothing.
class DspUnit : public ::testing::Test
{
protected:
  DspUnit() : montage(nullptr, Stereo44k(), 0, QStringLiteral("Chains")), scoped(g_montagePluginHook, &host)
  {
    // The host recognises plug-ins by key. "Missing" and "Absent" are never added, so they cannot
    // run.
    host.runnable.insert(TestPlugin("Gain").GetKey());
  }
  TAudioTrack& Track() { return *montage.GetTrack(0); }

  // Members are destroyed in reverse order: first the hook, then the montage with whatever still
  // runs in its chains, and the host last. Declared later, the host would be gone while the others
  // still refer to it.
  TFakePluginHost host;
  TMontage montage;
  TScopedHook<decltype(g_montagePluginHook)> scoped;
};

} // namespace

TEST_F(DspUnit, TheLiveTagMarksAChainWhileItLives)
{
  EXPECT_TRUE(Track().IsLive());
  EXPECT_EQ(TDspUnit::kLiveTag, 0xABCDEF0123456789ull);
  TAudioTrack copy(Track());
  EXPECT_TRUE(copy.IsLive());
  // A copied chain is live in its own right and gets its own serial, so the two can be told apart.
  EXPECT_NE(copy.GetSerial(), Track().GetSerial());
}

TEST_F(DspUnit, SettingAFreeSlotDoesNothingAnywhere)
{
  TChangeRecorder recorder(montage);
  // In an empty chain these are an index below, at and beyond the end. A free slot must neither
  // lengthen the chain nor post a change at any of them.
  for (int index : {-1, 0, 5}) {
    Track().SetSlot(TPluginSlot(), index, false);
    EXPECT_EQ(Track().Slots().Count(), 0) << index;
  }
  EXPECT_TRUE(recorder.changes.empty());
}

TEST_F(DspUnit, SettingASlotRunsThePluginWithItsStateAndPostsTheChange)
{
  TChangeRecorder recorder(montage);
  // SetSlot appends for an index past the end, so 7 gives one slot and no free ones before it.
  // ApplySlot, tested below, fills the gap instead.
  Track().SetSlot(SlotOf(TestPlugin("Gain"), "loud"), 7, false);
  ASSERT_EQ(Track().Slots().Count(), 1); // past the end: appended
  TPluginSlot* slot = Track().Slots().At(0);
  ASSERT_NE(slot->GetHostedPlugin(), nullptr);
  // The cast is valid because the fake host is the only source of instances here.
  EXPECT_EQ(static_cast<TFakeSlotPlugin*>(slot->GetHostedPlugin())->state.data, QByteArray("loud"));
  EXPECT_EQ(recorder.Count(EMontageChange::kSlotSet), 1);

  // The same plug-in with another state keeps its instance.
  IMontageSlotPlugin* running = slot->GetHostedPlugin();
  Track().SetSlot(SlotOf(TestPlugin("Gain"), "soft"), 0, false);
  // Only the state differs, so it is passed to the running instance. The slot object stays the
  // same too, which keeps the pointer taken above usable to the end of the test.
  EXPECT_EQ(slot->GetHostedPlugin(), running);
  EXPECT_EQ(static_cast<TFakeSlotPlugin*>(running)->state.data, QByteArray("soft"));
  EXPECT_EQ(recorder.Count(EMontageChange::kSlotSet), 2);

  // Nothing differs: nothing posted.
  Track().SetSlot(SlotOf(TestPlugin("Gain"), "soft"), 0, false);
  EXPECT_EQ(recorder.Count(EMontageChange::kSlotSet), 2);

  // Another plug-in replaces it; one that cannot run stays described.
  Track().SetSlot(SlotOf(TestPlugin("Missing"), "m"), 0, false);
  // The "Gain" instance has been released and nothing took its place. The slot keeps the name and
  // state of the plug-in that failed, so neither is lost.
  EXPECT_EQ(host.live, 0);
  EXPECT_TRUE(slot->HasFailed());
  EXPECT_EQ(slot->GetIdentity().GetName(), QStringLiteral("Missing"));
  EXPECT_EQ(slot->GetPresetState().data, QByteArray("m"));
}

TEST_F(DspUnit, ApplyingToANegativeIndexChangesNothing)
{
  EXPECT_FALSE(Track().ApplySlot(SlotOf(TestPlugin("Gain"), "x"), -1));
  EXPECT_TRUE(Track().Slots().IsEmpty());
  // Index 2 in an empty chain creates the free slots 0 and 1 first, so the count becomes 3.
  EXPECT_TRUE(Track().ApplySlot(SlotOf(TestPlugin("Gain"), "x"), 2));
  EXPECT_EQ(Track().Slots().Count(), 3);
}

TEST_F(DspUnit, InstantiatingReportsEachPluginThatCannotRun)
{
  Track().Slots().Append(std::make_unique<TPluginSlot>(SlotOf(TestPlugin("Gain"), "a")));
  Track().Slots().Append(std::make_unique<TPluginSlot>());
  Track().Slots().Append(std::make_unique<TPluginSlot>(SlotOf(TestPlugin("Absent"), "b")));
  QStringList failed;
  QStringList texts;
  TDspUnit::TLoadProgress progress;
  progress.report = [&](int, const QString& text) { texts.append(text); };
  // One failure makes the result false but does not end the loop: the remaining slots are still
  // tried and the names of the failures are collected.
  EXPECT_FALSE(Track().InstantiateEffects(montage, true, &failed, &progress));
  EXPECT_EQ(failed, QStringList{QStringLiteral("Absent")});
  // The free slot in the middle is skipped, so three slots give two steps and two texts.
  EXPECT_EQ(progress.counter, 2);
  EXPECT_EQ(texts, (QStringList{QStringLiteral("Loading plug-in: Gain"),
                                QStringLiteral("Loading plug-in: Absent")}));
  EXPECT_TRUE(Track().Slots().At(2)->HasFailed());
  EXPECT_EQ(Track().Slots().At(2)->GetPresetState().data, QByteArray("b"));

  // Created only now, so it counts the reload and nothing from the loading above.
  TChangeRecorder recorder(montage);
  Track().ReloadEffects(true);
  EXPECT_EQ(recorder.Count(EMontageChange::kChainReloaded), 1);
}

TEST_F(DspUnit, TheCurrentSlotIsASerialOrNone)
{
  Track().Slots().EnsureSlotCount(2);
  Track().SetCurrentSlot(1);
  EXPECT_EQ(Track().GetCurrentSlotId(), Track().Slots().At(1)->GetSerial());
  // Two slots have the indexes 0 and 1, so 2 selects nothing and the id becomes 0.
  Track().SetCurrentSlot(2);
  EXPECT_EQ(Track().GetCurrentSlotId(), 0);
  Track().SetCurrentSlot(1);
  TAudioTrack copy(Track());
  // The copy starts without a current slot, even though its slots keep the serials of the
  // original.
  EXPECT_EQ(copy.GetCurrentSlotId(), 0);
  EXPECT_EQ(copy.Slots().GetSlotIds(), Track().Slots().GetSlotIds());
}

TEST_F(DspUnit, StereoIsTheOwnersChannelCount)
{
  EXPECT_TRUE(Track().IsStereo());
  EXPECT_TRUE(montage.OutputTrack().IsStereo());
  TClip clip(&montage);
  EXPECT_FALSE(clip.IsStereo());
  clip.SetChannelSet(TChannelSet(2, 0));
  EXPECT_TRUE(clip.IsStereo());
  TMontage mono(nullptr, TSamplePattern(0x8101, 1, true, 48000), 0, QString());
  EXPECT_FALSE(mono.GetTrack(0)->IsStereo());
  EXPECT_FALSE(mono.OutputTrack().IsStereo());
}

TEST_F(DspUnit, ChainsSortByOwnerNameThenSerial)
{
  ASSERT_TRUE(montage.CreateTrack(1, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false));
  TAudioTrack& second = *montage.GetTrack(1);
  Track().SetName(QStringLiteral("B"));
  second.SetName(QStringLiteral("A"));
  EXPECT_EQ(Track().CompareByName(second), 1);
  EXPECT_EQ(second.CompareByName(Track()), -1);
  second.SetName(QStringLiteral("B"));
  // With equal names the serial decides. The expected sign is computed from the serials, so the
  // test does not assume that later tracks have higher ones.
  EXPECT_EQ(Track().CompareByName(second), Track().GetSerial() < second.GetSerial() ? -1 : 1);
  EXPECT_EQ(Track().CompareByName(Track()), 0);
}

TEST_F(DspUnit, LocationsFindTheirChainAgainOrNothing)
{
  ASSERT_TRUE(montage.CreateTrack(1, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false));
  const TDspUnitLocation output(&montage.OutputTrack());
  EXPECT_EQ(output.kind, TDspUnit::kOutputChain);
  EXPECT_EQ(output.key, 0);
  EXPECT_EQ(output.Find(montage), &montage.OutputTrack());

  const TDspUnitLocation track(montage.GetTrack(1));
  // For a track the key is its index. The output chain needs no key and has 0.
  EXPECT_EQ(track.key, 1);
  EXPECT_EQ(track.Find(montage), montage.GetTrack(1));
  EXPECT_TRUE(track.IsTrackUnit(montage.GetTrack(1), montage));
  EXPECT_FALSE(track.IsTrackUnit(montage.GetTrack(0), montage));
  EXPECT_FALSE(output.IsTrackUnit(&montage.OutputTrack(), montage));

  TDspUnitLocation beyond;
  beyond.kind = TDspUnit::kTrackChain;
  // The montage has tracks 0 and 1, so 2 is the first index past the end.
  beyond.key = 2;
  EXPECT_EQ(beyond.Find(montage), nullptr);
  TDspUnitLocation unknownClip;
  unknownClip.kind = TDspUnit::kClipChain;
  unknownClip.key = 987654;
  EXPECT_EQ(unknownClip.Find(montage), nullptr);
  TDspUnitLocation other;
  other.kind = 7;
  EXPECT_EQ(other.Find(montage), nullptr);
  const TDspUnitLocation none(nullptr);
  EXPECT_TRUE(none.IsEmpty());
  // Resolve takes a pointer and gives null for an empty location as well as for a null montage.
  EXPECT_EQ(none.Resolve(&montage), nullptr);
  EXPECT_EQ(output.Resolve(nullptr), nullptr);
}
