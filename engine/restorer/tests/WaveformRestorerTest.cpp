/*
 * Runs the repair path against two libraries. The real bundle is judged by its results on sines
 * with planted clicks, on a straight line and on the length limit. The stub records what it was
 * handed, which lets the tests check context, extension limits, initialisation and the mid/side
 * path from the bundle's side. Both are function-local statics shared by the tests, so the stub's
 * counters and last-call record carry over from one test to the next.
 */
#include "engine/restorer/RestorationTexts.h"
#include "engine/restorer/TWaveformRestorer.h"
#include "engine/restorer/WaveformRestoration.h"
#include "model/document/tests/GeneratedWaveFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace WaveTestAudio;

// 441 Hz at 44100 Hz makes a period of exactly 100 frames. The phase shift of 0.7 per channel
// keeps the channels different, so a mix-up between them would show.
float CleanSine(int channel, frame_t frame)
{
  return static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 441.0 * frame / 44100.0 + channel * 0.7));
}

struct TClick
{
  frame_t first;
  int length;
};
// At 44100 Hz the lengths are about 0.3, 0.9 and 2.3 ms. The clicks lie thousands of frames apart,
// so none falls into the context of another, which is at most 1423 frames on either side.
const TClick kClicks[] = {{5000, 12}, {12345, 40}, {30000, 100}};

// Inside a click the value flips between -0.95 and 0.95 on each frame, far from the smooth sine,
// and odd channels get the opposite sign.
float Clicked(int channel, frame_t frame)
{
  for (const TClick& click : kClicks) {
    if (frame >= click.first && frame < click.first + click.length)
      return ((frame - click.first) % 2 ? 0.95f : -0.95f) * (channel % 2 ? -1.0f : 1.0f);
  }
  return CleanSine(channel, frame);
}

// The mean squared distance from the undamaged sine, in decibels. The tiny addend keeps the
// logarithm finite: a perfect repair gives -300 dB.
double ResidualDb(const std::vector<float>& samples, int channel, const TClick& click)
{
  double sum = 0.0;
  for (frame_t i = click.first; i < click.first + click.length; ++i) {
    const double d = samples[static_cast<size_t>(i)] - CleanSine(channel, i);
    sum += d * d;
  }
  return 10.0 * std::log10(sum / click.length + 1e-30);
}

// A missing id is recorded as a failure but does not stop the test; the -1 returned then makes
// RestoreWaveform answer an error, as no method has that index.
int IndexOfId(const TWaveformRestorer& restorer, int id)
{
  const int index = restorer.IndexOfId(id);
  EXPECT_GE(index, 0) << "the bundle offers method " << id;
  return index;
}

// One instance serves all tests in the process, so the library is loaded once and its "init" runs
// at most once.
TWaveformRestorer& Bundle()
{
  static TWaveformRestorer restorer(QStringLiteral(RESTORER_BUNDLE_PATH));
  return restorer;
}

TWaveformRestorer& Stub()
{
  static TWaveformRestorer restorer(QStringLiteral(RESTORER_STUB_PATH));
  return restorer;
}

// Reaches entries that only the stub exports. The cast is unchecked, so F has to match the
// exported signature exactly.
template <class F> F StubEntry(const char* name)
{
  return reinterpret_cast<F>(Stub().resolve(name));
}

} // namespace

