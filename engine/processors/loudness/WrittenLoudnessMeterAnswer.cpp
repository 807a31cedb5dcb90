/*
 * Feeds written audio to a Loudness and a TruePeak meter side by side and gathers their readings
 * into one result. CreateMeter hands out a meter already prepared for one rate and channel count.
 * The caller then passes the samples in order through Process and calls Finish after the last of
 * them.
 */
#include "engine/processors/loudness/WrittenLoudnessMeterAnswer.h"

#include "engine/processors/loudness/Loudness.h"
#include "engine/processors/loudness/LoudnessHelper.h"
#include "engine/processors/loudness/TruePeak.h"
#include "model/document/TSampleBlock.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTruePeakOversampling = 4.0f;
// The meters' "no value", and the level a silent file's peak gets.
constexpr float kNoLoudness = -144.0f;

class TWrittenLoudnessMeter : public IWrittenLoudnessMeter
{
public:
  TWrittenLoudnessMeter(double sampleRate, int channels)
      : m_channels(channels), m_loudness(TSampleBlock::kBlockFrames, sampleRate),
        m_truePeak(TSampleBlock::kBlockFrames, sampleRate, kTruePeakOversampling)
  {
    m_loudness.SetSpeakerArrangement(channels, channels, 0, LoudnessHelper::ChannelMaskForCount(channels));
    m_loudness.Prepare();
    m_truePeak.SetChannels(channels, channels);
    m_truePeak.Prepare();
    m_truePeak.Reset();
  }

  void Process(const float* const* channels, int frames) override
  {
    LoudnessHelper::Feed(&m_loudness, &m_truePeak, channels, m_channels, frames);
  }

  TWrittenLoudness Finish() override
  {
    // Flushed before the peaks are read, so that a peak in the last samples still counts.
    m_truePeak.Flush();
    float peak = 0.0f;
    // The loudest channel alone sets the file's peak.
    for (int c = 0; c < m_channels; ++c)
      peak = std::max(peak, m_truePeak.GetPeak(c));
    const float integrated = m_loudness.GetIntegrated();
    // The linear peak becomes decibels: 0.5 gives 20 log10(0.5), about -6.02. A peak of 0 has no
    // logarithm and gets -144, which is also the floor for tiny peaks.
    return {integrated, m_loudness.GetLoudnessRange(),
            // Silence (below the gate) has no loudness a gain could bring to the reference.
            integrated <= kNoLoudness ? kLoudnessUnmeasured[2] : integrated, m_loudness.GetMaxMomentary(),
            m_loudness.GetMaxShortTerm(),
            peak > 0.0f ? std::max(kNoLoudness, 20.0f * std::log10(peak)) : kNoLoudness};
  }

private:
  int m_channels;
  Loudness m_loudness;
  TruePeak m_truePeak;
};

} // namespace

std::unique_ptr<IWrittenLoudnessMeter> TWrittenLoudnessMeterAnswer::CreateMeter(double sampleRate,
                                                                                int channels) const
{
  // Callers must expect null for a rate or channel count of zero or less.
  if (sampleRate <= 0 || channels <= 0)
    return nullptr;
  return std::make_unique<TWrittenLoudnessMeter>(sampleRate, channels);
}
