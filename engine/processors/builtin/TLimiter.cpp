/*
 * Limits peaks by delaying each channel in a ring and scaling whole stretches between zero
 * crossings before they leave it. Init builds one ring per channel and must succeed before Process
 * does anything; Process writes samples, finds the crossings and hands out the oldest slot, and
 * CloseSegment picks the gain for the stretch that just ended. Each channel has its own envelope,
 * so gains can differ between channels, while the settings in program are shared. Flush can push
 * silence through to drain the rings and then drops them, after which Init is needed again.
 */
#include "engine/processors/builtin/TLimiter.h"

#include "foundation/core/TResult.h"
#include "foundation/dsp/VectorOps.h"

#include <algorithm>
#include <cmath>
#include <new>

void TLimiter::Configure(int softness, bool option1, bool option2, float inputGain, float outputCeiling)
{
  program.inputGain = inputGain;
  program.outputCeiling = outputCeiling;
  program.option1 = option1 ? 1 : 0;
  program.option2 = option2 ? 1 : 0;
  program.releaseFactor = kReleaseTable[std::clamp(softness, -5, 5) + 5];
}

bool TLimiter::Init(int sampleRate, int channels)
{
  m_records.clear();
  m_limiterRate = sampleRate;
  m_limiterChannels = channels;
  m_started = false;
  // 48000 Hz gives 6000 slots per channel. Each failure below leaves m_records empty, which
  // Process and PendingSamples take as nothing to do.
  const int length = sampleRate / 8;
  // A line of one slot would hand each sample out as it comes in, before
  // its half-wave could be judged.
  if (length < 2 || channels < 1)
    return false;
  if (!ResultOf(QString(), [&] {
        m_records.reserve(std::size_t(channels));
        for (int c = 0; c < channels; ++c)
          m_records.emplace_back(length);
      })) {
    m_records.clear(); // no memory for the lines
    return false;
  }
  if (!m_scratch.Resize(length)) {
    m_records.clear();
    return false;
  }
  return true;
}

void TLimiter::CloseSegment(TLimiterChannel& channel)
{
  const int length = int(channel.ring.size());
  // Only what is still in the ring can be scaled: at most the L - 1 samples
  // before the one just written.
  const int count = std::min(channel.segmentLength, length - 1);
  // The range may wrap: with 6000 slots, the newest sample at 2 and a count of 5, first becomes
  // 5997, so three samples come from the end of the ring and two from its start.
  int first = channel.previousPosition - count;
  if (first < 0)
    first += length;
  const int head = std::min(count, length - first);
  float* scratch = m_scratch.GetData();
  std::copy_n(channel.ring.data() + first, head, scratch);
  std::copy_n(channel.ring.data(), count - head, scratch + head);
  const float u = VectorFindMaxAbs(scratch, count);
  const float inputGain = program.inputGain;
  const float a = u * inputGain;
  float b;
  // Attack. From an envelope of 1, a peak of 1 with input gain 2 gives a = 2 and an envelope of
  // 1.5; m is then a itself, so g = 2 / 2 = 1 and the scaled peak is 1 before the ceiling is
  // applied.
  if (channel.envelope < a) {
    channel.logPeak = std::log(a);
    channel.envelope = 0.5f * channel.envelope + 0.5f * a;
    channel.segmentsSinceAttack = 0;
    channel.releasing = 1.0f;
    b = channel.envelope;
  } else {
    channel.segmentsSinceAttack += 1;
    b = 1.0f;
    if (channel.releasing != 0.0f) {
      // The release starts from the stored peak, not from the averaged envelope, and falls with
      // the number of segments rather than with time. After a peak of 2 with factor 0.007, the
      // first segment that does not attack gets exp(ln 2 / 1.007), about 1.99.
      channel.envelope =
          float(std::exp(double(channel.logPeak) /
                         (double(channel.segmentsSinceAttack) * double(program.releaseFactor) + 1.0)));
      b = channel.envelope;
    }
    if (std::fabs(channel.envelope - 1.0f) < 0.005f) {
      channel.envelope = 1.0f;
      channel.releasing = 0.0f;
      b = 1.0f;
    }
  }
  const float m = std::max(a, b);
  if (m > 1e-5f) {
    float g = inputGain / m;
    if (u * g > program.outputCeiling)
      g = program.outputCeiling / u;
    if (g != 1.0f) {
      VectorMul(g, channel.ring.data() + first, head);
      VectorMul(g, channel.ring.data(), count - head);
    }
    channel.lastGain = g;
  }
}

