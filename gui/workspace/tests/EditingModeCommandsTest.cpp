/*
 * Drives the editing mode commands by action key through an action registry and checks the global
 * state they change: scroll mode, magnet mask, snap switches and pending insert action. The
 * fixture resets EditingModes() around each of its tests and offers two documents, one reporting
 * itself as a montage, because the active document decides whose scroll mode a command changes.
 * Later tests follow the same values into the editor preferences, through tagged streams, and
 * through a save and reload of the settings. State outside EditingModes(), such as the preferences
 * and the render callback, is put back by the test that changes it.
 */
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/shell/AppHooks.h"
#include "framework/shell/tests/TFakeShellRemoteServices.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/commands/ShellCommandTables.h"
#include "gui/preferences/AudioDefaults.h"
#include "gui/preferences/GeneralPreferences.h"
#include "gui/workspace/EditingModes.h"
#include "gui/workspace/TEditingModeCommands.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/audio/EFadeShape.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/tests/TActiveDocumentViews.h"
#include "model/montage/MontageGlobalSettings.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A minimal document whose montage flag is fixed at construction, so the same commands can be run
// against either kind.
class TModesDocument : public TAudioObject
{
public:
  TModesDocument(TDocFactory* factory, bool montage)
      : TAudioObject(TSamplePattern(0, 2, true, 44100), factory, QString(), QStringLiteral("Modes")),
        m_montage(montage)
  {
  }
  frame_t GetLength() const override { return 44100; }
  bool IsMontage() const override { return m_montage; }

private:
  bool m_montage;
};

// The modes are global, so they are reset before each test to give known defaults and again
// afterwards to leave nothing behind for other tests.
class EditingModeCommands : public ::testing::Test
{
protected:
  void SetUp() override { EditingModes() = {}; }
  void TearDown() override { EditingModes() = {}; }

  // Refreshes the action before reading it, so the answer reflects the current modes even when a
  // test wrote them directly. Tests that call Find() without this helper check instead that the
  // trigger itself refreshed the action.
  bool Checked(const char* key)
  {
    m_registry.UpdateAction(key);
    return m_registry.Find(key)->isChecked();
  }
  bool Enabled(const char* key)
  {
    m_registry.UpdateAction(key);
    return m_registry.Find(key)->isEnabled();
  }
  // The assertion needs a void function, and a failure returns from this helper only; the calling
  // test carries on.
  void Trigger(const char* key) { ASSERT_TRUE(m_registry.TriggerAction(key)) << key; }

  // Other tests of this program clear the registered seeds, so each test
  // registers them again before its commands are made.
  struct TSeeds
  {
    TSeeds() { RegisterShellActionSeeds(); }
    ~TSeeds() { TActionRegistry::ClearRegisteredSeeds(); }
  } m_seeds;
  // Declaration order matters from here on: the seeds come before the registry, the registry
  // before the commands that take it by reference, and the factory before the documents that
  // receive its address. Destruction runs in reverse, so the seeds are cleared last.
  TActionRegistry m_registry{QStringLiteral("EditingModeCommandsTest")};
  TEditingModeCommands m_commands{m_registry};
  TDocFactory m_factory{"ModesAudio", 0x7703, "ModesAudio"};
  TModesDocument m_wave{&m_factory, false};
  TModesDocument m_montage{&m_factory, true};
  TActiveDocumentViews m_active;
};

} // namespace

