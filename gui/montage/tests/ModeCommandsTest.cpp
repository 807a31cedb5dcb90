#include "gui/montage/TMontageModeCommands.h"
#include "gui/montage/tests/MontageCommandFixture.h"
#include "model/montage/MontageGlobalSettings.h"

TEST_F(MontageCommands, TheRippleModesAreOneChoiceKeptByTheMontage)
{
  f.montage.Options().rippleMode = 1;
  EXPECT_EQ(State("ActAutoTrackShifting"), (TCommandState{true, true}));
  EXPECT_EQ(State("ActNoAutoShifting"), (TCommandState{true, false}));
  Run("ActAutoGlobalShifting");
  EXPECT_EQ(f.montage.GetRippleMode(), 2);
  EXPECT_FALSE(registry.Find("ActAutoTrackShifting")->isChecked()) << "the other choices are refreshed";
  EXPECT_TRUE(registry.Find("ActAutoGlobalShifting")->isChecked());
  Run("ActNoAutoShifting");
  EXPECT_EQ(f.montage.GetRippleMode(), 0);
  EXPECT_EQ(RippleModeText(0), QStringLiteral("Ripple: <b>OFF</b>"));
  EXPECT_EQ(RippleModeText(1), QStringLiteral("Ripple: <b>Selected Track</b>"));
  EXPECT_EQ(RippleModeText(7), QStringLiteral("Ripple: <b>OFF</b>"));
}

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
  TMontageGlobalSettings saved = MontageSettings();
  MontageSettings().autoCrossfadeMode = 3;
  EXPECT_EQ(State("ActNoXFadingFreeOverlap"), (TCommandState{true, true}));
  Run("ActNoAutoXFading");
  EXPECT_EQ(MontageSettings().autoCrossfadeMode, 0);
  EXPECT_FALSE(registry.Find("ActNoXFadingFreeOverlap")->isChecked());
  const bool fades = MontageSettings().autoCreateFades;
  Run("ActAutoCreateFades");
  EXPECT_EQ(MontageSettings().autoCreateFades, !fades);
  f.montage.Options().fullClipAttachment = true;
  Run("ActFullClipAttachment");
  EXPECT_FALSE(f.montage.GetOptions().fullClipAttachment);
  MontageSettings() = saved;
}
