/*
 * Checks a single plug-in slot, the list that forms a chain, and the global clipboard for effects.
 * A slot holds a description (identity, preset state and settings) and may also host a running
 * instance; the tests follow how the description is stored, copied and kept when no instance can
 * be made. Slots are filled by restoring tags, as happens with a montage file. Tests that need
 * plug-ins to run or to be missing install a fake host through a scoped hook and list the runnable
 * keys before instantiating.
 */
#include "model/montage/TPluginSlot.h"
#include "model/montage/EffectClipboard.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageReadingContext.h"
#include "model/montage/TPluginSlotList.h"
#include "model/montage/tests/FakePluginHost.h"

#include <gtest/gtest.h>

namespace {

// Built on the first call and shared by every later one, so a test must not change it in a way
// another would notice. It only supplies the montage that Instantiate asks for.
TMontage& TestMontage()
{
  static TMontage montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QStringLiteral("Test"));
  return montage;
}

std::unique_ptr<TPluginSlot> OccupiedSlot(const char* name, const char* data)
{
  auto slot = std::make_unique<TPluginSlot>();
  TPluginState state = TestState(data);
  slot->PresetState() = state;
  // Identity set through the reader, as a montage file gives it.
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  out.MoveDown("s");
  const TPluginRef plugin = TestPlugin(name);
  out.SetValue(QString::fromUtf8(plugin.GetKey()), "uid");
  out.SetValue(plugin.GetName(), "tit");
  out.SetValue(int(plugin.GetType()), "typ");
  out.SetValue(QString::fromUtf8(plugin.GetUniqueId()), "id3");
  state.Write(out, "pre", 0);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  // The restore reads "pre" as well, so the state set directly above is replaced by an equal one.
  EXPECT_TRUE(slot->RestoreState(in, nullptr, "s", 0));
  return slot;
}

QByteArray WrittenSlot(const TPluginSlot& slot)
{
  return Written([&](TTaggedOutputStream& out) { slot.WriteState(out, nullptr, "E", 0); });
}

QByteArray WrittenList(const TPluginSlotList& list)
{
  return Written([&](TTaggedOutputStream& out) { list.WriteState(out, nullptr, "laq", 0); });
}

} // namespace

TEST(PluginSlot, ANewSlotIsFreeWithUnityLevelAndNoBypass)
{
  const TPluginSlot slot;
  EXPECT_FALSE(slot.IsOccupied());
  EXPECT_FALSE(slot.IsActive());
  EXPECT_EQ(slot.GetLevel(), 1.0f);
  EXPECT_EQ(slot.GetMixMode(), 0);
  EXPECT_EQ(slot.GetTail(), 0);
  EXPECT_EQ(slot.GetChannelProcessing(), 0);
  EXPECT_FALSE(slot.IsBypassed());
  // An invalid state means that none is stored, which is different from a valid state with empty
  // data.
  EXPECT_FALSE(slot.GetPresetState().valid);
}

TEST(PluginSlot, EverySettingRoundTripsByteForByte)
{
  auto slot = OccupiedSlot("Delay", "state-bytes");
  // Each setter moves a value away from its default, so a setting that is not stored would come
  // back as the default and fail below.
  slot->SetBypass(true);
  slot->SetChannelProcessing(2);
  slot->SetMixMode(3);
  slot->SetLevel(0.25f);
  slot->SetTail(4410);
  slot->SetEditorGeometry(QByteArray("geometry"));
  const QByteArray first = WrittenSlot(*slot);

  TPluginSlot read;
  TTaggedInputStream in(TTaggedStream::kBinaryMode, first);
  ASSERT_TRUE(read.RestoreState(in, nullptr, "E", 0));
  EXPECT_TRUE(read.GetIdentity().HasSameKey(slot->GetIdentity()));
  EXPECT_EQ(read.GetPresetState(), slot->GetPresetState());
  EXPECT_TRUE(read.IsBypassed());
  EXPECT_EQ(read.GetChannelProcessing(), 2);
  EXPECT_EQ(read.GetMixMode(), 3);
  // Exact comparison is fine because 0.25 has an exact binary form.
  EXPECT_EQ(read.GetLevel(), 0.25f);
  EXPECT_EQ(read.GetTail(), 4410);
  EXPECT_EQ(read.GetEditorGeometry(), QByteArray("geometry"));
  EXPECT_EQ(WrittenSlot(read), first);
}

