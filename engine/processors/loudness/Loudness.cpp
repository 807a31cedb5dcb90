/*
 * Turns blocks of audio into loudness figures. Each channel is K-weighted and squared, the squares
 * go to one collector for the short-term loudness and the range and to another for the momentary
 * and integrated loudness, and their results are published in atomics that the getters read.
 * Process does this in pieces, with m_work holding the squares; the Weigh and ProcessWeighted
 * methods offer the same steps one by one, on the same filters and collectors. Build has to run
 * first, through Prepare or SetSpeakerArrangement. Filters and collectors carry their state from
 * block to block, so a channel's blocks must come in order.
 */
#include "engine/processors/loudness/Loudness.h"

#include <algorithm>
#include <bit>

namespace {
constexpr float kNoValue = CollectorOverlap::kNoValue;
} // namespace

Loudness::Loudness(int maxBlockSize, double sampleRate) : DSP::Algo<double>(maxBlockSize, sampleRate)
{
  for (auto& result : m_results)
    result.store(kNoValue);
}

Loudness::~Loudness() = default;

// Makes everything that depends on the channel count or the sample rate. PrepareLongRuns takes the
// coefficients computed here, so it has to come after.
void Loudness::Build()
{
  m_coefficients = KWeightingForRate(m_sampleRate);
  m_filters.assign(m_channels, TKWeightingFilter());
  // Weights a speaker arrangement gave before Prepare stay.
  if (int(m_weights.size()) != m_channels)
    m_weights.assign(m_channels, 1.0f);
  m_range = std::make_unique<CollectorLoudnessRange>(m_channels, m_sampleRate);
  m_integrated = std::make_unique<CollectorIntegrated>(m_channels, m_sampleRate);
  for (CollectorOverlap* collector :
       {static_cast<CollectorOverlap*>(m_range.get()), static_cast<CollectorOverlap*>(m_integrated.get())}) {
    collector->Prepare();
    collector->Reset();
    collector->SetWeights(m_weights);
  }
  // At least one frame, so that the buffers exist even with a maximum block size of 0; InPieces
  // then refuses to measure.
  m_work.Resize(m_channels, std::max(m_maxBlockSize, 1), true);
  m_pieces.assign(m_channels, nullptr);
}

void Loudness::Free()
{
  m_filters.clear();
  // With the weights gone, the next Build starts every channel at 1.0 again, so a Release or a new
  // channel count forgets the speaker arrangement.
  m_weights.clear();
  m_range.reset();
  m_integrated.reset();
  m_work.Clear();
}

int Loudness::Prepare()
{
  Build();
  Reset();
  return 0;
}

int Loudness::Release()
{
  Free();
  return 0;
}

int Loudness::SetSpeakerArrangement(int inputs, int, int, quint64 mask)
{
  // A missing m_range means that nothing is built yet or that Release has run. A count below 1 is
  // measured as one channel; it never equals m_channels, so each such call rebuilds and resets.
  if (inputs != m_channels || !m_range) {
    Free();
    m_channels = std::max(inputs, 1);
    Build();
    Reset();
  }
  // The channel of a bit is the number of mask bits below it.
  const auto weigh = [&](quint64 bit, float weight) {
    if (!(mask & bit))
      return;
    // For example, bit 0x10 is channel 4 in mask 0x3f (four bits below it) but channel 2 in mask
    // 0x33 (only 0x1 and 0x2 below it).
    const int channel = std::popcount(mask & (bit - 1));
    if (channel < m_channels)
      m_weights[channel] = weight;
  };
  weigh(0x8, 0.0f);
  weigh(0x40000, 0.0f);
  weigh(0x10, 1.41f);
  weigh(0x20, 1.41f);
  // The collectors got the weights in Build, before the mask was applied, so they are handed over
  // again. With an unchanged channel count nothing is reset and the measurement goes on.
  m_range->SetWeights(m_weights);
  m_integrated->SetWeights(m_weights);
  return 0;
}

void Loudness::Reset()
{
  for (TKWeightingFilter& filter : m_filters)
    filter.Clear();
  // Both collectors are made and freed together, so one test covers the two.
  if (m_range) {
    m_range->Reset();
    m_integrated->Reset();
  }
  for (EResult which : {kMomentary, kShortTerm, kIntegrated, kMaxMomentary, kMaxShortTerm})
    Publish(which, kNoValue);
  // The minima start high so that std::min takes the first real value below 48; until one arrives,
  // the getters return 48. The maxima start at kNoValue for the same reason.
  Publish(kMinMomentary, 48.0f);
  Publish(kMinShortTerm, 48.0f);
  for (EResult which : {kRange, kHigh, kLow})
    Publish(which, 0.0f);
}

void Loudness::Process(const float* const* inputs, int frames)
{
  InPieces(inputs, frames, &Loudness::ProcessPiece);
}

void Loudness::Weigh(int channel, const float* input, float* squares, int frames)
{
  m_filters[channel].WeighSquared(m_coefficients, input, squares, frames);
}

// The two arrays hold just the pair's pointers, at 0 and 1; first and second only choose the
// filters.
void Loudness::WeighPair(int first, int second, const float* const* inputs, float* const* squares, int frames)
{
  TKWeightingFilter::WeighSquaredPair(m_coefficients, m_filters[first], m_filters[second], inputs[0],
                                      inputs[1], squares[0], squares[1], frames);
}

