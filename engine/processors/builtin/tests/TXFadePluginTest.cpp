/*
 * Checks the crossfade element against results worked out here frame by frame, first inside a
 * queue and then on its own. Ramp makes the signals, TSource stores the unprocessed one as the
 * element reads it, and a TXFadeContext carries source, shape and flags to the element by
 * reference. Source and context therefore live on the test's stack until RunThrough has returned.
 * The last test calls OnInsertElement, OnStartProcessing and Process by hand, in that order.
 */
#include "engine/processors/builtin/TXFadePlugin.h"
#include "engine/processors/builtin/XFadeRegistration.h"
#include "engine/processors/builtin/tests/QueueRun.h"
#include "model/audio/EFadeShape.h"
#include "model/document/FadeShapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The unprocessed source as an offline input keeps it: its first frames in
// a linear FIFO, its last ones in a ring.
class TSource : public IXFadeSource
{
public:
  TSource(const TSignal& unprocessed, int fadeLength, int ringFrames) : m_length(fadeLength)
  {
    const int channels = int(unprocessed.size());
    const int frames = int(unprocessed[0].size());
    std::vector<const float*> from;
    for (const auto& channel : unprocessed)
      from.push_back(channel.data());
    // A fade length of 0 still gets room for one frame.
    m_head.EnsureSize(channels, std::max(1, fadeLength));
    m_head.SetLinearRange(0, 0);
    // Bounded by the signal's own length, so a fade longer than the audio does not read past its
    // end.
    m_head.Append(const_cast<float* const*>(from.data()), 0, std::min(fadeLength, frames));
    m_tail.EnsureSize(channels, ringFrames);
    // In pieces, so the ring wraps as it does while a job reads.
    for (int at = 0; at < frames; at += 700) {
      // For 9000 frames this makes twelve pieces of 700 and a last one of 600. Since 4096 is no
      // multiple of 700, pieces also straddle the ring's end.
      std::vector<const float*> piece;
      for (const auto& channel : unprocessed)
        piece.push_back(channel.data() + at);
      m_tail.Write(piece.data(), 0, std::min(700, frames - at), true);
    }
  }
  int GetFadeLength() const override { return m_length; }
  const TMultiChannelFifo& GetHead() const override { return m_head; }
  const TMultiChannelFifo& GetTail() const override { return m_tail; }

private:
  int m_length;
  TMultiChannelFifo m_head;
  TMultiChannelFifo m_tail;
};

// A sine rather than a straight line. The channel number shifts the phase by one radian, so
// swapped channels give different samples, and the sign of the scale keeps rendered and
// unprocessed audio apart.
TSignal Ramp(int channels, int frames, float scale)
{
  TSignal s(static_cast<size_t>(channels));
  for (int c = 0; c < channels; ++c)
    for (int i = 0; i < frames; ++i)
      s[size_t(c)].push_back(scale * float(std::sin(0.001 * i + c)));
  return s;
}

using XFadeInAQueue = TQueueRunFixture;