TEST(PluginSlot, OlderNumericIdsAndEditorPlacementsReadAsTheirVersionSays)
{
  struct TCase
  {
    int id;
    int pluginDataVersion;
    QByteArray uniqueId;
    bool geometryRead;
  };
  // A numeric id becomes its decimal text, negative ones included, except that 0 means no id and
  // gives an empty one. The editor placement is taken at version 2 and ignored at version 1, while
  // the id is read at both.
  const TCase cases[] = {{42, 2, "42", true}, {0, 2, "", true}, {-7, 1, "-7", false}};
  for (const TCase& c : cases) {
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
    out.MoveDown("E");
    out.SetValue(QStringLiteral("[old/7]"), "uid");
    out.SetValue(QStringLiteral("Old"), "tit");
    out.SetValue(7, "typ");
    out.SetValue(c.id, "id");
    out.SetValue(QByteArray("placement"), "geo");
    TMontageReadingContext context;
    context.pluginDataVersion = c.pluginDataVersion;
    TPluginSlot slot;
    TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
    ASSERT_TRUE(slot.RestoreState(in, &context, "E", 0));
    EXPECT_EQ(slot.GetIdentity().GetUniqueId(), c.uniqueId) << c.id;
    EXPECT_EQ(slot.GetEditorGeometry().isEmpty(), !c.geometryRead) << c.pluginDataVersion;
  }
}

TEST(PluginSlot, CopiesTakeNewSerialsAndAssignmentKeepsTheTargets)
{
  auto source = OccupiedSlot("Gain", "a");
  const TPluginSlot copy(*source);
  // A slot copied alone is a new slot with a new serial. Assignment replaces the contents but
  // keeps the target's serial, so references to the target by serial stay valid.
  EXPECT_NE(copy.GetSerial(), source->GetSerial());
  EXPECT_TRUE(copy.GetIdentity().HasSameKey(source->GetIdentity()));

  TPluginSlot target;
  const int serial = target.GetSerial();
  target = *source;
  EXPECT_EQ(target.GetSerial(), serial);
  EXPECT_EQ(target.GetPresetState(), source->GetPresetState());

  TPluginSlotList list;
  list.Append(std::move(source));
  list.Append(std::make_unique<TPluginSlot>());
  TPluginSlotList copied(list);
  // Copying a whole list does keep the serials, so a current slot or an order noted by serial also
  // fits the copy.
  EXPECT_EQ(copied.GetSlotIds(), list.GetSlotIds());
  // Slots made later never take a copied serial again.
  const TPluginSlot later;
  // The last slot in the list was made after the first, so its serial is the highest there. A new
  // slot must lie above it, or two slots would share one serial.
  EXPECT_GT(later.GetSerial(), list.GetSlotIds().last());
}

TEST(PluginSlotList, FreeSlotsAreNotStoredAndDisappearOnReading)
{
  TPluginSlotList free;
  free.EnsureSlotCount(2);
  {
    TTaggedInputStream in(TTaggedStream::kBinaryMode, WrittenList(free));
    ASSERT_TRUE(in.MoveDown("laq"));
    // A chain of free slots writes its own section but no "eff" block inside it.
    EXPECT_FALSE(in.MoveDown("eff"));
  }

  TPluginSlotList chain;
  chain.Append(OccupiedSlot("First", "1"));
  chain.Append(std::make_unique<TPluginSlot>());
  chain.Append(OccupiedSlot("Third", "3"));
  const QByteArray written = WrittenList(chain);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, written);
  ASSERT_TRUE(in.MoveDown("laq"));
  ASSERT_TRUE(in.MoveDown("eff"));
  // The stored count includes the free slot in the middle, yet reading gives two slots. The count
  // is therefore an upper limit and not the number to expect.
  EXPECT_EQ(in.GetValue(0, "Siz"), 3);

  TPluginSlotList read;
  TTaggedInputStream again(TTaggedStream::kBinaryMode, written);
  ASSERT_TRUE(read.RestoreState(again, nullptr, "laq", 0));
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.At(0)->GetIdentity().GetName(), QStringLiteral("First"));
  EXPECT_EQ(read.At(1)->GetIdentity().GetName(), QStringLiteral("Third"));

  TPluginSlotList none;
  TTaggedInputStream empty(TTaggedStream::kBinaryMode, Written([](TTaggedOutputStream&) {}));
  EXPECT_FALSE(none.RestoreState(empty, nullptr, "laq", 0));
}

TEST(PluginSlotList, AnAbsurdCountEndsAtTheFirstMissingSlot)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  out.MoveDown("laq");
  out.MoveDown("eff");
  // Announces two billion slots and stores one. Reading has to stop at the first section it cannot
  // find, without making slots or reserving room for the announced number.
  out.SetValue(2000000000, "Siz");
  OccupiedSlot("Only", "x")->WriteState(out, nullptr, "E", 0);
  TPluginSlotList read;
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  ASSERT_TRUE(read.RestoreState(in, nullptr, "laq", 0));
  EXPECT_EQ(read.Count(), 1);
}

