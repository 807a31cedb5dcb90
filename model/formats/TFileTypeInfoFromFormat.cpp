// The file type record of files written with a format preset.
#include "model/file/AudioFileFormatRegistry.h"
#include "model/file/TFileTypeInfo.h"
#include "model/formats/EChannelMode.h"
#include "model/formats/TAudioFileFormatConfig.h"

namespace {

// Channels of the files a channel mode writes: -1 when it depends on the
// source (multi-file modes).
int ChannelsOfWrittenFile(int channelMode)
{
  if (IsOneChannelMode(channelMode))
    return 1;
  switch (channelMode) {
  case kChannelModeMultiMono:
  case kChannelModeMultiStereo:
    return -1;
  default:
    return 2;
  }
}

} // namespace

void TFileTypeInfo::AssignFromFormat(const TAudioFileFormatConfig& preset, bool clearMetadata)
{
  Init(preset.FileType(), preset.Format(), FindRegisteredFormat(preset.Format()));
  properties.Reset();
  properties.channels = ChannelsOfWrittenFile(preset.ChannelMode());
  properties.sampleRate = preset.SampleRate();
  properties.bitsPerSample = preset.Bits();
  properties.SetEncoderSettings(preset.EncoderSettings());
  if (!clearMetadata) {
    properties.SetMetadata(preset.Metadata());
    properties.SetExtraMetadata(preset.ThirdBlob());
  }
}
