#pragma once

// Independent meters to compare with: libebur128, fed the same buffers, and
// ffmpeg's ebur128 filter, run on a raw copy of the signal (its per-frame
// metadata, not its rounded summary).

#include "TestSignals.h"

#include <QtGlobal>

#include <ebur128.h>

#include <optional>

class TEbur128
{
public:
  // Channels weighted as the speaker mask says (0x8, 0x40000 unused; 0x10,
  // 0x20 surround).
  TEbur128(int channels, unsigned rate, quint64 mask, bool truePeak = false);
  ~TEbur128();
  void Add(const TSignal& signal, int offset, int frames);
  double Momentary() const;
  double ShortTerm() const;
  double Integrated() const;
  double Range() const;
  double TruePeak(int channel) const;

private:
  ebur128_state* m_state = nullptr;
  int m_channels;
  std::vector<float> m_interleaved;
};

struct TFfmpegLoudness
{
  double momentary, shortTerm, integrated, range;
};
// The last values of the filter's metadata; none when ffmpeg cannot run.
std::optional<TFfmpegLoudness> FfmpegLoudness(const TSignal& signal, int rate);