TEST(PluginSlotList, ReorderMovesSlotsToTheOrderOfTheSerials)
{
  TPluginSlotList list;
  list.EnsureSlotCount(3);
  const QList<int> ids = list.GetSlotIds();
  EXPECT_FALSE(list.Reorder({}));
  // One unknown serial rejects the whole request; the three known ones are not moved either.
  EXPECT_FALSE(list.Reorder({ids[2], ids[1], ids[0], 99999}));
  EXPECT_EQ(list.GetSlotIds(), ids);
  // Serials left out follow the named ones: from 0, 1, 2 the request for 2, 0 gives 2, 0, 1.
  EXPECT_TRUE(list.Reorder({ids[2], ids[0]}));
  EXPECT_EQ(list.GetSlotIds(), (QList<int>{ids[2], ids[0], ids[1]}));
  // The slots already stand in this order, so false reports that nothing moved.
  EXPECT_FALSE(list.Reorder({ids[2], ids[0]}));
  EXPECT_EQ(list.IndexOfSlotId(ids[1]), 2);
  EXPECT_EQ(list.IndexOfSlotId(-4), -1);
}

TEST(PluginSlot, AMissingPluginIsRegisteredOnceWithTheKindOfItsOwner)
{
  TFakePluginHost host;
  TScopedHook scoped(g_montagePluginHook, &host);
  // No key is added to the host's runnable set, so this plug-in counts as missing when it is read.
  const QByteArray written = WrittenSlot(*OccupiedSlot("Lost", "kept"));
  struct TCase
  {
    int chainKind;
    int ownerKind;
  };
  // The kind of chain being read determines the kind of owner on record: 0 gives 4, 1 gives 5 and
  // 2 gives 6.
  for (const TCase c : {TCase{0, 4}, TCase{1, 5}, TCase{2, 6}}) {
    TMontageReadingContext context;
    context.chainKind = c.chainKind;
    context.ownerName = QStringLiteral("Owner");
    for (int reading = 0; reading < 2; ++reading) {
      TPluginSlot slot;
      TTaggedInputStream in(TTaggedStream::kBinaryMode, written);
      ASSERT_TRUE(slot.RestoreState(in, &context, "E", 0));
      EXPECT_TRUE(slot.IsOccupied());
      EXPECT_EQ(slot.GetPresetState().data, QByteArray("kept"));
      // The second pass reads the same plug-in from another kind of chain. If it replaced the
      // entry, the owner kind checked below would differ.
      context.chainKind = 9; // the first owner stays
    }
    ASSERT_EQ(context.missingPlugins.size(), 1);
    const TMontageMissingPlugin missing = context.missingPlugins.begin().value();
    EXPECT_EQ(missing.ownerKind, c.ownerKind);
    EXPECT_EQ(missing.ownerName, QStringLiteral("Owner"));
    // An entry with an empty replacement is prepared for the missing plug-in. In the substitution
    // phase, an empty replacement means that the plug-in is kept.
    EXPECT_TRUE(context.substitutions.begin().value().IsEmpty());
  }
}

TEST(PluginSlot, TheSubstitutionPhaseReplacesRemovesOrKeepsAMissingPlugin)
{
  TFakePluginHost host;
  TScopedHook scoped(g_montagePluginHook, &host);
  const auto lost = OccupiedSlot("Lost", "kept");
  const QByteArray written = WrittenSlot(*lost);
  struct TCase
  {
    TPluginRef replacement;
    bool occupied;
    QByteArray name;
    QByteArray state;
  };
  // Another plug-in takes the slot but not the old state, which was made for a different one. The
  // host's special identity empties the slot, and an empty reference leaves name and state alone.
  const TCase cases[] = {{TestPlugin("Other"), true, "Other", ""},
                         {host.GetRemoveSlotIdentity(), false, "", ""},
                         {TPluginRef(), true, "Lost", "kept"}};
  for (const TCase& c : cases) {
    TMontageReadingContext context;
    context.substitutionPhase = true;
    // Replacements are looked up by the key of the missing plug-in.
    context.substitutions.insert(lost->GetIdentity().GetKey(), c.replacement);
    TPluginSlot slot;
    TTaggedInputStream in(TTaggedStream::kBinaryMode, written);
    ASSERT_TRUE(slot.RestoreState(in, &context, "E", 0));
    EXPECT_EQ(slot.IsOccupied(), c.occupied) << c.name.constData();
    EXPECT_EQ(slot.GetIdentity().GetName().toUtf8(), c.name);
    EXPECT_EQ(slot.GetPresetState().data, c.state) << c.name.constData();
    // Missing plug-ins are not registered again in this phase, even when the slot keeps its
    // plug-in.
    EXPECT_TRUE(context.missingPlugins.isEmpty());
  }
}

