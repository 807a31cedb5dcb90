// The silence generator: inserted, appended and replacing silence with
// edge fades exact to the frame, markers after an insertion, background
// noise from a file of every sample format, and the refusals.
#include "engine/offline/SilenceGeneration.h"
#include "engine/offline/TSilenceConfig.h"
#include "engine/offline/tests/OfflineTestSupport.h"
#include "model/audio/TMarker.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace OfflineTest;

float One(int, frame_t)
{
  // At a constant 1.0 each sample of a result reads directly as the fade's gain at that frame.
  return 1.0f;
}

TEST(Silence, FadeLengthsShrinkAndVanishAtTheEdges)
{
  // Insert in the middle: both fades; at frame 0 no fade-out; at the end no fade-in.
  EXPECT_EQ(SilenceFades(1000, 1999, 10000, 1, 441).fadeOut, 441);
  EXPECT_EQ(SilenceFades(1000, 1999, 10000, 1, 441).fadeIn, 441);
  // No audio comes before frame 0 to be faded out, and none follows a silence that starts at
  // 10000, the length of the file.
  EXPECT_EQ(SilenceFades(0, 999, 10000, 1, 441).fadeOut, 0);
  EXPECT_EQ(SilenceFades(10000, 10999, 10000, 1, 441).fadeIn, 0);
  // 100 frames of silence with 441-frame fades on both sides: 50 each.
  EXPECT_EQ(SilenceFades(1000, 1099, 10000, 1, 441).fadeOut, 50);
  EXPECT_EQ(SilenceFades(1000, 1099, 10000, 1, 441).fadeIn, 50);
  // A fade of one frame is none.
  EXPECT_EQ(SilenceFades(1000, 1999, 10000, 1, 1).fadeOut, 0);
}

TEST(Silence, AnInsertionWithFadesGrowsTheFileByItsLengthAndMovesLaterMarkers)
{
  auto wave = MakeWave(2, 10000, &One);
  wave->GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>(QString(), QString(), 7000));
  wave->SetCursorPosition(5000, false);
  TSilenceConfig preset;
  preset.m_destination = TSilenceConfig::kInsertAtCursor;
  preset.m_length = 2000;
  // 10 ms at 44100 Hz are the 441 frames counted on below.
  preset.m_fadeTime = 10;
  ASSERT_TRUE(ApplySilence(*wave, preset, 0));
  ASSERT_EQ(wave->GetLength(), 12000);
  const TChannels result = ReadChannels(*wave);
  for (int c = 0; c < 2; ++c) {
    const auto& s = result[size_t(c)];
    EXPECT_FLOAT_EQ(s[4558], 1.0f);
    // The fades lie in the audio around the insertion, so the silence keeps its full 2000 frames.
    // The fade-out takes frames 4559 ... 4999, with gains from 440/441 down to 0. The silence
    // follows in 5000 ... 6999, and the fade-in takes 7000 ... 7440, with gains from 1/441 up to
    // 1.
    EXPECT_FLOAT_EQ(s[4559], 440.0f / 441.0f) << "the fade-out's first frame";
    EXPECT_FLOAT_EQ(s[4999], 0.0f) << "its last";
    EXPECT_FLOAT_EQ(s[5000], 0.0f);
    EXPECT_FLOAT_EQ(s[6999], 0.0f);
    EXPECT_FLOAT_EQ(s[7000], 1.0f / 441.0f) << "the fade-in's first frame";
    EXPECT_FLOAT_EQ(s[7440], 1.0f) << "its last";
  }
  // The marker at 7000 lies after the cursor and moves by the 2000 frames inserted; the single
  // undo below has to move it back as well.
  EXPECT_EQ(wave->GetMarkerSequence()->At(0)->GetPosition(), 9000);
  ASSERT_EQ(wave->GetNumUndoableOperations(), 1) << "one step";
  EXPECT_EQ(wave->GetLastUndoMemento()->GetName(), "Silence");
  ASSERT_TRUE(wave->UndoOperation());
  EXPECT_EQ(wave->GetLength(), 10000);
  EXPECT_EQ(wave->GetMarkerSequence()->At(0)->GetPosition(), 7000);
}

