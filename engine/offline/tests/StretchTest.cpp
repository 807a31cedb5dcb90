// The stretch engine and the tools on it: exact output lengths, the edges
// that begin and end like the source, a sine's frequency after a pitch
// shift, the same settings through the rubberband program, the refusals,
// and pitch correction's length rule with markers and selection.
#include "engine/offline/StretchEngine.h"
#include "engine/offline/StretchProcessing.h"
#include "engine/offline/TPitchCorrectionConfig.h"
#include "engine/offline/TStretchKit.h"
#include "engine/offline/TTimeStretchConfig.h"
#include "engine/offline/tests/OfflineTestSupport.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/audio/TMarker.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace OfflineTest;

float Sine440(int channel, frame_t frame)
{
  return float(0.5 * std::sin(2 * M_PI * 440.0 * double(frame) / 44100.0 + channel));
}

TStretchMemoryOutput Stretch(TWave& wave, frame_t first, frame_t last, double time, double pitch,
                             int channels = 1, TTimeStretchJob* done = nullptr)
{
  TStretchMemoryOutput output;
  TStretchIoContext io;
  io.document = &wave;
  io.rangeStart = first;
  io.rangeEnd = last + 1;
  io.inputMask = channels == 1 ? 1 : 3;
  io.write = &TStretchMemoryOutput::Write;
  io.writeUser = &output;
  TTimeStretchJob job;
  job.UseStandardCallbacks(&io);
  job.engine = 1;
  job.channels = channels;
  job.sampleRate = wave.GetSampleRate();
  job.timeFactor = time;
  job.pitchFactor = pitch;
  const TStatus ran = RunTimeStretch(job);
  EXPECT_TRUE(ran) << ran.Error().text.toStdString();
  EXPECT_EQ(qint64(output.channels.empty() ? 0 : output.channels[0].size()), job.framesWritten);
  if (done)
    *done = job;
  return output;
}

TEST(StretchEngine, TheOutputIsExactlyTheLengthTimesTheFactor)
{
  auto wave = MakeWave(2, 60000, &Sine440);
  for (double factor : {0.5, 1.0, 1.5, 2.0}) {
    SCOPED_TRACE(factor);
    const TStretchMemoryOutput output = Stretch(*wave, 0, 44099, factor, 1.0, 2);
    EXPECT_EQ(qint64(output.channels[0].size()), qint64(44100 * factor));
  }
}

TEST(StretchEngine, TheResultBeginsAndEndsLikeTheSource)
{
  auto wave = MakeWave(1, 44100, &Sine440);
  const TStretchMemoryOutput output = Stretch(*wave, 1000, 30999, 1.5, 1.0);
  const std::vector<float>& out = output.channels[0];
  ASSERT_EQ(out.size(), 45000u);
  EXPECT_FLOAT_EQ(out[0], Sine440(0, 1000)) << "the first frame is the source's";
  // The last 20 ms fade into the source: the last frame is the source's
  // but for 1/882 of the stretched signal.
  EXPECT_NEAR(out.back(), Sine440(0, 30999), 2.0 / 882);
}

TEST(StretchEngine, APitchShiftMovesASineByItsFactor)
{
  auto wave = MakeWave(1, 88200, &Sine440);
  for (double pitch : {2.0, std::pow(2.0, -7.0 / 12)}) {
    SCOPED_TRACE(pitch);
    const TStretchMemoryOutput output = Stretch(*wave, 0, 88199, 1.0, pitch);
    ASSERT_EQ(output.channels[0].size(), 88200u);
    const double f =
        PeakFrequency(output.channels[0], 22050, 32768, 44100, 440 * pitch * 0.9, 440 * pitch * 1.1);
    EXPECT_NEAR(f / (440 * pitch), 1.0, 0.005);
  }
}

// Audio in memory for the kit's read callback.
struct TKitSource
{
  const std::vector<std::vector<float>>* audio = nullptr;
  long at = 0;

  static long Read(float** buffers, long frames, void* user)
  {
    auto& self = *static_cast<TKitSource*>(user);
    const long n = std::min(frames, long((*self.audio)[0].size()) - self.at);
    for (size_t c = 0; c < self.audio->size(); ++c)
      std::copy_n((*self.audio)[c].data() + self.at, n, buffers[c]);
    self.at += n;
    return n;
  }
};

