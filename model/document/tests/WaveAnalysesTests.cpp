// Range analyses over documents opened from generated Wave files: sample
// and true peaks (stored or measured), pitch, reading a range into a block.
#include "framework/appkit/TScopedProgress.h"
#include "model/document/RangeAnalysisTexts.h"
#include "model/document/TPeakSearch.h"
#include "model/document/TWave.h"
#include "model/document/TWaveAnalyses.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <cmath>

using namespace WaveTestAudio;

namespace {

constexpr frame_t kFrames = 20000;

// Quiet audio with one loud frame per channel: channel c peaks at
// 0.25 + 0.125 c (after the writer's offset of 0.5), at frame 1000 + 100 c.
float PeakedSample(int channel, frame_t frame)
{
  if (frame == 1000 + 100 * channel)
    return 0.5f - (0.25f + 0.125f * float(channel % 4));
  return 0.5f + 0.01f * float((frame % 7) - 3) / 3.0f;
}

float PeakOf(int channel)
{
  return 0.25f + 0.125f * float(channel % 4);
}

// The text of the progress bar that a pass shows, seen from the event loop
// while it runs; empty when no pass ran.
class TPassWatch
{
public:
  TPassWatch()
  {
    QTimer::singleShot(0, [this] {
      if (TScopedProgress* bar = TScopedProgress::Innermost())
        text = bar->GetText();
    });
  }
  QString text;
};

// True peaks from a meter that answers 0.9 for every channel.
class TFixedTruePeaks : public ITruePeakMeterHook
{
public:
  struct TMeter : ITruePeakMeter
  {
    void Process(const float* const*, int) override {}
    float GetPeak(int) const override { return 0.9f; }
  };
  std::unique_ptr<ITruePeakMeter> CreateMeter(int blockSize, int, double rate, float factor,
                                              int channels) const override
  {
    EXPECT_EQ(blockSize, 2048);
    EXPECT_EQ(factor, 4.0f);
    EXPECT_GT(rate, 0.0);
    EXPECT_GT(channels, 0);
    return std::make_unique<TMeter>();
  }

private:
  TScopedHook<THook<ITruePeakMeterHook>> m_installed{g_truePeakMeterHook, this};
};

class WaveAnalyses : public ::testing::Test
{
protected:
  WaveAnalyses() { InstallAudioFormats(); }

  std::unique_ptr<TWave> Open(int channels, qint32 code, frame_t frames, const TSampleFunction& value,
                              int rate = 44100)
  {
    auto document = OpenGenerated(m_folder, "analysed.wav", channels, code, frames, value, rate);
    document->GetMainFile()->OpenPeakFile(EPeakFileKind::kAudioFile, false);
    return document;
  }

  TScriptedMessages m_messages;
  TCleanup m_cleanup;
  QTemporaryDir m_folder;
};

} // namespace

TEST_F(WaveAnalyses, SamplePeaksComeFromStoredPeaksUntilTheFileIsEdited)
{
  for (const TWaveFileFormat& format : kWaveFileFormats) {
    for (int channels : {1, 2, 6}) {
      SCOPED_TRACE(testing::Message() << format.name << ", " << channels << " channels");
      auto document = Open(channels, format.format, kFrames, PeakedSample);
      const quint64 all = (quint64(1) << channels) - 1;
      const float tolerance = format.format == kFormatUnsigned8 ? 0.01f : 0.001f;
      float first = -1, second = -1;
      {
        TPassWatch watch;
        ASSERT_TRUE(TWaveAnalyses::FindPeaks(*document, 0, all, 0, kFrames - 1, first, second, 0));
        EXPECT_TRUE(watch.text.isEmpty()) << "answered at once";
      }
      EXPECT_NEAR(first, PeakOf(0), tolerance);
      EXPECT_NEAR(second, channels > 1 ? PeakOf(1) : PeakOf(0), tolerance);
      QCoreApplication::processEvents();

      // An edit of channel 0: it is two segments, so a pass measures it.
      {
        QMutexLocker lock(document->GetMutex());
        document->GetChannels()[0].ReplaceWithSilence(5000, 5099);
      }
      TPassWatch watch;
      ASSERT_TRUE(TWaveAnalyses::FindPeaks(*document, 0, all, 0, kFrames - 1, first, second, 0));
      EXPECT_EQ(watch.text, "Finding peaks");
      EXPECT_NEAR(first, PeakOf(0), tolerance);
      EXPECT_NEAR(second, channels > 1 ? PeakOf(1) : PeakOf(0), tolerance);
      document.reset();
      TAudioFile::DeletePendingAudioFiles();
    }
  }
}

