/*
 * Decides which sample rates, channel counts and constant bit rates are offered for encoding. The
 * check, the fitting and the bit rate list share the same two predicates, so values fitted by
 * AAC_EncoderCan pass AacEncoderTakes.
 */
#include "model/libraries/aac/AacEncoderLimits.h"

#include "model/libraries/aac/AacCodec.h"
#include "model/libraries/aac/TAacEncoderSettings.h"

#include <algorithm>
#include <iterator>

namespace {

// The rates FFmpeg's encoder takes, lowest first.
const int32_t kEncoderRates[] = {7350,  8000,  11025, 12000, 16000, 22050, 24000,
                                 32000, 44100, 48000, 64000, 88200, 96000};
// In kbit/s and ascending, which gives PossibleBitRates its order.
const int32_t kOfferedKbps[] = {8,   16,  24,  32,  40,  48,  56,  64,  80,  96, 112,
                                128, 160, 192, 224, 256, 288, 320, 384, 448, 512};

bool TakesChannels(int32_t channels)
{
  return (channels >= 1 && channels <= 6) || channels == 8;
}

bool TakesRate(int32_t rate)
{
  return std::find(std::begin(kEncoderRates), std::end(kEncoderRates), rate) != std::end(kEncoderRates);
}

} // namespace

bool AacEncoderTakes(int32_t sampleRate, int32_t channels)
{
  return TakesRate(sampleRate) && TakesChannels(channels);
}

// A null pointer leaves that value out of the check. Seven channels become 6, more than eight
// become 8, and zero or fewer become 2.
int32_t AAC_EncoderCan(int32_t* sampleRate, int32_t* channels)
{
  bool changed = false;
  if (channels && !TakesChannels(*channels)) {
    *channels = *channels == 7 ? 6 : *channels > 8 ? 8 : 2;
    changed = true;
  }
  // The search relies on the table's ascending order: 44000 becomes 44100, and 100000 becomes
  // 96000.
  if (sampleRate && !TakesRate(*sampleRate)) {
    // The next rate up keeps every frequency; above the highest, the highest.
    const int32_t* above = std::upper_bound(std::begin(kEncoderRates), std::end(kEncoderRates), *sampleRate);
    *sampleRate = above == std::end(kEncoderRates) ? kEncoderRates[std::size(kEncoderRates) - 1] : *above;
    changed = true;
  }
  return changed ? 0 : 1;
}

std::vector<int32_t> PossibleBitRates(EAacType type, int32_t sampleRate, int32_t channels)
{
  std::vector<int32_t> rates;
  if (type != EAacType::kLc || !TakesRate(sampleRate) || !TakesChannels(channels))
    return rates;
  // The encoder spends at most 6144 bits per channel on a frame of 1024
  // samples; each channel needs at least 8 kbit/s.
  const int64_t most = std::min<int64_t>(int64_t(6144) * sampleRate / 1024, 320000) * channels;
  // Stereo at 8000 Hz gives 48000 bit/s per channel, so 96000 at most and 16000 at least: the list
  // runs from 16 to 96 kbit/s. At 96000 Hz the cap of 320000 per channel applies instead of
  // 576000.
  const int64_t least = int64_t(8000) * channels;
  for (int32_t kbps : kOfferedKbps)
    if (int64_t(kbps) * 1000 >= least && int64_t(kbps) * 1000 <= most)
      rates.push_back(kbps * 1000);
  return rates;
}