std::vector<std::vector<float>> StretchThroughKit(const std::vector<std::vector<float>>& audio, int quality,
                                                  double time, bool envelopeBlocks)
{
  TKitSource source{&audio};
  const int channels = int(audio.size());
  auto kit = TStretchKit::Create(200, quality, channels, 44100, &TKitSource::Read, &source);
  kit->SetProperty(TStretchKit::kTimeFactor, time);
  // As the engine sets it.
  kit->SetProperty(TStretchKit::kPitchFactor, 1.0);
  if (envelopeBlocks)
    kit->SetProperty(TStretchKit::kBlockLength, 448);
  std::vector<std::vector<float>> out(static_cast<size_t>(channels));
  std::vector<std::vector<float>> block(static_cast<size_t>(channels), std::vector<float>(4096));
  std::vector<float*> pointers;
  for (auto& channel : block)
    pointers.push_back(channel.data());
  for (;;) {
    const long got = kit->Process(pointers.data(), 4096);
    if (got < 1)
      return out;
    for (int c = 0; c < channels; ++c)
      out[size_t(c)].insert(out[size_t(c)].end(), block[size_t(c)].begin(), block[size_t(c)].begin() + got);
  }
}

// Lengthening at the original pitch without an envelope, the kit is fed
// whole blocks, which costs it far fewer passes than the frames it asks for
// one by one while its output waits: the result is the same to the bit.
// (Compressing and shifting the pitch, its output depends on the split, and
// it gets what it asks for.)
TEST(StretchKit, WholeBlocksOfInputGiveWhatTheInputItAsksForGives)
{
  for (const int quality : {300, 301})
    for (const int channels : {1, 2})
      for (const double time : {1.25, 2.0, 1.0, 0.5}) {
        SCOPED_TRACE("quality " + std::to_string(quality) + ", " + std::to_string(channels) +
                     " channels, time " + std::to_string(time));
        std::vector<std::vector<float>> audio(static_cast<size_t>(channels), std::vector<float>(44100));
        for (int c = 0; c < channels; ++c)
          for (frame_t k = 0; k < 44100; ++k)
            audio[size_t(c)][size_t(k)] = Sine440(c, k) + 0.2f * float(std::sin(double(k) * 0.3));
        const auto asked = StretchThroughKit(audio, quality, time, true);
        const auto blocks = StretchThroughKit(audio, quality, time, false);
        ASSERT_EQ(asked[0].size(), size_t(std::llround(44100 * time)));
        EXPECT_EQ(blocks, asked);
      }
}

TEST(StretchEngine, ShortRangesAndTheExternalEngineAreRefused)
{
  auto wave = MakeWave(1, 44100, &Sine440);
  TStretchMemoryOutput output;
  TStretchIoContext io{wave.get(), 0, 4409, 1, &TStretchMemoryOutput::Write, &output};
  TTimeStretchJob job;
  job.UseStandardCallbacks(&io);
  job.engine = 1;
  job.channels = 1;
  job.sampleRate = 44100;
  TStatus refused = RunTimeStretch(job);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.Error().text.toStdString(),
            "This process must be applied to at least 100 milliseconds of audio.");
  io.rangeEnd = 4410;
  EXPECT_TRUE(RunTimeStretch(job));
  job.engine = 0;
  refused = RunTimeStretch(job);
  ASSERT_FALSE(refused);
  EXPECT_FALSE(refused.Error().text.isEmpty()) << "said, not silent";
  EXPECT_EQ(job.framesWritten, 0);
}

// The kit's buffers grow without end or overflow beyond the factors it is
// known to handle (a pitch of 2^(227/12) ended the program, 2^(141/12)
// wrote past a buffer, 2^(-96/12) took 1.7 GB): such a factor is refused
// with a text, and the factors at both ends of the range run.
TEST(StretchEngine, FactorsBeyondWhatTheKitHandlesAreRefusedAndThoseAtItsEndsRun)
{
  auto wave = MakeWave(2, 22050, &Sine440);
  const double beyond[] = {std::nan(""),
                           HUGE_VAL,
                           -HUGE_VAL,
                           1e300,
                           0.0,
                           -1.0,
                           0.12,
                           8.5,
                           std::pow(2.0, 227 / 12.0),
                           std::pow(2.0, 141 / 12.0),
                           std::pow(2.0, -96 / 12.0)};
  for (const bool pitch : {false, true})
    for (const double factor : beyond) {
      SCOPED_TRACE(testing::Message() << (pitch ? "pitch " : "time ") << factor);
      TStretchMemoryOutput output;
      TStretchIoContext io{wave.get(), 0, 22050, 3, &TStretchMemoryOutput::Write, &output};
      TTimeStretchJob job;
      job.UseStandardCallbacks(&io);
      job.engine = 1;
      job.channels = 2;
      job.sampleRate = 44100;
      (pitch ? job.pitchFactor : job.timeFactor) = factor;
      const TStatus refused = RunTimeStretch(job);
      ASSERT_FALSE(refused);
      EXPECT_TRUE(refused.Error().text.contains("outside the range from 0.125 to 8"))
          << refused.Error().text.toStdString();
      EXPECT_EQ(job.framesWritten, 0);
    }
  for (const double factor : {kLowestStretchFactor, kHighestStretchFactor}) {
    SCOPED_TRACE(factor);
    EXPECT_EQ(qint64(Stretch(*wave, 0, 22049, factor, 1.0, 2).channels[0].size()), qint64(22050 * factor));
    EXPECT_EQ(Stretch(*wave, 0, 22049, 1.0, factor, 2).channels[0].size(), 22050u);
    EXPECT_EQ(qint64(Stretch(*wave, 0, 22049, 1.0 / factor, factor, 2).channels[0].size()),
              qint64(22050 / factor));
  }
}