TEST(Silence, ReplacingASelectionTakesTheSilencesLength)
{
  // One length above and one below the 1000 selected frames (2000 ... 2999, both ends included),
  // so the file grows to 93100 frames in one case and shrinks to 49300 in the other.
  for (frame_t length : {frame_t(44100), frame_t(300)}) {
    SCOPED_TRACE(length);
    auto wave = MakeWave(1, 50000, &One);
    wave->SetSelection(2000, 2999, 1, false, false);
    TSilenceConfig preset;
    preset.m_destination = TSilenceConfig::kReplaceSelection;
    preset.m_length = length;
    preset.m_fades = false;
    ASSERT_TRUE(ApplySilence(*wave, preset, 0));
    ASSERT_EQ(wave->GetLength(), 50000 - 1000 + length);
    const auto s = ReadChannels(*wave)[0];
    EXPECT_FLOAT_EQ(s[1999], 1.0f);
    EXPECT_FLOAT_EQ(s[2000], 0.0f);
    EXPECT_FLOAT_EQ(s[size_t(2000 + length - 1)], 0.0f);
    EXPECT_FLOAT_EQ(s[size_t(2000 + length)], 1.0f);
    EXPECT_EQ(wave->GetNumUndoableOperations(), 1);
  }
}

TEST(Silence, UntilTheCursorInsideTheFileInsertsAndRefusalsChangeNothing)
{
  // The document keeps its cursor within the file, where "From End of File
  // until Cursor" acts as "Insert at Cursor".
  auto wave = MakeWave(1, 10000, &One);
  wave->SetCursorPosition(5000, false);
  TSilenceConfig preset;
  preset.m_destination = TSilenceConfig::kUntilCursor;
  preset.m_length = 100;
  ASSERT_TRUE(ApplySilence(*wave, preset, 0));
  EXPECT_EQ(wave->GetLength(), 10100);
  // Frame 5050 is in the middle of the 100 silent frames at 5000 ... 5099.
  EXPECT_FLOAT_EQ(ReadChannels(*wave)[0][5050], 0.0f);

  auto other = MakeWave(2, 10000, &One);
  preset.m_destination = TSilenceConfig::kReplaceSelection;
  const TStatus noSelection = ApplySilence(*other, preset, 0);
  ASSERT_FALSE(noSelection);
  // Only the end is compared, because the message opens with a quoted name.
  EXPECT_TRUE(noSelection.Error().text.endsWith("\" has no audio selection; please make an audio selection."))
      << noSelection.Error().text.toStdString();
  other->SetSelection(100, 199, 1, false, false);
  EXPECT_FALSE(ApplySilence(*other, preset, 1)) << "fades in the Mid/Side display";
  preset.m_fades = false;
  // 50 frames in place of the 100 selected would also change the length, and only one channel is
  // selected.
  preset.m_length = 50;
  EXPECT_FALSE(ApplySilence(*other, preset, 1)) << "one channel in the Mid/Side display";
  EXPECT_EQ(other->GetNumUndoableOperations(), 0);
  EXPECT_EQ(other->GetLength(), 10000);
}

