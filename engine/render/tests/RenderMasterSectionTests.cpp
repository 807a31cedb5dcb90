// Renders through the real master section: what is written equals the
// section's rendering copy of its chain applied offline, sample for sample,
// at every channel count the section passes; the chain's delay is dropped
// so that the output keeps the source's length; a skipped master section
// leaves the source as it is.
#include "engine/master/tests/MasterSectionFixture.h"
#include "engine/render/TCdrSampleRing.h"
#include "engine/render/tests/RenderFixture.h"
#include "engine/render/tests/RenderTestElements.h"
#include "foundation/core/TCriticalSection.h"
#include "foundation/core/TReadWriteSynchronizer.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Whole blocks, so that the reference meets the same block boundaries.
constexpr frame_t kFrames = 15 * 2048;

class RenderMasterSection : public MasterSectionFixture
{
protected:
  // Renders the whole document to a float WAV; the samples sox reads.
  std::vector<std::vector<float>> Render(int channels, const TRenderOptions& base = {})
  {
    std::unique_ptr<TWave> document = RenderFixture::MakeDocument(channels, kFrames);
    TRenderOptions options = base;
    options.single = RenderFixture::Preset(kFileTypeWave, -32);
    options.folder = TFileName(m_folder.path());
    options.fileTitle = QStringLiteral("out%1").arg(channels);
    TRenderRequest request;
    TResult<TRenderJob> job = PrepareAudioFileRender(request, *document, options);
    EXPECT_TRUE(job) << qPrintable(job ? QString() : job.Error().text);
    if (!job)
      return {};
    const TStatus result = RenderFixture::RunToTheEnd(job.Value());
    EXPECT_TRUE(result) << qPrintable(result ? QString() : result.Error().text);
    const QString path = QDir(m_folder.path()).filePath(options.fileTitle + ".wav");
    EXPECT_TRUE(QFileInfo::exists(path));
    return RenderFixture::SoxChannels(path, channels);
  }

  TPluginRef RegisterDelay(int frames) { return RegisterDelayElement(m_engine, frames); }

  static void ExpectSame(const std::vector<std::vector<float>>& rendered,
                         const std::vector<std::vector<float>>& expected, int channels, float tolerance = 0.f)
  {
    ASSERT_EQ(rendered.size(), size_t(channels));
    for (int c = 0; c < channels; ++c) {
      ASSERT_EQ(rendered[size_t(c)].size(), size_t(kFrames)) << "channel " << c << ": the source's length";
      ASSERT_GE(expected[size_t(c)].size(), size_t(kFrames));
      int wrong = 0;
      frame_t first = -1;
      for (frame_t i = 0; i < kFrames; ++i)
        if (std::abs(rendered[size_t(c)][size_t(i)] - expected[size_t(c)][size_t(i)]) > tolerance) {
          wrong += 1;
          if (first < 0)
            first = i;
        }
      EXPECT_EQ(wrong, 0) << "channel " << c << ", first at frame " << first;
    }
  }

  QTemporaryDir m_folder;
};

const int kChannelCounts[] = {1, 2, 6};

TEST_F(RenderMasterSection, TheMasterGainAndADelayingSlotGiveTheScaledSourceAtItsLength)
{
  master->InsertPluginByKey(0, RegisterDelay(1000).GetKey());
  master->SetAllChannelGains(0.5f);
  for (int channels : kChannelCounts) {
    SCOPED_TRACE(channels);
    std::vector<std::vector<float>> expected(static_cast<size_t>(channels));
    for (int c = 0; c < channels; ++c)
      for (frame_t i = 0; i < kFrames; ++i)
        expected[size_t(c)].push_back(0.5f * RenderFixture::Sample(c, i));
    ExpectSame(Render(channels), expected, channels);
  }
}

