#include "engine/analysis/MetaNormalizer.h"
#include "engine/analysis/TMetaNormalizerRun.h"
#include "engine/master/tests/MasterSectionFixture.h"
#include "engine/montage/MontageRenderStart.h"
#include "engine/montage/TMontageStreamer.h"
#include "engine/montage/tests/MontageStreamFixture.h"
#include "engine/processing/IRenderSource.h"
#include "engine/processing/PlayableDocuments.h"
#include "engine/render/TRenderOptions.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/audio/TAbstractMedia.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/AudioFormats.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

#include <ebur128.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr qint32 kFloatFormat = 0x40111;
constexpr int kRate = 48000;

// A sine of one amplitude and frequency on every channel.
class TSineMedia : public TAbstractMedia
{
public:
  TSineMedia(float amplitude, double frequency, int channels, frame_t length)
      : TAbstractMedia(nullptr), m_amplitude(amplitude), m_frequency(frequency), m_channels(channels),
        m_length(length)
  {
  }
  bool IsSharedMedia() const override { return true; }
  bool GetMediaSamplePattern(TSamplePattern& pattern) const override
  {
    pattern = TSamplePattern(kFloatFormat, m_channels, true, kRate);
    return true;
  }
  frame_t GetMediaLength() const override { return m_length; }
  int ReadBlockCached(TMultiFileBuffer*, int, frame_t start, int count, quint64 mask, float** buffers,
                      int column, const TFileAccessOptions*, bool, int, bool) override
  {
    for (int c = 0; c < m_channels; ++c)
      if ((mask >> c) & 1 && buffers[c])
        for (int i = 0; i < count; ++i)
          buffers[c][column + i] =
              m_amplitude * float(std::sin(2 * M_PI * m_frequency * double(start + i) / kRate));
    return count;
  }
  void ReleaseCachedIterators(int) override {}

private:
  float m_amplitude;
  double m_frequency;
  int m_channels;
  frame_t m_length;
};

struct TMontageOfSines
{
  // One clip of 4 seconds per amplitude, one after the other on track 0,
  // the gap between them apart.
  TMontageOfSines(const std::vector<float>& amplitudes, int channels, frame_t gap = kRate / 2)
      : montage(nullptr, TSamplePattern(kFloatFormat, 2, true, kRate), 0, QStringLiteral("Sines"))
  {
    frame_t start = 0;
    for (float amplitude : amplitudes) {
      media.push_back(std::make_unique<TSineMedia>(amplitude, 997.0, channels, kLength));
      auto* clip = new TClip(&montage);
      clip->MediaReference().SetMedia(media.back().get());
      clip->SetSourceRange(TFrameRange(0, kLength - 1));
      TChannelSet set;
      set.SetMask(channels == 1 ? 1 : 3);
      clip->SetChannelSet(set);
      clip->SetName(QStringLiteral("Clip %1").arg(clips.size() + 1));
      montage.PlaceClip(clip, nullptr, start, 0, false, false);
      clip->Envelopes().clear();
      clips.push_back(clip);
      start += kLength + gap;
    }
    montage.UpdateRangeFromClips();
  }

  static constexpr frame_t kLength = 4 * kRate;
  std::vector<std::unique_ptr<TSineMedia>> media; // outlives the clips
  TMontage montage;
  std::vector<TClip*> clips;
};

// libebur128 on what the montage plays: one clip alone, or all.
double IntegratedLoudness(TMontage& montage, const TClip* clip)
{
  TMontageStreamOptions options;
  options.rendering = true;
  options.singleClip = clip;
  std::unique_ptr<TMontageStreamer> streamer;
  {
    QMutexLocker lock(montage.GetMutex());
    streamer = std::make_unique<TMontageStreamer>(montage, options);
  }
  const frame_t first = clip ? clip->GetPosition().first : 0;
  const frame_t last = clip ? clip->GetPosition().last : montage.GetLastClipEnd();
  {
    TSampleRangeList& ranges = streamer->GetRangeList();
    QMutexLocker lock(ranges.GetMutex());
    ranges.AddRange(first, last + 1);
    ranges.Seek(first, true, true);
  }
  streamer->Prepare();
  ebur128_state* state = ebur128_init(2, kRate, EBUR128_MODE_I);
  std::vector<float> left(2048), right(2048), interleaved(4096);
  float* buffers[2] = {left.data(), right.data()};
  for (;;) {
    const int frames = streamer->Read(buffers, 0, 2048, nullptr, {});
    if (frames <= 0)
      break;
    for (int i = 0; i < frames; ++i) {
      interleaved[size_t(2 * i)] = left[size_t(i)];
      interleaved[size_t(2 * i + 1)] = right[size_t(i)];
    }
    ebur128_add_frames_float(state, interleaved.data(), size_t(frames));
  }
  double loudness = 0;
  ebur128_loudness_global(state, &loudness);
  ebur128_destroy(&state);
  return loudness;
}

