// Every offline tool on 16-bit, 24-bit and float files of one, two and six
// channels, on a selection and on the whole file: the result is what the
// tool makes, and undo and redo bring back the samples exactly.
#include "engine/offline/CurveProcessing.h"
#include "engine/offline/Normalize.h"
#include "engine/offline/SampleRateConversion.h"
#include "engine/offline/SilenceGeneration.h"
#include "engine/offline/StretchProcessing.h"
#include "engine/offline/TNormalizerConfig.h"
#include "engine/offline/TPitchCorrectionConfig.h"
#include "engine/offline/TSilenceConfig.h"
#include "engine/offline/TTimeStretchConfig.h"
#include "engine/offline/tests/OfflineTestSupport.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TWaveSampleRewriting.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace OfflineTest;

// Runs a table of editing tools over generated files and compares each result with one worked out
// by formula. Tools() supplies, per tool, a function that runs it, the expected length and undo
// name and, where the samples can be predicted, a function for them. The single test combines each
// tool with three formats, three channel counts and two ranges, and makes a fresh file for each
// combination. It checks the result first, then undoes and redoes it against copies of the samples
// taken before and after the tool ran. The formulas repeat the presets' numbers, so the two must
// be changed together.
constexpr frame_t kFrames = 12000;

// Whole multiples of 1/128 from -50/128 to 50/128, which 16-bit files store exactly (1/128 is 256
// steps). As 7 and 101 share no factor, any 101 successive frames of a channel hold every level,
// so each channel reaches the full peak in both ranges tested.
float Level(int channel, frame_t frame)
{
  return float(((frame * 7 + channel * 13) % 101) - 50) / 128.0f;
}

struct TFormatCase
{
  const char* name;
  qint32 format;
  float tolerance; // one step of the stored format
};
const TFormatCase kFormats[] = {{"16-bit", kFormatInt16LE, 1.0f / 32768},
                                {"24-bit", kFormatInt24LE, 1.0f / 8388608},
                                {"float", kFormatFloat32LE, 1e-7f}};
// Six channels also exercise the refusal of the tools marked upToTwoChannels.
const int kChannelCounts[] = {1, 2, 6};

// The table fills this by position, so the order of the fields matters; the last two have defaults
// and may be left out.
struct TTool
{
  const char* name;
  // Runs the tool over first ... last of every channel.
  std::function<TStatus(TWave&, frame_t, frame_t)> run;
  // The expected sample at a frame of the result, from the source; none:
  // only the length is checked.
  std::function<float(int channel, frame_t frame, frame_t first, frame_t last)> expected;
  // first and last are both inside the range, so it holds last - first + 1 frames.
  frame_t (*length)(frame_t fileLength, frame_t first, frame_t last);
  const char* undoName;
  // When set, a file with more channels must make the tool fail and leave no undo step.
  bool upToTwoChannels = false;
  frame_t lengthSlack = 0; // how far the length may miss for a tool that rounds it
};

frame_t SameLength(frame_t length, frame_t, frame_t)
{
  return length;
}

frame_t StretchedLength(frame_t length, frame_t first, frame_t last)
{
  // For the selection, 6000 frames become 9000 and the file grows from 12000 to 15000; the whole
  // file becomes 18000.
  return length + frame_t(double(last - first + 1) * 1.5) - (last - first + 1);
}

// Levels a 16-bit noise file stores exactly, that stay exact at half gain.
float Noise(int channel, frame_t frame)
{
  return float(((frame * 3 + channel * 5) % 64) - 32) / 128.0f;
}
// Shorter than the 1000 frames inserted, so the noise has to start over. The restart shows: on
// channel 0, frame 300 of the pattern would be -28/128 if it ran on, but is -32/128 when it starts
// again.
constexpr frame_t kNoiseFrames = 300;

frame_t InsertedLength(frame_t length, frame_t, frame_t)
{
  return length + 1000;
}

// The silence tools insert 1000 frames at the cursor with hard edges.
TSilenceConfig SilenceOfAThousandFramesWithoutFades()
{
  TSilenceConfig preset;
  preset.m_destination = TSilenceConfig::kInsertAtCursor;
  // InsertedLength and the expected samples of both silence tools count on this number.
  preset.m_length = 1000;
  preset.m_fades = false;
  return preset;
}

TEnvelope FadeOut(frame_t length)
{
  // Positions count from the start of the range, and the last point sits on its last frame, which
  // therefore becomes exactly zero. The range needs at least two frames.
  return Curve({{0, 1.0f}, {double(length - 1), 0.0f}});
}