TEST_F(WaveAnalyses, StoredPeaksAnswerOnlyTheWholeOfUneditedFiles)
{
  auto document = Open(2, kFormatInt16LE, kFrames, PeakedSample);
  float first = -1, second = -1;
  EXPECT_TRUE(TWaveAnalyses::GetStoredPeaks(*document, -1, 3, 0, kFrames - 1, first, second));
  EXPECT_NEAR(first, PeakOf(0), 0.001f);
  EXPECT_NEAR(second, PeakOf(1), 0.001f);
  // One channel (the right): its value in both outputs.
  EXPECT_TRUE(TWaveAnalyses::GetStoredPeaks(*document, -1, 2, 0, kFrames - 1, first, second));
  EXPECT_NEAR(first, PeakOf(1), 0.001f);
  EXPECT_EQ(second, first);
  EXPECT_FALSE(TWaveAnalyses::GetStoredPeaks(*document, -1, 3, 0, kFrames - 2, first, second))
      << "not the whole file";
  EXPECT_EQ(first + second, 0.0f);
  EXPECT_FALSE(TWaveAnalyses::GetStoredPeaks(*document, 2, 3, 0, kFrames - 1, first, second))
      << "no mid/side set";

  // The measured answer of one channel also comes twice; a range measures.
  ASSERT_TRUE(TWaveAnalyses::FindPeaks(*document, 0, 2, 0, kFrames - 1, first, second, 0));
  EXPECT_NEAR(first, PeakOf(1), 0.001f);
  EXPECT_EQ(second, first);
  ASSERT_TRUE(TWaveAnalyses::FindPeaks(*document, 0, 3, 2000, kFrames - 1, first, second, 0));
  EXPECT_LT(first, 0.02f) << "the loud frames lie before the range";
}

TEST_F(WaveAnalyses, TruePeaksAreNeverTakenFromStoredPeaks)
{
  auto document = Open(2, kFormatInt16LE, kFrames, PeakedSample);
  float first = -1, second = -1;
  {
    TFixedTruePeaks meters;
    ASSERT_TRUE(TWaveAnalyses::FindPeaks(*document, 1, 3, 0, kFrames - 1, first, second, 0));
    EXPECT_EQ(first, 0.9f);
    EXPECT_EQ(second, 0.9f);
  }
  // Without a meter the true peak measures as the sample peak.
  ASSERT_TRUE(TWaveAnalyses::FindPeaks(*document, 1, 3, 0, kFrames - 1, first, second, 0));
  EXPECT_NEAR(first, PeakOf(0), 0.001f);
}

// In the Mid/Side display the peaks are those of mid and side: a file with
// the same audio in both channels has no side at all.
TEST_F(WaveAnalyses, TheMidSideDisplayMeasuresMidAndSide)
{
  auto document = Open(2, kFormatInt16LE, kFrames, [](int, frame_t i) { return PeakedSample(0, i); });
  float first = -1, second = -1;
  ASSERT_TRUE(TWaveAnalyses::FindPeaks(*document, 0, 3, 0, kFrames - 1, first, second, 0));
  EXPECT_NEAR(second, PeakOf(0), 0.001f) << "left/right: the right channel";
  ASSERT_TRUE(TWaveAnalyses::FindPeaks(*document, 0, 3, 0, kFrames - 1, first, second, 1));
  EXPECT_GT(first, 0.1f);
  EXPECT_LT(second, 1e-6f) << "no side";
}

namespace {
float Tone(double hz, int channel, frame_t frame, double rate = 44100)
{
  return 0.5f + 0.4f * float(std::sin(2 * M_PI * hz * double(frame) / rate + channel));
}
} // namespace

