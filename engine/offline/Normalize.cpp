/*
 * Normalizes a range in two passes that share one TNormalizerState. NormalizeRange fills the state
 * and hands it to the range processing, which calls NormalizerBlock for each block. During the
 * first pass the blocks are only measured; at its end EndOfAnalysis replaces the peaks in values
 * by gains and either asks for another pass or ends the work. The second pass multiplies by those
 * gains, summing the channels first for a mix.
 */
#include "engine/offline/Normalize.h"

#include "engine/offline/TNormalizerConfig.h"
#include "engine/processors/loudness/Loudness.h"
#include "engine/processors/loudness/LoudnessHelper.h"
#include "engine/processors/loudness/TruePeakMeterAnswer.h"
#include "foundation/dsp/VectorOps.h"
#include "model/document/InPlaceProcessing.h"
#include "model/document/TPeakSearch.h"
#include "model/document/TWave.h"
#include "model/document/TWaveRangeProcessing.h"
#include "model/formats/EChannelMode.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QCoreApplication>

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <vector>

namespace {

struct TNormalizerState
{
  std::vector<float> values; // peaks after the analysis, then gains
  float target = 1.0f;
  // 0 while measuring, 1 once EndOfAnalysis has begun to turn the peaks into gains.
  int pass = 0;
  bool stereoLink = false;
  bool mix = false;
  bool onlyIfClipping = false;
  std::unique_ptr<ITruePeakMeter> meter;
  std::unique_ptr<Loudness> loudness; // to a loudness: its integrated measure
  float targetLoudness = -23.0f;
  std::vector<float> sum; // the mixed channel
  const float* mixed[1] = {nullptr};
};

// Gives the channels to measure: the input's own, or for a mix their sum in state.sum. The sum is
// not averaged, so two equal channels at 0.6 measure 1.2. The second pass adds them in the same
// way, which is why the gain found here fits there. For a mix the pointers hold only until the
// next call.
const float* const* AnalysedChannels(TNormalizerState& state, TSampleBlock& input, int& count)
{
  count = input.channelCount;
  if (!state.mix)
    return input.channels.data();
  state.sum.assign(size_t(input.frameCount), 0.0f);
  for (int c = 0; c < input.channelCount; ++c)
    VectorAddToVector(input.channels[size_t(c)], state.sum.data(), input.frameCount);
  state.mixed[0] = state.sum.data();
  count = 1;
  return state.mixed;
}

// Below the absolute gate (silence, or nearly) there is no loudness to bring up.
constexpr float kLowestLoudness = -70.0f;

// One gain for every channel: the loudness to the target, held down so
// that the highest peak stays at the level.
int EndOfLoudnessAnalysis(TNormalizerState& state, float highest)
{
  const double measured = state.loudness->GetIntegrated();
  // The comparison is negated so that a measure that is not a number ends here too.
  if (!(measured > kLowestLoudness))
    return TSampleBlock::kDone;
  // With a target of -23 and a measure of -29 the gain is 10^(6/20), about 1.995. A highest peak
  // of 0.8 would then reach about 1.596, so for a level of 1.0 the next step lowers the gain to
  // 1.25.
  double gain = std::pow(10.0, (double(state.targetLoudness) - measured) / 20.0);
  if (highest > 0.0f && double(highest) * gain > double(state.target))
    gain = double(state.target) / double(highest);
  if (gain >= 0.9999 && gain <= 1.0001)
    gain = 1.0;
  std::fill(state.values.begin(), state.values.end(), float(gain));
  return gain != 1.0 || state.mix ? TSampleBlock::kAnotherPass : TSampleBlock::kDone;
}

// Turns the measured peaks into gains and decides whether a second pass is needed. The list of
// values must not be empty; NormalizeRange ensures this by refusing a range without channels.
int EndOfAnalysis(TNormalizerState& state, int channels)
{
  state.pass = 1;
  // With a meter the block callback leaves values at zero, so the true peaks come in only here,
  // after Finish.
  if (state.meter) {
    state.meter->Finish();
    for (size_t i = 0; i < state.values.size(); ++i)
      state.values[i] = std::max(state.values[i], state.meter->GetPeak(int(i)));
  }
  // With peaks of 0.5 and 0.25 and a level of 1.0, linked channels both get a gain of 2, unlinked
  // ones 2 and 4. With more than two channels the gains stay separate even if the link is set.
  if (channels == 2 && state.stereoLink && state.values.size() == 2)
    state.values[0] = state.values[1] = std::max(state.values[0], state.values[1]);
  const float highest = *std::max_element(state.values.begin(), state.values.end());
  if (state.loudness)
    return EndOfLoudnessAnalysis(state, highest);
  // "Only if Clipping": a range that stays within the level is left alone.
  if (state.onlyIfClipping && highest <= state.target)
    return TSampleBlock::kDone;
  // A mix needs the second pass even at a gain of 1, because that pass writes the summed channel.
  bool change = state.mix;
  for (float& value : state.values) {
    // A silent channel keeps a gain of 1, which avoids a division by zero.
    double gain = value == 0.0f ? 1.0 : double(state.target) / double(value);
    if (gain >= 0.9999 && gain <= 1.0001)
      gain = 1.0;
    value = float(gain);
    change = change || value != 1.0f;
  }
  return change ? TSampleBlock::kAnotherPass : TSampleBlock::kDone;
}

int NormalizerBlock(void* user, TSampleBlock& input, TSampleBlock& output, int callFlag)
{
  auto& state = *static_cast<TNormalizerState*>(user);
  // The first end of input closes the measuring pass, the next one the writing pass.
  if (callFlag == TSampleBlock::kEndOfInput)
    return state.pass == 1 ? TSampleBlock::kDone : EndOfAnalysis(state, input.channelCount);
  if (state.pass == 0) {
    int count = 0;
    const float* const* analysed = AnalysedChannels(state, input, count);
    if (state.loudness)
      state.loudness->Process(analysed, input.frameCount);
    if (state.meter) {
      state.meter->Process(analysed, input.frameCount);
      return TSampleBlock::kConsumed;
    }
    for (int c = 0; c < count && c < int(state.values.size()); ++c)
      state.values[size_t(c)] =
          std::max(state.values[size_t(c)], VectorFindMaxAbs(analysed[c], input.frameCount));
    return TSampleBlock::kConsumed;
  }
  const int outputChannels = state.mix ? 1 : input.channelCount;
  if (!output.Resize(outputChannels, input.frameCount))
    return TSampleBlock::kFailed;
  if (state.mix) {
    float* to = output.channels[0];
    std::fill(to, to + input.frameCount, 0.0f);
    for (int c = 0; c < input.channelCount; ++c)
      VectorAddToVector(input.channels[size_t(c)], to, input.frameCount);
    VectorMul(state.values[0], to, input.frameCount);
  } else {
    for (int c = 0; c < input.channelCount; ++c)
      VectorMulExt(input.channels[size_t(c)], output.channels[size_t(c)], input.frameCount,
                   state.values[size_t(c)]);
  }
  output.frameCount = input.frameCount;
  return TSampleBlock::kOutputReady;
}

} // namespace