TEST(WaveformRestorer, RepairsClicksInASine)
{
  ASSERT_TRUE(Bundle().IsUsable()) << Bundle().errorString().toStdString();
  for (const auto& format : {kWaveFileFormats[1], kWaveFileFormats[2], kWaveFileFormats[4]}) {
    for (int channels : {1, 2, 6}) {
      for (int id : {16, 17}) {
        SCOPED_TRACE(testing::Message() << format.name << ", " << channels << " channels, method " << id);
        auto wave = OpenGeneratedWave(NewGeneratedWavePath(), channels, format.format, 44100, &Clicked);
        ASSERT_TRUE(wave);
        // Read back from the wave and not computed, so that rounding by the file format is already
        // part of the comparison.
        const TChannels damaged = ReadChannels(*wave);
        // The clicks are repaired one after another in the same wave, each by its own request.
        for (const TClick& click : kClicks) {
          TRestorationRequest request;
          request.channelMask = wave->GetChannelMask();
          request.first = click.first;
          // The last frame is inclusive: the click at 5000 with 12 frames ends at 5011.
          request.last = click.first + click.length - 1;
          request.methodIndex = IndexOfId(Bundle(), id);
          TFrameRange written;
          request.outRange = &written;
          const auto result = RestoreWaveform(&Bundle(), *wave, request);
          ASSERT_TRUE(result.IsOk()) << result.Error().text.toStdString();
          EXPECT_EQ(result.Value(), ERestorationOutcome::kRepaired);
          // The bundle reports no extension for these methods, so the range written is the
          // selection itself.
          EXPECT_EQ(written.first, request.first);
          EXPECT_EQ(written.last, request.last);
        }
        const TChannels repaired = ReadChannels(*wave);
        for (int c = 0; c < channels; ++c) {
          for (const TClick& click : kClicks) {
            const double before = ResidualDb(damaged[c], c, click);
            const double after = ResidualDb(repaired[c], c, click);
            // 30 dB less means that the remaining error has at most a thousandth of its former
            // power.
            EXPECT_LE(after, before - 30.0) << "channel " << c << ", click at " << click.first;
          }
          // Nothing outside the clicks moved by more than a stored step.
          for (frame_t i = 0; i < 44100; i += 7) {
            // A step of 7 frames keeps the check quick and still passes close by each click's
            // edges.
            bool inClick = false;
            for (const TClick& click : kClicks)
              inClick |= i >= click.first && i < click.first + click.length;
            if (!inClick)
              ASSERT_NEAR(repaired[c][i], damaged[c][i], 1e-6) << "frame " << i;
          }
        }
        EXPECT_EQ(LatestUndoStepName(*wave), QStringLiteral("Waveform Restoration"));
      }
    }
  }
}

// The 20 selected samples span 19 steps, and the end samples 500 and 519 must keep their values,
// as the line is drawn between them.
TEST(WaveformRestorer, LinearInterpolationDrawsALine)
{
  auto wave = MakeWave(2, 2000, &CleanSine);
  TRestorationRequest request;
  request.channelMask = 3;
  request.first = 500;
  request.last = 519;
  request.methodIndex = IndexOfId(Bundle(), 0);
  ASSERT_TRUE(RestoreWaveform(&Bundle(), *wave, request).IsOk());
  const TChannels result = ReadChannels(*wave);
  for (int c = 0; c < 2; ++c) {
    const float a = CleanSine(c, 500), b = CleanSine(c, 519);
    for (int i = 0; i < 20; ++i)
      EXPECT_NEAR(result[c][500 + i], a + (b - a) * i / 19.0f, 1e-6);
  }
}

TEST(WaveformRestorer, RefusesSelectionsOverSixtySeconds)
{
  const int rate = 8000;
  struct TCase
  {
    frame_t last;
    bool refused;
  };
  // The last frame is inclusive, so 60 * rate - 1 selects exactly 60 seconds and passes, while 60
  // * rate is one frame too many.
  for (const TCase& c : {TCase{60 * rate - 1, false}, TCase{60 * rate, true}}) {
    SCOPED_TRACE(c.last);
    // One spike in silence: a line between two silent ends wipes it out, so frame 1000 alone tells
    // whether the repair ran.
    auto wave = MakeWave(
        1, 61 * rate, [](int, frame_t i) { return i == 1000 ? 0.9f : 0.0f; }, rate);
    TRestorationRequest request;
    request.channelMask = 1;
    request.first = 0;
    request.last = c.last;
    request.methodIndex = IndexOfId(Bundle(), 0);
    const auto result = RestoreWaveform(&Bundle(), *wave, request);
    if (c.refused) {
      ASSERT_FALSE(result.IsOk());
      EXPECT_EQ(
          result.Error().text,
          QStringLiteral("Too many samples are selected: the selection should not be longer than 60 seconds. "
                         "Please modify the selection."));
      // A refused selection must leave the spike as it was.
      EXPECT_EQ(ReadChannels(*wave)[0][1000], 0.9f);
    } else {
      ASSERT_TRUE(result.IsOk());
      EXPECT_EQ(ReadChannels(*wave)[0][1000], 0.0f);
    }
  }
  // Without a bundle nothing happens, silently.
  auto wave = MakeWave(1, 1000, &CleanSine);
  // The selection itself is valid, so the null restorer is the reason for the error.
  TRestorationRequest request;
  request.channelMask = 1;
  request.last = 10;
  const auto none = RestoreWaveform(nullptr, *wave, request);
  ASSERT_FALSE(none.IsOk());
  EXPECT_TRUE(none.Error().IsSilent());
}

