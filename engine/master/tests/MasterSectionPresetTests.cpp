/*
 * Checks what presets keep when they are written and read back, and what applying them does to the
 * slots, master level, resampling and dither of a live master section. The plain tests build a
 * preset or a plug-in state by hand, write it, read it into a fresh object and compare. The
 * fixture tests change the shared `master` through its setters, apply a preset and look at the
 * slots afterwards. Without `keepSlots`, applying packs the effects into the free slots from the
 * top, so a recorded slot and the resulting one may differ. Pump runs between changing the section
 * and rendering from it.
 */
#include "engine/master/MasterSectionPresetApply.h"
#include "engine/master/StartupPreset.h"
#include "engine/master/TAudioQueuePreset.h"
#include "engine/master/TPluginPreset.h"
#include "engine/master/tests/MasterSectionFixture.h"
#include "engine/plugins/host/TQbxOpcodes.h"
#include "engine/plugins/qbx3/PresetFile.h"
#include "engine/processing/ElementCodes.h"
#include "foundation/core/TConfig.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <QDir>

namespace {

// The caller keeps ownership: an element is handed the bare pointer, and the test still compares
// the tree it read with this original afterwards.
std::unique_ptr<TConfig> ConfigWith(double value)
{
  auto config = std::make_unique<TConfig>(QStringLiteral("Opcodes"), 0);
  config->Root().SetDouble("v", value);
  return config;
}

} // namespace

// One element has its fields filled and the other is nearly bare, so a field lost by the tagged
// form shows as a mismatch and an absent configuration shows as null.
TEST(AudioQueuePreset, TheTaggedFormKeepsEveryFieldAndReadsFocusMinusOneAsZero)
{
  TAudioQueuePreset preset("Loud");
  preset.SetTitle("Loud title");
  const std::unique_ptr<TConfig> config = ConfigWith(0.25);
  // After the title come slot, configuration, geometry, channel processing and flags, then the
  // five switches in the order uiOpen, enabled, bypassed, locked, shaded. Just `enabled` is false
  // here, so mixing it up with one of the others would fail the check below.
  preset.elements.push_back(std::make_unique<TAudioQueuePresetElement>(
      TPluginRef::Create("Gone", 7, "9876"), "Shown", 3, config.get(), QByteArray("geom"), 2, 0, true, false,
      true, true, true));
  preset.elements.back()->flags = 77; // values another version wrote pass through
  preset.elements.back()->pnv = true;
  // No configuration is passed here, which must read back as a null `opcodes` and not as an empty
  // tree.
  preset.elements.push_back(std::make_unique<TAudioQueuePresetElement>(
      TPluginRef::Create("Bare", 1), "", -1, nullptr, QByteArray(), 0, 0, false, true, false, false, false));
  preset.sampleRate = 48000;
  preset.channelCount = 6;
  preset.channelMap = 0x543210;
  preset.chainWindowPos = QPoint(12, 34);
  preset.effectsPart = PartIncluded;
  preset.masterLevelPart = PartExcluded;
  preset.focusedSlot = -1;

  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "AudioQueuePreset");
  // The name given here has to be the one used for reading; the last check of this test asks for
  // another one and gets false.
  preset.WriteStateIn(out, "preset");
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  TAudioQueuePreset read;
  ASSERT_TRUE(read.RestoreStateIn(in, "preset"));
  EXPECT_EQ(read.name, "Loud");
  EXPECT_EQ(read.GetTitle(), "Loud title");
  ASSERT_EQ(read.elements.size(), 2u);
  const TAudioQueuePresetElement& e = *read.elements[0];
  EXPECT_EQ(e.plugin.GetName(), "Gone") << "a plug-in that is not installed keeps its identity";
  EXPECT_EQ(e.plugin.GetType(), 7);
  EXPECT_EQ(e.plugin.GetUniqueId(), QByteArray("9876"));
  EXPECT_EQ(e.title, "Shown");
  EXPECT_EQ(e.slot, 3);
  EXPECT_EQ(e.geometry, QByteArray("geom"));
  EXPECT_EQ(e.channelProcessing, 2);
  EXPECT_EQ(e.flags, 77);
  EXPECT_TRUE(e.pnv);
  EXPECT_TRUE(e.uiOpen && !e.enabled && e.bypassed && e.locked && e.shaded);
  ASSERT_TRUE(e.opcodes);
  EXPECT_EQ(*e.opcodes, *config);
  EXPECT_FALSE(read.elements[1]->opcodes) << "no configuration, no \"opc\"";
  EXPECT_EQ(read.sampleRate, 48000);
  EXPECT_EQ(read.channelCount, 6);
  EXPECT_EQ(read.channelMap, 0x543210);
  EXPECT_EQ(read.chainWindowPos, QPoint(12, 34));
  EXPECT_EQ(read.effectsPart, PartIncluded);
  EXPECT_EQ(read.masterLevelPart, PartExcluded);
  // This part was not set above, so it shows that "unset" survives as a third state beside
  // included and excluded.
  EXPECT_EQ(read.resamplingPart, PartUnset);
  EXPECT_EQ(read.focusedSlot, 0);
  TAudioQueuePreset missing;
  // A new stream over the same bytes starts at the beginning again, whereas `in` has already been
  // read.
  TTaggedInputStream again(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  EXPECT_FALSE(missing.RestoreStateIn(again, "other"));
}