// libebur128's integrated loudness of the frames [from, to) of the channels.
double IntegratedLoudness(const std::vector<std::vector<float>>& channels, size_t from, size_t to)
{
  const size_t count = channels.size();
  ebur128_state* state = ebur128_init(unsigned(count), kRate, EBUR128_MODE_I);
  std::vector<float> interleaved;
  for (size_t i = from; i < to && i < channels[0].size(); ++i)
    for (size_t c = 0; c < count; ++c)
      interleaved.push_back(channels[c][i]);
  ebur128_add_frames_float(state, interleaved.data(), interleaved.size() / count);
  double loudness = 0;
  ebur128_loudness_global(state, &loudness);
  ebur128_destroy(&state);
  return loudness;
}

TMontageMetaNormalizerConfig ClipsOnly(qint32 mode)
{
  TMontageMetaNormalizerConfig preset;
  preset.clips.mode = mode;
  preset.montageOutput.active = false;
  return preset;
}

} // namespace

TEST(MetaNormalizerPreset, StoredFormAndReading)
{
  TMontageMetaNormalizerConfig preset;
  EXPECT_NEAR(preset.clips.referenceLoudness, 0.0500593, 1e-7);
  EXPECT_EQ(preset.PassCount(), 2);
  preset.masterSection.active = true;
  preset.onlySelectedClips = preset.excludeEffects = preset.showLog = true;
  TMontageMetaNormalizerConfig read;
  ASSERT_TRUE(read.FromBytes(preset.ToBytes()));
  EXPECT_FALSE(read.IsDifferent(preset));
  {
    TTaggedInputStream stored(TTaggedStream::kBinaryMode, preset.ToBytes());
    ASSERT_TRUE(stored.MoveDown("cli"));
    EXPECT_NEAR(stored.GetValue(0.0f, "LdRef"), 0.0500593, 1e-7);
  }
  // A preset without "Sel" and "NoF" switches them off; "fel", "log" and
  // "tst" keep their values; a missing stage keeps the stage.
  TTaggedOutputStream sparse(TTaggedStream::kBinaryMode, preset.Kind());
  sparse.SetValue(false, "fel");
  TMontageMetaNormalizerConfig kept = preset;
  kept.montageOutput.maxPeak = 0.5f;
  ASSERT_TRUE(kept.FromBytes(sparse.GetAsByteArray()));
  EXPECT_FALSE(kept.onlySelectedClips);
  EXPECT_FALSE(kept.excludeEffects);
  EXPECT_FALSE(kept.forceEqualLoudness);
  EXPECT_TRUE(kept.showLog);
  EXPECT_EQ(kept.montageOutput.maxPeak, 0.5f);
  TMontageMetaNormalizerConfig renamed = preset;
  renamed.SetTitle(QStringLiteral("Other"));
  EXPECT_FALSE(renamed.IsDifferent(preset));
}