TEST(WaveformRestorer, GivesContextAndLimitsExtensions)
{
  ASSERT_TRUE(Stub().IsUsable());
  using TLastCall = void (*)(int*, int*, int*, float*, float*, bool*);
  // The stub's exports are plain functions, reached by name and outside TWaveformRestorer's own
  // interface.
  const auto lastCall = StubEntry<TLastCall>("stubLastCall");
  const auto inits = StubEntry<int (*)()>("stubInits");
  int offset = 0, length = 0, channels = 0;
  // The stub copies 64 floats into each array, so they must not be smaller.
  float head0[64], head1[64];
  bool equal = false;

  // A selection 10 frames after the start with 100 ms of context: silence
  // in front, the selection at index pre; "init" once.
  auto wave = MakeWave(2, 44100, [](int c, frame_t i) { return 0.001f * float(i % 50) + 0.1f * c + 0.01f; });
  TRestorationRequest request;
  request.channelMask = 3;
  request.first = 10;
  request.last = 29;
  request.methodIndex = 0;
  // Two repairs in a row, so that the count of 1 below proves that the second did not call "init"
  // again. An outcome of kNothingCorrected would pass here as well.
  ASSERT_TRUE(RestoreWaveform(&Stub(), *wave, request).IsOk());
  ASSERT_TRUE(RestoreWaveform(&Stub(), *wave, request).IsOk());
  EXPECT_EQ(inits(), 1);
  lastCall(&offset, &length, &channels, head0, head1, &equal);
  // This gives 4510. Only 10 real frames precede the selection, so the first 4500 buffer frames
  // are silence.
  const int pre = 100 * 44100 / 1000 + 100;
  EXPECT_EQ(offset, pre);
  EXPECT_EQ(length, 20);
  EXPECT_EQ(channels, 2);
  // No frame of this wave is below 0.01, so a zero can only come from the padding.
  EXPECT_EQ(head0[0], 0.0f) << "silence precedes the file";

  // Extensions: before cut to the frames read, after to the file's end.
  auto nearEnd = MakeWave(1, 3000, [](int, frame_t) { return 0.5f; });
  TRestorationRequest extended;
  extended.channelMask = 1;
  extended.first = 2000;
  extended.last = 2099;
  // This method asks for no context before, which still gives 100 frames. The 50 frames it claims
  // there fit and stand; the 1000000 it claims after are cut to the 900 that remain in the file.
  extended.methodIndex = Stub().IndexOfId(33);
  TFrameRange written;
  extended.outRange = &written;
  ASSERT_TRUE(RestoreWaveform(&Stub(), *nearEnd, extended).IsOk());
  EXPECT_EQ(written.first, 2000 - 50);
  EXPECT_EQ(written.last, 2999);
  EXPECT_EQ(nearEnd->GetLength(), 3000);
  const TChannels result = ReadChannels(*nearEnd);
  // The stub paints 0.25 from 50 frames before the selection onwards, so 1949 is the last frame to
  // keep its value and 1950 the first to change.
  EXPECT_EQ(result[0][1949], 0.5f);
  EXPECT_EQ(result[0][1950], 0.25f);
  EXPECT_EQ(result[0][2999], 0.25f);

  // A bundle that cannot repair or changes nothing: nothing is written.
  for (int id : {99, 5}) {
    // The two ids reach the same outcome by different ways: 99 answers an error code, while 5
    // answers success with the buffers unchanged.
    SCOPED_TRACE(id);
    auto untouched = MakeWave(1, 3000, &CleanSine);
    TRestorationRequest nothing;
    nothing.channelMask = 1;
    nothing.first = 100;
    nothing.last = 200;
    nothing.methodIndex = Stub().IndexOfId(id);
    const auto outcome = RestoreWaveform(&Stub(), *untouched, nothing);
    ASSERT_TRUE(outcome.IsOk());
    EXPECT_EQ(outcome.Value(), ERestorationOutcome::kNothingCorrected);
    // No undo step may appear when nothing was written.
    EXPECT_FALSE(untouched->GetLastUndoMemento());
  }
}

