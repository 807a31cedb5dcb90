/*
 * Checks what the engine answers when a montage's slots ask it to resolve, name, create and run
 * plug-ins, with the built-in gain as the plug-in that runs. Slots are read from bytes and
 * instantiated, and their states are compared byte for byte with those GainStateAt takes from a
 * host of its own. The fixture installs the answers and registers the gain before a test body
 * runs, and removes the answers afterwards. The last test stands outside the fixture and works
 * with no engine set.
 */
#include "engine/plugins/montage/MontagePluginAnswers.h"
#include "engine/plugins/host/HostedPluginAnswers.h"
#include "engine/plugins/host/TQbx3HostedInstance.h"
#include "engine/plugins/montage/MontagePluginIdentities.h"
#include "engine/plugins/montage/TMontageQbxPlugin.h"
#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "engine/plugins/qbx3/TQbxModuleRef.h"
#include "engine/plugins/qbx3/gain/GainPlugin.h"
#include "engine/processing/tests/EngineFixture.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/audio/TPluginState.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageReadingContext.h"
#include "model/montage/TPluginSlot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString kGainPath = QStringLiteral("Qbx3InternalPlugin/PluginSet-1002");

// Made anew at each call. Equal arguments have to give an equal key, since the fixture registers
// one such reference and the tests look it up by the key of another.
TPluginRef GainRef()
{
  char id[40] = {};
  Gain::kProcessorClassId.toRegistryString(id);
  return TPluginRef::Create(QStringLiteral("Gain"), kPluginTypeQbx3, id);
}

// The gain's state at a normalized value, as its own host takes it after
// a block processed (the processor takes an edit with its next block).
TPluginState GainStateAt(double normalized)
{
  TPluginState state;
  TQbxShell shell;
  EXPECT_TRUE(InitQbx3Plugin(shell, GainRef(), kGainPath));
  TQbx3Plugin* plugin = GetQbx3Plugin(shell);
  // gtest's ASSERT macros cannot be used in a function that returns a value, so a gain that did
  // not open is reported by EXPECT and left here, with the state untouched.
  if (!plugin)
    return state;
  SpeakerArrangement out = 0;
  bool temp = false;
  EXPECT_TRUE(plugin->SetupBusArrangements(QbxArrangement::kStereo, out, temp));
  EXPECT_TRUE(plugin->SetupProcessing(48000, 512, 0));
  // Without a montage the plug-in keeps the 48000 set up just above.
  auto host = TMontageQbxPlugin::Create(shell, nullptr, GainRef());
  host->SetInputCount(2);
  host->SetOutputCount(2);
  host->SwitchPlugin(true, false, true);
  plugin->SetParameterValue("0", normalized);
  std::vector<float> a(512, 1.0f), b(512, 1.0f), x(512), y(512);
  float* inputs[] = {a.data(), b.data()};
  float* outputs[] = {x.data(), y.data()};
  EXPECT_TRUE(host->ProcessReplacing(inputs, outputs, 512, 512, 0));
  host->TakeState(state);
  host->SwitchPlugin(false, false, false);
  EXPECT_TRUE(state.valid);
  return state;
}

// A slot section as a montage file stores it.
QByteArray StoredSlot(const TPluginRef& plugin, const TPluginState& state)
{
  // Put together tag by tag and not by TPluginSlot, so that reading is checked against a layout
  // fixed here. Section E at index 0 is the one Read asks for.
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  out.MoveDown("E");
  out.SetValue(QString::fromUtf8(plugin.GetKey()), "uid");
  out.SetValue(plugin.GetName(), "tit");
  out.SetValue(int(plugin.GetType()), "typ");
  out.SetValue(QString::fromUtf8(plugin.GetUniqueId()), "id3");
  state.Write(out, "pre", 0);
  return out.GetAsByteArray();
}

QByteArray Written(const TPluginSlot& slot)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  slot.WriteState(out, nullptr, "E", 0);
  return out.GetAsByteArray();
}

class MontagePluginAnswers : public TEngineFixture
{
protected:
  MontagePluginAnswers()
  {
    InstallHostedPluginAnswers();
    InstallMontagePluginAnswers();
    engine.AddExternalPlugIn(GainRef(), kGainPath, QStringLiteral("Vantorell"), QString());
  }
  ~MontagePluginAnswers() override
  {
    // The reverse of the constructor: the answers installed last go first.
    RemoveMontagePluginAnswers();
    RemoveHostedPluginAnswers();
  }