// Clip gains from synthetic measurements: the reference by mode, peak
// limiting with and without equal loudness.
TEST(MetaNormalizerGains, ClipStageRules)
{
  auto levels = [](std::vector<std::pair<float, float>> peakAndLoudness) {
    std::vector<TClipLevels> clips;
    int id = 1;
    for (auto [peak, loudness] : peakAndLoudness) {
      TClipLevels clip;
      clip.clipId = id++;
      clip.name = QStringLiteral("<b>c%1</b>").arg(clip.clipId);
      clip.gain = 0.5f;
      clip.peak = peak;
      clip.loudness = loudness;
      clips.push_back(clip);
    }
    return clips;
  };
  TMetaNormalizeStage stage;
  stage.active = true;
  stage.mode = TMetaNormalizeStage::kMatchLoudestClip;
  {
    // Equally loud: the first is the reference; a factor within 1e-4 of 1 is no change.
    auto clips = levels({{0.5f, 0.1f}, {0.5f, 0.1f}, {0.2f, 0.05f}});
    QStringList report;
    ComputeClipStageGains(clips, stage, false, 0, &report);
    EXPECT_EQ(clips[0].pendingGain, -1);
    EXPECT_EQ(clips[1].pendingGain, -1);
    EXPECT_NEAR(clips[2].pendingGain, 1.0, 1e-6);
    const QString text = report.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("&lt;b&gt;c1&lt;/b&gt;"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("<b>c1</b>")));
    EXPECT_TRUE(text.contains(QStringLiteral("None")));
  }
  stage.peakHandling = TMetaNormalizeStage::kSamplePeaks;
  stage.maxPeak = 0.8f;
  {
    // Without equal loudness the quiet clip, which would peak at 1.6, is
    // limited alone to 0.8.
    auto clips = levels({{0.5f, 0.1f}, {0.4f, 0.025f}});
    ComputeClipStageGains(clips, stage, false, 0, nullptr);
    EXPECT_EQ(clips[0].pendingGain, -1);
    EXPECT_NEAR(clips[1].pendingGain * 0.4 / 0.5, 0.8, 1e-5);
  }
  {
    // With it every clip is lowered by the smallest ratio, the reference too.
    auto clips = levels({{0.5f, 0.1f}, {0.4f, 0.025f}});
    QStringList report;
    ComputeClipStageGains(clips, stage, true, 0, &report);
    EXPECT_NEAR(clips[0].pendingGain, 0.5 * 0.5, 1e-5);
    EXPECT_NEAR(clips[1].pendingGain, 0.5 * 4 * 0.5, 1e-5);
    EXPECT_TRUE(report.join(QString()).contains(QStringLiteral("To achieve equal loudness")));
    EXPECT_FALSE(report.join(QString()).contains(QStringLiteral("Peak Limiting has occurred")));
  }
  {
    // Equal peaks: every clip to the highest peak, then down to the limit.
    stage.mode = TMetaNormalizeStage::kEqualizePeaks;
    auto clips = levels({{0.25f, 0}, {0.9f, 0}});
    ComputeClipStageGains(clips, stage, false, 0, nullptr);
    EXPECT_NEAR(clips[0].pendingGain * 0.25 / 0.5, 0.8, 1e-5);
    EXPECT_NEAR(clips[1].pendingGain * 0.9 / 0.5, 0.8, 1e-5);
  }
  {
    // The focused clip's loudness; without one, the reference 0 gives gain
    // 0, which is never applied.
    stage.mode = TMetaNormalizeStage::kMatchFocusedClip;
    stage.peakHandling = TMetaNormalizeStage::kNoPeakControl;
    auto clips = levels({{0.5f, 0.1f}, {0.5f, 0.05f}});
    ComputeClipStageGains(clips, stage, false, 2, nullptr);
    EXPECT_NEAR(clips[0].pendingGain, 0.25, 1e-6);
    EXPECT_EQ(clips[1].pendingGain, -1);
    ComputeClipStageGains(clips, stage, false, 0, nullptr);
    EXPECT_EQ(clips[0].pendingGain, 0);
  }
}

TEST(MetaNormalizerGains, OutputAndMasterStages)
{
  TMetaNormalizeStage stage;
  stage.active = true;
  stage.peakHandling = TMetaNormalizeStage::kSamplePeaks;
  EXPECT_FLOAT_EQ(ComputeOutputStageFactor(stage, 2.0, 0.1), 0.5f);
  EXPECT_FLOAT_EQ(ComputeOutputStageFactor(stage, 0.5, 0.1), 1.0f);
  stage.mode = TMetaNormalizeStage::kMatchReference;
  EXPECT_NEAR(ComputeOutputStageFactor(stage, 0.1, stage.referenceLoudness / 2), 2.0f, 1e-5);
  // Peak control alone lowers a master gain above the factor and leaves one at or below it.
  stage.mode = TMetaNormalizeStage::kNoLoudnessChange;
  EXPECT_DOUBLE_EQ(ComputeMasterSectionGain(stage, 0.5, 0, 1.5), 1.0);
  EXPECT_EQ(ComputeMasterSectionGain(stage, 0.5, 0, 1.0), -1.0);
  EXPECT_DOUBLE_EQ(ComputeMasterSectionGain(stage, 2.0, 0, 1.0), 0.5);
  EXPECT_EQ(FormatGainReportLine(QString(), QString(), 1.0, 0, 0),
            QStringLiteral("Gain change: <b><font color=\"#808080\">None</font></b>  ()"));
}

