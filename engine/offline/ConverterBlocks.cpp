/*
 * Stands between the block callback and the converter: ProcessBlock copies the caller's samples
 * into m_input and runs the converter into m_output, then Answer copies the result out and turns
 * the converter's status into the callback's answer. Two flags carry state between calls,
 * m_flushing once the input has ended and m_ended once the converter has. Neither is ever reset,
 * so one object serves one run.
 */
#include "engine/offline/ConverterBlocks.h"

#include <algorithm>

TConverterBlocks::TConverterBlocks(std::unique_ptr<TSampleRateConverter> converter)
    : m_converter(std::move(converter))
{
}

int TConverterBlocks::Answer(int status, TSampleBlock& output)
{
  // The end of the range is the number of frames made by this call, because ProcessBlock set the
  // range back to 0, 0 before converting.
  const int frames = m_output.GetEnd();
  if (frames > 0) {
    if (!output.Resize(m_output.GetChannelCount(), frames))
      return TSampleBlock::kFailed;
    for (int c = 0; c < m_output.GetChannelCount(); ++c)
      std::copy(m_output.GetChannels()[c], m_output.GetChannels()[c] + frames, output.channels[size_t(c)]);
  }
  output.frameCount = frames;
  if (status == TSampleRateConverter::kEnded) {
    m_ended = true;
    return TSampleBlock::kDone;
  }
  // While flushing there is no further input to ask for, so even an empty result asks for another
  // call until kEnded arrives.
  if (status == TSampleRateConverter::kOutputFull || m_flushing)
    return TSampleBlock::kOutputCallAgain;
  return frames > 0 ? TSampleBlock::kOutputReady : TSampleBlock::kConsumed;
}

int TConverterBlocks::ProcessBlock(void* user, TSampleBlock& input, TSampleBlock& output, int callFlag)
{
  auto& self = *static_cast<TConverterBlocks*>(user);
  if (self.m_ended)
    return TSampleBlock::kDone;
  const int channels = input.channelCount;
  if (self.m_output.GetChannelCount() != channels &&
      !self.m_output.EnsureSize(channels, 4 * TSampleBlock::kBlockFrames))
    return TSampleBlock::kFailed;
  self.m_output.SetLinearRange(0, 0);
  if (callFlag == TSampleBlock::kEndOfInput || (callFlag == TSampleBlock::kCallAgain && self.m_flushing)) {
    self.m_flushing = true;
    self.m_input.SetLinearRange(0, 0);
    return self.Answer(self.m_converter->Process(self.m_input, self.m_output, TSampleRateConverter::kEnd),
                       output);
  }
  // The converter is still working on the samples in m_input, so they must stay as they are until
  // it asks for a new block.
  if (callFlag == TSampleBlock::kCallAgain)
    return self.Answer(
        self.m_converter->Process(self.m_input, self.m_output, TSampleRateConverter::kSameBlock), output);
  if (!self.m_input.EnsureSize(channels, std::max(1, input.frameCount)))
    return TSampleBlock::kFailed;
  for (int c = 0; c < channels; ++c)
    std::copy(input.channels[size_t(c)], input.channels[size_t(c)] + input.frameCount,
              self.m_input.GetChannels()[c]);
  self.m_input.SetLinearRange(0, input.frameCount);
  return self.Answer(self.m_converter->Process(self.m_input, self.m_output, TSampleRateConverter::kNewBlock),
                     output);
}