// A name is one line: control characters that a damaged file holds (a NUL
// changed the name again at every exit) are dropped when read, so that the
// name reads back as it was written from then on.
TEST(AudioQueuePreset, ControlCharactersOfNamesAreDroppedWhenRead)
{
  const QString damaged = QStringLiteral("Lo") + QChar(0) + QStringLiteral("ud\n\t") + QChar(0x7f) +
                          QChar(0x9c) + QStringLiteral(" mix \u00e9");
  TAudioQueuePreset preset(damaged);
  preset.SetTitle(damaged);
  preset.elements.push_back(std::make_unique<TAudioQueuePresetElement>(TPluginRef::Create("Bare", 1), damaged,
                                                                       0, nullptr, QByteArray(), 0, 0, false,
                                                                       true, false, false, false));
  const auto written = [](const TAudioQueuePreset& p) {
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, "AudioQueuePreset");
    p.WriteStateIn(out, "preset");
    return out.GetAsByteArray();
  };
  const auto read = [](const QByteArray& bytes) {
    TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
    auto p = std::make_unique<TAudioQueuePreset>();
    EXPECT_TRUE(p->RestoreStateIn(in, "preset"));
    return p;
  };
  // The preset being written still holds the damaged text, so the clean names checked next are the
  // work of reading, for the preset's name, its title and the element's title alike.
  const std::unique_ptr<TAudioQueuePreset> first = read(written(preset));
  EXPECT_EQ(first->name, QStringLiteral("Loud mix \u00e9"));
  EXPECT_EQ(first->GetTitle(), QStringLiteral("Loud mix \u00e9"));
  ASSERT_EQ(first->elements.size(), 1u);
  EXPECT_EQ(first->elements[0]->title, QStringLiteral("Loud mix \u00e9"));
  const QByteArray stored = written(*first);
  // The bytes in `stored` come from names already cleaned, so a further round has nothing left to
  // drop and must give identical bytes.
  EXPECT_EQ(written(*read(stored)), stored) << "read again, the names write the same bytes";
}

