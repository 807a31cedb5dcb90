/*
 * Runs a curve over a range in one of two ways. The level path multiplies the samples in its own
 * callback and counts frames from the start of the range. The pitch path builds a converter that
 * asks PitchBendRatio for its speed and is driven through TConverterBlocks. Both test for a
 * neutral curve before they look at the other arguments.
 */
#include "engine/offline/CurveProcessing.h"

#include "engine/offline/ConverterBlocks.h"
#include "engine/offline/TCurveReader.h"
#include "model/document/InPlaceProcessing.h"
#include "model/document/TWave.h"
#include "model/document/WaveEditSupport.h"

#include <QCoreApplication>

#include <bit>

namespace {

struct TLevelRun
{
  explicit TLevelRun(const TEnvelope& envelope) : reader(envelope) {}
  TCurveReader reader;
  // Counts on across blocks, so that the curve does not start again at each block's edge.
  qint64 frame = 0;
};

int LevelEnvelopeBlockCallback(void* user, TSampleBlock& input, TSampleBlock& output, int callFlag)
{
  auto& run = *static_cast<TLevelRun*>(user);
  if (callFlag == TSampleBlock::kEndOfInput)
    return TSampleBlock::kDone;
  if (input.frameCount <= 0)
    return TSampleBlock::kOutputReady;
  if (!output.Resize(input.channelCount, input.frameCount))
    return TSampleBlock::kFailed;
  for (int i = 0; i < input.frameCount; ++i) {
    // One gain is read per frame and shared by all channels; moving the counter on inside the
    // channel loop would run through the curve too fast.
    const float gain = run.reader.GainAt(run.frame++);
    for (int c = 0; c < input.channelCount; ++c)
      output.channels[size_t(c)][i] = input.channels[size_t(c)][i] * gain;
  }
  output.frameCount = input.frameCount;
  return TSampleBlock::kOutputReady;
}

double PitchBendRatio(int64_t consumed, void* user, int)
{
  return static_cast<TCurveReader*>(user)->PitchRatioAt(consumed);
}

} // namespace

TStatus ApplyLevelEnvelope(TWave& document, quint64 channelMask, frame_t first, frame_t last,
                           const TEnvelope& envelope, int midSideMode)
{
  if (envelope.IsNeutral())
    return {};
  TLevelRun run(envelope);
  return ProcessRangeInPlace(document, channelMask, first, last, &LevelEnvelopeBlockCallback, &run,
                             QCoreApplication::translate("TWave", "Level envelope"), midSideMode, true);
}

TStatus ApplyPitchBend(TWave& document, quint64 channelMask, frame_t first, frame_t last,
                       const TEnvelope& envelope, double semitoneRange, int midSideMode)
{
  if (envelope.IsNeutral())
    return {};
  // The converter's channel count is taken from this mask, so the same mask must go to the range
  // processing below.
  const quint64 mask = channelMask & document.GetChannelMask();
  if (midSideMode == 1 && (mask & 3) != 3)
    return MidSideSingleChannelRefusal();
  if (mask == 0 || last < first)
    return TError{};
  // The converter is given a pointer to this reader, so the reader is declared first and outlives
  // the blocks object that owns the converter.
  TCurveReader reader(envelope, semitoneRange);
  int leadIn = 0;
  auto converter =
      std::make_unique<TSampleRateConverter>(std::popcount(mask), last - first + 1, document.GetSampleRate(),
                                             leadIn, &PitchBendRatio, &reader, false, 1);
  TConverterBlocks blocks(std::move(converter));
  // The converter's lead-in comes from the audio before the range (silence
  // before the file's start).
  return ProcessRangeInPlace(document, mask, first, last, &TConverterBlocks::ProcessBlock, &blocks,
                             QCoreApplication::translate("TWave", "Pitch bend"), 0, true, false, leadIn);
}