TEST(PluginSlot, AnInstantiatedSlotGetsItsSavedStateAndGivesItBack)
{
  TFakePluginHost host;
  TScopedHook scoped(g_montagePluginHook, &host);
  auto slot = OccupiedSlot("Runs", "saved");
  host.runnable.insert(slot->GetIdentity().GetKey());
  ASSERT_TRUE(slot->Instantiate(TestMontage(), true, nullptr, EMontagePluginContext::kTrack));
  auto* running = static_cast<TFakeSlotPlugin*>(slot->GetHostedPlugin());
  EXPECT_EQ(running->state.data, QByteArray("saved"));
  EXPECT_TRUE(slot->IsActive());

  running->state = TestState("changed");
  // The change exists only in the running instance. Compare looks at the stored description, which
  // still says "saved", so the result is 0 until CaptureState fetches the new state.
  EXPECT_EQ(slot->Compare(*OccupiedSlot("Runs", "saved"), false), 0);
  slot->CaptureState();
  EXPECT_EQ(slot->GetPresetState().data, QByteArray("changed"));
  EXPECT_EQ(slot->Compare(*OccupiedSlot("Runs", "saved"), false), TPluginSlot::kPluginDiffers);

  // Removing the plug-in releases the instance and clears identity and state as well, leaving a
  // free slot.
  slot->RemovePlugin(false);
  EXPECT_EQ(host.live, 0);
  EXPECT_FALSE(slot->IsOccupied());
  EXPECT_FALSE(slot->GetPresetState().valid);
}

TEST(PluginSlot, APluginThatCannotRunKeepsItsSlotAndItsState)
{
  TFakePluginHost host;
  TScopedHook scoped(g_montagePluginHook, &host);
  auto slot = OccupiedSlot("Broken", "precious");
  QStringList failed;
  EXPECT_FALSE(slot->Instantiate(TestMontage(), true, &failed, EMontagePluginContext::kClip));
  EXPECT_TRUE(slot->HasFailed());
  EXPECT_EQ(failed, QStringList{QStringLiteral("Broken")});
  // There is no instance to ask, so capturing must leave the stored state alone. Overwriting it
  // with an empty one would lose the settings at the next save.
  slot->CaptureState();
  EXPECT_TRUE(slot->IsOccupied());
  EXPECT_EQ(slot->GetPresetState().data, QByteArray("precious"));
  TPluginSlot read;
  TTaggedInputStream in(TTaggedStream::kBinaryMode, WrittenSlot(*slot));
  ASSERT_TRUE(read.RestoreState(in, nullptr, "E", 0));
  EXPECT_EQ(read.GetPresetState().data, QByteArray("precious"));
}

TEST(PluginSlotList, LatencyAndTailCountOnlyActiveSlots)
{
  TFakePluginHost host;
  host.latency = 64;
  TScopedHook scoped(g_montagePluginHook, &host);
  TPluginSlotList list;
  for (const char* name : {"A", "B", "C"}) {
    auto slot = OccupiedSlot(name, "s");
    slot->SetTail(100);
    host.runnable.insert(slot->GetIdentity().GetKey());
    list.Append(std::move(slot));
  }
  for (const auto& slot : list)
    ASSERT_TRUE(slot->Instantiate(TestMontage(), false, nullptr, EMontagePluginContext::kTrack));
  list.At(1)->SetBypass(true);
  // The bypassed middle slot does not count: 2 * 64 = 128 for the latency and 2 * 100 = 200 for
  // the tail.
  EXPECT_EQ(list.GetLatency(), 128);
  EXPECT_EQ(list.GetTail(), 200);
  EXPECT_EQ(list.FindByInstance(list.At(2)->GetHostedPlugin()), list.At(2));
  EXPECT_TRUE(list.HasInstantiatedSlot());
  // Copies carry the description only.
  const TPluginSlotList copy(list);
  // An instance belongs to one slot, so the copies must be instantiated themselves before they can
  // run.
  EXPECT_FALSE(copy.HasInstantiatedSlot());
  EXPECT_EQ(copy.CountOccupiedPluginSlots(), 3);
}

TEST(EffectClipboard, HoldsDescriptionsAndEmptiesCompletely)
{
  // The clipboard is global, so this relies on it being empty at the start. The test clears it
  // again at the end.
  EXPECT_FALSE(EffectClipboardHasPlugin());
  g_effectClipboard.EnsureSlotCount(1);
  // A free slot does not count as a plug-in, so a list that is not empty can still offer nothing
  // to paste.
  EXPECT_FALSE(EffectClipboardHasPlugin());
  g_effectClipboard.Append(OccupiedSlot("Copied", "c"));
  EXPECT_TRUE(EffectClipboardHasPlugin());
  ClearEffectClipboard();
  EXPECT_TRUE(g_effectClipboard.IsEmpty());
  EXPECT_FALSE(EffectClipboardHasPlugin());
}
