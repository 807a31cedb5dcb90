/*
 * Measures the peak of each channel block by block, through a true-peak meter if one was made and
 * otherwise by the largest absolute sample. The constructor chooses the way, ProcessBlock gathers
 * the values, and the end-of-input call completes them.
 */
#include "model/document/TPeakSearch.h"

#include "foundation/dsp/VectorOps.h"

THook<ITruePeakMeterHook> g_truePeakMeterHook("model/document: true-peak meters", EHookNeed::kOptional);

std::unique_ptr<ITruePeakMeter> ITruePeakMeterHook::CreateMeter(int, int, double, float, int) const
{
  return nullptr;
}

namespace {
constexpr int kMeterWorkers = 1;
constexpr float kOversampling = 4.0f;
} // namespace

TPeakSearch::TPeakSearch(int kind, double sampleRate, int channels)
    : m_channels(channels), m_peaks(size_t(std::max(channels, 0)), 0.0f)
{
  // The neutral hook gives no meter; ProcessBlock then falls back to sample peaks.
  if (kind == kTruePeak)
    m_meter = g_truePeakMeterHook->CreateMeter(TSampleBlock::kBlockFrames, kMeterWorkers, sampleRate,
                                               kOversampling, channels);
}

TPeakSearch::~TPeakSearch() = default;

int TPeakSearch::ProcessBlock(void* user, TSampleBlock& input, int callFlag)
{
  auto& search = *static_cast<TPeakSearch*>(user);
  if (callFlag == TSampleBlock::kEndOfInput) {
    // The meter must finish before its peaks are read; with a meter, m_peaks stays at 0.0 until
    // this call.
    if (search.m_meter) {
      search.m_meter->Finish();
      for (int c = 0; c < search.m_channels; ++c)
        search.m_peaks[size_t(c)] = search.m_meter->GetPeak(c);
    }
    return TSampleBlock::kDone;
  }
  if (search.m_meter) {
    search.m_meter->Process(input.channels.data(), input.frameCount);
    return TSampleBlock::kConsumed;
  }
  // Channels the block lacks keep their peak so far.
  for (int c = 0; c < search.m_channels && c < input.channelCount; ++c) {
    const float m = VectorFindMaxAbs(input.channels[size_t(c)], input.frameCount);
    if (m > search.m_peaks[size_t(c)])
      search.m_peaks[size_t(c)] = m;
  }
  return TSampleBlock::kConsumed;
}