TEST_F(WaveAnalyses, ThePitchOfASelectionIsThatOfItsFirstSecondInTheFirstChannel)
{
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    // 440 Hz for a second in the first channel, then 660 Hz; 300 Hz in the second.
    auto document = Open(channels, kFormatFloat32LE, 2 * 44100, [](int c, frame_t i) {
      return Tone(c == 0 ? (i < 44100 ? 440.0 : 660.0) : 300.0, c, i);
    });
    document->SetSelection(0, 2 * 44100 - 1, 3, false, true);
    EXPECT_NEAR(TWaveAnalyses::FindSelectionPitch(*document, 0).Value(), 440.0f, 1.0f);
    EXPECT_NEAR(TWaveAnalyses::DetectPitch(*document, {44100, 2 * 44100 - 1}, 0), 660.0f, 1.5f);
  }
  // A tone rich in harmonics has the pitch of its fundamental.
  auto rich = Open(1, kFormatInt24LE, 44100, [](int, frame_t i) {
    float value = 0.5f;
    for (int h = 1; h <= 5; ++h)
      value += 0.3f / float(h) * float(std::sin(2 * M_PI * 220.0 * h * double(i) / 44100.0));
    return value;
  });
  EXPECT_NEAR(TWaveAnalyses::DetectPitch(*rich, {0, 44099}, 0), 220.0f, 1.0f);

  auto silent = Open(1, kFormatInt16LE, 44100, [](int, frame_t) { return 0.5f; });
  EXPECT_EQ(TWaveAnalyses::DetectPitch(*silent, {0, 44099}, 0), 0.0f);
  EXPECT_EQ(TWaveAnalyses::DetectPitch(*silent, {10, 11}, 0), 0.0f) << "too short for a spectrum";
  const TResult<float> unselected = TWaveAnalyses::FindSelectionPitch(*silent, 0);
  ASSERT_FALSE(unselected.IsOk());
  EXPECT_EQ(unselected.Error().text, "Please select a range in the Audio File window.");
}

TEST_F(WaveAnalyses, ARangeIsReadIntoABlockThatGrowsAsNeeded)
{
  for (int channels : {1, 2, 6}) {
    SCOPED_TRACE(channels);
    auto document = Open(channels, kFormatInt24LE, 5000, DocumentSample);
    const TChannels samples = ReadChannels(*document);
    const quint64 mask = channels == 6 ? 0x2A : (quint64(1) << channels) - 1; // channels 1, 3, 5 of six
    std::vector<size_t> read;
    for (size_t c = 0; c < size_t(channels); ++c)
      if (mask & (quint64(1) << c))
        read.push_back(c);
    TSampleBlock block;
    ASSERT_TRUE(TWaveAnalyses::ReadRangeToBuffers(*document, mask, {100, 3099}, block, 0));
    ASSERT_EQ(block.channelCount, int(read.size()));
    EXPECT_GE(block.capacity, 3000);
    for (size_t k = 0; k < read.size(); ++k)
      EXPECT_EQ(std::vector<float>(block.channels[k], block.channels[k] + 3000),
                std::vector<float>(samples[read[k]].begin() + 100, samples[read[k]].begin() + 3100));
    // A shorter range fits the block as it is.
    const float* before = block.channels[0];
    ASSERT_TRUE(TWaveAnalyses::ReadRangeToBuffers(*document, mask, {0, 9}, block, 0));
    EXPECT_EQ(block.channels[0], before);
    EXPECT_EQ(std::vector<float>(block.channels[0], block.channels[0] + 10),
              std::vector<float>(samples[read[0]].begin(), samples[read[0]].begin() + 10));
    EXPECT_FALSE(TWaveAnalyses::ReadRangeToBuffers(*document, mask, {10, 9}, block, 0));
  }
}

TEST(RangeAnalysisTexts, TheMinimumDurationIsWrittenInDecimal)
{
  EXPECT_EQ(ShortAudioMessage(50), "This process must be applied to at least 50 milliseconds of audio.");
  EXPECT_EQ(ShortAudioMessage(1200), "This process must be applied to at least 1200 milliseconds of audio.");
}
