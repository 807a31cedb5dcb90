#pragma once

// Signals the loudness tests generate: sines at levels in dBFS (of the
// peak), level sequences, pink noise under a slow envelope and decaying
// chords, one vector of samples per channel.

#include <vector>

using TSignal = std::vector<std::vector<float>>;

struct TSegment
{
  double seconds;
  double dBFS; // peak level of the sine; below -200 for silence
};

// A sine of `frequency` in every channel, the channel's level added to the
// segment's (gains in dB per channel, 0 for all when empty).
TSignal SineSegments(double rate, int channels, const std::vector<TSegment>& segments,
                     double frequency = 1000, const std::vector<double>& channelGains = {});
// Pink noise (its own generator per channel, seeded) under a slow envelope.
TSignal EnvelopedPinkNoise(double rate, int channels, double seconds, unsigned seed = 1);
// Chords of three partials striking every second and decaying.
TSignal DecayingChords(double rate, int channels, double seconds);

std::vector<const float*> Pointers(const TSignal& signal, int offset = 0);
int Frames(const TSignal& signal);