TEST_F(EditingModeCommands, ScrollModesOfTheActiveKind)
{
  m_active.MakeCurrent(&m_wave);
  TEditingModes& modes = EditingModes();
  EXPECT_TRUE(Checked("ActViewFollowsCursor"));
  // Triggering the mode that is already on switches it off, which means falling back to the
  // immobile view: 1 becomes 0, and the next trigger brings back 1.
  Trigger("ActViewFollowsCursor");
  EXPECT_EQ(modes.waveScrollMode, TEditingModes::kImmobileView);
  EXPECT_TRUE(m_registry.Find("ActImmobileView")->isChecked()) << "the three commands were refreshed";
  Trigger("ActViewFollowsCursor");
  EXPECT_EQ(modes.waveScrollMode, TEditingModes::kViewFollowsCursor);
  Trigger("ActScrollAudioAlways");
  EXPECT_EQ(modes.waveScrollMode, TEditingModes::kAudioScrolls);
  Trigger("ActViewFollowsCursor");
  EXPECT_EQ(modes.waveScrollMode, TEditingModes::kViewFollowsCursor) << "from 3 to 1";
  Trigger("ActImmobileView");
  EXPECT_EQ(modes.waveScrollMode, TEditingModes::kImmobileView);
  EXPECT_EQ(MontageSettings().scrollOnPlay, TEditingModes::kViewFollowsCursor) << "the montages keep theirs";

  // A montage view: the costly mode is explained once, on the way in.
  m_active.MakeCurrent(&m_montage, TActiveDocumentViews::kMontage);
  TScopedScriptedMessages messages;
  // The expected message is scripted before the trigger that shows it. The first trigger enters
  // mode 3 and shows the message; the second leaves it for 0 silently, so the count stays at one.
  messages->Expect(EMessageKind::kInfo, "great amount of computer power");
  Trigger("ActScrollAudioAlways");
  EXPECT_EQ(MontageSettings().scrollOnPlay, TEditingModes::kAudioScrolls);
  Trigger("ActScrollAudioAlways");
  EXPECT_EQ(MontageSettings().scrollOnPlay, TEditingModes::kImmobileView);
  EXPECT_EQ(messages->Shown().size(), 1);
  EXPECT_TRUE(messages->Unexpected().isEmpty());
  EXPECT_EQ(modes.waveScrollMode, TEditingModes::kImmobileView);
  EXPECT_EQ(ScrollModeFromStored(2), TEditingModes::kAudioScrolls);
}

TEST_F(EditingModeCommands, MagnetBitsFlipAndTheSelectionEdgesGoTogether)
{
  TEditingModes& modes = EditingModes();
  EXPECT_EQ(modes.magnetMask, 0x91E);
  EXPECT_FALSE(Checked("ActMagnetizeTime"));
  // Each command flips its own bit and leaves the rest alone: time is 0x1, so 0x91E becomes 0x91F,
  // and cursor is 0x10, so 0x91F becomes 0x90F.
  Trigger("ActMagnetizeTime");
  EXPECT_EQ(modes.magnetMask, 0x91F);
  Trigger("ActMagnetizeCursor");
  EXPECT_EQ(modes.magnetMask, 0x90F);
  EXPECT_FALSE(m_registry.Find("ActMagnetizeCursor")->isChecked()) << "refreshed after the change";

  // The selection edges are the two bits 0x4 and 0x8, flipped together. With just one set, the
  // flip exchanges them: 0x4 becomes 0x8, then 0x4 again, and the action stays checked throughout.
  modes.magnetMask = 0x4;
  EXPECT_TRUE(Checked("ActMagnetizeSelectionEdges")) << "one edge is enough";
  Trigger("ActMagnetizeSelectionEdges");
  EXPECT_EQ(modes.magnetMask, 0x8);
  EXPECT_TRUE(m_registry.Find("ActMagnetizeSelectionEdges")->isChecked());
  Trigger("ActMagnetizeSelectionEdges");
  EXPECT_EQ(modes.magnetMask, 0x4);
}

TEST_F(EditingModeCommands, SnapOptionsTheInsertActionAndThePreferencesTheViewsRead)
{
  TEditingModes& modes = EditingModes();
  EXPECT_TRUE(Checked("ActSnapToZeroCrossing"));
  Trigger("ActSnapToZeroCrossing");
  EXPECT_FALSE(modes.snapToZeroCrossing);
  EXPECT_FALSE(m_registry.Find("ActSnapToZeroCrossing")->isChecked());
  EXPECT_TRUE(Checked("ActSnapToUserMagnets")) << "the magnets are on at the first start";
  Trigger("ActSnapToUserMagnets");
  EXPECT_FALSE(modes.useWaveUserMagnets);

  struct TCase
  {
    int pending;
    bool enabled;
  };
  // A nonzero value is not enough to enable the cancel action, as 14 shows. The case with 3 comes
  // last on purpose: it leaves an action pending for the trigger after the loop to cancel.
  for (const TCase c : {TCase{0, false}, TCase{14, false}, TCase{3, true}}) {
    SCOPED_TRACE(c.pending);
    modes.pendingInsertAction = c.pending;
    EXPECT_EQ(Enabled("ActCancelDefaultInsertAction"), c.enabled);
  }
  Trigger("ActCancelDefaultInsertAction");
  EXPECT_EQ(modes.pendingInsertAction, 0);
  EXPECT_FALSE(m_registry.Find("ActCancelDefaultInsertAction")->isEnabled());

  modes.waveScrollMode = TEditingModes::kAudioScrolls;
  modes.magnetMask = 0x10;
  // Publishing overwrites the global preferences, so they are saved first, the result is copied
  // out, and the saved values are restored before the checks.
  const TWaveEditorPreferences saved = WaveEditorPreferences();
  PublishEditingModes();
  const TWaveEditorPreferences preferences = WaveEditorPreferences();
  WaveEditorPreferences() = saved;
  EXPECT_EQ(preferences.scrollOnPlay, 3);
  EXPECT_EQ(preferences.magnetMask, 0x10);
  EXPECT_FALSE(preferences.snapToZeroCrossing);
  EXPECT_FALSE(preferences.useWaveUserMagnets);
  // A preference that is not an editing mode must come through publishing unchanged, here still
  // equal to a default-constructed one.
  EXPECT_EQ(preferences.processAllIfNoSelection, TWaveEditorPreferences().processAllIfNoSelection);
}

