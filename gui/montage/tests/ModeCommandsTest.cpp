/*
 * Runs the montage's mode commands by key and checks the option each one changes, along with the
 * enabled and checked state it reports. Ripple, snapping, magnets and clip attachment are stored
 * in the montage's options, while crossfade mode and default fades live in settings shared by the
 * application. The last test drives the sample rate dialog through a scripted runner and expects a
 * message in its place for a sub-montage.
 */
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/montage/TMontageModeCommands.h"
#include "gui/montage/tests/MontageCommandFixture.h"
#include "gui/offline/TSampleRateDialog.h"
#include "gui/widgets/SampleRateMenu.h"
#include "model/montage/MontageFileInsertion.h"
#include "model/montage/MontageGlobalSettings.h"

#include <QComboBox>

TEST_F(MontageCommands, TheRippleModesAreOneChoiceKeptByTheMontage)
{
  f.montage.Options().rippleMode = ERippleMode::kTrack;
  // The pair is enabled, then checked: a ripple mode that is not current stays available but
  // unchecked.
  EXPECT_EQ(State("ActAutoTrackShifting"), (TCommandState{true, true}));
  EXPECT_EQ(State("ActNoAutoShifting"), (TCommandState{true, false}));
  Run("ActAutoGlobalShifting");
  EXPECT_EQ(f.montage.GetRippleMode(), ERippleMode::kAllTracks);
  EXPECT_FALSE(registry.Find("ActAutoTrackShifting")->isChecked()) << "the other choices are refreshed";
  EXPECT_TRUE(registry.Find("ActAutoGlobalShifting")->isChecked());
  Run("ActNoAutoShifting");
  EXPECT_EQ(f.montage.GetRippleMode(), ERippleMode::kOff);
  EXPECT_EQ(GetRippleModeText(f.montage), QStringLiteral("Ripple: <b>OFF</b>"));
  Run("ActAutoTrackShifting");
  EXPECT_EQ(GetRippleModeText(f.montage), QStringLiteral("Ripple: <b>Selected Track</b>"));
}

// Each command must flip its own bit and leave the other seven alone.
TEST_F(MontageCommands, SnappingAndEachMagnetToggleTheirOwnBit)
{
  f.montage.Options().snapping = true;
  Run("ActGlobalSnap");
  EXPECT_FALSE(f.montage.GetOptions().snapping);
  EXPECT_EQ(State("ActGlobalSnap"), (TCommandState{true, false}));

  const struct
  {
    const char* key;
    int bit;
  } magnets[] = {{"ActMonMagnetizeTime", 0x1},      {"ActMonMagnetizeCursor", 0x10},
                 {"ActMonMagnetizeEndCue", 0x20},   {"ActMonMagnetizeClipStart", 0x40},
                 {"ActMonMagnetizeClipEnd", 0x80},  {"ActMonMagnetizeStart", 0x100},
                 {"ActMonMagnetizeMarkers", 0x200}, {"ActMonMagnetizeCue", 0x400}};
  for (const auto& m : magnets) {
    // 0x7f1 is all eight bits of the table together. For 0x10 the start value is 0x7e1, the first
    // run gives 0x7f1 and the second 0x7e1 again.
    f.montage.Options().magnetTargets = 0x7f1 & ~m.bit;
    EXPECT_EQ(State(m.key), (TCommandState{true, false})) << m.key;
    Run(m.key);
    EXPECT_EQ(f.montage.GetOptions().magnetTargets, 0x7f1 | m.bit) << m.key << " sets only its bit";
    Run(m.key);
    EXPECT_EQ(f.montage.GetOptions().magnetTargets, 0x7f1 & ~m.bit) << m.key;
  }
}

TEST_F(MontageCommands, CrossfadeModesAndDefaultFadesAreApplicationWide)
{
  // The settings outlive this test, so a copy is kept and written back at the end. The checks
  // between are EXPECTs, which do not return early and skip the restore.
  TMontageGlobalSettings saved = MontageSettings();
  MontageSettings().autoCrossfadeMode = 3;
  EXPECT_EQ(State("ActNoXFadingFreeOverlap"), (TCommandState{true, true}));
  Run("ActNoAutoXFading");
  EXPECT_EQ(MontageSettings().autoCrossfadeMode, 0);
  EXPECT_FALSE(registry.Find("ActNoXFadingFreeOverlap")->isChecked());
  const bool fades = MontageSettings().autoCreateFades;
  Run("ActAutoCreateFades");
  EXPECT_EQ(MontageSettings().autoCreateFades, !fades);
  // Unlike the settings above, this flag belongs to the montage and needs no restoring.
  f.montage.Options().fullClipAttachment = true;
  Run("ActFullClipAttachment");
  EXPECT_FALSE(f.montage.GetOptions().fullClipAttachment);
  MontageSettings() = saved;
}

TEST_F(MontageCommands, AudioPropertiesAskForTheRateAndASubMontageRefuses)
{
  TScriptedModalRunner runner;
  // Stands in for the user: picks 48000 and accepts. The cast relies on the rate dialog being the
  // one dialog this command opens.
  runner.onDialog = [](QDialog& dialog) {
    auto& rates = static_cast<TSampleRateDialog&>(dialog);
    SelectSampleRateInCombo(rates.RateBox(), 48000, false);
    dialog.accept();
  };
  Run("ActEditMontageAudioProperties");
  EXPECT_EQ(f.montage.GetSampleRate(), 48000);

  TMontage owner(nullptr, TSamplePattern(kFormatInt16LE, 2, true, 44100), 0, QString());
  f.montage.SetOwnerDocument(&owner);
  TScopedScriptedMessages messages;
  // The message is queued before the command runs; no pending steps afterwards means it was really
  // shown.
  messages->Expect(EMessageKind::kExclam, QStringLiteral("cannot be edited for a sub-montage"));
  Run("ActEditMontageAudioProperties");
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_EQ(runner.dialogs, 1) << "no dialog for a sub-montage";
  // The owner is a local object, so the montage must let go of it before the test ends.
  f.montage.SetOwnerDocument(nullptr);
}