void Loudness::PrepareLongRuns(int frames)
{
  constexpr int kSegments = TKWeightingSegments::kSegments;
  // With eight segments, 4096 frames give segments of 512. 4100 frames leave a remainder of 4, so
  // there are no segments and the long-run methods fall back to Weigh.
  m_longRuns = frames > 0 && frames % kSegments == 0
                   ? std::make_unique<TKWeightingSegments>(m_coefficients, frames / kSegments)
                   : nullptr;
}

void Loudness::WeighLongRun(int channel, const float* input, float* squares, int frames)
{
  if (m_longRuns)
    m_longRuns->WeighSquared(m_filters[channel], input, squares, frames);
  else
    Weigh(channel, input, squares, frames);
}

void Loudness::WeighLongRunFromRest(const float* input, int frames, TLongRunSteps& steps) const
{
  // Without segments nothing can be computed ahead. No filter is touched here, and CarryLongRun
  // weighs the whole run when its turn comes.
  if (m_longRuns)
    m_longRuns->WeighFromRest(input, frames, steps);
  else
    steps.inSegments = false;
}

void Loudness::CarryLongRun(int channel, const float* input, float* squares, int frames, TLongRunSteps& steps)
{
  if (m_longRuns)
    m_longRuns->Carry(m_filters[channel], input, squares, frames, steps);
  else
    Weigh(channel, input, squares, frames);
}

void Loudness::WeighLongRunFromStart(const float* input, float* squares, const TLongRunSteps& steps) const
{
  // Without segments there is nothing left to do, as CarryLongRun has already written the squares
  // through Weigh.
  if (m_longRuns)
    m_longRuns->WeighFromStart(input, squares, steps);
}

void Loudness::ProcessWeighted(const float* const* squares, int frames)
{
  // In one piece: the collectors cut it into the same hops as Process's
  // pieces, and take whole hops in place. Every result is kept per hop, so
  // the values read afterwards are those of the pieces.
  if (m_range && m_maxBlockSize > 0 && frames > 0)
    MeasurePiece(squares, frames);
}

void Loudness::ProcessWeighted(EMeasures measures, const float* const* squares, int frames)
{
  if (!m_range || m_maxBlockSize <= 0 || frames <= 0)
    return;
  // Each half uses its own collector and publishes its own results, which is what lets the two run
  // at once.
  if (measures == EMeasures::kShortTermAndRange)
    MeasureShortTerm(squares, frames);
  else
    MeasureMomentary(squares, frames);
}

void Loudness::InPieces(const float* const* runs, int frames,
                        void (Loudness::*step)(const float* const*, int))
{
  if (!m_range || m_maxBlockSize <= 0)
    return;
  for (int done = 0; done < frames;) {
    // With a maximum of 512, 1200 frames are taken as 512, 512 and 176. No piece is longer than
    // the buffers of m_work.
    const int n = std::min(frames - done, m_maxBlockSize);
    for (int c = 0; c < m_channels; ++c)
      m_pieces[c] = runs[c] + done;
    (this->*step)(m_pieces.data(), n);
    done += n;
  }
}

void Loudness::ProcessPiece(const float* const* inputs, int frames)
{
  float* const* work = m_work.GetBuffers();
  int c = 0;
  // Five channels are weighed as 0 with 1, 2 with 3, and 4 alone below.
  for (; c + 1 < m_channels; c += 2)
    WeighPair(c, c + 1, inputs + c, work + c, frames);
  if (c < m_channels)
    Weigh(c, inputs[c], work[c], frames);
  MeasurePiece(work, frames);
}

void Loudness::MeasurePiece(const float* const* work, int frames)
{
  MeasureShortTerm(work, frames);
  MeasureMomentary(work, frames);
}

void Loudness::MeasureShortTerm(const float* const* work, int frames)
{
  m_range->ProcessInput(work, frames);
  const float shortTerm = m_range->GetShortTerm();
  Publish(kShortTerm, shortTerm);
  // Until the collector has a maximum, the published extremes keep their starting values.
  if (m_range->GetMaximum() != kNoValue) {
    // The published value is also the running state: it is read back and merged, so the maximum
    // only rises and the minimum only falls until Reset. A load followed by a separate store is
    // enough because one thread at a time measures this half.
    Publish(kMaxShortTerm, std::max(Get(kMaxShortTerm), m_range->GetMaximum()));
    Publish(kMinShortTerm, std::min(Get(kMinShortTerm), m_range->GetMinimum()));
  }
  Publish(kRange, m_range->GetRange());
  // The collector gives the percentiles as powers, so they are converted to loudness before they
  // are published.
  Publish(kLow, CollectorOverlap::LoudnessOfPower(m_range->GetLowPower()));
  Publish(kHigh, CollectorOverlap::LoudnessOfPower(m_range->GetHighPower()));
}

void Loudness::MeasureMomentary(const float* const* work, int frames)
{
  m_integrated->ProcessInput(work, frames);
  Publish(kIntegrated, m_integrated->GetIntegrated());
  Publish(kMomentary, m_integrated->GetCurrent());
  if (m_integrated->GetMaximum() != kNoValue) {
    Publish(kMaxMomentary, std::max(Get(kMaxMomentary), m_integrated->GetMaximum()));
    Publish(kMinMomentary, std::min(Get(kMinMomentary), m_integrated->GetMinimum()));
  }
}