TEST_F(EditingModeCommands, RemoteControlButtonsAndRenderingReachTheirOwners)
{
  TFakeShellRemoteServices remote;
  // These commands take the pressed state as an argument, which a trigger by key does not pass, so
  // they are called directly. The fake records each call as a modifier number and state: shift 0,
  // alt 1, control 2, meta 3.
  m_commands._ActSimulShift(true);
  m_commands._ActSimulAlt(true);
  m_commands._ActSimulControl(false);
  m_commands._ActSimulMeta(true);
  const std::vector<std::pair<int, bool>> expected{{0, true}, {1, true}, {2, false}, {3, true}};
  EXPECT_EQ(remote.modifiers, expected);
  Trigger("ActLockParamAtMouse");
  EXPECT_EQ(remote.locks, 1);

  int renders = 0;
  // The callback captures a local by reference, so it must be cleared before the test returns.
  // Clearing it also covers the case of a trigger with no callback set, which leaves the count at
  // 1.
  StartRenderCallback() = [&renders] { ++renders; };
  Trigger("ActStartRender");
  EXPECT_EQ(renders, 0) << "no active document";
  m_active.MakeCurrent(&m_wave);
  Trigger("ActStartRender");
  EXPECT_EQ(renders, 1);
  StartRenderCallback() = nullptr;
  Trigger("ActStartRender");
  EXPECT_EQ(renders, 1);
}

namespace {

// Builds the bytes of one named settings group. The callback writes the keys; one that writes
// nothing gives a group in which every key is absent.
QByteArray StoredGroup(const char* name, const std::function<void(TTaggedOutputStream&)>& fill)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, name);
  fill(out);
  return out.GetAsByteArray();
}

} // namespace

TEST_F(EditingModeCommands, TheSettingsGroupsReadDefaultsAndStoredModes)
{
  TEditingModes& modes = EditingModes();
  // A first start: every key takes its default, and the magnets switch
  // keeps the value it holds.
  modes = {};
  // Each field starts away from its default, so a default seen after the read was put there by the
  // read. The magnets switch starts false although its default is true, which shows that a missing
  // key leaves it alone.
  modes.waveScrollMode = TEditingModes::kImmobileView;
  modes.magnetMask = 0;
  modes.snapToZeroCrossing = false;
  modes.useWaveUserMagnets = false;
  {
    TTaggedInputStream in(TTaggedStream::kBinaryMode, StoredGroup("WavePref", [](TTaggedOutputStream&) {}));
    ReadWaveEditingModes(in);
  }
  EXPECT_EQ(modes.waveScrollMode, TEditingModes::kViewFollowsCursor);
  EXPECT_EQ(modes.magnetMask, 0x91E);
  EXPECT_TRUE(modes.snapToZeroCrossing);
  EXPECT_FALSE(modes.useWaveUserMagnets) << "the value held before the read";

  // The scroll modes as stored: 2 stands for 3 and is written back as 3.
  struct TCase
  {
    int stored;
    int read;
  };
  for (const TCase c : {TCase{0, 0}, TCase{1, 1}, TCase{2, 3}, TCase{3, 3}}) {
    SCOPED_TRACE(c.stored);
    const QByteArray stored = StoredGroup("WavePref", [&c](TTaggedOutputStream& out) {
      out.SetValue(c.stored, "ScrollOnPlay");
      out.SetValue(0x11, "Magnet-Mask");
      out.SetValue(true, "UseWaveUserMagnets");
      out.SetValue(false, "SnapToZeroCrossing");
    });
    TTaggedInputStream in(TTaggedStream::kBinaryMode, stored);
    ReadWaveEditingModes(in);
    EXPECT_EQ(modes.waveScrollMode, c.read);
    EXPECT_EQ(modes.magnetMask, 0x11);
    EXPECT_TRUE(modes.useWaveUserMagnets);
    EXPECT_FALSE(modes.snapToZeroCrossing);

    // Reading back with -1 as the fallback makes a key that was never written fail the comparison.
    // A stored 2 is read as 3, so 3 is what the second stream must hold.
    TTaggedInputStream written(TTaggedStream::kBinaryMode, StoredGroup("WavePref", WriteWaveEditingModes));
    EXPECT_EQ(written.GetValue(-1, "ScrollOnPlay"), c.read);
    EXPECT_EQ(written.GetValue(-1, "Magnet-Mask"), 0x11);
  }
}

