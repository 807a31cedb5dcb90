/*
 * Synthesizes repeatable test signals, one float buffer per channel, and gives access to them. The
 * generators compute samples from the frame index or a seeded random engine, so equal arguments
 * give equal signals. Pointers and Frames turn a signal into the pointer array and length that
 * block-wise calls take.
 */
#include "TestSignals.h"

#include <cmath>
#include <random>

TSignal SineSegments(double rate, int channels, const std::vector<TSegment>& segments, double frequency,
                     const std::vector<double>& channelGains)
{
  // Rounds each segment just as the loop below does, so the writes fit: two segments of 1.5 frames
  // need 4 frames, not 3.
  long total = 0;
  for (const TSegment& s : segments)
    total += std::lround(s.seconds * rate);
  TSignal signal(channels, std::vector<float>(total));
  long at = 0;
  for (const TSegment& s : segments) {
    const long n = std::lround(s.seconds * rate);
    for (int c = 0; c < channels; ++c) {
      const double gain = channelGains.empty() ? 0.0 : channelGains[c];
      // A level of -20 with no gain gives 0.1; below -200 the segment is exact silence whatever
      // the gain.
      const double amplitude = s.dBFS < -200 ? 0.0 : std::pow(10.0, (s.dBFS + gain) / 20);
      // The phase follows the whole signal's index, so it runs on unbroken across segments.
      for (long i = 0; i < n; ++i)
        signal[c][at + i] = float(amplitude * std::sin(2 * M_PI * frequency * double(at + i) / rate));
    }
    at += n;
  }
  return signal;
}

TSignal EnvelopedPinkNoise(double rate, int channels, double seconds, unsigned seed)
{
  const long n = std::lround(seconds * rate);
  TSignal signal(channels, std::vector<float>(n));
  for (int c = 0; c < channels; ++c) {
    // Each channel gets its own seed, hence its own noise.
    std::mt19937 random(seed * 7919 + c);
    std::normal_distribution<double> white(0, 1);
    // Paul Kellet's filter bank turns white noise pink.
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    for (long i = 0; i < n; ++i) {
      const double w = white(random);
      b0 = 0.99886 * b0 + w * 0.0555179;
      b1 = 0.99332 * b1 + w * 0.0750759;
      b2 = 0.96900 * b2 + w * 0.1538520;
      b3 = 0.86650 * b3 + w * 0.3104856;
      b4 = 0.55000 * b4 + w * 0.5329522;
      b5 = -0.7616 * b5 - w * 0.0168980;
      // Uses b6 from the previous sample, so its update must come after this line.
      const double pink = (b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362) * 0.05;
      b6 = w * 0.115926;
      const double t = double(i) / rate;
      // Swells of about 20 dB over several seconds, channels a little apart.
      const double envelope = std::pow(10.0, (-14 + 10 * std::sin(2 * M_PI * t / 7.3 + c)) / 20);
      signal[c][i] = float(pink * envelope);
    }
  }
  return signal;
}

TSignal DecayingChords(double rate, int channels, double seconds)
{
  const long n = std::lround(seconds * rate);
  TSignal signal(channels, std::vector<float>(n));
  const double roots[] = {220.0, 261.63, 196.0, 293.66};
  for (long i = 0; i < n; ++i) {
    const double t = double(i) / rate;
    // At t = 5.25 this picks chord 1, struck 0.25 s ago, with decay near 0.14. Three sines at 0.3
    // peak below 0.9, so nothing clips.
    const int chord = int(t) % 4;
    const double since = t - std::floor(t);
    const double decay = 0.3 * std::exp(-3.0 * since);
    for (int c = 0; c < channels; ++c) {
      double v = 0;
      for (double ratio : {1.0, 1.25, 1.5})
        v += std::sin(2 * M_PI * roots[chord] * ratio * (1 + 0.002 * c) * t);
      signal[c][i] = float(decay * v);
    }
  }
  return signal;
}

// The pointers borrow the signal's buffers and hold only while those live unresized.
std::vector<const float*> Pointers(const TSignal& signal, int offset)
{
  std::vector<const float*> pointers;
  for (const auto& channel : signal)
    pointers.push_back(channel.data() + offset);
  return pointers;
}

int Frames(const TSignal& signal)
{
  return signal.empty() ? 0 : int(signal[0].size());
}
