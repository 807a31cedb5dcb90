// Changing the level of a range of an audio-file document by one linear
// factor, through range processing (one undo step).
#include "model/document/InPlaceProcessing.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSampleRewriting.h"

#include <QCoreApplication>

namespace {

// The block callback of a gain change; user is the float factor. No
// clipping here: a float document keeps what lies beyond full scale.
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

TStatus TWaveSampleRewriting::ChangeGain(TWave& document, quint64 channelMask, frame_t first, frame_t last,
                                         int midSideMode, float gain)
{
  return ProcessRangeInPlace(document, channelMask, first, last, &GainBlock, &gain,
                             gain == 0.0f ? QCoreApplication::translate("TWave", "Silence")
                                          : QCoreApplication::translate("TWave", "Change gain"),
                             midSideMode, true);
}
