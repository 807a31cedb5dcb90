// The ends of a rendering that write no file: the writer's ring, emptied by
// a reader thread at its own pace while the rendering waits for room, and
// the nil output of an analysing pass. Each gets every frame exactly once,
// in order, at every channel count and sample format the ring carries.
#include "engine/render/TCdrRingBufferOutputPlugIn.h"
#include "engine/render/TNilOutputPlugIn.h"
#include "engine/render/tests/RenderFixture.h"
#include "foundation/core/TCriticalSection.h"
#include "foundation/core/TReadWriteSynchronizer.h"
#include "model/audio/SampleConversion.h"

#include <QDir>

#include <random>
#include <thread>

namespace {

class RenderRingAndNil : public RenderFixture
{
protected:
  // A job over the whole document that ends in the given element.
  template <class TJob> static QSharedPointer<TJob> JobOver(TWave& document, ERenderOutput output)
  {
    QSharedPointer<TJob> job(new TJob);
    job->source = SourceOf(document);
    job->rangeStart = 0;
    job->rangeEnd = document.GetLength();
    job->channelMask = document.GetChannelMask();
    job->throughMasterSection = false;
    job->output = output;
    return job;
  }
};

// The writer's side of a ring: takes samples in chunks of changing sizes
// and pauses, until the rendering has left its end code and the ring is
// empty, or until it has taken `abortAfter` samples and gives up.
struct TRingReader
{
  TCdrSampleRing& ring;
  TCriticalSection& lock;
  TReadWriteSynchronizer& sync;
  qint64 abortAfter = -1;
  QByteArray taken;