// An octave up over the range: it keeps half its length (to a few frames).
frame_t BentLength(frame_t length, frame_t first, frame_t last)
{
  // The 6000 selected frames shrink to 3000, which leaves a file of 9000.
  return length - (last - first + 1) / 2;
}

frame_t ResampledLength(frame_t length, frame_t, frame_t)
{
  // 12000 frames give 13061.22, rounded to 13061; the table allows the tool to differ by two.
  return frame_t(double(length) * 48000.0 / 44100.0 + 0.5);
}

std::vector<TTool> Tools()
{
  std::vector<TTool> tools;
  tools.push_back({"gain",
                   [](TWave& w, frame_t f, frame_t l) {
                     return TWaveSampleRewriting::ChangeGain(w, w.GetChannelMask(), f, l, 0, 0.5f);
                   },
                   [](int c, frame_t i, frame_t f, frame_t l) {
                     return i >= f && i <= l ? Level(c, i) * 0.5f : Level(c, i);
                   },
                   &SameLength, "Change gain"});
  tools.push_back({"normalizer",
                   [](TWave& w, frame_t f, frame_t l) {
                     TNormalizerConfig preset;
                     preset.m_level = 0.25f;
                     // Each channel is scaled by its own peak. They all peak at 50/128, so the
                     // expected factor is the same everywhere: 0.25 / 0.390625 = 0.64.
                     preset.m_stereoLink = false;
                     return NormalizeRange(w, w.GetChannelMask(), f, l, preset, 0);
                   },
                   [](int c, frame_t i, frame_t f, frame_t l) {
                     return i >= f && i <= l ? Level(c, i) * (0.25f / (50.0f / 128.0f)) : Level(c, i);
                   },
                   &SameLength, "Level Normalizer"});
  tools.push_back({"level envelope",
                   [](TWave& w, frame_t f, frame_t l) {
                     return ApplyLevelEnvelope(w, w.GetChannelMask(), f, l, FadeOut(l - f + 1), 0);
                   },
                   [](int c, frame_t i, frame_t f, frame_t l) {
                     if (i < f || i > l)
                       return Level(c, i);
                     return Level(c, i) * float(1.0 - double(i - f) / double(l - f));
                   },
                   &SameLength, "Level envelope"});
  tools.push_back({"silence",
                   [](TWave& w, frame_t f, frame_t) {
                     const TSilenceConfig preset = SilenceOfAThousandFramesWithoutFades();
                     // A last frame before the first makes the selection empty; the tool then
                     // works from the cursor alone, and the end of the range plays no part.
                     w.SetSelection(1, 0, false);
                     w.SetCursorPosition(f, false);
                     return ApplySilence(w, preset, 0);
                   },
                   [](int c, frame_t i, frame_t f, frame_t) {
                     return i < f ? Level(c, i) : i < f + 1000 ? 0.0f : Level(c, i - 1000);
                   },
                   &InsertedLength, "Silence"});
  tools.push_back({"background noise",
                   [](TWave& w, frame_t f, frame_t) {
                     TSilenceConfig preset = SilenceOfAThousandFramesWithoutFades();
                     preset.m_kind = TSilenceConfig::kBackgroundNoise;
                     preset.m_noiseFile = NewGeneratedWavePath();
                     preset.m_noiseGain = 0.5f;
                     // The noise file gets as many channels as the wave. If writing fails, the
                     // error goes back as the tool's own status, so the test stops with that text.
                     if (!WriteGeneratedWave(preset.m_noiseFile, w.GetChannelCount(), kFormatInt16LE,
                                             kNoiseFrames, &Noise))
                       return TStatus(TError{QStringLiteral("no noise file")});
                     w.SetSelection(1, 0, false);
                     w.SetCursorPosition(f, false);
                     return ApplySilence(w, preset, 0);
                   },
                   [](int c, frame_t i, frame_t f, frame_t) {
                     // Three parts: the source before the cursor, the noise repeated at half gain,
                     // then the source moved back by 1000 frames.
                     return i < f          ? Level(c, i)
                            : i < f + 1000 ? Noise(c, (i - f) % kNoiseFrames) * 0.5f
                                           : Level(c, i - 1000);
                   },
                   &InsertedLength, "Silence"});
  tools.push_back({"time stretch",
                   [](TWave& w, frame_t f, frame_t l) {
                     TTimeStretchConfig preset;
                     preset.m_ratio = 1.5;
                     return TimeStretchWave(w, w.GetChannelMask(), f, l, preset, 0);
                   },
                   nullptr, &StretchedLength, "Time Stretching", true});
  tools.push_back({"pitch shift",
                   [](TWave& w, frame_t f, frame_t l) {
                     TPitchCorrectionConfig preset;
                     // Length preservation stays at the preset's default, under which the range
                     // keeps its length, unlike in the pitch bend below.
                     preset.m_semitones = 3;
                     return PitchShiftRange(w, w.GetChannelMask(), f, l, preset, 0);
                   },
                   nullptr, &SameLength, "Pitch Shift", true});
  tools.push_back(
      {"pitch bend",
       [](TWave& w, frame_t f, frame_t l) {
         // The curve is flat at 2.0 from the first frame to the last, the constant octave on which
         // BentLength relies.
         return ApplyPitchBend(w, w.GetChannelMask(), f, l, Curve({{0, 2.0f}, {double(l - f), 2.0f}}), 12, 0);
       },
       nullptr, &BentLength, "Pitch bend", false, 3});
  // The whole file, with a selection or without.
  tools.push_back({"sample-rate conversion",
                   [](TWave& w, frame_t, frame_t) { return ConvertWaveSampleRate(w, 48000, 1); }, nullptr,
                   &ResampledLength, "Resample", false, 2});
  return tools;
}