TStatus NormalizeRange(TWave& document, quint64 channelMask, frame_t first, frame_t last,
                       const TNormalizerConfig& preset, int midSideMode, TWave** created)
{
  // Cleared before anything else, so that the early returns below leave it null.
  if (created)
    *created = nullptr;
  if (preset.m_level <= 0.0f)
    return {};
  const quint64 mask = channelMask & document.GetChannelMask();
  const int channels = std::popcount(mask);
  if (channels == 0 || last < first)
    return TError{};

  TNormalizerState state;
  state.target = preset.m_level;
  // A single channel has nothing to be mixed with and is normalized in place, even when the preset
  // asks for a mix.
  state.mix = preset.m_mixToMono && channels > 1;
  state.stereoLink = preset.m_stereoLink && channels > 1 && !state.mix;
  state.onlyIfClipping = preset.m_onlyIfClipping;
  // A mix is always made of left and right.
  const int readMode = midSideMode == 1 && !state.mix ? 1 : 0;
  // The values, the meter and the loudness measure are all set up for the channels that
  // AnalysedChannels delivers, which is one for a mix.
  const int analysed = state.mix ? 1 : channels;
  state.values.assign(size_t(analysed), 0.0f);
  if (preset.m_peakType == 1)
    state.meter = CreateTruePeakMeter(TSampleBlock::kBlockFrames, document.GetSampleRate(), 4.0f, analysed);

  if (preset.m_toLoudness) {
    state.targetLoudness = preset.m_loudness;
    state.loudness = std::make_unique<Loudness>(TSampleBlock::kBlockFrames, document.GetSampleRate());
    // The surround channels weigh more and the low-frequency one not at
    // all when the whole file is measured in its standard channel order;
    // a part of its channels weighs evenly.
    const bool whole = !state.mix && mask == document.GetChannelMask();
    state.loudness->SetSpeakerArrangement(analysed, analysed, 0,
                                          whole ? LoudnessHelper::ChannelMaskForCount(analysed) : 0);
    state.loudness->Prepare();
  }

  TAudioFileFormatConfig format(document.GetSamplePattern(), true);
  TRangeProcessing request = InPlaceRequest(document, mask, first, last, format);
  if (preset.m_mixToMono)
    format.SetChannelMode(kChannelModeMonoMix);
  request.callback = &NormalizerBlock;
  // The gains found in the first pass reach the second through this pointer, so the state must
  // live until the processing returns.
  request.user = &state;
  request.outputChannels = state.mix ? 1 : -1;
  request.progressText = QCoreApplication::translate("TWave", "Level Normalizer");
  request.newDocument = state.mix;
  request.placement = TFilePlacement::DefaultValid();
  request.createdDocument = created;
  request.readMode = readMode;
  request.recordUndo = true;
  return TWaveRangeProcessing::ProcessRangeToFile(document, request);
}