// The runs go through the render queue of a real audio engine, with the
// real master section.
class MetaNormalizerRun : public MasterSectionFixture
{
protected:
  MetaNormalizerRun()
  {
    static const bool installed = [] {
      InstallAudioFormats();
      return true;
    }();
    (void)installed;
  }

  // Starts the run and runs the main loop until it has ended; the outcome
  // is the run's whatever the end.
  TStatus RunToTheEnd(TMontage& montage, const TMontageMetaNormalizerConfig& preset,
                      TMetaNormalizerOutcome& outcome,
                      const std::function<void(TMetaNormalizerRun&)>& whileRunning = {})
  {
    TResult<TMetaNormalizerRun*> started = TMetaNormalizerRun::Start(montage, preset);
    if (!started)
      return std::move(started).Error();
    std::unique_ptr<TMetaNormalizerRun> run(started.Value());
    QElapsedTimer timer;
    timer.start();
    while (!run->IsFinished() && timer.elapsed() < 120000) {
      if (whileRunning)
        whileRunning(*run);
      Pump();
      QThread::msleep(1);
    }
    EXPECT_TRUE(run->IsFinished());
    EXPECT_DOUBLE_EQ(run->Progress(), 1.0);
    WaitForTheQueuesEnd(montage);
    outcome = run->Outcome();
    return run->Result();
  }

  // The rendering mark goes with the queue.
  static void WaitForTheQueuesEnd(TMontage& montage)
  {
    QElapsedTimer timer;
    timer.start();
    while (montage.IsBeingProcessed() && timer.elapsed() < 10000) {
      Pump();
      QThread::msleep(1);
    }
    EXPECT_FALSE(montage.IsBeingProcessed());
  }

  // The whole montage rendered into a float WAV through the whole master
  // section, as sox reads it back.
  std::vector<std::vector<float>> RenderedThroughTheMasterSection(TMontage& montage)
  {
    TRenderOptions options;
    options.single.ResetToType(kFileTypeWave);
    options.single.RefreshFormatInfo();
    options.single.SetKeepBits(false);
    options.single.SetBits(-32);
    options.folder = TFileName(m_folder.path());
    options.fileTitle = QStringLiteral("judged");
    options.makePeakFile = false;
    options.ignoreEcho = true;
    TRenderRequest request;
    TResult<TRenderJob> job = RenderMontage(request, montage, options);
    EXPECT_TRUE(job) << qPrintable(job ? QString() : job.Error().text);
    if (!job)
      return {};
    // Rendered from a copy, which plays the test's media: it goes with the
    // queue, before they do.
    const QPointer<TAudioObject> rendered(job.Value()->SourceDocument());
    QElapsedTimer timer;
    timer.start();
    while ((!job.Value()->IsFinished() || (rendered && rendered.data() != &montage)) &&
           timer.elapsed() < 120000) {
      Pump();
      QThread::msleep(1);
    }
    EXPECT_TRUE(job.Value()->Result());
    EXPECT_TRUE(!rendered || rendered.data() == &montage) << "the copy is gone";
    WaitForTheQueuesEnd(montage);
    QProcess sox;
    sox.start(QStringLiteral("sox"),
              {QStringLiteral("-V1"), QDir(m_folder.path()).filePath("judged.wav"), QStringLiteral("-t"),
               QStringLiteral("raw"), QStringLiteral("-e"), QStringLiteral("floating-point"),
               QStringLiteral("-b"), QStringLiteral("32"), QStringLiteral("-L"), QStringLiteral("-")});
    EXPECT_TRUE(sox.waitForFinished(60000));
    const QByteArray bytes = sox.readAllStandardOutput();
    const size_t frames = size_t(bytes.size()) / sizeof(float) / 2;
    std::vector<std::vector<float>> samples(2, std::vector<float>(frames));
    for (size_t i = 0; i < frames; ++i)
      for (size_t c = 0; c < 2; ++c)
        std::memcpy(&samples[c][i], bytes.constData() + (i * 2 + c) * sizeof(float), sizeof(float));
    return samples;
  }