// Steps two presets through equal, different and equal again, then shows a plug-in of another type
// for which the data block is refused.
TEST(PluginPreset, ContentsCompareByConfigurationAndDataBlock)
{
  using MasterSection::TPluginPreset;
  TPluginPreset a("Echo", "Presets/Echo"), b("Echo", "Presets/Echo");
  EXPECT_FALSE(a.IsDifferent(b)) << "two empty presets are equal";
  TPlugin qbx3;
  qbx3.ref = TPluginRef::Create("Q3", kPluginTypeQbx3, "id");
  // The plug-in is set before the data block because acceptance depends on it: the block is taken
  // for this QBX 3 plug-in and refused for the type 1 plug-in below.
  a.SetPlugin(&qbx3);
  b.SetPlugin(&qbx3);
  EXPECT_TRUE(a.SetDataBlock("state"));
  // At this point `a` holds a block and `b` holds none, which already counts as a difference.
  EXPECT_TRUE(b.IsDifferent(a));
  EXPECT_TRUE(b.SetDataBlock("state"));
  EXPECT_FALSE(a.IsDifferent(b)) << "equal QBX 3 states are equal presets";
  TPlugin plain;
  plain.ref = TPluginRef::Create("P", 1);
  TPluginPreset c("P", "Presets/P");
  c.SetPlugin(&plain);
  EXPECT_FALSE(c.SetDataBlock("x"));
  // The buffer starts with a marker, so the check after the refused call proves that a failing
  // GetDataBlock leaves the caller's bytes alone.
  QByteArray out("unchanged");
  EXPECT_FALSE(c.GetDataBlock(out));
  EXPECT_EQ(out, QByteArray("unchanged"));
  // The fourth constructor argument decides the extension: with true it is "qbxpreset", without it
  // the extension is empty.
  EXPECT_EQ(TPluginPreset("Q", "F", {}, true).PresetExtension(), "qbxpreset");
  EXPECT_TRUE(TPluginPreset("Q", "F").PresetExtension().isEmpty());
}

// Taking the state: a QBX 3 plug-in's component and controller states as
// the QBX 3 preset form and no configuration, other plug-ins' sets as a
// configuration; a plug-in without parameter set is refused unless a
// plug-in window answers for it. The file form keeps the configuration and
// not the data block.
TEST(PluginPreset, TakingTheStateAndTheFileForm)
{
  using MasterSection::TPluginPreset;
  // The id has to be text that FUID::fromString can parse, 32 hex digits, because the class id
  // made from it is needed further down to parse the preset form.
  const TPluginRef qbx3Ref = TPluginRef::Create("Q3", kPluginTypeQbx3, "0123456789ABCDEF0123456789ABCDEF");
  TQbxOpcodes qbx3Set(qbx3Ref, nullptr);
  qbx3Set.SetChunk("component bytes", 0);
  qbx3Set.SetControllerState("controller bytes");
  TPlugin qbx3;
  qbx3.ref = qbx3Ref;
  // The plug-in points into `qbx3Set`, which must outlive it. Declaring the set first ensures
  // that, since locals are destroyed in reverse order.
  qbx3.parameters = &qbx3Set.GetRef();
  TPluginPreset a("Q3", "Presets/Q3", {}, true);
  a.SetPlugin(&qbx3);
  // With a null window the state can come from the parameter set alone.
  ASSERT_TRUE(a.TakeCurrentState(nullptr));
  EXPECT_FALSE(a.Opcodes());
  QByteArray component, controller;
  FUID classId;
  ASSERT_TRUE(classId.fromString(qbx3Ref.GetUniqueId().constData()));
  // The component and controller bytes differ, so this also shows that the two states are not
  // swapped or run together in the preset form.
  ASSERT_TRUE(Vantorell::Qbx::PresetFile::Parse(a.Data(), classId, component, controller));
  EXPECT_EQ(component, QByteArray("component bytes"));
  EXPECT_EQ(controller, QByteArray("controller bytes"));

  const TPluginRef plainRef = TPluginRef::Create("P", kPluginTypeQbx2);
  TQbxOpcodes plainSet(plainRef, nullptr);
  plainSet.SetChunk("chunk", 3);
  TPlugin plain;
  plain.ref = plainRef;
  plain.parameters = &plainSet.GetRef();
  TPluginPreset b("P", "Presets/P");
  b.SetPlugin(&plain);
  ASSERT_TRUE(b.TakeCurrentState(nullptr));
  ASSERT_TRUE(b.Opcodes());
  EXPECT_TRUE(b.Data().isEmpty());

  TPluginPreset read("P", "Presets/P");
  // Here `read` has been given no plug-in, and the configuration comes back from the bytes all the
  // same.
  ASSERT_TRUE(read.FromBytes(b.ToBytes()));
  ASSERT_TRUE(read.Opcodes());
  EXPECT_EQ(*read.Opcodes(), *b.Opcodes());
  EXPECT_FALSE(read.IsDifferent(b));
  TPluginPreset readQbx3("Q3", "Presets/Q3", {}, true);
  readQbx3.SetPlugin(&qbx3);
  // `a` has no configuration and its block stays out of the file form, yet reading must succeed: a
  // preset without either is valid, not an error.
  ASSERT_TRUE(readQbx3.FromBytes(a.ToBytes()));
  EXPECT_TRUE(readQbx3.Data().isEmpty()) << "the data block is the framework's to store";

  TPlugin bare;
  bare.ref = plainRef;
  TPluginPreset c("P", "Presets/P");
  // `bare` has the same reference as `plain` but no parameter set assigned, so the refusal comes
  // from the missing set and not from the type of plug-in.
  c.SetPlugin(&bare);
  EXPECT_FALSE(c.TakeCurrentState(nullptr)) << "no set and no plug-in window";
  // Any QObject will do as the window, because the function installed next ignores its argument.
  QObject window;
  TPluginPreset::SetWindowStateTaker([](QObject*) { return QByteArray("shown state"); });
  EXPECT_TRUE(c.TakeCurrentState(&window));
  EXPECT_EQ(c.Data(), QByteArray("shown state"));
  // The function is static and holds for the whole class; left in place, it would answer "shown
  // state" in later tests of the same process.
  TPluginPreset::SetWindowStateTaker(nullptr);
}