TEST(StretchEngine, TheSameSettingsThroughTheRubberbandProgramGiveASimilarSpectrum)
{
  const QString program = QStandardPaths::findExecutable(QStringLiteral("rubberband"));
  if (program.isEmpty())
    GTEST_SKIP() << "no rubberband program";
  QTemporaryDir folder;
  const QString source = folder.filePath(QStringLiteral("source.wav"));
  const QString stretched = folder.filePath(QStringLiteral("stretched.wav"));
  const auto chord = [](int, frame_t i) {
    const double t = double(i) / 44100.0;
    return float(0.3 * std::sin(2 * M_PI * 330 * t) + 0.2 * std::sin(2 * M_PI * 1250 * t));
  };
  auto wave = OpenGeneratedWave(source, 1, kFormatFloat32LE, 88200, chord);
  ASSERT_TRUE(wave);
  const TStretchMemoryOutput ours = Stretch(*wave, 0, 88199, 1.25, 1.0);
  QProcess run;
  run.start(program, {QStringLiteral("-3"), QStringLiteral("-t"), QStringLiteral("1.25"), source, stretched});
  ASSERT_TRUE(run.waitForFinished(60000));
  ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
  const TChannels theirs = ReadAudioFile(stretched);
  ASSERT_FALSE(theirs.empty());
  EXPECT_NEAR(double(theirs[0].size()), double(ours.channels[0].size()), 10);
  // The relative strength of the two partials, in the middle of both.
  const auto ratio = [](const std::vector<float>& samples) {
    const size_t first = samples.size() / 2 - 8192;
    const auto power = [&](double f) {
      double re = 0, im = 0;
      for (size_t i = 0; i < 16384; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / 16383.0);
        re += w * samples[first + i] * std::cos(2 * M_PI * f * double(i) / 44100);
        im += w * samples[first + i] * std::sin(2 * M_PI * f * double(i) / 44100);
      }
      return 10 * std::log10(re * re + im * im);
    };
    return power(330) - power(1250);
  };
  EXPECT_NEAR(ratio(ours.channels[0]), ratio(theirs[0]), 1.0) << "within 1 dB";
}

TEST(TimeStretching, TheRangeGetsItsNewLengthWithMarkersAndSelection)
{
  TScopedScriptedMessages messages;
  auto wave = MakeWave(2, 192000, &Sine440, 48000);
  wave->GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>(QString(), QString(), 24000 + 48000));
  wave->GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>(QString(), QString(), 150000));
  wave->SetSelection(48000, 48000 + 95999, 3, false, false);
  TTimeStretchConfig preset;
  preset.m_ratio = 1.5;
  ASSERT_TRUE(TimeStretchWave(*wave, 3, 48000, 48000 + 95999, preset, 0));
  EXPECT_EQ(wave->GetLength(), 192000 + 48000);
  EXPECT_EQ(wave->GetSelection().first, 48000);
  EXPECT_EQ(wave->GetSelection().last, 48000 + 143999);
  const TMarkerSequence& markers = *wave->GetMarkerSequence();
  ASSERT_EQ(markers.Count(), 2);
  EXPECT_NEAR(double(markers.At(0)->GetPosition()), 48000 + 36000, 1);
  EXPECT_EQ(markers.At(1)->GetPosition(), 150000 + 48000);
  ASSERT_EQ(wave->GetNumUndoableOperations(), 1);
  EXPECT_EQ(wave->GetLastUndoMemento()->GetName(), "Time Stretching");
}

TEST(TimeStretching, OnlyOneChannelKeepsTheMarkersAndTheMidSideDisplayNeedsBoth)
{
  auto wave = MakeWave(2, 48000, &Sine440);
  wave->GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>(QString(), QString(), 30000));
  TTimeStretchConfig preset;
  preset.m_ratio = 2;
  EXPECT_FALSE(TimeStretchWave(*wave, 1, 0, 9999, preset, 1)) << "one channel in the Mid/Side display";
  ASSERT_TRUE(TimeStretchWave(*wave, 1, 0, 9999, preset, 0));
  EXPECT_EQ(wave->GetMarkerSequence()->At(0)->GetPosition(), 30000);
}

