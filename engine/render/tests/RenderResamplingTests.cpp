// Renders through a master section that changes the sample rate: the file
// takes the chain's output rate, lasts as long as the source did, and holds
// the source's tones at their frequencies and levels, also behind an effect
// that delays before the resampler. A rate the job expects and the chain
// does not deliver stops the start.
#include "engine/master/tests/MasterSectionFixture.h"
#include "engine/render/tests/RenderFixture.h"
#include "engine/render/tests/RenderTestElements.h"
#include "foundation/dsp/SincResampler.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr float kLevel = 0.5f;
const int kChannelCounts[] = {1, 2, 6};

// Every channel its own tone, well inside the band both rates carry.
double ToneHz(int channel)
{
  return 440.0 * (1 + channel);
}

double Tone(int channel, double seconds)
{
  return kLevel * std::sin(2 * M_PI * ToneHz(channel) * seconds + channel);
}

std::unique_ptr<TWave> MakeTones(int channels, frame_t frames, int rate)
{
  std::vector<std::vector<float>> samples(static_cast<size_t>(channels),
                                          std::vector<float>(static_cast<size_t>(frames)));
  std::vector<const float*> pointers;
  for (int c = 0; c < channels; ++c) {
    for (frame_t i = 0; i < frames; ++i)
      samples[size_t(c)][size_t(i)] = float(Tone(c, double(i) / rate));
    pointers.push_back(samples[size_t(c)].data());
  }
  TAudioFile* file = TAudioFile::CreateFromFloatBuffer(
      channels, frames, pointers.data(), TSamplePattern(kFormatFloat32LE, channels, true, rate));
  return std::make_unique<TWave>(file, QStringLiteral("tones"), true);
}

class RenderResampling : public MasterSectionFixture
{
protected:
  struct TOutput
  {
    QString path;
    TResult<TRenderJob> job = TError{};
    TStatus result;
  };

  TOutput Render(TWave& document, const TAudioFileFormatConfig& format, const QString& title,
                 const std::function<void(TRenderOptions&)>& adjust = {}, int requiredSampleRate = 0)
  {
    TRenderOptions options;
    options.single = format;
    options.folder = TFileName(m_folder.path());
    options.fileTitle = title;
    if (adjust)
      adjust(options);
    TRenderRequest request;
    TOutput output;
    output.job = PrepareAudioFileRender(request, document, options);
    EXPECT_TRUE(output.job) << qPrintable(output.job ? QString() : output.job.Error().text);
    if (!output.job)
      return output;
    output.job.Value()->requiredSampleRate = requiredSampleRate;
    output.result = RenderFixture::RunToTheEnd(output.job.Value());
    output.path = format.ApplyExtension(QDir(m_folder.path()).filePath(title));
    return output;
  }

  static TAudioFileFormatConfig AtRate(TAudioFileFormatConfig format, int rate)
  {
    format.SetKeepRate(false);
    format.SetSampleRate(rate);
    return format;
  }

  QTemporaryDir m_folder;
};

// How far the output is from the ideal tone at the new rate, frame by
// frame: a wrong frequency, level or offset shows at once (a tone of 2640 Hz
// a quarter frame late already misses by 0.05).
struct TToneError
{
  double peak = 0;
  double rms = 0;
};

// The first and last 20th are left out: there the filter sees the tone
// start and stop.
TToneError ToneError(const std::vector<float>& out, int channel, int rate, frame_t startFrame, int sourceRate)
{
  TToneError error;
  size_t count = 0;
  for (size_t k = out.size() / 20; k + out.size() / 20 < out.size(); ++k, ++count) {
    const double e = std::abs(out[k] - Tone(channel, double(startFrame) / sourceRate + double(k) / rate));
    error.peak = std::max(error.peak, e);
    error.rms += e * e;
  }
  error.rms = count ? std::sqrt(error.rms / double(count)) : 0;
  return error;
}