  // Every read uses the fixture's one context, so what a read records there, such as a missing
  // plug-in, is checked before the next read.
  bool Read(TPluginSlot& slot, const QByteArray& bytes)
  {
    TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
    return slot.RestoreState(in, &context, "E", 0);
  }

  TMontage montage{nullptr, TSamplePattern(0x8105, 2, true, 48000), 0, QStringLiteral("Plug-ins")};
  TMontageReadingContext context;
};

} // namespace

TEST_F(MontagePluginAnswers, ARegisteredPluginRunsWithTheStateItWasSavedWith)
{
  const TPluginState minusSix = GainStateAt(0.5);
  const TPluginState plusTwelve = GainStateAt(1.0);
  // If both states were the same bytes, the comparisons below would hold even for a state that was
  // never applied.
  ASSERT_NE(minusSix.data, plusTwelve.data);

  TPluginSlot slot;
  ASSERT_TRUE(Read(slot, StoredSlot(GainRef(), minusSix)));
  EXPECT_TRUE(context.missingPlugins.isEmpty());
  ASSERT_TRUE(slot.Instantiate(montage, true, nullptr, EMontagePluginContext::kTrack));
  ASSERT_NE(slot.GetHostedPlugin(), nullptr);
  EXPECT_EQ(slot.GetHostedPlugin()->GetLatency(), 0);

  // Another state applied and taken back from the running plug-in.
  slot.GetHostedPlugin()->RestoreState(plusTwelve);
  // The slot was read with the -6 dB bytes, so finding the +12 dB bytes in it shows that the state
  // went into the running plug-in and came back out through CaptureState.
  slot.CaptureState();
  EXPECT_EQ(slot.GetPresetState().data, plusTwelve.data);
  slot.GetHostedPlugin()->RestoreState(minusSix);
  slot.CaptureState();
  EXPECT_EQ(slot.GetPresetState().data, minusSix.data);

  // The state saved reaches a second instance made from the saved slot.
  TPluginSlot again;
  ASSERT_TRUE(Read(again, Written(slot)));
  ASSERT_TRUE(again.Instantiate(montage, true, nullptr, EMontagePluginContext::kClip));
  again.CaptureState();
  EXPECT_EQ(again.GetPresetState().data, minusSix.data);

  slot.RemovePlugin(false);
  EXPECT_FALSE(slot.IsOccupied());
}

TEST_F(MontagePluginAnswers, AMissingPluginKeepsItsSlotAndItsState)
{
  const TPluginRef gone = TPluginRef::Create(QStringLiteral("Gone"), kPluginTypeQbx2, "99");
  // The bytes come from the gain though the slot names another plug-in; nothing opens them here,
  // they only have to be carried along.
  TPluginState state = GainStateAt(0.25);
  const QByteArray stored = StoredSlot(gone, state);
  // Chain kind and owner name have to be in the context before the read, because the read is what
  // records the missing plug-in and its owner.
  context.chainKind = 1;
  context.ownerName = QStringLiteral("Track 1");
  TPluginSlot slot;
  ASSERT_TRUE(Read(slot, stored));
  ASSERT_EQ(context.missingPlugins.size(), 1);
  EXPECT_EQ(context.missingPlugins.begin().value().ownerKind, 5);

  QStringList failed;
  EXPECT_FALSE(slot.Instantiate(montage, true, &failed, EMontagePluginContext::kTrack));
  EXPECT_EQ(failed, QStringList{QStringLiteral("Gone")});
  EXPECT_TRUE(slot.HasFailed());
  // With no instance to ask, the capture must leave the stored state alone; otherwise saving a
  // montage while a plug-in is missing would lose its settings.
  slot.CaptureState();
  EXPECT_TRUE(slot.IsOccupied());
  EXPECT_EQ(slot.GetPresetState().data, state.data);

  // Saved again, it says what it said.
  TPluginSlot reread;
  ASSERT_TRUE(Read(reread, Written(slot)));
  // Compares two results of the slot's own writer, not the bytes of StoredSlot, whose exact layout
  // the writer need not repeat.
  EXPECT_EQ(Written(reread), Written(slot));
  EXPECT_EQ(reread.GetIdentity().GetKey(), gone.GetKey());
}