using MasterSectionPresets = MasterSectionFixture;

// Capture, save, reopen and apply give the same chain, and playing through
// it gives the same bytes.
TEST_F(MasterSectionPresets, ASavedAndReopenedPresetRebuildsTheSameChain)
{
  // Slot 1 is left empty on purpose. The chain is recorded at slots 0 and 2 and comes back at 0
  // and 1, which the checks after applying rely on.
  ASSERT_TRUE(master->InsertPluginByKey(0, KeyOf("Vivu Dedozi")));
  ASSERT_TRUE(master->InsertPluginByKey(2, KeyOf("Leveler")));
  master->SetSlotValue(2, true, false, -1);
  master->ExecuteSlotCommand(kFinalSlot, "InternalDither");
  // Channel -1 addresses the channels together; the value is read back from channel 1 after
  // applying.
  master->SetChannelGain(-1, 0.6f);
  master->SetResampling(kResamplingFixed, 44100);
  Pump();
  const qint64 frames = 12 * kBlock;
  const std::vector<std::vector<float>> before = RenderOffline(frames, 2, 2);
  std::unique_ptr<TAudioQueuePreset> captured = CaptureMasterSection(*master, nullptr, PresetAllParts);
  ASSERT_TRUE(captured);
  const QString file = TTestEnvironment::NewFolder("presets") + "/chain.preset";
  ASSERT_TRUE(captured->SaveWithName(file));

  // Slots and gain are back to empty and 1.0 before the file is loaded, and resampling is switched
  // off, so the values found afterwards must come from the preset.
  master->Reset();
  master->SetResampling(kResamplingOff, 0);
  EXPECT_EQ(master->SlotAt(0), nullptr);
  EXPECT_EQ(master->ChannelGain(0), 1.0f);

  TAudioQueuePreset reopened;
  ASSERT_TRUE(reopened.Load(file));
  // An empty request means all parts and no kept slots.
  const TPresetApplyReport report = ApplyMasterSectionPreset(*master, reopened, {});
  EXPECT_FALSE(report.Stopped()) << qPrintable(report.stopped);
  EXPECT_TRUE(report.notLoaded.isEmpty());
  ASSERT_TRUE(master->SlotAt(0));
  EXPECT_EQ(master->SlotAt(0)->GetName(), "Vivu Dedozi");
  ASSERT_TRUE(master->SlotAt(1)) << "replaced effects go in from the top slot";
  EXPECT_EQ(master->SlotAt(1)->GetName(), "Leveler");
  EXPECT_TRUE(master->QuerySlotFlag(1));
  EXPECT_TRUE(master->InternalDither());
  EXPECT_FLOAT_EQ(master->ChannelGain(1), 0.6f);
  EXPECT_EQ(master->ResamplingMode(), kResamplingFixed);
  Pump();
  const std::vector<std::vector<float>> after = RenderOffline(frames, 2, 2);
  // The comparison below takes `frames` samples from each buffer; a shorter buffer would be read
  // past its end, so the sizes are asserted first.
  ASSERT_GE(before[0].size(), size_t(frames));
  ASSERT_GE(after[0].size(), size_t(frames));
  for (int c = 0; c < 2; ++c)
    EXPECT_TRUE(
        std::equal(before[size_t(c)].begin(), before[size_t(c)].begin() + frames, after[size_t(c)].begin()))
        << "channel " << c;

  std::unique_ptr<TAudioQueuePreset> again = CaptureMasterSection(*master, nullptr, PresetAllParts);
  // Comparing the written bytes covers the whole record at once. Leveler was captured at slot 2
  // and now sits at 1, so that one number is aligned before writing.
  TTaggedOutputStream first(TTaggedStream::kBinaryMode, "AudioQueuePreset");
  TTaggedOutputStream second(TTaggedStream::kBinaryMode, "AudioQueuePreset");
  // The effects went to slots 0 and 1; the rest of the record is the same.
  captured->elements[1]->slot = 1;
  captured->WriteState(first);
  again->WriteState(second);
  EXPECT_EQ(first.GetAsByteArray(), second.GetAsByteArray());
}

