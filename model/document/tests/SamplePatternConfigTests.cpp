/*
 * Checks that a sample pattern preset survives the way to bytes and back, and that a new wave
 * takes its pattern from a preset saved in the user's folder.
 */
#include "framework/appkit/TDocManager.h"
#include "model/document/TSamplePatternConfig.h"
#include "model/document/TWave.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(SamplePatternConfig, RoundTripsItsPatternAndComparesAsTheDialogShows)
{
  TSamplePatternConfig preset;
  EXPECT_EQ(preset.pattern.GetChannelCount(), 2);
  EXPECT_EQ(preset.pattern.GetFormatCode(), 0x8105);
  EXPECT_EQ(preset.pattern.GetSampleRate(), 44100);
  preset.pattern = TSamplePattern(0x40111, 1, true, 96000);
  TSamplePatternConfig copy;
  ASSERT_TRUE(copy.FromBytes(preset.ToBytes()));
  EXPECT_TRUE(copy.pattern == preset.pattern);
  EXPECT_EQ(copy.Compare(preset), 0);
  copy.pattern.SetInterleaved(false);
  EXPECT_EQ(copy.Compare(preset), 1) << "interleaving counts";
  EXPECT_FALSE(copy.FromBytes("broken"));
  EXPECT_TRUE(copy.ResetToDefaults());
  EXPECT_EQ(copy.pattern.GetSampleRate(), 44100);
}

TEST(SamplePatternConfig, ANewFileTakesThePatternOfTheNamedPreset)
{
  TSamplePatternConfig preset;
  preset.pattern = TSamplePattern(0x20005, 1, true, 48000);
  QDir().mkpath(preset.UserFolder());
  ASSERT_TRUE(preset.SaveWithName(preset.UserFolder() + "Voice.dat"));
  // The bare name is enough, although the preset was saved under a full path in the user folder.
  TWave* wave = NewWaveFromPresetFile("Voice.dat");
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->GetSampleRate(), 48000);
  EXPECT_EQ(wave->GetChannelCount(), 1);
  EXPECT_EQ(wave->Format().bits, 24);
  EXPECT_EQ(NewWaveFromPresetFile("Missing.dat"), nullptr);
  EXPECT_EQ(NewWaveFromPresetFile(""), nullptr);
  // Deletes the wave made above, so the pointer is dead from here; the preset file goes too, so
  // that later tests do not find it.
  TDocManager::Instance().DeleteAllDocuments();
  QFile::remove(preset.UserFolder() + "Voice.dat");
}