TEST_F(MontagePluginAnswers, StoredDescriptionsResolveToTheRegisteredIdentity)
{
  IMontagePluginHost& host = g_montagePluginHook.Get();
  // The key alone decides: an outdated name, an empty id and type 0 still lead to the registered
  // record and its present name.
  const TPluginRef byKey = host.Resolve(GainRef().GetKey(), QStringLiteral("Old name"), QByteArray(), 0);
  EXPECT_TRUE(byKey.IsSameRecord(engine.GetRegistry().GetRef(GainRef().GetKey())));
  EXPECT_TRUE(host.IsKnown(byKey));
  EXPECT_EQ(host.GetDisplayName(byKey), QStringLiteral("Gain"));

  const TPluginRef removeSlot = host.GetRemoveSlotIdentity();
  // The key is spelled out so that a change to it is noticed, which comparing the identity with
  // itself would not do.
  EXPECT_EQ(removeSlot.GetKey(), QByteArray("{C27B8C22-A943-4DE0-BEFF-F3FFB2BA68F1}"));
  EXPECT_TRUE(host.IsKnown(removeSlot));
  EXPECT_FALSE(host.IsKnown(TPluginRef::Create(QStringLiteral("Nobody"), kPluginTypeQbx2, "1")));
  EXPECT_EQ(host.Create(montage, TPluginRef(), 0, EMontagePluginContext::kClip), nullptr);
}

// What the montage windows ask directly: the same answers as the model's
// hook, vendor-prefixed where the registry entry asks for it.
TEST_F(MontagePluginAnswers, TheWindowsDirectAnswersAreTheHooksAndCarryTheVendorPrefix)
{
  // Shares the gain's path, as only the registry entry counts here and no plug-in is opened. The
  // final true asks for the vendor prefix; the fixture registers the gain without it.
  const TPluginRef prefixed = TPluginRef::Create(QStringLiteral("Tape"), kPluginTypeQbx3, "5678");
  engine.AddExternalPlugIn(prefixed, kGainPath, QStringLiteral("Vantorell"), QString(), QString(), true);
  IMontagePluginHost& host = g_montagePluginHook.Get();
  for (const TPluginRef& plugin : {GainRef(), prefixed}) {
    SCOPED_TRACE(plugin.GetName().toStdString());
    const TPluginRef resolved = ResolveMontagePlugin(plugin.GetKey(), QString(), QByteArray(), 0);
    EXPECT_TRUE(resolved.IsSameRecord(host.Resolve(plugin.GetKey(), QString(), QByteArray(), 0)));
    EXPECT_TRUE(IsKnownMontagePlugin(resolved));
    EXPECT_EQ(MontagePluginDisplayName(resolved), host.GetDisplayName(resolved));
  }
  EXPECT_EQ(MontagePluginDisplayName(prefixed), QStringLiteral("Vantorell: Tape"));
  EXPECT_TRUE(RemoveSlotIdentity().HasSameKey(host.GetRemoveSlotIdentity()));
}

// Without an engine (before it is made, after it is gone) a stored identity
// stays as it was stored, and only the remove-slot identity is known.
TEST(MontagePluginIdentities, WithoutAnEngineTheStoredIdentityStaysAndOnlyTheRemoveSlotIsKnown)
{
  // Only EXPECT checks follow, which do not leave the test when they fail, so the engine is put
  // back at the end for the tests that run later.
  TAudioEngine* previous = SetAudioEngine(nullptr);
  const TPluginRef stored =
      ResolveMontagePlugin("{stored-key}", QStringLiteral("Echo"), QByteArray("12"), kPluginTypeQbx2);
  EXPECT_EQ(stored.GetKey(), QByteArray("{stored-key}"));
  EXPECT_EQ(stored.GetName(), QStringLiteral("Echo"));
  EXPECT_EQ(stored.GetUniqueId(), QByteArray("12"));
  EXPECT_FALSE(IsKnownMontagePlugin(stored));
  EXPECT_TRUE(IsKnownMontagePlugin(RemoveSlotIdentity()));
  EXPECT_EQ(MontagePluginDisplayName(stored), QStringLiteral("Echo"));
  // A name without a key makes no identity: the result is empty.
  EXPECT_TRUE(ResolveMontagePlugin(QByteArray(), QStringLiteral("Nameless"), QByteArray(), 0).IsEmpty());
  EXPECT_TRUE(ResolveMontagePlugin(RemoveSlotIdentity().GetKey(), QString(), QByteArray(), 0)
                  .HasSameKey(RemoveSlotIdentity()));
  SetAudioEngine(previous);
}