// A float output: the converter's passband is flat to far below 1e-4 at
// these frequencies and its images lie 100 dB down, so only rounding and
// that ripple remain. 16 bits: the dither's shaped noise (a few LSB of
// 2^-15 on average, tens at its peaks) comes on top.
void ExpectTones(const std::vector<std::vector<float>>& rendered, int channels, int rate, bool sixteenBits,
                 frame_t startFrame = 0, int sourceRate = 1)
{
  const double peak = sixteenBits ? 2e-3 : 1e-4;
  const double rms = sixteenBits ? 3e-4 : 3e-5;
  ASSERT_EQ(rendered.size(), size_t(channels));
  for (int c = 0; c < channels; ++c) {
    const TToneError error = ToneError(rendered[size_t(c)], c, rate, startFrame, sourceRate);
    EXPECT_LE(error.peak, peak) << "channel " << c;
    EXPECT_LE(error.rms, rms) << "channel " << c;
  }
}

TEST_F(RenderResampling, TheFileTakesTheChainsRateAndTheSourcesLengthAtIt)
{
  struct TCase
  {
    const char* name;
    int from;
    int to;
    bool sectionResamples; // else the format's own rate drives the resampler
    int bits;              // of a FLAC file; 0: a float Wave file
    bool limiterAndDither;
    // Frames of a delaying effect before the resampler; 960 at 96 kHz are
    // 441 whole frames at 44.1 kHz.
    int delay;
    bool skipSection = false;
  };
  const TCase cases[] = {
      {"96 kHz to the format's 44.1 kHz", 96000, 44100, false, 0, false, 0},
      {"44.1 kHz to the section's 48 kHz", 44100, 48000, true, 0, false, 0},
      {"96 kHz to 16-bit 44.1 kHz FLAC, limited and dithered", 96000, 44100, false, 16, true, 0},
      {"a delay before the resampler is dropped at the output's rate", 96000, 44100, false, 0, false, 960},
      {"the master section left out: the format's rate still", 96000, 44100, false, 0, false, 0, true},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.name);
    if (test.sectionResamples)
      master->SetResampling(kResamplingFixed, test.to);
    if (test.limiterAndDither) {
      master->InsertPluginByKey(0, KeyOf("Vivu Dedozi"));
      master->ExecuteSlotCommand(kFinalSlot, "InternalDither");
    }
    if (test.delay != 0)
      master->InsertPluginByKey(0, RegisterDelayElement(m_engine, test.delay).GetKey());
    TAudioFileFormatConfig format = test.bits != 0 ? RenderFixture::Preset(kFileTypeFlac, test.bits)
                                                   : RenderFixture::Preset(kFileTypeWave, -32);
    if (!test.sectionResamples)
      format = AtRate(format, test.to);
    for (int channels : kChannelCounts) {
      SCOPED_TRACE(channels);
      // Not a whole number of blocks or of output frames.
      const frame_t frames = test.from + 12345;
      std::unique_ptr<TWave> document = MakeTones(channels, frames, test.from);
      const TOutput output =
          Render(*document, format, QStringLiteral("out%1").arg(channels),
                 [&](TRenderOptions& options) { options.skipMasterSection = test.skipSection; });
      ASSERT_TRUE(output.result) << qPrintable(output.result ? QString() : output.result.Error().text);
      ASSERT_TRUE(QFileInfo::exists(output.path));
      EXPECT_EQ(RenderFixture::Probe(output.path, "sample_rate").toInt(), test.to);
      EXPECT_EQ(RenderFixture::Probe(output.path, "channels").toInt(), channels);
      const std::vector<std::vector<float>> rendered = RenderFixture::SoxChannels(output.path, channels);
      ASSERT_FALSE(rendered.empty());
      EXPECT_EQ(qint64(rendered.front().size()), TSincResampler::OutputLength(frames, test.from, test.to));
      // The limiter leaves a tone of this level as it is.
      ExpectTones(rendered, channels, test.to, test.bits == 16);
    }
    master->Reset();
    master->SetResampling(kResamplingOff, 0);
  }
}