  // The judging rendering reaches the montage through the registry.
  StreamFixture::TMontageKindInstalled m_montages;
  QTemporaryDir m_folder;
};

// The whole run on generated montages: every clip ends within 0.1 LU of
// the target as libebur128 hears it, and one undo restores every gain.
TEST_F(MetaNormalizerRun, ClipsReachTheTargetLoudnessAndUndoInOneStep)
{
  for (int channels : {1, 2}) {
    for (qint32 mode : {TMetaNormalizeStage::kMatchReference, TMetaNormalizeStage::kMatchLoudestClip}) {
      SCOPED_TRACE(::testing::Message() << channels << " channels, mode " << mode);
      TMontageOfSines sines({0.05f, 0.3f, 0.012f}, channels);
      sines.clips[1]->SetGain(0.7f);
      TMetaNormalizerOutcome outcome;
      const TStatus measured = RunToTheEnd(sines.montage, ClipsOnly(mode), outcome);
      ASSERT_TRUE(measured) << measured.Error().text.toStdString();
      EXPECT_EQ(outcome.passes, 1);
      ASSERT_EQ(outcome.clips.size(), 3u);
      const double target = mode == TMetaNormalizeStage::kMatchReference
                                ? -23.0
                                : IntegratedLoudness(sines.montage, sines.clips[1]);
      ASSERT_TRUE(WasDone(ApplyMetaNormalizerGains(sines.montage, outcome)));
      EXPECT_EQ(sines.montage.GetNumUndoableOperations(), 1);
      for (TClip* clip : sines.clips)
        EXPECT_NEAR(IntegratedLoudness(sines.montage, clip), target, 0.1) << clip->GetName().toStdString();
      ASSERT_TRUE(sines.montage.UndoOperation());
      EXPECT_EQ(sines.clips[0]->GetGain(), 1.0f);
      EXPECT_EQ(sines.clips[1]->GetGain(), 0.7f);
      EXPECT_EQ(sines.clips[2]->GetGain(), 1.0f);
    }
  }
}

// The montage output stage measures with the clip stage's gains heard and
// sets the montage gain so that the mix meets the target.
TEST_F(MetaNormalizerRun, TheMontageOutputMeetsItsTargetAfterTheClips)
{
  TMontageOfSines sines({0.05f, 0.2f}, 2);
  TMontageMetaNormalizerConfig preset;
  preset.clips.mode = TMetaNormalizeStage::kMatchLoudestClip;
  preset.montageOutput.mode = TMetaNormalizeStage::kMatchReference;
  preset.montageOutput.reference = TMetaNormalizeStage::kIntegrated;
  preset.montageOutput.referenceLoudness = LoudnessToLevel(-18.0);
  preset.montageOutput.peakHandling = TMetaNormalizeStage::kNoPeakControl;
  preset.showLog = true;
  TMetaNormalizerOutcome outcome;
  ASSERT_TRUE(RunToTheEnd(sines.montage, preset, outcome));
  EXPECT_EQ(outcome.passes, 2);
  EXPECT_GT(outcome.montageGain, 0);
  EXPECT_TRUE(outcome.report.join(QString()).contains(QStringLiteral("Audio Montage Output Stage")));
  ASSERT_TRUE(WasDone(ApplyMetaNormalizerGains(sines.montage, outcome)));
  EXPECT_NEAR(IntegratedLoudness(sines.montage, nullptr), -18.0, 0.1);
  ASSERT_TRUE(sines.montage.UndoOperation());
  EXPECT_EQ(sines.montage.OutputTrack().GetGain(), 1.0f);
  EXPECT_EQ(sines.clips[0]->GetGain(), 1.0f);
}