TEST(ToolsOnFiles, EveryToolOnEveryFormatAndChannelCountUndoesAndRedoesExactly)
{
  QTemporaryDir folder;
  TScopedScriptedMessages messages;
  for (const TTool& tool : Tools())
    for (const TFormatCase& format : kFormats)
      for (int channels : kChannelCounts)
        for (bool whole : {false, true}) {
          SCOPED_TRACE(std::string(tool.name) + ", " + format.name + ", " + std::to_string(channels) +
                       " channels, " + (whole ? "whole file" : "selection"));
          // The name holds only format and channel count, so later tools write the same path
          // again; each pass starts from newly generated samples.
          auto wave =
              OpenGeneratedWave(folder.filePath(QStringLiteral("%1-%2.wav").arg(format.name).arg(channels)),
                                channels, format.format, kFrames, &Level);
          ASSERT_TRUE(wave);
          // Read back from the opened wave, so undo is compared with what the format really stored
          // and not with the formula.
          const TChannels before = ReadChannels(*wave);
          const frame_t first = whole ? 0 : 3000;
          // The selection covers 6000 frames and leaves 3000 on either side, where the expected
          // functions also check that the audio is unchanged or only moved.
          const frame_t last = whole ? kFrames - 1 : 8999;
          const TStatus done = tool.run(*wave, first, last);
          // Handled before the success check, because here a failure is the right result and there
          // is nothing to undo.
          if (tool.upToTwoChannels && channels > 2) {
            EXPECT_FALSE(done) << "refused";
            EXPECT_EQ(wave->GetNumUndoableOperations(), 0);
            continue;
          }
          ASSERT_TRUE(done) << done.Error().text.toStdString();
          // Checked before any sample is compared, so a wrong length ends the test first.
          ASSERT_NEAR(double(wave->GetLength()), double(tool.length(kFrames, first, last)),
                      double(tool.lengthSlack));
          const TChannels after = ReadChannels(*wave);
          if (tool.expected) {
            for (int c = 0; c < channels; ++c) {
              // Steps of 7 still meet all 101 levels, again because the two numbers share no
              // factor.
              for (frame_t i = 0; i < wave->GetLength(); i += 7) {
                // One step of the format plus one percent for rounding in the comparison: about
                // 3.08e-5 for 16-bit.
                ASSERT_NEAR(after[size_t(c)][size_t(i)], tool.expected(c, i, first, last),
                            format.tolerance * 1.01f)
                    << "channel " << c << " frame " << i;
              }
            }
          }
          // Exactly one step, so the single undo below must restore the whole edit, its length
          // included.
          ASSERT_EQ(wave->GetNumUndoableOperations(), 1);
          EXPECT_EQ(wave->GetLastUndoMemento()->GetName(), tool.undoName);
          ASSERT_TRUE(wave->UndoOperation());
          ExpectSameSamples(ReadChannels(*wave), before);
          ASSERT_TRUE(wave->RedoOperation());
          // Redo is held to the samples read before the undo. For tools without an expected
          // function, this and the undo check are the only tests of the samples themselves.
          ExpectSameSamples(ReadChannels(*wave), after);
        }
}

} // namespace