TEST(WaveformRestorer, RepairsOneMidSideChannel)
{
  const auto lastCall = StubEntry<void (*)(int*, int*, int*, float*, float*, bool*)>("stubLastCall");
  // Left and right differ, so mid and side differ; only mid is selected.
  auto wave = MakeWave(2, 44100, [](int c, frame_t i) {
    // The shared sine is the mid part and the cosine of opposite sign the side part, so each can
    // be followed on its own.
    return static_cast<float>(0.3 * std::sin(i * 0.01) + (c ? -0.2 : 0.2) * std::cos(i * 0.003));
  });
  const TChannels before = ReadChannels(*wave);
  TRestorationRequest request;
  request.channelMask = 1; // mid
  request.first = 20000;
  request.last = 20099;
  request.methodIndex = 0;
  request.midSide = 1;
  ASSERT_TRUE(RestoreWaveform(&Stub(), *wave, request).IsOk());
  int offset, length, channels;
  float head0[64], head1[64];
  bool equal = false;
  lastCall(&offset, &length, &channels, head0, head1, &equal);
  EXPECT_EQ(channels, 2);
  // The stub compares the whole buffers and not only the 64 frames it keeps.
  EXPECT_TRUE(equal) << "both buffer channels hold mid";
  const TChannels after = ReadChannels(*wave);
  for (frame_t i = 20000; i < 20100; ++i) {
    // Half the difference is the side part; it must survive the conversion there and back within
    // rounding.
    const float sideBefore = (before[0][i] - before[1][i]) / 2;
    const float sideAfter = (after[0][i] - after[1][i]) / 2;
    EXPECT_NEAR(sideAfter, sideBefore, 1e-6) << "side keeps its samples";
  }
  const float midFirst = (after[0][20000] + after[1][20000]) / 2;
  const float midLast = (after[0][20099] + after[1][20099]) / 2;
  const float midMiddle = (after[0][20050] + after[1][20050]) / 2;
  // 100 samples span 99 steps, so the sample at index 50 lies 50/99 of the way along the line.
  EXPECT_NEAR(midMiddle, midFirst + (midLast - midFirst) * 50 / 99.0f, 1e-5) << "mid is a line";
  // Mid is part of both left and right, so repairing it alone has to change both.
  EXPECT_NE(after[0][20050], before[0][20050]);
  EXPECT_NE(after[1][20050], before[1][20050]);
}

TEST(WaveformRestorer, NamesMethodsByIdAndMapsIds)
{
  struct TCase
  {
    qint64 id;
    const char* name;
    const char* shortName;
    const char* description;
  };
  // The first three expect texts other than the stub's own, and 17 is not offered by the stub at
  // all. Only 99 takes its name and description from the library.
  const TCase cases[] = {
      {0, "Linear Interpolation", "Linear",
       "Draw a straight line between the first and last selected samples."},
      {17, "Optimal for Common Clicks - 3 ms", "Click 3 ms", "Optimal redraw for clicks smaller than 3 ms."},
      {33, "Waveform Replacement - 500 ms", "Replace 500 ms",
       "Replace the corrupted with the best match found in the material up to 500 ms to the left/right "
       "(slow)."},
      {99, "Custom Method", "Custom Method", "Custom description"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(RestorationMethodName(c.id, &Stub()), QString::fromUtf8(c.name));
    EXPECT_EQ(RestorationMethodShortName(c.id, &Stub()), QString::fromUtf8(c.shortName));
    EXPECT_EQ(RestorationMethodDescription(c.id, &Stub()), QString::fromUtf8(c.description));
  }
  // The index is the place in the stub's table, which is not sorted by id: 33 comes third.
  EXPECT_EQ(Stub().IndexOfId(33), 2);
  EXPECT_EQ(Stub().IndexOfId(1234), -1);
  EXPECT_EQ(Stub().Methods().size(), 4u);
  // A file that is no bundle does not load.
  TWaveformRestorer missing(QStringLiteral("/nonexistent/libVorlinde.so"));
  // The failed load leaves the entry points null and ends the constructor before any method is
  // asked for.
  EXPECT_FALSE(missing.IsUsable());
  EXPECT_TRUE(missing.Methods().empty());
}