// The clip stage hears each clip as the montage plays it: through its
// effects (here a plug-in halving it, with a latency), with its pan and its
// gain, a mono clip on both sides. libebur128 on the clip played alone
// judges each figure.
TEST_F(MetaNormalizerRun, EachClipIsMeasuredAfterItsEffectsPanAndGain)
{
  for (int channels : {1, 2}) {
    SCOPED_TRACE(::testing::Message() << channels << " channels");
    TMontageOfSines sines({0.2f, 0.1f}, channels);
    StreamFixture::THostInstallation hosts;
    (void)StreamFixture::AddPlugin(sines.montage, *sines.clips[0], hosts, [](StreamFixture::TTestPlugin& p) {
      p.scale = 0.5f;
      p.latency = 100;
    });
    sines.clips[0]->SetPanValue(0.4f);
    sines.clips[1]->SetGain(1.5f);
    TMetaNormalizerOutcome outcome;
    ASSERT_TRUE(RunToTheEnd(sines.montage, ClipsOnly(TMetaNormalizeStage::kMatchReference), outcome));
    ASSERT_EQ(outcome.clips.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      const double measured = 20.0 * std::log10(double(outcome.clips[i].loudness)) + 3.0103;
      EXPECT_NEAR(measured, IntegratedLoudness(sines.montage, sines.clips[i]), 0.05) << "clip " << i + 1;
    }
    // Without the montage's effects the first clip is heard unhalved.
    TMontageMetaNormalizerConfig withoutEffects = ClipsOnly(TMetaNormalizeStage::kMatchReference);
    withoutEffects.excludeEffects = true;
    TMetaNormalizerOutcome bypassed;
    ASSERT_TRUE(RunToTheEnd(sines.montage, withoutEffects, bypassed));
    ASSERT_EQ(bypassed.clips.size(), 2u);
    EXPECT_NEAR(20.0 * std::log10(double(bypassed.clips[0].loudness / outcome.clips[0].loudness)), 6.02,
                0.05);
    EXPECT_EQ(bypassed.clips[1].loudness, outcome.clips[1].loudness);
    sines.clips[0]->Slots().DeleteAll();
  }
}

// With "Only Selected Clips" only they are played and measured.
TEST_F(MetaNormalizerRun, OnlySelectedClipsAreMeasured)
{
  TMontageOfSines sines({0.1f, 0.2f, 0.3f}, 2);
  TMontageMetaNormalizerConfig preset = ClipsOnly(TMetaNormalizeStage::kMatchLoudestClip);
  preset.onlySelectedClips = true;
  TMetaNormalizerOutcome outcome;
  const TStatus none = RunToTheEnd(sines.montage, preset, outcome);
  ASSERT_FALSE(none);
  EXPECT_TRUE(none.Error().text.contains(QStringLiteral("no selected clips")))
      << none.Error().text.toStdString();
  sines.clips[0]->Select();
  sines.clips[2]->Select();
  ASSERT_TRUE(RunToTheEnd(sines.montage, preset, outcome));
  ASSERT_EQ(outcome.clips.size(), 2u);
  EXPECT_EQ(outcome.clips[0].clipId, sines.clips[0]->GetId());
  EXPECT_EQ(outcome.clips[1].clipId, sines.clips[2]->GetId());
  EXPECT_EQ(outcome.clips[1].pendingGain, -1) << "the loudest of the selected clips is the reference";
}