TEST(PitchCorrection, TheLengthFollowsTheShareKept)
{
  struct TCase
  {
    int semitones;
    int preservation;
    qint64 length;
  };
  for (const TCase& c : {TCase{12, 100, 44100}, TCase{12, 0, 22050}, TCase{12, 50, 29400}}) {
    SCOPED_TRACE(c.preservation);
    auto wave = MakeWave(1, 88200, &Sine440);
    TPitchCorrectionConfig preset;
    preset.m_semitones = c.semitones;
    preset.m_lengthPreservation = c.preservation;
    ASSERT_TRUE(PitchShiftRange(*wave, 1, 0, 44099, preset, 0));
    EXPECT_EQ(wave->GetLength(), 44100 + c.length);
    EXPECT_EQ(wave->GetLastUndoMemento()->GetName(), "Pitch Shift");
  }
}

} // namespace

namespace {

// A preset of the kind read from its stored bytes, with the fields set.
template <class TPreset> TPreset ReadStored(const std::function<void(TTaggedOutputStream&)>& fields)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, TPreset().Kind());
  fields(out);
  TPreset read;
  EXPECT_TRUE(read.FromBytes(out.GetAsByteArray()));
  return read;
}

} // namespace

// A pitch-correction preset beyond the dialog's shift is refused with a text
// that names it, the file as it was and no undo step; as stored it keeps
// its shift so that the text can name it, and what it holds besides is read
// into what the dialog offers.
TEST(PitchCorrection, APresetBeyondTheDialogsShiftIsRefusedWithATextAndTheFileStays)
{
  TScopedScriptedMessages messages;
  struct TCase
  {
    int semitones;
    int cents;
  };
  for (const TCase& c : {TCase{227, 0}, TCase{141, 0}, TCase{-96, 0}, TCase{13, 0}, TCase{0, 100},
                         TCase{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}}) {
    SCOPED_TRACE(testing::Message() << c.semitones << " semitones " << c.cents << " cents");
    const auto preset = ReadStored<TPitchCorrectionConfig>([&](TTaggedOutputStream& out) {
      out.SetValue(c.semitones, "sem");
      out.SetValue(c.cents, "cen");
      out.SetValue(-500, "lpr");
      out.SetValue(77, "qua");
      out.SetValue(9999, "dir");
    });
    EXPECT_EQ(preset.m_semitones, c.semitones);
    EXPECT_EQ(preset.m_lengthPreservation, 0);
    EXPECT_EQ(preset.m_quality, 1);
    EXPECT_EQ(preset.m_mode, 205);
    auto wave = MakeWave(1, 22050, &Sine440);
    const TStatus refused = PitchShiftRange(*wave, 1, 0, 22049, preset, 0);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.Error().text.contains(QString::number(c.semitones) + " semitones"))
        << refused.Error().text.toStdString();
    EXPECT_EQ(wave->GetLength(), 22050);
    EXPECT_EQ(wave->GetNumUndoableOperations(), 0);
  }
  // The dialog's ends are applied.
  for (const int semitones : {12, -12}) {
    auto wave = MakeWave(1, 22050, &Sine440);
    TPitchCorrectionConfig preset;
    preset.m_semitones = semitones;
    preset.m_cents = semitones > 0 ? 99 : -99;
    preset.m_lengthPreservation = 0;
    EXPECT_TRUE(PitchShiftRange(*wave, 1, 0, 22049, preset, 0)) << semitones;
  }
}

// A stored ratio that is no positive number keeps the one the preset had; a
// finite one is used beyond the dialog's range as far as the engine goes,
// so that the stretch that runs is the one the preset names, or none.
TEST(TimeStretching, AStoredRatioIsReadIntoWhatTheEngineHandles)
{
  struct TCase
  {
    double stored;
    double read;
  };
  for (const TCase& c : {TCase{std::nan(""), 1.0}, TCase{HUGE_VAL, 1.0}, TCase{-2.0, 1.0}, TCase{0.0, 1.0},
                         TCase{1e300, 8.0}, TCase{1e-300, 0.125}, TCase{3.0, 3.0}, TCase{0.5, 0.5}}) {
    SCOPED_TRACE(c.stored);
    const auto preset = ReadStored<TTimeStretchConfig>([&](TTaggedOutputStream& out) {
      out.SetValue(c.stored, "rat");
      out.SetValue(-3, "eng");
      out.SetValue(40, "rac");
    });
    EXPECT_EQ(preset.m_ratio, c.read);
    EXPECT_EQ(preset.m_engine, 0);
    EXPECT_EQ(preset.m_rhythmAccuracy, 5);
  }
}