// The limiter holds back what it has not yet judged and hands it over when
// the pass stops; the dither draws its noise with a fixed seed.
TEST_F(RenderMasterSection, LimiterAndDitherRenderAsTheirChainAppliedOffline)
{
  struct TCase
  {
    const char* name;
    bool limiter;
    bool dither;
  };
  const TCase cases[] = {{"limiter", true, false}, {"dither", false, true}};
  const TPluginRef loud = RegisterGain("Loud", 4.f); // drives the limiter
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.name);
    if (test.limiter) {
      master->InsertPluginByKey(0, loud.GetKey());
      master->InsertPluginByKey(1, KeyOf("Vivu Dedozi"));
    }
    if (test.dither)
      master->ExecuteSlotCommand(kFinalSlot, "InternalDither");
    ASSERT_EQ(master->InternalDither(), test.dither);
    for (int channels : kChannelCounts) {
      SCOPED_TRACE(channels);
      const std::vector<std::vector<float>> expected =
          RenderOffline(kFrames, channels, channels, RenderFixture::Sample, kFrames + 44100 / 8 + 4 * kBlock);
      // The limiter's scaling differs in the last bit between runs.
      ExpectSame(Render(channels), expected, channels, test.limiter ? 4e-7f : 0.f);
      float peak = 0.f;
      for (float x : expected.front())
        peak = std::max(peak, std::abs(x));
      if (test.limiter)
        EXPECT_LE(peak, 1.f) << "the limiter worked on the loud source";
    }
    master->Reset();
  }
}

TEST_F(RenderMasterSection, TheOptionsLeaveTheSectionOrItsBypassedSlotsOut)
{
  const TPluginRef gain = RegisterGain("Half", 0.5f);
  master->InsertPluginByKey(0, gain.GetKey());
  master->SetSlotValue(0, true, false, -1); // bypassed
  std::vector<std::vector<float>> source(2), half(2);
  for (int c = 0; c < 2; ++c)
    for (frame_t i = 0; i < kFrames; ++i) {
      source[size_t(c)].push_back(RenderFixture::Sample(c, i));
      half[size_t(c)].push_back(0.5f * RenderFixture::Sample(c, i));
    }
  struct TCase
  {
    const char* name;
    bool skipMasterSection;
    bool excludeBypassed;
    bool bypassed;
    const std::vector<std::vector<float>>* expected;
  };
  const TCase cases[] = {
      {"bypassed slot left out", false, true, true, &source},
      {"bypassed slot rendered active", false, false, true, &half},
      {"active slot", false, true, false, &half},
      {"master section skipped", true, true, false, &source},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.name);
    master->SetSlotValue(0, test.bypassed, false, -1);
    TRenderOptions options;
    options.skipMasterSection = test.skipMasterSection;
    options.excludeBypassedPlugins = test.excludeBypassed;
    ExpectSame(Render(2, options), *test.expected, 2);
  }
}

} // namespace

// The writer's ring gets the chain's output without its delay: the first
// frame in the ring is the source's first frame.
TEST_F(RenderMasterSection, TheChainsDelayNeverReachesTheWritersRing)
{
  master->InsertPluginByKey(0, RegisterDelay(256).GetKey());
  std::unique_ptr<TWave> document = RenderFixture::MakeDocument(2, kFrames);
  QSharedPointer<TCdrRingBufferOpcodes> job = TCdrRingBufferOpcodes::Create();
  job->source = RenderFixture::SourceOf(*document);
  job->rangeStart = 0;
  job->rangeEnd = kFrames;
  job->output = ERenderOutput::kCdWriter;
  job->sampleFormat = kFormatFloat32LE;
  TCdrSampleRing ring(int(2 * kFrames), 4);
  TCriticalSection lock;
  TReadWriteSynchronizer sync;
  job->ring = &ring;
  job->ringLock = &lock;
  job->synchronizer = &sync;
  ASSERT_TRUE(RenderFixture::RunToTheEnd(job));
  ASSERT_EQ(ring.fill, int(2 * kFrames)) << "the source's length";
  const auto* samples = static_cast<const float*>(ring.Data());
  for (frame_t i = 0; i < kFrames; ++i)
    for (int c = 0; c < 2; ++c)
      ASSERT_EQ(samples[2 * i + c], RenderFixture::Sample(c, i)) << "channel " << c << ", frame " << i;
}