TEST(Silence, BackgroundNoiseOfEveryFormatFillsBetweenTheFadesLoopedOrCut)
{
  QTemporaryDir folder;
  // The gap between the fades holds 2118 frames, so 50 frames of noise have to be looped and 5000
  // cut.
  for (const TWaveFileFormat& format : kWaveFileFormats)
    for (frame_t noiseFrames : {frame_t(50), frame_t(5000)}) {
      SCOPED_TRACE(std::string(format.name) + ", " + std::to_string(noiseFrames) + " noise frames");
      TSilenceConfig preset;
      preset.m_noiseFile =
          folder.filePath(QStringLiteral("noise-%1-%2.wav").arg(format.name).arg(noiseFrames));
      ASSERT_TRUE(WriteGeneratedWave(preset.m_noiseFile, 2, format.format, noiseFrames, &ExactLevel));
      preset.m_kind = TSilenceConfig::kBackgroundNoise;
      preset.m_noiseGain = 0.25f;
      preset.m_destination = TSilenceConfig::kReplaceSelection;
      // The length comes from the selection, 3000 frames, which is why m_length is not set and the
      // file stays at 10000.
      preset.m_asSelection = true;
      auto wave = MakeWave(2, 10000, &One);
      wave->SetSelection(2000, 4999, 3, false, false);
      ASSERT_TRUE(ApplySilence(*wave, preset, 0));
      ASSERT_EQ(wave->GetLength(), 10000);
      const TChannels result = ReadChannels(*wave);
      for (int c = 0; c < 2; ++c) {
        const auto& s = result[size_t(c)];
        // With a selection replaced, the fades lie inside it: 2000 ... 2440 out and 4559 ... 4999
        // in. That leaves 3000 - 2 * 441 = 2118 frames of noise from 2441 on.
        EXPECT_FLOAT_EQ(s[2000], 440.0f / 441.0f) << "the audio fades out first";
        EXPECT_FLOAT_EQ(s[2440], 0.0f);
        // The noise starts at its own first frame right after the fade-out; with 50 frames it
        // begins again at 2491. Both channels are compared, so swapped ones would show.
        for (frame_t k = 0; k < 2118; ++k)
          ASSERT_FLOAT_EQ(s[size_t(2441 + k)], ExactLevel(c, k % noiseFrames) * 0.25f) << "noise frame " << k;
        EXPECT_FLOAT_EQ(s[4559], 1.0f / 441.0f) << "then fades back in";
        EXPECT_FLOAT_EQ(s[5000], 1.0f);
      }
      ASSERT_EQ(wave->GetNumUndoableOperations(), 1);
      ASSERT_TRUE(wave->UndoOperation());
      // Frame 3000 was noise a moment ago; undo has to bring the audio back.
      EXPECT_FLOAT_EQ(ReadChannels(*wave)[1][3000], 1.0f);
    }
}

TEST(Silence, ANoiseFileThatCannotServeIsNamedAndChangesNothing)
{
  QTemporaryDir folder;
  const QString garbage = folder.filePath(QStringLiteral("garbage.wav"));
  QFile file(garbage);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // 600 bytes of one letter: long enough to hold a header, but without the RIFF mark a Wave file
  // begins with.
  file.write(QByteArray(600, 'x'));
  file.close();
  // This file differs from the document only in its channels and the next only in its rate, so
  // each condition is tried alone.
  const QString mono = folder.filePath(QStringLiteral("mono.wav"));
  ASSERT_TRUE(WriteGeneratedWave(mono, 1, kFormatInt16LE, 1000, &ExactLevel));
  const QString otherRate = folder.filePath(QStringLiteral("48k.wav"));
  ASSERT_TRUE(WriteGeneratedWave(otherRate, 2, kFormatInt16LE, 1000, &ExactLevel, 48000));
  const QString empty = folder.filePath(QStringLiteral("empty.wav"));
  ASSERT_TRUE(WriteGeneratedWave(empty, 2, kFormatInt16LE, 0, &ExactLevel));
  const struct
  {
    QString name;
    const char* cause;
  } cases[] = {{folder.filePath(QStringLiteral("missing.wav")), "cannot be read"},
               {garbage, "cannot be read"},
               {mono, "must have the channels and the sample rate"},
               {otherRate, "must have the channels and the sample rate"},
               {empty, "holds no audio"},
               {QString(), "Please choose the background noise file."}};
  TScopedScriptedMessages messages;
  for (const auto& noise : cases) {
    SCOPED_TRACE(noise.name.toStdString());
    auto wave = MakeWave(2, 10000, &One);
    wave->SetCursorPosition(5000, false);
    TSilenceConfig preset;
    preset.m_destination = TSilenceConfig::kInsertAtCursor;
    preset.m_kind = TSilenceConfig::kBackgroundNoise;
    preset.m_noiseFile = noise.name;
    const TStatus done = ApplySilence(*wave, preset, 0);
    ASSERT_FALSE(done);
    EXPECT_TRUE(done.Error().text.contains(noise.name)) << done.Error().text.toStdString();
    // The cause is checked besides the name, so that a file refused for the wrong reason fails the
    // test.
    EXPECT_TRUE(done.Error().text.contains(QLatin1String(noise.cause))) << done.Error().text.toStdString();
    EXPECT_EQ(wave->GetLength(), 10000);
    EXPECT_EQ(wave->GetNumUndoableOperations(), 0);
    // Frame 5000 is where the insertion would have begun.
    EXPECT_FLOAT_EQ(ReadChannels(*wave)[0][5000], 1.0f);
  }
}

} // namespace
