/*
 * Checks how a preset is turned into the type record of the files it will write. For each channel
 * mode, an AIFF preset with known values is assigned over a record that already describes a Wave
 * file, once keeping and once clearing the metadata. The old contents are there to show that the
 * assignment replaces them.
 */
#include "model/file/EAudioFileType.h"
#include "model/file/TFileTypeInfo.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <gtest/gtest.h>

// The record of files written with a preset: channels by the channel mode,
// the preset's stream values and blobs, metadata only when kept.
TEST(FileTypeFromFormat, TheRecordDescribesTheWrittenFiles)
{
  InstallAudioFormats();
  struct TCase
  {
    int channelMode;
    int channels;
  };
  // The multi-file modes give -1 because the preset alone does not settle a channel count, while
  // matching the input falls back to 2.
  const TCase cases[] = {{kChannelModeLeft, 1},       {kChannelModeMonoMix6dB, 1},
                         {kChannelModeStereo, 2},     {kChannelModeDualMono, 2},
                         {kChannelModeMultiMono, -1}, {kChannelModeMultiStereo, -1},
                         {kChannelModeMatchInput, 2}};
  for (const TCase& test : cases) {
    TAudioFileFormatConfig preset;
    preset.ResetToType(kFileTypeAiff);
    preset.SetChannelMode(test.channelMode);
    preset.SetSampleRate(48000);
    preset.SetBits(24);
    preset.SetEncoderSettings("enc");
    preset.SetMetadata("meta");
    preset.SetThirdBlob("third");
    // Clearing empties the metadata and the third blob but leaves the encoder settings, which the
    // files still need.
    for (bool clear : {false, true}) {
      TFileTypeInfo info(kFileTypeWave, kFileTypeWave);
      // A leftover from the earlier type; it has to be gone after the assignment.
      info.properties.dataOffset = 44;
      info.AssignFromFormat(preset, clear);
      SCOPED_TRACE(testing::Message() << test.channelMode << " " << clear);
      EXPECT_EQ(info.type, kFileTypeAiff);
      EXPECT_EQ(info.formatId, kFileTypeAiff);
      EXPECT_EQ(info.key, "aiff");
      EXPECT_EQ(info.properties.channels, test.channels);
      EXPECT_EQ(info.properties.sampleRate, 48000);
      EXPECT_EQ(info.properties.bitsPerSample, 24);
      EXPECT_EQ(info.properties.dataOffset, 0) << "the properties start afresh";
      EXPECT_EQ(info.properties.GetEncoderSettings(), "enc");
      EXPECT_EQ(info.properties.GetMetadata(), clear ? "" : "meta");
      EXPECT_EQ(info.properties.GetExtraMetadata(), clear ? "" : "third");
    }
  }
}