// The master section stage measures behind the master section's effects
// (here one that doubles the signal) without its gain, and with the
// montage output stage's change heard: once applied, the montage rendered
// through the whole master section is at the stage's target, and so is
// every clip of it (they follow each other without a gap), and the undo
// step restores every clip gain and the montage's gain.
TEST_F(MetaNormalizerRun, TheMasterSectionStageMeetsItsTargetBehindTheMasterSectionsEffects)
{
  ASSERT_TRUE(master->InsertPluginByKey(0, RegisterGain(QStringLiteral("Doubler"), 2.0f).GetKey()));
  master->SetAllChannelGains(0.8f); // left out of the measurement
  TMontageOfSines sines({0.05f, 0.3f, 0.012f}, 2, 0);
  sines.clips[2]->SetGain(1.4f);
  TMontageMetaNormalizerConfig preset;
  preset.clips.mode = TMetaNormalizeStage::kMatchReference;
  preset.montageOutput.mode = TMetaNormalizeStage::kMatchReference;
  preset.montageOutput.reference = TMetaNormalizeStage::kIntegrated;
  preset.montageOutput.referenceLoudness = LoudnessToLevel(-20.0);
  preset.masterSection.active = true;
  preset.masterSection.mode = TMetaNormalizeStage::kMatchReference;
  preset.masterSection.reference = TMetaNormalizeStage::kIntegrated;
  preset.masterSection.referenceLoudness = LoudnessToLevel(-16.0);
  preset.showLog = true;
  TMetaNormalizerOutcome outcome;
  const TStatus measured = RunToTheEnd(sines.montage, preset, outcome);
  ASSERT_TRUE(measured) << measured.Error().text.toStdString();
  EXPECT_EQ(outcome.passes, 3);
  ASSERT_GT(outcome.masterGain, 0);
  EXPECT_TRUE(outcome.report.join(QString()).contains(QStringLiteral("Master Section Output Stage")));
  // -23 LUFS clips raised to -20 LUFS by the montage's gain and doubled
  // are at -14 LUFS: 2 dB less.
  EXPECT_NEAR(20 * std::log10(outcome.montageGain), 3.0, 0.1);
  EXPECT_NEAR(20 * std::log10(outcome.masterGain), -2.0, 0.1);
  ASSERT_TRUE(WasDone(ApplyMetaNormalizerGains(sines.montage, outcome)));
  master->SetAllChannelGains(float(outcome.masterGain));
  const std::vector<std::vector<float>> rendered = RenderedThroughTheMasterSection(sines.montage);
  ASSERT_EQ(rendered.size(), 2u);
  EXPECT_NEAR(IntegratedLoudness(rendered, 0, rendered[0].size()), -16.0, 0.1);
  for (const TClip* clip : sines.clips) {
    const TFrameRange at = clip->GetPosition();
    EXPECT_NEAR(IntegratedLoudness(rendered, size_t(at.first), size_t(at.last + 1)), -16.0, 0.1)
        << clip->GetName().toStdString();
  }
  ASSERT_TRUE(sines.montage.UndoOperation());
  EXPECT_EQ(sines.clips[0]->GetGain(), 1.0f);
  EXPECT_EQ(sines.clips[1]->GetGain(), 1.0f);
  EXPECT_EQ(sines.clips[2]->GetGain(), 1.4f);
  EXPECT_EQ(sines.montage.OutputTrack().GetGain(), 1.0f);
}

// Stages without work cost no pass; the master section stage alone is one
// pass, and with the clip stage it takes the second.
TEST_F(MetaNormalizerRun, OnlyTheStagesWithWorkArePasses)
{
  ASSERT_TRUE(master->InsertPluginByKey(0, RegisterGain(QStringLiteral("Halver"), 0.5f).GetKey()));
  TMontageOfSines sines({0.1f, 0.2f}, 2, 0);
  TMontageMetaNormalizerConfig preset;
  preset.clips.active = false;
  preset.montageOutput.active = false;
  preset.masterSection.active = true;
  preset.masterSection.mode = TMetaNormalizeStage::kMatchReference;
  preset.masterSection.reference = TMetaNormalizeStage::kIntegrated;
  TMetaNormalizerOutcome alone;
  ASSERT_TRUE(RunToTheEnd(sines.montage, preset, alone));
  EXPECT_EQ(alone.passes, 1);
  EXPECT_TRUE(alone.clips.empty());
  preset.clips.active = true;
  preset.clips.mode = TMetaNormalizeStage::kMatchReference;
  preset.montageOutput.active = true; // mode 0 without peak control: nothing to do
  preset.montageOutput.peakHandling = TMetaNormalizeStage::kNoPeakControl;
  TMetaNormalizerOutcome both;
  ASSERT_TRUE(RunToTheEnd(sines.montage, preset, both));
  EXPECT_EQ(both.passes, 2);
  EXPECT_EQ(both.clips.size(), 2u);
  EXPECT_EQ(both.montageGain, -1.0f);
  // After the clips are at -23 LUFS each, the halved mix needs +6 dB.
  EXPECT_NEAR(20 * std::log10(both.masterGain), 6.02, 0.1);
  preset.clips.active = preset.masterSection.active = false;
  TMetaNormalizerOutcome none;
  EXPECT_FALSE(RunToTheEnd(sines.montage, preset, none));
}

