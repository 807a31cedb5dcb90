// Saving a document at another sample rate: the file holds the audio
// converted, as long as sox's own conversion of the same file, and a
// document that takes the file takes its rate, its length and its markers
// moved to the new rate.
#include "foundation/dsp/SincResampler.h"
#include "framework/appkit/TSaveMode.h"
#include "model/audio/TMarker.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSaver.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>

using namespace WaveTestAudio;

namespace {

QString SoxInfo(const QString& option, const QString& path)
{
  QProcess sox;
  sox.start(QStringLiteral("sox"), {"--i", option, path});
  if (!sox.waitForFinished(60000) || sox.exitCode() != 0)
    return {};
  return QString::fromUtf8(sox.readAllStandardOutput()).trimmed();
}

// The frames sox's converter makes of the file at the rate.
qint64 SoxConvertedLength(const QString& path, int rate, const QString& into)
{
  QProcess sox;
  sox.start(QStringLiteral("sox"), {"-V1", path, into, "rate", "-v", QString::number(rate)});
  if (!sox.waitForFinished(60000) || sox.exitCode() != 0)
    return -1;
  return SoxInfo("-s", into).toLongLong();
}

// Each channel a sine of its own frequency, well inside the passband of
// either rate.
double Tone(int channel, double seconds)
{
  return 0.4 * std::sin(2 * M_PI * (440.0 + 330.0 * channel) * seconds + channel);
}

// The level, in dB of the tone, of what a channel holds beyond its tone at
// the rate, away from the ends.
double ErrorDb(const std::vector<float>& samples, int channel, int rate)
{
  double error = 0, reference = 0;
  for (size_t k = size_t(rate / 20); k + size_t(rate / 20) < samples.size(); ++k) {
    const double want = Tone(channel, double(k) / rate);
    error += (samples[k] - want) * (samples[k] - want);
    reference += want * want;
  }
  return 10 * std::log10(std::max(error, 1e-30) / reference);
}

struct TRateSave
{
  const char* what;
  int channels;
  qint32 format;
  int bits;
  const char* encoding;
  int rate;
  int newRate;
  int mode;
  double errorDb; // the conversion and the stored resolution
};

class WaveSaveAtAnotherRateTest : public testing::TestWithParam<TRateSave>
{
protected:
  void TearDown() override { TAudioFile::DeletePendingAudioFiles(); }
  QTemporaryDir m_folder;
};

TEST_P(WaveSaveAtAnotherRateTest, WritesTheConvertedAudioAsLongAsSoxMakesIt)
{
  const TRateSave c = GetParam();
  const frame_t frames = c.rate; // a second
  const QString source = m_folder.filePath("take.wav");
  std::unique_ptr<TWave> wave = OpenGeneratedWave(
      source, c.channels, c.format, frames,
      [&](int channel, frame_t frame) { return float(Tone(channel, double(frame) / c.rate)); }, c.rate);
  ASSERT_TRUE(wave);
  wave->GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>("half", QString(), c.rate / 2));

  auto preset = std::make_shared<TAudioFileFormatConfig>();
  preset->ResetToType(kFileTypeWave);
  preset->RefreshFormatInfo();
  preset->SetKeepRate(false);
  preset->SetSampleRate(c.newRate);
  TFileName saved(m_folder.filePath("saved.wav"));
  TSaveMode mode(c.mode);
  QSignalSpy rateChanged(wave.get(), &TAudioObject::SignalUpdatedSampleRate);
  const TStatus status = TWaveSaver::SaveDocumentToFile(*wave, preset.get(), saved, mode);
  ASSERT_TRUE(status) << status.Error().text.toStdString();

  const QString path = saved.qString();
  const qint64 expected = TSincResampler::OutputLength(frames, c.rate, c.newRate);
  EXPECT_EQ(SoxInfo("-r", path).toInt(), c.newRate);
  EXPECT_EQ(SoxInfo("-c", path).toInt(), c.channels);
  EXPECT_EQ(SoxInfo("-b", path).toInt(), c.bits);
  EXPECT_TRUE(SoxInfo("-e", path).startsWith(c.encoding)) << SoxInfo("-e", path).toStdString();
  EXPECT_EQ(SoxInfo("-s", path).toLongLong(), expected);
  EXPECT_EQ(SoxConvertedLength(source, c.newRate, m_folder.filePath("by-sox.wav")), expected);

  const TChannels read = ReadAudioFile(path);
  ASSERT_EQ(int(read.size()), c.channels);
  for (int channel = 0; channel < c.channels; ++channel)
    EXPECT_LT(ErrorDb(read[size_t(channel)], channel, c.newRate), c.errorDb) << "channel " << channel;

  const frame_t half = frame_t(std::llround(double(c.rate / 2) * c.newRate / c.rate));
  if (c.mode == TSaveMode::kSaveAs) {
    // The document stands for the written file now, and its views hear
    // of the new rate.
    EXPECT_EQ(wave->GetSampleRate(), c.newRate);
    EXPECT_EQ(rateChanged.count(), 1);
    EXPECT_EQ(wave->GetLength(), expected);
    ASSERT_EQ(wave->GetMarkerSequence()->Count(), 1);
    EXPECT_NEAR(double(wave->GetMarkerSequence()->At(0)->GetPosition()), double(half), 1.0);
  } else {
    // A copy leaves it as it was.
    EXPECT_EQ(wave->GetSampleRate(), c.rate);
    EXPECT_EQ(rateChanged.count(), 0);
    EXPECT_EQ(wave->GetLength(), frames);
    ASSERT_EQ(wave->GetMarkerSequence()->Count(), 1);
    EXPECT_EQ(wave->GetMarkerSequence()->At(0)->GetPosition(), c.rate / 2);
    EXPECT_EQ(wave->GetMainFile()->GetFileName(), TFileName(source));
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, WaveSaveAtAnotherRateTest,
                         testing::Values(TRateSave{"Stereo24bitSaveAs", 2, kFormatInt24LE, 24, "Signed",
                                                   44100, 48000, TSaveMode::kSaveAs, -120},
                                         TRateSave{"SixFloatCopy", 6, kFormatFloat32LE, 32, "Floating", 96000,
                                                   44100, TSaveMode::kSaveCopy, -125},
                                         TRateSave{"MonoSixteenBitUp", 1, kFormatInt16LE, 16, "Signed", 8000,
                                                   48000, TSaveMode::kSaveAs, -85}),
                         [](const testing::TestParamInfo<TRateSave>& info) {
                           return std::string(info.param.what);
                         });

} // namespace