// Three elements recorded at 0, 1 and 2, the middle one not installed: A lands in slot 0 and B
// moves up to slot 1.
TEST_F(MasterSectionPresets, AMissingPluginIsReportedAndTheOthersFollowWithoutAGap)
{
  TAudioQueuePreset preset;
  const TPluginRef a = RegisterGain("A", 1.f), b = RegisterGain("B", 1.f);
  preset.elements.push_back(std::make_unique<TAudioQueuePresetElement>(a, "", 0, nullptr, QByteArray(), 0, 0,
                                                                       false, true, false, false, false));
  preset.elements.push_back(std::make_unique<TAudioQueuePresetElement>(
      TPluginRef::Create("Not Installed", kPluginTypeQbx2, "77"), "", 1, nullptr, QByteArray(), 0, 0, false,
      true, false, false, false));
  preset.elements.push_back(std::make_unique<TAudioQueuePresetElement>(b, "", 2, nullptr, QByteArray(), 0, 0,
                                                                       false, true, false, false, false));
  TPresetApplyReport report = ApplyMasterSectionPreset(*master, preset, {});
  EXPECT_EQ(report.notLoaded, QStringList{"Not Installed"});
  EXPECT_EQ(master->SlotAt(0)->GetName(), "A");
  ASSERT_TRUE(master->SlotAt(1));
  EXPECT_EQ(master->SlotAt(1)->GetName(), "B");
  // The same preset is applied again with the start-up switch set, and the missing plug-in is now
  // passed over without an entry in `notLoaded`.
  TPresetApplyRequest startup;
  startup.startupLoading = true;
  report = ApplyMasterSectionPreset(*master, preset, startup);
  EXPECT_TRUE(report.notLoaded.isEmpty()) << "not reported while the start-up preset loads";
}