// A kind registered over the montage's that hands on what it is asked:
// the measuring reads the montage as the registry answers for it.
class TCountingMontageKind final : public IPlayableDocumentKind
{
public:
  explicit TCountingMontageKind(IPlayableDocumentKind& montages) : m_montages(montages) {}
  bool IsKindOf(const TAudioObject& document) const override { return m_montages.IsKindOf(document); }
  TStatus PrepareToPlay(TAudioObject& document, const TPlayStart& start) override
  {
    return m_montages.PrepareToPlay(document, start);
  }
  void MakeAgent(TAudioObject& document, TPlaybackRequest& request) const override
  {
    m_montages.MakeAgent(document, request);
  }
  std::shared_ptr<const IRenderSource> MakeRenderSource(TAudioObject& document,
                                                        const TRenderReading& reading) const override
  {
    ++sources;
    observed += reading.observer ? 1 : 0;
    return m_montages.MakeRenderSource(document, reading);
  }
  mutable int sources = 0;
  mutable int observed = 0;

private:
  IPlayableDocumentKind& m_montages;
};

TEST_F(MetaNormalizerRun, TheMontageIsMeasuredThroughItsRegisteredKindWithTheClipObserver)
{
  TMontageOfSines sines({0.05f, 0.3f}, 2);
  IPlayableDocumentKind* montages = PlayableKindOf(sines.montage);
  ASSERT_TRUE(montages);
  TCountingMontageKind counting(*montages);
  const TScopedPlayableKind registered(counting);
  TMetaNormalizerOutcome outcome;
  ASSERT_TRUE(RunToTheEnd(sines.montage, ClipsOnly(TMetaNormalizeStage::kMatchReference), outcome));
  EXPECT_EQ(counting.sources, 1);
  EXPECT_EQ(counting.observed, 1) << "the clip observer travels in the reading";
  ASSERT_EQ(outcome.clips.size(), 2u);
  for (const TClipLevels& clip : outcome.clips)
    EXPECT_GT(clip.peak, 0.0f) << "each clip was heard: " << clip.name.toStdString();
}

TEST_F(MetaNormalizerRun, AnEmptyMontageOrACancelChangesNothing)
{
  TMontageOfSines none({}, 2);
  TMetaNormalizerOutcome outcome;
  const TStatus empty = RunToTheEnd(none.montage, ClipsOnly(1), outcome);
  ASSERT_FALSE(empty);
  EXPECT_TRUE(empty.Error().text.contains(QStringLiteral("empty"))) << empty.Error().text.toStdString();

  // Stopped in the middle of its second pass.
  master->SetAllChannelGains(0.9f);
  TMontageOfSines sines({0.1f, 0.02f, 0.3f, 0.05f}, 2);
  sines.clips[1]->SetGain(0.5f);
  TMontageMetaNormalizerConfig preset;
  preset.montageOutput.mode = TMetaNormalizeStage::kMatchReference;
  preset.masterSection.active = true;
  preset.masterSection.mode = TMetaNormalizeStage::kMatchReference;
  bool stopped = false;
  const TStatus cancelled = RunToTheEnd(sines.montage, preset, outcome, [&](TMetaNormalizerRun& run) {
    if (!stopped && run.Progress() > 0.45) {
      run.Cancel();
      stopped = true;
    }
  });
  ASSERT_FALSE(cancelled);
  EXPECT_TRUE(cancelled.Error().cancelled);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(outcome.masterGain, -1.0);
  EXPECT_EQ(sines.montage.GetNumUndoableOperations(), 0);
  const float gains[] = {1.0f, 0.5f, 1.0f, 1.0f};
  for (size_t i = 0; i < sines.clips.size(); ++i)
    EXPECT_EQ(sines.clips[i]->GetGain(), gains[i]);
  EXPECT_EQ(sines.montage.OutputTrack().GetGain(), 1.0f);
  EXPECT_EQ(master->MaxChannelGain(), 0.9f);
}