TEST_F(EditingModeCommands, WhatTheCommandsSwitchSurvivesARestart)
{
  const QString root = TTestEnvironment::NewFolder("EditingModeSettings");
  // The settings go to a fresh folder, and the root and write permission are set before the global
  // objects are created. Deleting those objects is what writes the file, so delete followed by
  // create stands in for a restart.
  TAutoSetting::SetSettingsRoot(root);
  TAutoSetting::SetCanWriteSettings(true);
  TAutoSetting::CreateGlobalObjects();

  m_active.MakeCurrent(&m_wave);
  Trigger("ActScrollAudioAlways");
  Trigger("ActMagnetizeTime");
  Trigger("ActSnapToZeroCrossing");
  Trigger("ActSnapToUserMagnets");
  m_active.MakeCurrent(&m_montage, TActiveDocumentViews::kMontage);
  Trigger("ActImmobileView");
  TAutoSetting::DeleteGlobalObjects();
  ASSERT_TRUE(QFile::exists(root + "/" + TAutoSetting::kGeneralFile));

  // Memory is put back to other values before the reload, so the switched modes checked below can
  // only have come from the file. The montage mode, for example, is set to 1 here and must return
  // as 0.
  EditingModes() = {};
  MontageSettings().scrollOnPlay = TEditingModes::kViewFollowsCursor;
  TAutoSetting::CreateGlobalObjects();
  const TEditingModes& modes = EditingModes();
  EXPECT_EQ(modes.waveScrollMode, TEditingModes::kAudioScrolls);
  EXPECT_EQ(MontageSettings().scrollOnPlay, TEditingModes::kImmobileView);
  EXPECT_EQ(modes.magnetMask, 0x91F);
  EXPECT_FALSE(modes.snapToZeroCrossing);
  EXPECT_FALSE(modes.useWaveUserMagnets);
  m_active.MakeCurrent(&m_wave);
  EXPECT_TRUE(Checked("ActScrollAudioAlways"));
  EXPECT_TRUE(Checked("ActMagnetizeTime"));
  EXPECT_FALSE(Checked("ActSnapToUserMagnets"));

  // Writing is turned off so that this second deletion saves nothing, then turned on again and the
  // root emptied for the tests that follow.
  TAutoSetting::SetCanWriteSettings(false);
  TAutoSetting::DeleteGlobalObjects();
  TAutoSetting::SetCanWriteSettings(true);
  TAutoSetting::SetSettingsRoot(QString());
}

// Changes the global preferences, publishes them and reads the editors' copy. Two passes with
// different values in every field ensure that a field left unpublished cannot match both times.
TEST(EditingModePreferences, TheEditorsTakeTheUndoSnapshotFadeAndResamplingQualityOfTheGlobalPreferences)
{
  const TGeneralPreferences savedGeneral = GeneralPreferences();
  const TAudioDefaults savedAudio = AudioDefaults();
  for (const bool snapshot : {false, true}) {
    GeneralPreferences().undoRedoWithSnapshot = snapshot;
    AudioDefaults().defaultFadeShape = snapshot ? kFadeSinusoid : kFadeLinear;
    AudioDefaults().defaultFadeTimeMs = snapshot ? 250 : 10;
    AudioDefaults().sampleRateQuality = snapshot ? 4 : 0;
    PublishEditorDefaults();
    const TWaveEditorPreferences preferences = WaveEditorPreferences();
    EXPECT_EQ(preferences.undoRedoWithSnapshot, snapshot);
    EXPECT_EQ(preferences.defaultFadeShape, snapshot ? kFadeSinusoid : kFadeLinear);
    EXPECT_EQ(preferences.defaultFadeTimeMs, snapshot ? 250 : 10);
    EXPECT_EQ(preferences.sampleRateQuality, snapshot ? 4 : 0);
  }
  GeneralPreferences() = savedGeneral;
  AudioDefaults() = savedAudio;
  // Restoring the sources is not enough, because the editors' copy still holds the values of the
  // last pass until it is published again.
  PublishEditorDefaults();
}