// With slots 0 and 2 locked, the places left are 1, 3 and 4. Four elements are therefore refused
// as a whole, and three fit exactly.
TEST_F(MasterSectionPresets, LockedSlotsLimitTheRoomAndKeepTheirPlaces)
{
  const TPluginRef a = RegisterGain("A", 1.f), locked = RegisterGain("L", 1.f);
  // The pointers are kept so that the checks can tell the very same plug-in objects from new ones
  // of the same name.
  TPlugin* l0 = master->InsertPluginByKey(0, locked.GetKey());
  TPlugin* l2 = master->InsertPluginByKey(2, locked.GetKey());
  master->SetSlotLocked(0, true);
  master->SetSlotLocked(2, true);
  TAudioQueuePreset preset;
  for (int i = 0; i < 4; ++i)
    preset.elements.push_back(std::make_unique<TAudioQueuePresetElement>(
        a, "", i, nullptr, QByteArray(), 0, 0, false, true, false, false, false));
  TPresetApplyReport report = ApplyMasterSectionPreset(*master, preset, {});
  EXPECT_EQ(report.stopped, "There are not enough free slots to insert all plug-ins.");
  preset.elements.pop_back();
  report = ApplyMasterSectionPreset(*master, preset, {});
  EXPECT_FALSE(report.Stopped());
  EXPECT_EQ(master->SlotAt(0), l0);
  EXPECT_EQ(master->SlotAt(2), l2);
  for (slotIndex_t i : {1, 3, 4})
    ASSERT_TRUE(master->SlotAt(i) && master->SlotAt(i)->GetName() == "A") << i;

  // Recorded slots that a locked plug-in holds are said, not dropped.
  TPresetApplyRequest keep;
  // The three remaining elements are recorded at 0, 1 and 2. Keeping those places collides with
  // the locked slots 0 and 2, so applying stops although three places would be enough without
  // `keepSlots`.
  keep.keepSlots = true;
  report = ApplyMasterSectionPreset(*master, preset, keep);
  EXPECT_EQ(report.stopped, "There are not enough free slots to insert all plug-ins.");
}

// Two elements inserted at slot 1 push the present plug-ins down by two, from 1 and 2 to 3 and 4.
// Comparing pointers shows that they are moved, not created again.
TEST_F(MasterSectionPresets, InsertingShiftsThePresentPluginsDown)
{
  const TPluginRef a = RegisterGain("A", 1.f), n = RegisterGain("N", 1.f);
  TPlugin* p1 = master->InsertPluginByKey(1, a.GetKey());
  TPlugin* p2 = master->InsertPluginByKey(2, a.GetKey());
  TAudioQueuePreset preset;
  for (int i = 0; i < 2; ++i)
    preset.elements.push_back(std::make_unique<TAudioQueuePresetElement>(
        n, "", i, nullptr, QByteArray(), 0, 0, false, true, false, false, false));
  TPresetApplyRequest request;
  // PresetEffects is not among the parts, yet the elements go in at `insertAt` and the present
  // plug-ins stay.
  request.parts = PresetResampling | PresetMasterLevel | PresetFinal;
  request.insertAt = 1;
  EXPECT_FALSE(ApplyMasterSectionPreset(*master, preset, request).Stopped());
  EXPECT_EQ(master->SlotAt(3), p1);
  EXPECT_EQ(master->SlotAt(4), p2);
  EXPECT_EQ(master->SlotAt(1)->GetName(), "N");
  EXPECT_EQ(master->SlotAt(2)->GetName(), "N");
}

