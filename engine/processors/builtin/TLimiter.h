#pragma once

#include "model/audio/TBuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

// One set of limiter settings, in the linear units the processing uses.
struct TLimiterProgram
{
  float inputGain = 1.0f;
  float outputCeiling = 1.0f;
  float releaseFactor = 0.007f;
  std::int32_t option1 = 0; // carried with the record, not read by the processing
  std::int32_t option2 = 0;
  char name[32] = "Init";
};

// The limiter as its two packagings (the queue element and the version 2
// effect) drive it.
class ILimiter
{
public:
  virtual ~ILimiter() = default;

  virtual void Configure(int softness, bool option1, bool option2, float inputGain, float outputCeiling) = 0;
  virtual bool Init(int sampleRate, int channels) = 0;
  // Audio thread. Answers the output frames written per channel.
  virtual int Process(const float* const* input, float* const* output, int frames, bool pad) = 0;
  virtual bool Flush(bool drain, float* const* destination, int offset, int* count, bool pad) = 0;
  virtual int PendingSamples() const = 0;
  virtual int DeliverFlushed(float* const* source, int count, int unused, float* const* destination,
                             int offset) = 0;

  TLimiterProgram program;
};

// The delay line of one channel with its envelope. A slot holds kEmpty until
// a sample is written to it, and again once the sample has gone out, so the
// filled slots are exactly the samples still to come out.
struct TLimiterChannel
{
  static constexpr float kEmpty = 3.4028235e38f;

  explicit TLimiterChannel(int length) : ring(std::size_t(length), kEmpty) {}

  std::vector<float> ring;
  int writePosition = 0;
  int previousPosition = -1; // -1: previousValue stands for the sample before the first
  float previousValue = 0.0f;
  float envelope = 1.0f;
  std::int32_t segmentsSinceAttack = 0;
  int segmentStart = -1;
  int segmentLength = 0; // samples since the segment start, which may exceed the ring
  float logPeak = 0.0f;
  float releasing = 0.0f;
  float lastGain = 1.0f;
};

// A look-ahead peak limiter that scales whole half-waves: every channel is
// cut at its zero crossings and each segment gets one gain, decided once the
// segment has ended, while it still waits in a delay line of one eighth of a
// second. No gain changes inside a half-wave, so limiting adds no
// distortion of its own.
class TLimiter : public ILimiter
{
public:
  // Release factors of the softness steps -5 ... +5: larger recovers faster.
  static constexpr float kReleaseTable[11] = {0.1f,   0.04f,  0.02f,  0.01f,  0.008f, 0.007f,
                                              0.006f, 0.005f, 0.004f, 0.003f, 0.002f};

  void Configure(int softness, bool option1, bool option2, float inputGain, float outputCeiling) override;
  bool Init(int sampleRate, int channels) override;
  int Process(const float* const* input, float* const* output, int frames, bool pad) override;
  bool Flush(bool drain, float* const* destination, int offset, int* count, bool pad) override;
  int PendingSamples() const override;
  int DeliverFlushed(float* const* source, int count, int unused, float* const* destination,
                     int offset) override;

  int GetLookAhead() const { return m_limiterRate / 8; }
  int GetChannelCount() const { return m_limiterChannels; }
  bool HasChannels() const { return !m_records.empty(); }

private:
  // Ends the segment before the sample just written and decides its gain.
  void CloseSegment(TLimiterChannel& channel);

  std::vector<TLimiterChannel> m_records;
  TBuffer<float> m_scratch;
  std::int32_t m_limiterRate = 0;
  std::int32_t m_limiterChannels = 0;
  bool m_started = false;
};

// Parameter values (dB, softness steps) to the program's linear values and
// back; indices 0 input gain, 1 ceiling, 2 softness, others unchanged.
double LimiterToInternal(int index, double value);
double LimiterFromInternal(int index, double value);