  void Run()
  {
    std::mt19937 random(7);
    std::vector<char> chunk;
    for (;;) {
      if (abortAfter >= 0 && taken.size() / ring.bytesPerSample >= abortAfter) {
        sync.SetThreadEndCode(TThreadSynchronizer::kReadingSide, 1, &lock);
        return;
      }
      const int want = int(random() % 3000) + 1;
      chunk.resize(size_t(want) * size_t(ring.bytesPerSample));
      const int k = ring.Take(chunk.data(), want, lock, sync);
      taken.append(chunk.data(), k * ring.bytesPerSample);
      if (k == 0) {
        bool empty = false;
        {
          TScopedCriticalSection guard(lock);
          empty = ring.fill == 0;
        }
        if (sync.HasEnded(TThreadSynchronizer::kProducingSide) && empty)
          return;
        sync.DataAvailable().Wait(20);
      }
      if (random() % 4 == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

// A writer's ring with its lock and events, given to the job.
struct TWriterRing
{
  TWriterRing(TCdrRingBufferOpcodes& job, qint32 capacity, qint32 bytesPerSample)
      : ring(capacity, bytesPerSample)
  {
    job.ring = &ring;
    job.ringLock = &lock;
    job.synchronizer = &sync;
  }
  TCdrSampleRing ring;
  TCriticalSection lock;
  TReadWriteSynchronizer sync;
};

} // namespace

TEST_F(RenderRingAndNil, TheRingGetsEveryFrameOnceInTheWritersFormat)
{
  const struct
  {
    int channels;
    int samplesPerFrame;
    qint32 format;
    int bytes;
  } cases[] = {
      {2, 2, kFormatInt16LE, 2},   // an audio CD
      {1, 1, kFormatInt24LE, 3},   // a mono DVD track
      {6, 6, kFormatFloat32LE, 4}, // a surround DVD track
      {1, 2, kFormatInt16LE, 2},   // a mono chain repeats its channel in every slot
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels into " << c.samplesPerFrame << " samples");
    // Several wraps of a small ring, so the producer waits for room.
    constexpr frame_t kFrames = 40000;
    std::unique_ptr<TWave> document = MakeDocument(c.channels, kFrames);
    auto job = JobOver<TCdrRingBufferOpcodes>(*document, ERenderOutput::kCdWriter);
    TWriterRing writer(*job, c.samplesPerFrame * 3001, c.bytes);
    TCdrSampleRing& ring = writer.ring;
    TReadWriteSynchronizer& sync = writer.sync;
    std::atomic<float> fillRatio{-1.f};
    job->fillCell = &fillRatio;
    job->samplesPerFrame = c.samplesPerFrame;
    job->sampleFormat = c.format;
    TRingReader reader{ring, writer.lock, sync, -1, {}};
    std::thread thread([&] { reader.Run(); });
    const TStatus result = Run(job);
    thread.join();
    EXPECT_TRUE(result) << qPrintable(result ? QString() : result.Error().text);
    EXPECT_EQ(sync.GetThreadEndCode(TThreadSynchronizer::kProducingSide),
              TCdrRingBufferOutputPlugIn::kEndCodeComplete);
    EXPECT_GE(fillRatio.load(), 0.f);
    EXPECT_LE(fillRatio.load(), 1.f);

    // What the writer took, converted the same way from the source.
    std::vector<std::vector<float>> source(size_t(c.samplesPerFrame), std::vector<float>(size_t(kFrames)));
    std::vector<const float*> rows;
    for (int s = 0; s < c.samplesPerFrame; ++s) {
      for (frame_t i = 0; i < kFrames; ++i)
        source[size_t(s)][size_t(i)] = Sample(std::min(s, c.channels - 1), i);
      rows.push_back(source[size_t(s)].data());
    }
    QByteArray expected(int(kFrames) * c.samplesPerFrame * c.bytes, '\0');
    ConvertFromFloat(rows.data(), c.samplesPerFrame, kFrames, expected.data(), c.format);
    ASSERT_EQ(reader.taken.size(), expected.size()) << "every frame once";
    EXPECT_TRUE(reader.taken == expected) << "in order and in the ring's format";
  }
}

TEST_F(RenderRingAndNil, AWriterThatGivesUpEndsTheRenderingIncomplete)
{
  std::unique_ptr<TWave> document = MakeDocument(2, 200000);
  auto job = JobOver<TCdrRingBufferOpcodes>(*document, ERenderOutput::kCdWriter);
  TWriterRing writer(*job, 2 * 5000, 2);
  TReadWriteSynchronizer& sync = writer.sync;
  TRingReader reader{writer.ring, writer.lock, sync, 30000, {}};
  std::thread thread([&] { reader.Run(); });
  QElapsedTimer timer;
  timer.start();
  const TStatus result = Run(job);
  thread.join();
  EXPECT_FALSE(result);
  EXPECT_LT(timer.elapsed(), 20000) << "the full ring's wait saw the writer's end";
  EXPECT_EQ(sync.GetThreadEndCode(TThreadSynchronizer::kProducingSide),
            TCdrRingBufferOutputPlugIn::kEndCodeIncomplete);
}

TEST_F(RenderRingAndNil, AnAudioCdTakesOnlyAStereoChain)
{
  std::unique_ptr<TWave> document = MakeDocument(1, 10000);
  auto job = JobOver<TCdrRingBufferOpcodes>(*document, ERenderOutput::kCdWriter);
  TWriterRing writer(*job, 2 * 5000, 2);
  job->requiredChannels = 2;
  EXPECT_FALSE(LaunchRenderQueue(job));
  EXPECT_FALSE(document->IsBeingProcessed());
  EXPECT_EQ(writer.ring.fill, 0);
}

TEST_F(RenderRingAndNil, TheNilOutputSeesEveryFrameOnceAndWritesNothing)
{
  for (int channels : {1, 2, 6}) {
    SCOPED_TRACE(channels);
    constexpr frame_t kFrames = 10 * 2048 + 77;
    std::unique_ptr<TWave> document = MakeDocument(channels, kFrames);
    auto job = JobOver<TRenderingOpcodes>(*document, ERenderOutput::kNothing);
    std::vector<std::vector<float>> seen(static_cast<size_t>(channels));
    int channelsSeen = 0;
    job->analyser = [&](const float* const* buffers, int count, int frames) {
      channelsSeen = count;
      for (int c = 0; c < count && c < channels; ++c)
        seen[size_t(c)].insert(seen[size_t(c)].end(), buffers[c], buffers[c] + frames);
    };
    const TStatus result = Run(job);
    EXPECT_TRUE(result) << qPrintable(result ? QString() : result.Error().text);
    EXPECT_EQ(channelsSeen, channels);
    for (int c = 0; c < channels; ++c) {
      ASSERT_EQ(seen[size_t(c)].size(), size_t(kFrames)) << "channel " << c;
      for (frame_t i = 0; i < kFrames; ++i)
        ASSERT_EQ(seen[size_t(c)][size_t(i)], Sample(c, i)) << "channel " << c << ", frame " << i;
    }
    EXPECT_TRUE(QDir(m_folder.path()).entryList(QDir::Files).isEmpty());
  }
}

// An analysis of several passes goes over the whole range in each, told
// when each starts (with the rate and channels that reach it) and ends.
TEST_F(RenderRingAndNil, AnAnalysisOfSeveralPassesSeesTheRangeOncePerPass)
{
  constexpr frame_t kFrames = 3 * 2048 + 5;
  std::unique_ptr<TWave> document = MakeDocument(2, kFrames);
  auto job = JobOver<TRenderingOpcodes>(*document, ERenderOutput::kNothing);
  job->analysisPasses = 3;
  QStringList events;
  frame_t frames = 0;
  job->analysisPassStart = [&](int pass, int rate, int channels) {
    events << QStringLiteral("start %1 %2 %3").arg(pass).arg(rate).arg(channels);
    frames = 0;
  };
  job->analyser = [&](const float* const* buffers, int, int count) {
    EXPECT_EQ(buffers[1][0], Sample(1, frames));
    frames += count;
  };
  job->analysisPassEnd = [&](int pass) { events << QStringLiteral("end %1 %2").arg(pass).arg(frames); };
  const TStatus result = Run(job);
  EXPECT_TRUE(result) << qPrintable(result ? QString() : result.Error().text);
  EXPECT_EQ(events, (QStringList{"start 0 44100 2", "end 0 6149", "start 1 44100 2", "end 1 6149",
                                 "start 2 44100 2", "end 2 6149"}));
}

TEST_F(RenderRingAndNil, ACancelledAnalysisEndsWithoutSuccess)
{
  std::unique_ptr<TWave> document = MakeDocument(2, 2000000);
  auto job = JobOver<TRenderingOpcodes>(*document, ERenderOutput::kNothing);
  job->analysisPasses = 2;
  int ended = 0;
  job->analysisPassEnd = [&](int) { ++ended; };
  job->analyser = [&](const float* const*, int, int) { job->cancelled.store(true); };
  const TStatus result = Run(job);
  ASSERT_FALSE(result);
  EXPECT_TRUE(result.Error().cancelled);
  EXPECT_EQ(ended, 0) << "a stopped pass has no end";
}

TEST_F(RenderRingAndNil, ABlockAcrossTheRingsEndIsCopiedInTwoPieces)
{
  // The writer has taken everything up to 500 frames before the ring's end.
  constexpr frame_t kFrames = 2048;
  std::unique_ptr<TWave> document = MakeDocument(2, kFrames);
  auto job = JobOver<TCdrRingBufferOpcodes>(*document, ERenderOutput::kCdWriter);
  TWriterRing writer(*job, 1000000, 2);
  TCdrSampleRing& ring = writer.ring;
  ring.writePosition = 999000;
  EXPECT_EQ(ring.ContiguousSpace(), 1000);
  ASSERT_TRUE(Run(job));
  EXPECT_EQ(ring.fill, 4096);
  EXPECT_EQ(ring.writePosition, 3096);
  const auto* samples = static_cast<const int16_t*>(ring.Data());
  for (frame_t i = 0; i < kFrames; ++i) {
    const size_t at = size_t((999000 + 2 * i) % 1000000);
    ASSERT_EQ(samples[at], int16_t(std::lround(Sample(0, i) * 32768))) << "frame " << i;
    ASSERT_EQ(samples[at + 1], int16_t(std::lround(Sample(1, i) * 32768))) << "frame " << i;
  }
}