TEST_F(MasterSectionPresets, AFinalSlotAndTheMasterLevelAreReplacedOrResetByTheirParts)
{
  const TPluginRef f = RegisterGain("F", 1.f);
  master->InsertPluginByKey(kFinalSlot, f.GetKey());
  master->SetChannelGain(-1, 0.5f);
  TAudioQueuePreset empty;
  TPresetApplyRequest request;
  // A preset without elements still acts through its parts. Limited to the effects, it leaves the
  // gain at 0.5 and the final slot filled; the default request below resets the gain to 1.0 and
  // empties that slot.
  request.parts = PresetEffects;
  ApplyMasterSectionPreset(*master, empty, request);
  EXPECT_EQ(master->ChannelGain(0), 0.5f) << "the master level is not part of it";
  EXPECT_TRUE(master->SlotAt(kFinalSlot));
  ApplyMasterSectionPreset(*master, empty, {});
  EXPECT_EQ(master->ChannelGain(0), 1.0f);
  EXPECT_EQ(master->SlotAt(kFinalSlot), nullptr);

  // The slot was emptied just above, so it is filled again before being locked.
  master->InsertPluginByKey(kFinalSlot, f.GetKey());
  master->SetSlotLocked(kFinalSlot, true);
  TAudioQueuePreset withFinal;
  // An element recorded at slot 100 belongs to the final slot. As that slot is locked, the whole
  // preset is refused with a message.
  withFinal.elements.push_back(std::make_unique<TAudioQueuePresetElement>(
      f, "", 100, nullptr, QByteArray(), 0, 0, false, true, false, false, false));
  EXPECT_EQ(ApplyMasterSectionPreset(*master, withFinal, {}).stopped,
            "The final processing slot #1 is locked, the preset cannot be applied!");
}

TEST_F(MasterSectionPresets, ResamplingThatFollowsTheConnectionIsNotCaptured)
{
  master->SetResampling(kResamplingFollow, 0);
  std::unique_ptr<TAudioQueuePreset> preset = CaptureMasterSection(*master, nullptr, PresetAllParts);
  // Slot -3 is where resampling would show up among the elements; it must be absent although all
  // parts were asked for.
  for (const auto& element : preset->elements)
    EXPECT_NE(element->slot, -3);
  EXPECT_EQ(preset->playbackPart, PartExcluded);
  EXPECT_EQ(preset->excludeLocked, PartExcluded);
}

// The built-in start-up preset leaves a used master section as a new one:
// the effect plug-ins go, the dither is switched off, the master level
// stays neutral.
TEST_F(MasterSectionPresets, TheBuiltInStartupPresetGivesTheSectionOfAFirstStart)
{
  const TAudioQueuePreset preset = BuiltInStartupPreset();
  EXPECT_EQ(preset.sampleRate, 44100);
  EXPECT_EQ(preset.channelCount, 2);
  EXPECT_EQ(preset.channelMap, 0x10);
  EXPECT_EQ(preset.excludeLocked, PartExcluded);
  // The section is put into use first, so that the removal of the plug-in and of the dither can be
  // seen.
  ASSERT_TRUE(master->InsertPluginByKey(0, KeyOf("Vivu Dedozi")));
  master->ExecuteSlotCommand(kFinalSlot, "InternalDither");
  Pump();
  // Without this check, the last expectation would also pass if the dither had never been switched
  // on.
  ASSERT_TRUE(master->InternalDither());
  TPresetApplyRequest request;
  // Keeping slots concerns where a preset's elements go; it does not protect the plug-in already
  // in slot 0, which must be gone afterwards.
  request.keepSlots = true;
  request.startupLoading = true;
  const TPresetApplyReport report = ApplyMasterSectionPreset(*master, preset, request);
  Pump();
  EXPECT_TRUE(report.stopped.isEmpty());
  EXPECT_TRUE(report.notLoaded.isEmpty());
  EXPECT_FALSE(master->SlotAt(0));
  EXPECT_FALSE(master->InternalDither());
}
