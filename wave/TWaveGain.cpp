// Changing the level of a range of an audio-file document by one linear
// factor, through range processing (one undo step).
#include "audio/formats/EChannelMode.h"
#include "audio/formats/TAudioFileFormatConfig.h"
#include "wave/TRangeProcessing.h"
#include "wave/TWave.h"

#include <QCoreApplication>

#include <bit>

namespace {

// The block callback of a gain change; user is the float factor. No
// clipping: the 32-bit float output keeps what lies beyond full scale.
int GainBlock(void* user, TSampleBlock& input, TSampleBlock& output, int callFlag)
{
  const float gain = *static_cast<const float*>(user);
  if (callFlag == TSampleBlock::kEndOfInput)
    return TSampleBlock::kDone;
  if (input.frameCount == 0)
    return TSampleBlock::kOutputReady;
  if (!output.Resize(input.channelCount, input.frameCount))
    return TSampleBlock::kFailed;
  for (int c = 0; c < input.channelCount; ++c) {
    const float* from = input.channels[size_t(c)];
    float* to = output.channels[size_t(c)];
    for (qint64 i = 0; i < input.frameCount; ++i)
      to[i] = from[i] * gain;
  }
  output.frameCount = input.frameCount;
  return TSampleBlock::kOutputReady;
}

} // namespace

bool TWave::ChangeGain(TWave& document, QWidget* parent, quint64 channelMask, frame_t first, frame_t last,
                       int midSideMode, float gain)
{
  const quint64 mask = channelMask & document.GetChannelMask();
  if (mask == 0 || last < first)
    return false;
  TAudioFileFormatConfig format(document.GetSamplePattern(), true);
  const int channels = std::popcount(mask);
  if (channels == 1)
    format.SetChannelMode(kChannelModeMonoMix);

  TRangeProcessing request;
  request.parent = parent;
  request.format = &format;
  request.channels = TChannelSet(channels, mask, 0, 0);
  request.first = first;
  request.last = last;
  request.callback = &GainBlock;
  request.user = &gain;
  request.progressText = gain == 0.0f ? QCoreApplication::translate("TWave", "Silence")
                                      : QCoreApplication::translate("TWave", "Change gain");
  request.readMode = midSideMode;
  request.recordUndo = true;
  return ProcessRangeToFile(document, request);
}
