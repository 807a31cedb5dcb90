/*
 * Checks the texts by which the Wave factory describes itself, when it pairs mono files, and the
 * state of a document once a second mono file is paired with it.
 */
#include "audio/file/TAudioFile.h"
#include "wave/TWave.h"
#include "wave/TWaveFactory.h"

#include <gtest/gtest.h>

#include <memory>

TEST(WaveFactory, DescribesAudioFilesAndPairsOnlyInBatches)
{
  TWaveFactory factory;
  EXPECT_EQ(factory.TypeName(), "Wave");
  EXPECT_EQ(factory.Id(), "100");
  EXPECT_EQ(factory.DefaultExtension(), "wav");
  EXPECT_EQ(factory.TemplateExtension(), "aft");
  EXPECT_EQ(factory.OpenCommand(), "ActOpenSpecifiedWave");

  // One file leaves nothing to pair. Two switch pairing on until AfterOpeningFiles, unless dual
  // mono has been disallowed beforehand.
  factory.BeforeOpeningFiles(1);
  EXPECT_FALSE(factory.IsPairingMonoFiles());
  factory.BeforeOpeningFiles(2);
  EXPECT_TRUE(factory.IsPairingMonoFiles());
  factory.AfterOpeningFiles();
  EXPECT_FALSE(factory.IsPairingMonoFiles());
  factory.SetDualMonoOpenAllowed(false);
  factory.BeforeOpeningFiles(2);
  EXPECT_FALSE(factory.IsPairingMonoFiles());
}

TEST(WaveFactory, APairedMonoFileBecomesTheRightChannel)
{
  const TSamplePattern mono(0, 1, false, 44100);
  TWave wave(TAudioFile::CreateNew(nullptr, 3, 3, &mono), "/rec/Take-L.wav", true);
  TAudioFile* right = TAudioFile::CreateNew(nullptr, 3, 3, &mono);
  wave.PairSecondMonoFile(right, TFileName(QStringLiteral("/rec/Take-R.wav")));
  EXPECT_EQ(wave.GetFileCount(), 2);
  EXPECT_EQ(wave.GetSecondFile(), right);
  EXPECT_EQ(right->GetOwner(), &wave);
  EXPECT_EQ(wave.GetChannelCount(), 2);
  // 3 is binary 11: the channel that came with the right file is selected along with the left one.
  EXPECT_EQ(wave.GetSelectedChannels(), 3u);
  EXPECT_EQ(wave.GetChannels().size() >= 2, true);
}
