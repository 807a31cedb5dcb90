#pragma once

// How the rest of the program uses the meters: feeding audio of any length
// to a Loudness and a TruePeak (in blocks they accept, on the calling
// thread),
// meter results as linear levels, the speaker mask of a channel count, and
// the user's reference loudness (the setting "LoudnessHelper").

#include <QtGlobal>

class Loudness;
class TTaggedInputStream;
class TTaggedOutputStream;
class TSamplePattern;
class TruePeak;

namespace LoudnessHelper {

// Feeds `frames` frames from `offset` on to the meters given (either may be
// none), in blocks of the Loudness's maximum block size (the TruePeak's
// without a Loudness). The loudness of a block no longer runs on a pool
// thread beside its true peak: handing each block over cost more than the
// two meters side by side saved, on files of any length.
void Feed(Loudness* loudness, TruePeak* truePeak, const float* const* channels, int channelCount,
          qint64 frames, qint64 offset = 0);
// One block of at most the block size to both meters.
void FeedChunk(Loudness* loudness, TruePeak* truePeak, const float* const* channels, int frames);

enum ELevel
{
  kIntegratedLevel = 0, // also any value not below
  kMaxShortTermLevel = 1,
  kHighLevel = 2 // the 95th percentile
};
// The linear level of a loudness result, 3.0103 dB below it (0 without a
// meter).
float GetLevel(const Loudness* loudness, int which);

quint64 ChannelMaskForCount(int channels);
quint64 ChannelMaskForCount(const TSamplePattern& pattern);

// The setting's group: the reference loudness (LoudnessTexts.h) under "ref"; reading keeps the current
// value when the tag is missing.
void ReadSettings(TTaggedInputStream& stream);
void WriteSettings(TTaggedOutputStream& stream);

} // namespace LoudnessHelper
