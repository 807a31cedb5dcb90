// The stretch engine and the tools on it: exact output lengths, the edges
// that begin and end like the source, a sine's frequency after a pitch
// shift, the same settings through the rubberband program, the refusals,
// and pitch correction's length rule with markers and selection.
#include "engine/offline/StretchEngine.h"
#include "engine/offline/StretchProcessing.h"
#include "engine/offline/TPitchCorrectionConfig.h"
#include "engine/offline/TTimeStretchConfig.h"
#include "engine/offline/tests/OfflineTestSupport.h"
#include "model/audio/TMarker.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <cmath>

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
  job.io = &io;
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

TEST(StretchEngine, ShortRangesAndTheExternalEngineAreRefused)
{
  auto wave = MakeWave(1, 44100, &Sine440);
  TStretchMemoryOutput output;
  TStretchIoContext io{wave.get(), 0, 4409, 1, &TStretchMemoryOutput::Write, &output};
  TTimeStretchJob job;
  job.io = &io;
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
  ASSERT_TRUE(TimeStretchRange(*wave, 3, 48000, 48000 + 95999, preset, 0));
  EXPECT_EQ(wave->GetLength(), 192000 + 48000);
  EXPECT_EQ(wave->GetSelection().first, 48000);
  EXPECT_EQ(wave->GetSelection().last, 48000 + 143999);
  const TMarkerSequence& markers = *wave->GetMarkerSequence();
  ASSERT_EQ(markers.Count(), 2);
  EXPECT_NEAR(double(markers.At(0)->GetPosition()), 48000 + 36000, 1);
  EXPECT_EQ(markers.At(1)->GetPosition(), 150000 + 48000);
  ASSERT_EQ(wave->GetNumUndoMementos(), 1);
  EXPECT_EQ(wave->GetLastUndoMemento()->GetName(), "Time Stretching");
}

TEST(TimeStretching, OnlyOneChannelKeepsTheMarkersAndTheMidSideDisplayNeedsBoth)
{
  auto wave = MakeWave(2, 48000, &Sine440);
  wave->GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>(QString(), QString(), 30000));
  TTimeStretchConfig preset;
  preset.m_ratio = 2;
  EXPECT_FALSE(TimeStretchRange(*wave, 1, 0, 9999, preset, 1)) << "one channel in the Mid/Side display";
  ASSERT_TRUE(TimeStretchRange(*wave, 1, 0, 9999, preset, 0));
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
