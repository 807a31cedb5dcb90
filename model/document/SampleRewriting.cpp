/*
 * Holds the sample loops for phase inversion, offset subtraction and DC measurement, and the
 * command that removes a DC offset. The block callbacks work on one block at a time and have
 * nothing left to put out when the input ends. EliminateDcOffset first measures the process range,
 * then compares the offsets with the threshold, asks the user unless silent, and passes the same
 * offsets on for removal. Nothing is changed before the answer.
 */
#include "model/document/SampleRewriting.h"

#include "framework/appkit/IInteraction.h"
#include "model/document/TWave.h"
#include "model/document/TWaveProcessRules.h"
#include "model/document/TWaveSampleRewriting.h"

#include <QCoreApplication>

#include <bit>
#include <cmath>
#include <cstdint>

int InvertPhaseBlock(void*, TSampleBlock& input, TSampleBlock& output, int callFlag)
{
  if (callFlag == TSampleBlock::kEndOfInput)
    return TSampleBlock::kDone;
  if (!output.Resize(input.channelCount, input.frameCount))
    return TSampleBlock::kFailed;
  for (int c = 0; c < input.channelCount; ++c) {
    const float* from = input.channels[size_t(c)];
    float* to = output.channels[size_t(c)];
    // Flipping the bit in the integer form leaves exponent and mantissa alone, even for a NaN: 0.5
    // is 0x3F000000 and becomes 0xBF000000, which is -0.5.
    for (int i = 0; i < input.frameCount; ++i)
      to[i] = std::bit_cast<float>(std::bit_cast<std::uint32_t>(from[i]) ^ 0x80000000u);
  }
  output.frameCount = input.frameCount;
  return TSampleBlock::kOutputReady;
}

int SubtractOffsetBlock(void* user, TSampleBlock& input, TSampleBlock& output, int callFlag)
{
  if (callFlag == TSampleBlock::kEndOfInput)
    return TSampleBlock::kDone;
  const auto& offsets = *static_cast<const std::vector<float>*>(user);
  if (!output.Resize(input.channelCount, input.frameCount))
    return TSampleBlock::kFailed;
  for (int c = 0; c < input.channelCount; ++c) {
    // The user data may hold fewer offsets than the block has channels; the remaining channels
    // then pass with their values unchanged.
    const float offset = size_t(c) < offsets.size() ? offsets[size_t(c)] : 0.0f;
    const float* from = input.channels[size_t(c)];
    float* to = output.channels[size_t(c)];
    for (int i = 0; i < input.frameCount; ++i)
      to[i] = from[i] - offset;
  }
  output.frameCount = input.frameCount;
  return TSampleBlock::kOutputReady;
}

int AccumulateDcBlock(void* user, TSampleBlock& input, int callFlag)
{
  if (callFlag == TSampleBlock::kEndOfInput)
    return TSampleBlock::kDone;
  auto& record = *static_cast<TDcMeasurement*>(user);
  // The sums only grow in number and keep their values, so the record must start empty for each
  // measurement and then serve all its blocks.
  if (record.sums.size() < size_t(input.channelCount))
    record.sums.resize(size_t(input.channelCount), 0.0);
  for (int c = 0; c < input.channelCount; ++c) {
    const float* samples = input.channels[size_t(c)];
    // Adding in double keeps small samples from being lost against a large sum over a long range.
    double& sum = record.sums[size_t(c)];
    for (int i = 0; i < input.frameCount; ++i)
      sum += double(samples[i]);
  }
  // Frames count once per block, not once per channel, so each channel's mean is its sum divided
  // by frames.
  record.frames += input.frameCount;
  return TSampleBlock::kConsumed;
}

namespace {

QString Percent(float offset)
{
  // Three decimals suit the threshold, which is about 0.003 %; an offset of 0.0125 reads "1.250".
  return QString::number(double(offset) * 100.0, 'f', 3);
}

// The question for the measured offsets: one channel, a pair as left and
// right, or every channel by its number.
QString DcOffsetQuestion(const std::vector<float>& offsets, bool oneChannel)
{
  // Both this case and the pair below read offsets[0], so the list must not be empty. The caller
  // ensures it, since an empty list never counts as substantial.
  if (oneChannel)
    return QCoreApplication::translate("TWave", "The DC offset in the selection is %1 %\nDo you want to "
                                                "remove this DC offset?")
        .arg(Percent(offsets[0]));
  if (offsets.size() <= 2)
    return QCoreApplication::translate("TWave",
                                       "The DC offsets in the selection are:\nLeft Channel: %1 %\n"
                                       "Right Channel: %2 %\nDo you want to remove these DC offsets?")
        .arg(Percent(offsets[0]), Percent(offsets.size() > 1 ? offsets[1] : 0.0f));
  QString text = QCoreApplication::translate("TWave", "The DC offsets in the selection are:");
  // Channels are numbered from 1 in the text, in the order of the offsets.
  for (size_t c = 0; c < offsets.size(); ++c)
    text +=
        "\n" + QCoreApplication::translate("TWave", "Channel %1: %2 %").arg(c + 1).arg(Percent(offsets[c]));
  return text + "\n" + QCoreApplication::translate("TWave", "Do you want to remove these DC offsets?");
}

} // namespace

TStatus EliminateDcOffset(TWave* document, bool silent, int editMode)
{
  // Without a document or a range to process, the command ends with an error that carries no text.
  if (!document || !TWaveProcessRules::HasProcessRange(*document))
    return TError{};
  if (TStatus free = document->CanBeProcessed(); !free)
    return free;
  return ResultOf(QString(), [&]() -> TStatus {
    bool wholeFile = false;
    const TFrameRange range = document->GetProcessRange(wholeFile);
    std::vector<float> offsets;
    float first = 0.0f, second = 0.0f;
    if (TStatus measured =
            TWaveSampleRewriting::MeasureDcOffset(*document, document->GetEditChannels(), range.first,
                                                  range.last, first, second, editMode, &offsets);
        !measured)
      return measured;
    // A measurement over no frames gives no number: that fails the test too.
    bool substantial = false;
    // The sign does not matter, and one channel above the threshold is enough for all the offsets
    // to be passed on.
    for (const float offset : offsets)
      substantial = substantial || std::abs(offset) > kDcOffsetThreshold;
    if (!substantial) {
      if (silent)
        return TError{};
      return TError{
          QCoreApplication::translate("TWave", "There is no substantial DC offset in the selection.")};
    }
    const quint64 editChannels = document->GetEditChannels();
    // The number of bits in the channel mask, not the number of offsets, decides on the wording
    // for a single channel.
    if (!silent && !g_interaction->Ask({DcOffsetQuestion(offsets, std::popcount(editChannels) == 1)}))
      return TError::Cancelled();
    return TWaveSampleRewriting::RemoveDcOffset(*document, editChannels, range.first, range.last, editMode,
                                                offsets);
  });
}