int TLimiter::Process(const float* const* input, float* const* output, int frames, bool pad)
{
  if (frames <= 0 || m_records.empty())
    return 0;
  if (!m_started) {
    // The first sample becomes a zero crossing: a segment starts with it.
    m_started = true;
    for (int c = 0; c < m_limiterChannels; ++c) {
      const float first = input[c][0];
      m_records[std::size_t(c)].previousValue = first == 0.0f ? 1.0f : -first;
    }
  }
  int written = 0;
  for (int c = 0; c < m_limiterChannels; ++c) {
    TLimiterChannel& channel = m_records[std::size_t(c)];
    const float* in = input[c];
    float* out = output[c];
    const int length = int(channel.ring.size());
    float* ring = channel.ring.data();
    // The walk keeps the channel's positions in locals, which the stores to
    // the ring and the output could otherwise change as far as the
    // compiler knows; they are the channel's again wherever it is read.
    int writePosition = channel.writePosition;
    int previousPosition = channel.previousPosition;
    int segmentStart = channel.segmentStart;
    int segmentLength = channel.segmentLength;
    written = 0;
    for (int i = 0; i < frames; ++i) {
      const float x = in[i];
      const float p = previousPosition < 0 ? channel.previousValue : ring[previousPosition];
      ring[writePosition] = x;
      previousPosition = writePosition;
      if (++writePosition == length)
        writePosition = 0;
      // A zero sample opens a new segment but the sample after it does not: in 1, 0, -1 the cut
      // falls at the 0, which then belongs with the -1.
      if (p != 0.0f && x * p <= 0.0f) {
        if (segmentStart >= 0) {
          channel.previousPosition = previousPosition;
          channel.segmentLength = segmentLength;
          CloseSegment(channel);
        }
        segmentStart = previousPosition;
        segmentLength = 1;
      } else if (segmentStart >= 0) {
        ++segmentLength;
      }
      // After the advance this is the oldest slot, so a sample leaves length - 1 frames after it
      // came in. Unless pad is set, nothing is written for the frames before that.
      float& oldest = ring[writePosition];
      if (oldest != TLimiterChannel::kEmpty) {
        out[written++] = oldest;
        oldest = TLimiterChannel::kEmpty;
      } else if (pad) {
        out[written++] = 0.0f;
      }
    }
    channel.writePosition = writePosition;
    channel.previousPosition = previousPosition;
    channel.segmentStart = segmentStart;
    channel.segmentLength = segmentLength;
  }
  return written;
}

int TLimiter::PendingSamples() const
{
  if (m_records.empty())
    return 0;
  // The channels advance in step, so the first ring speaks for all of them.
  const std::vector<float>& ring = m_records.front().ring;
  return int(std::count_if(ring.begin(), ring.end(), [](float v) { return v != TLimiterChannel::kEmpty; }));
}

bool TLimiter::Flush(bool drain, float* const* destination, int offset, int* count, bool pad)
{
  bool result = true;
  const int pending = PendingSamples();
  if (drain && pending > 0) {
    // One zero less than the ring length is enough to move every waiting sample out; the first
    // zero also closes the last half-wave if its final sample was not zero.
    const int zeros = GetLookAhead() - 1;
    // Room for a padded run too, though the callers that drain never pad.
    const int room = std::max(pending, zeros);
    std::vector<std::vector<float>> out(static_cast<std::size_t>(m_limiterChannels),
                                        std::vector<float>(static_cast<std::size_t>(room)));
    std::vector<float> silence(std::size_t(std::max(zeros, 1)), 0.0f);
    std::vector<float*> outPointers;
    std::vector<const float*> inPointers(std::size_t(m_limiterChannels), silence.data());
    for (auto& channel : out)
      outPointers.push_back(channel.data());
    const int made = Process(inPointers.data(), outPointers.data(), zeros, pad);
    if (count)
      *count = made;
    result = DeliverFlushed(outPointers.data(), made, 0, destination, offset) != 0;
  }
  m_records.clear();
  return result;
}

int TLimiter::DeliverFlushed(float* const* source, int count, int, float* const* destination, int offset)
{
  if (destination)
    for (int c = 0; c < m_limiterChannels; ++c)
      std::copy_n(source[c], count, destination[c] + offset);
  return count;
}

double LimiterToInternal(int index, double value)
{
  switch (index) {
  case 0:
  case 1:
    return std::pow(10.0, value / 20.0);
  case 2: {
    const int at = std::clamp(int(std::trunc(value + 5.0)), 0, 10);
    return TLimiter::kReleaseTable[at];
  }
  default:
    return value;
  }
}

double LimiterFromInternal(int index, double value)
{
  switch (index) {
  case 0:
  case 1:
    return 20.0 * std::log10(value);
  case 2:
    // Ten entries are compared as floats; the last entry, and a value found nowhere in the table,
    // fall through to step 5.
    for (int at = 0; at < 10; ++at)
      if (float(value) == TLimiter::kReleaseTable[at])
        return at - 5;
    return 5;
  default:
    return value;
  }
}
