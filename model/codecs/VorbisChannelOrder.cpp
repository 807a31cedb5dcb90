#include "model/codecs/VorbisChannelOrder.h"

namespace {

// Per channel count, the Wave channel of each stream channel. The Wave
// layouts are the standard ones of the count: 3 L R C; 5 L R C BL BR;
// 6 L R C LFE BL BR; 7 L R C LFE BC SL SR; 8 L R C LFE BL BR SL SR.
constexpr int kWaveChannels[kVorbisMaxChannels + 1][kVorbisMaxChannels] = {
    {},
    {0},
    {0, 1},
    {0, 2, 1},                // L C R
    {0, 1, 2, 3},             // FL FR RL RR
    {0, 2, 1, 3, 4},          // FL C FR RL RR
    {0, 2, 1, 4, 5, 3},       // FL C FR RL RR LFE
    {0, 2, 1, 5, 6, 4, 3},    // FL C FR SL SR RC LFE
    {0, 2, 1, 6, 7, 4, 5, 3}, // FL C FR SL SR RL RR LFE
};

} // namespace

int WaveChannelOfVorbisChannel(int channels, int vorbisChannel)
{
  if (channels < 1 || channels > kVorbisMaxChannels || vorbisChannel < 0 || vorbisChannel >= channels)
    return vorbisChannel;
  return kWaveChannels[channels][vorbisChannel];
}
