/*
 * Cuts audio of any length into blocks for the two meters, turns loudness results into linear
 * levels, chooses speaker masks and stores the reference loudness. Feed does the cutting, and
 * FeedChunk gives each block to the Loudness and then to the TruePeak. The static
 * kLoudnessHelperSetting ties the read and write functions to the setting's name.
 */
#include "engine/processors/loudness/LoudnessHelper.h"

#include "engine/processors/loudness/Loudness.h"
#include "engine/processors/loudness/TruePeak.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/audio/TSamplePattern.h"
#include "model/formats/LoudnessTexts.h"

#include <atomic>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

constexpr double kHalfPowerDb = 3.010299956639812;
constexpr const char* kReferenceTag = "ref";

const TAutoSetting kLoudnessHelperSetting("LoudnessHelper", LoudnessHelper::ReadSettings,
                                          LoudnessHelper::WriteSettings);

} // namespace

namespace LoudnessHelper {

void FeedChunk(Loudness* loudness, TruePeak* truePeak, const float* const* channels, int frames)
{
  if (loudness)
    loudness->Process(channels, frames);
  if (truePeak)
    truePeak->Process(channels, frames);
}

void Feed(Loudness* loudness, TruePeak* truePeak, const float* const* channels, int channelCount,
          qint64 frames, qint64 offset)
{
  // With both meters the Loudness's size rules, and the TruePeak gets blocks of that length too.
  // Without any meter the size is 0 and nothing is fed.
  const int block = loudness ? loudness->GetMaxBlockSize() : truePeak ? truePeak->GetMaxBlockSize() : 0;
  if (block <= 0 || frames <= 0)
    return;
  if (offset == 0 && frames <= block) {
    FeedChunk(loudness, truePeak, channels, int(frames));
    return;
  }
  // Pointers for up to two channels stay on the stack; only more channels cost an allocation.
  const float* local[2];
  std::vector<const float*> many;
  const float** moved = local;
  if (channelCount > 2) {
    many.resize(channelCount);
    moved = many.data();
  }
  for (qint64 done = 0; done < frames;) {
    // With blocks of 1024, an offset of 100 and 2500 frames, the blocks start at 100, 1124 and
    // 2148, and the last has 452 frames.
    const int n = int(qMin<qint64>(block, frames - done));
    for (int c = 0; c < channelCount; ++c)
      moved[c] = channels[c] + offset + done;
    FeedChunk(loudness, truePeak, moved, n);
    done += n;
  }
}

float GetLevel(const Loudness* loudness, int which)
{
  if (!loudness)
    return 0;
  const float level = which == kMaxShortTermLevel ? loudness->GetMaxShortTerm()
                      : which == kHighLevel       ? loudness->GetHighLoudness()
                                                  : loudness->GetIntegrated();
  // For example, -23 LUFS becomes about -26.01 dB, a linear level of about 0.05. The mark for no
  // value, -144, gives a tiny level of about 4.5e-8 and not 0.
  const double dB = level - kHalfPowerDb;
  return dB == 0 ? 1.0f : float(std::pow(10.0, dB / 20));
}

quint64 ChannelMaskForCount(int channels)
{
  // By channel count; seven channels and counts without a table entry are
  // measured as stereo.
  constexpr quint64 kMasks[] = {0x3, 0x80000, 0x3, 0x7, 0x33, 0x37, 0x3f, 0x3, 0x737};
  // Given to Loudness::SetSpeakerArrangement, the six-channel mask 0x3f silences channel 3 (bit
  // 0x8) and raises channels 4 and 5 (bits 0x10 and 0x20).
  return channels >= 0 && channels < int(std::size(kMasks)) ? kMasks[channels] : 0x3;
}

quint64 ChannelMaskForCount(const TSamplePattern& pattern)
{
  return ChannelMaskForCount(pattern.GetChannelCount());
}

void ReadSettings(TTaggedInputStream& stream)
{
  SetReferenceLoudness(stream.GetValue(GetReferenceLoudness(), kReferenceTag));
}

void WriteSettings(TTaggedOutputStream& stream)
{
  stream.SetValue(GetReferenceLoudness(), kReferenceTag);
}

} // namespace LoudnessHelper