TEST_F(RenderResampling, ASelectionOrEachRegionRendersItsOwnRangeAtTheNewRate)
{
  std::unique_ptr<TWave> document = MakeTones(2, 96000, 96000);
  document->SetSelection(10000, 60000, false);
  const std::pair<frame_t, frame_t> regions[] = {{0, 30000}, {30000, 77777}};
  for (const auto& [start, end] : regions) {
    document->GetMarkerSequence()->AddMarker(
        document.get(),
        std::make_unique<TMarker>(QStringLiteral("at %1").arg(start), QString(), start, kMarkerRegionStart));
    document->GetMarkerSequence()->AddMarker(
        document.get(), std::make_unique<TMarker>(QString(), QString(), end, kMarkerRegionEnd));
  }
  const TAudioFileFormatConfig format = AtRate(RenderFixture::Preset(kFileTypeWave, -32), 44100);

  const TOutput selection = Render(*document, format, QStringLiteral("selection"),
                                   [](TRenderOptions& options) { options.scope = kRenderSelection; });
  ASSERT_TRUE(selection.result) << qPrintable(selection.result ? QString() : selection.result.Error().text);
  const TRenderJob& job = selection.job.Value();
  std::vector<std::vector<float>> rendered = RenderFixture::SoxChannels(selection.path, 2);
  ASSERT_EQ(rendered.size(), 2u);
  EXPECT_EQ(qint64(rendered.front().size()),
            TSincResampler::OutputLength(job->rangeEnd - job->rangeStart, 96000, 44100));
  ExpectTones(rendered, 2, 44100, false, job->rangeStart, 96000);

  const TOutput each = Render(*document, format, QString(), [&](TRenderOptions& options) {
    options.scope = kRenderRegions;
    options.regionType = kMarkerRegionStart;
  });
  ASSERT_TRUE(each.result) << qPrintable(each.result ? QString() : each.result.Error().text);
  ASSERT_EQ(each.job.Value()->GetPassCount(), 2);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    const auto [from, to] = each.job.Value()->PassRange(pass);
    const QString path = each.job.Value()->OutputFileName(pass, 0).qString();
    rendered = RenderFixture::SoxChannels(path, 2);
    ASSERT_EQ(rendered.size(), 2u);
    EXPECT_EQ(RenderFixture::Probe(path, "sample_rate").toInt(), 44100);
    EXPECT_EQ(qint64(rendered.front().size()), TSincResampler::OutputLength(to - from, 96000, 44100));
    ExpectTones(rendered, 2, 44100, false, from, 96000);
  }
}

TEST_F(RenderResampling, ARateTheChainDoesNotDeliverStopsTheStartAndLeavesNoFile)
{
  std::unique_ptr<TWave> document = MakeTones(2, 20000, 44100);
  struct TCase
  {
    const char* name;
    bool sectionResamples;
    const char* text; // empty: any failure
  };
  const TCase cases[] = {
      {"the section resamples to another rate", true,
       "The sample rate at the output of the Master Section is expected to be 96000 Hz"},
      {"nothing resamples to the expected rate", false, ""},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.name);
    master->SetResampling(test.sectionResamples ? kResamplingFixed : kResamplingOff, 48000);
    const TOutput output =
        Render(*document, RenderFixture::Preset(kFileTypeWave, -32), QStringLiteral("expected"), {}, 96000);
    ASSERT_FALSE(output.result);
    if (*test.text)
      EXPECT_EQ(output.result.Error().text, QString::fromUtf8(test.text));
    EXPECT_FALSE(QFileInfo::exists(output.path));
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(document->IsBeingProcessed());
    master->SetResampling(kResamplingOff, 0);
  }
}

} // namespace