// The rendered audio crossfaded with the unprocessed audio at both bounds,
// frame by frame as the element defines it.
TEST_F(XFadeInAQueue, CrossfadesBothBoundsWithTheShapesGains)
{
  const TPluginRef ref = TPluginRef::Create(QStringLiteral("XFadePlugin"), 64);
  engine.AddInternalPlugIn(ref, QString(), QString(), XFadeFactories());
  // The rows vary channel counts, block sizes, shapes and which bounds fade. In the last row 30000
  // frames are fewer than two fades of 20000, so the audio is expected back unchanged.
  const struct
  {
    int channels;
    int sourceChannels;
    int n;
    int frames;
    int block;
    qint32 shape;
    bool atStart;
    bool atEnd;
  } cases[] = {
      {2, 2, 441, 30000, 1024, kFadeLinear, true, true},
      {1, 1, 3000, 20000, 512, kFadeSinus, true, true},
      {2, 1, 2, 9000, 256, kFadeLinear, true, true},
      {6, 2, 500, 12000, 2048, kFadeSquareRoot, true, false},
      {8, 8, 100, 9000, 4096, kFadeSinusoid, false, true},
      {2, 2, 20000, 30000, 1024, kFadeLinear, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels, n " << c.n << ", shape " << c.shape);
    const TSignal rendered = Ramp(c.channels, c.frames, 0.5f);
    const TSignal unprocessed = Ramp(c.sourceChannels, c.frames, -0.25f);
    TSource source(unprocessed, c.n, 4096);
    TXFadeContext context;
    context.crossfadeAtStart = c.atStart;
    context.crossfadeAtEnd = c.atEnd;
    context.fadeShape = c.shape;
    context.source = &source;
    const TSignal out = RunThrough(ref, rendered, 44100, c.block, &context.GetRef());
    const int n = c.n;
    // The ring was made for 4096 frames, so the unprocessed audio cannot fade in over more than
    // that at the end, while the rendered audio fades out over the full n.
    const int m = std::min(n, 4096);
    const auto g = [&](double x) { return GetFadeGain(c.shape, x); };
    for (int ch = 0; ch < c.channels; ++ch) {
      const std::vector<float>& x = rendered[size_t(ch)];
      // A source with fewer channels is reused in turn: with 6 channels over a source of 2,
      // channel 5 mixes with source channel 1.
      const std::vector<float>& u = unprocessed[size_t(ch % c.sourceChannels)];
      std::vector<float> expected = x;
      // Both fades must fit without overlapping, even when just one bound is crossfaded.
      if (c.frames >= 2 * n) {
        // At frame 0 the rendered audio has the gain of 0 and the unprocessed that of 1. At frame
        // n - 1 the arguments are (n - 1) / n and 1 / n, so the pure rendered audio begins at
        // frame n.
        if (c.atStart)
          for (int i = 0; i < n; ++i)
            expected[size_t(i)] = x[size_t(i)] * g(double(i) / n) + u[size_t(i)] * g(double(n - i) / n);
        // Two loops because the two fades may differ in length, though both end on the last frame.
        // There the arguments are 1 / n for the rendered and (m - 1) / m for the unprocessed
        // audio.
        if (c.atEnd) {
          for (int i = 0; i < n; ++i)
            expected[size_t(c.frames - n + i)] *= g(double(n - i) / n);
          for (int i = 0; i < m; ++i)
            expected[size_t(c.frames - m + i)] += u[size_t(c.frames - m + i)] * g(double(i) / m);
        }
      }
      ASSERT_EQ(out[size_t(ch)].size(), x.size());
      for (int i = 0; i < c.frames; ++i)
        ASSERT_FLOAT_EQ(out[size_t(ch)][size_t(i)], expected[size_t(i)])
            << "channel " << ch << ", frame " << i;
    }
  }
}

// A fade of one frame has nothing to blend, and 5999 frames are one short of two fades of 3000.
// The comparison is exact, so even a multiplication by nearly 1 would show.
TEST_F(XFadeInAQueue, ShortPassesAndFadesOfOneFramePassUnchanged)
{
  const TPluginRef ref = TPluginRef::Create(QStringLiteral("XFadePlugin"), 64);
  engine.AddInternalPlugIn(ref, QString(), QString(), XFadeFactories());
  for (const auto& [n, frames] : {std::pair{1, 5000}, std::pair{3000, 5999}}) {
    const TSignal rendered = Ramp(2, frames, 0.5f);
    TSource source(Ramp(2, frames, -0.25f), n, 4096);
    TXFadeContext context;
    context.source = &source;
    const TSignal out = RunThrough(ref, rendered, 44100, 1024, &context.GetRef());
    EXPECT_EQ(out, rendered) << n << " frames of fade, " << frames << " frames";
  }
}

TEST(XFadePlugin, TheDefaultFadeTimeGivesTheLengthAndTheCapacity)
{
  TXFadeContext context;
  TXFadePlugin element(nullptr, nullptr, &context.GetRef());
  // The 7 is there so that the 0 expected below proves the call wrote the value.
  qint32 rate = 44100, channels = 2, reserved = 7, flags = 0;
  ASSERT_EQ(element.OnInsertElement(rate, channels, reserved, flags), 0);
  EXPECT_EQ(reserved, 0);
  ASSERT_EQ(element.OnStartProcessing(nullptr, 0), 0);
  // 441 frames at 44100 Hz are 10 ms.
  EXPECT_EQ(element.GetFadeLength(), 441);
  EXPECT_EQ(element.GetCapacity(), 8633);
  EXPECT_EQ(element.GetTailLatency(), 8633);
  // The first blocks come out empty while the hold buffer fills.
  TAudioBlockBuffer block(44100, 2048, 2, TAudioBlockBuffer::kInPlace);
  block.SetLength(2048);
  // The block's 2048 frames are fewer than the capacity of 8633, so the element keeps them all and
  // hands back a length of 0.
  EXPECT_EQ(element.Process(block, 0), 0);
  EXPECT_EQ(block.frames, 0);

  // A fresh element is built after the change, since the first one has already worked out its
  // length. Without a fade it holds nothing back, hence no latency.
  context.defaultFadeTimeMs = 0;
  TXFadePlugin none(nullptr, nullptr, &context.GetRef());
  ASSERT_EQ(none.OnInsertElement(rate, channels, reserved, flags), 0);
  ASSERT_EQ(none.OnStartProcessing(nullptr, 0), 0);
  EXPECT_FALSE(none.IsActive());
  EXPECT_EQ(none.GetTailLatency(), 0);
}

} // namespace
