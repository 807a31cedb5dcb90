/*
 * Checks the leveler from its value set up to a running queue. Elements driven by hand show how
 * edits reach the gains, when a re-open is asked of the host and how blocks are changed; the
 * recorder stands in for the host and merely counts, so a test re-opens the element itself. The
 * queue tests then compare the output with gains worked out here in float, and a last one has sox
 * measure the level. Values are applied by selection: a set carries several, but SetParameters
 * acts on those selected.
 */
#include "engine/processors/builtin/MasteringRegistration.h"
#include "engine/processors/builtin/TLevelerOpcodes.h"
#include "engine/processors/builtin/TLevelerPlugin.h"
#include "engine/processors/builtin/tests/BuiltInQueueFixture.h"
#include "engine/processors/builtin/tests/HostRecorder.h"
#include "foundation/testkit/SoxReading.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The channel number is a phase in radians, so left and right differ and a swap or a wrong sum
// shows.
float Sine(int c, int64_t n)
{
  return float(0.5 * std::sin(2 * M_PI * 997.0 * double(n) / 44100.0 + c));
}

// -6 dB gives about 0.501 and 0 dB exactly 1. The power is taken in double and rounded to float
// once, so that the results can be compared exactly with the samples.
float Factor(double decibels)
{
  return float(std::pow(10.0, decibels / 20.0));
}

TEST(LevelerOpcodes, TextsFollowTheLinkAndTheFlags)
{
  TLevelerOpcodes set;
  EXPECT_EQ(set.GetValueText(TLevelerOpcodes::kRight), "LINKED") << "linked by default";
  // A switch counts as on only above 0.5, so exactly 0.5 unlinks the pair and lets the right
  // volume show its own number.
  set.SetValue(TLevelerOpcodes::kLink, 0.5);
  set.SetValue(TLevelerOpcodes::kRight, -3.14159);
  EXPECT_EQ(set.GetValueText(TLevelerOpcodes::kRight), "-3.14");
  EXPECT_EQ(set.GetValueText(TLevelerOpcodes::kLink), "OFF") << "0.5 is not above 0.5";
  set.SetValue(TLevelerOpcodes::kMix, 0.6);
  EXPECT_EQ(set.GetValueText(TLevelerOpcodes::kMix), "ON");
  EXPECT_TRUE(set.GetValueText(TLevelerOpcodes::kLeft).isEmpty());
  EXPECT_TRUE(set.IsChanged(TLevelerOpcodes::kMix)) << "the leveler's texts leave the marks";
  TParameterInfo info;
  set.GetParameterInfo(TLevelerOpcodes::kRight, info);
  EXPECT_EQ(info.kind, 5);
  EXPECT_EQ(info.minimum, -48);
  EXPECT_EQ(info.maximum, 12);
  EXPECT_EQ(info.unit, "dB");
  const char* keys[] = {"left", "right", "lnk", "mix"};
  for (int i = 0; i < 4; ++i)
    EXPECT_STREQ(set.GetParameterTag(i), keys[i]);
}

// Three channels are refused both on opening and on a later format change.
TEST(LevelerPlugin, RefusesMoreThanTwoChannels)
{
  TLevelerPlugin element(nullptr, nullptr);
  qint32 rate = 44100, channels = 3, reserved = 0, flags = 0;
  EXPECT_EQ(element.OnInsertElement(rate, channels, reserved, flags), kErrorInputChannels);
  qint32 out = 0;
  EXPECT_EQ(element.OnFormatChange(3, out, rate, reserved, flags), kErrorInputChannels);
}

TEST(LevelerPlugin, LinkHoldsTheRightGainAndUnlinkingRestoresIt)
{
  THostRecorder host;
  TLevelerOpcodes initial;
  initial.SetValue(TLevelerOpcodes::kLeft, -48);
  TLevelerPlugin element(&THostRecorder::Call, &host, &initial.GetRef());
  qint32 rate = 44100, channels = 2, reserved = 0, flags = 0;
  ASSERT_EQ(element.OnInsertElement(rate, channels, reserved, flags), 0);
  // -48 / 20 is -2.4, and 10 to that power is 0.00398107.
  EXPECT_NEAR(element.LeftGain(), 0.00398107f, 1e-8);
  EXPECT_EQ(element.RightGain(), element.LeftGain()) << "linked";

  TLevelerOpcodes edit;
  edit.SetValue(TLevelerOpcodes::kRight, -6);
  // Only the right volume is applied. The link is still on, so the value is stored but does not
  // act yet.
  edit.SetSelection(TLevelerOpcodes::kRight);
  element.SetParameters(edit.GetRef());
  EXPECT_EQ(element.RightGain(), element.LeftGain()) << "a linked right volume has no effect";

  edit.SetValue(TLevelerOpcodes::kLink, 0);
  // Now only the link is applied. The -6 dB that takes effect must therefore come from the
  // element, which kept it from the edit before.
  edit.SetSelection(TLevelerOpcodes::kLink);
  element.SetParameters(edit.GetRef());
  EXPECT_FLOAT_EQ(element.RightGain(), Factor(-6));
  EXPECT_NEAR(element.Parameters().Value(TLevelerOpcodes::kRight), -6, 1e-5);
  // Volume and link changes do not alter the number of output channels, so the host is not asked
  // for anything.
  EXPECT_EQ(host.reopens, 0);

  TLevelerOpcodes read;
  read.SetSelection(TOpcodes::kSelectAll);
  element.GetParameters(read.GetRef());
  EXPECT_NEAR(read.GetValue(TLevelerOpcodes::kLeft), -48, 1e-4);
  EXPECT_NEAR(read.GetValue(TLevelerOpcodes::kRight), -6, 1e-4);
  EXPECT_EQ(read.GetValue(TLevelerOpcodes::kLink), 0);
}

TEST(LevelerPlugin, TurningMixOnOrOffAsksForAReopen)
{
  THostRecorder host;
  TLevelerPlugin element(&THostRecorder::Call, &host);
  qint32 rate = 44100, channels = 2, reserved = 0, flags = 0;
  ASSERT_EQ(element.OnInsertElement(rate, channels, reserved, flags), 0);
  EXPECT_EQ(channels, 2);
  TLevelerOpcodes edit;
  edit.SetValue(TLevelerOpcodes::kMix, 1);
  edit.SetSelection(TOpcodes::kSelectChanged);
  element.SetParameters(edit.GetRef());
  EXPECT_EQ(host.reopens, 1);
  // This marks the value again, so it is applied once more, but 0.9 and 1 are both on and the
  // output stays mono.
  edit.SetValue(TLevelerOpcodes::kMix, 0.9);
  element.SetParameters(edit.GetRef());
  EXPECT_EQ(host.reopens, 1) << "still on: nothing to re-open";
  // The re-open gives one channel.
  channels = 2;
  // The recorder does not re-open anything, so the test does it by hand. The channel count goes in
  // as 2 and comes back as 1, because the mix is now on.
  ASSERT_EQ(element.OnInsertElement(rate, channels, reserved, flags), 0);
  EXPECT_EQ(channels, 1);
  qint32 out = 0;
  EXPECT_EQ(element.OnFormatChange(2, out, rate, reserved, flags), 0);
  EXPECT_EQ(out, 1);
}

TEST(LevelerPlugin, AVolumeChangeActsFromTheNextBlockWithoutARamp)
{
  TLevelerOpcodes unlinked;
  // With the link on, as it is by default, the later edit of the right volume would have no
  // effect.
  unlinked.SetValue(TLevelerOpcodes::kLink, 0);
  TLevelerPlugin element(nullptr, nullptr, &unlinked.GetRef());
  qint32 rate = 44100, channels = 2, reserved = 0, flags = 0;
  ASSERT_EQ(element.OnInsertElement(rate, channels, reserved, flags), 0);
  // Builds a new block of ones on each call, so the output samples are the gains themselves. The
  // samples are copied out before the block goes away.
  const auto run = [&] {
    TAudioBlockBuffer block(44100, 4, 2, TAudioBlockBuffer::kInPlace);
    block.SetLength(4);
    for (int c = 0; c < 2; ++c)
      std::fill_n(block.Work()[c], 4, 1.0f);
    EXPECT_EQ(element.Process(block, 0), 4);
    return std::vector<std::vector<float>>{{block.Work()[0], block.Work()[0] + 4},
                                           {block.Work()[1], block.Work()[1] + 4}};
  };
  EXPECT_EQ(run()[1], std::vector<float>(4, 1.0f));
  TLevelerOpcodes edit;
  edit.SetValue(TLevelerOpcodes::kRight, -6);
  edit.SetSelection(TLevelerOpcodes::kRight);
  element.SetParameters(edit.GetRef());
  const auto after = run();
  EXPECT_EQ(after[0], std::vector<float>(4, 1.0f));
  // A ramp would make the first samples differ from the last; all four must already have the new
  // gain.
  EXPECT_EQ(after[1], std::vector<float>(4, Factor(-6))) << "the whole next block";
}

TEST(LevelerPlugin, FinalProcessingAddsToTheOutput)
{
  TLevelerOpcodes initial;
  // About -6.02 dB, chosen to give a gain of one half.
  initial.SetValue(TLevelerOpcodes::kLeft, 20 * std::log10(0.5));
  TLevelerPlugin element(nullptr, nullptr, &initial.GetRef());
  qint32 rate = 44100, channels = 1, reserved = 0, flags = 0;
  ASSERT_EQ(element.OnInsertElement(rate, channels, reserved, flags), 0);
  TAudioBlockBuffer block(44100, 8, 1, TAudioBlockBuffer::kSeparateOutput);
  block.SetLength(8);
  for (int i = 0; i < 8; ++i) {
    block.inputs[0][i] = float(i);
    // The output starts at 1 instead of 0, so adding and overwriting can be told apart: frame 4
    // must end at 1 + 0.5 * 4 = 3.
    block.outputs[0][i] = 1.0f;
  }
  EXPECT_EQ(element.ProcessFinal(block), 8);
  for (int i = 0; i < 8; ++i)
    EXPECT_FLOAT_EQ(block.outputs[0][i], 1.0f + 0.5f * float(i));
}

class TLevelerQueue : public TBuiltInQueueTest
{
protected:
  TLevelerQueue()
  {
    // Registers the leveler and enters it in the engine of the base fixture, which is ready by
    // now, as is m_ref.
    TPluginRegistry registry;
    RegisterLeveler(registry);
    Enter(registry, m_ref);
  }
  const TPluginRef m_ref = TLevelerOpcodes().GetRef().ref;
};

TEST_F(TLevelerQueue, GainsAndTheMonoSumSampleBySample)
{
  const struct
  {
    int channels;
    double left, right, link, mix;
    int outputs;
  } cases[] = {{1, -6, 0, 1, 0, 1},   {1, 3, -20, 0, 1, 1},  {2, 0, 0, 1, 1, 1},
               {2, -6, -12, 0, 0, 2}, {2, -6, -12, 1, 0, 2}, {2, 2.5, -1, 0, 1, 1}};
  // Mono input uses the left gain alone, so the -20 dB on the right in the second case must leave
  // no trace, even with the mix on.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.channels) + " channels, link " + std::to_string(c.link) + ", mix " +
                 std::to_string(c.mix));
    TLevelerOpcodes set;
    set.SetValue(TLevelerOpcodes::kLeft, c.left);
    set.SetValue(TLevelerOpcodes::kRight, c.right);
    set.SetValue(TLevelerOpcodes::kLink, c.link);
    set.SetValue(TLevelerOpcodes::kMix, c.mix);
    const TChannels out = Run({.processor = m_ref,
                               .initial = &set,
                               .channels = c.channels,
                               .outputChannels = c.outputs,
                               .blocks = 2,
                               .blockSize = 512,
                               .signal = Sine});
    const float left = Factor(c.left);
    // Follows the element's rule for the link: above 0.5 the right side takes the left gain and
    // its own volume is ignored.
    const float right = c.link > 0.5 ? left : Factor(c.right);
    for (size_t n = 0; n < 1024; ++n) {
      const float l = Sine(0, int64_t(n));
      const float r = Sine(1, int64_t(n));
      if (c.channels == 2 && c.outputs == 1) {
        // Compared exactly, so the sum has to be formed in float from the same two products.
        ASSERT_EQ(out[0][n], right * r + left * l) << n;
      } else {
        ASSERT_EQ(out[0][n], left * l) << n;
        if (c.outputs == 2) {
          ASSERT_EQ(out[1][n], right * r) << n;
        }
      }
    }
  }
}

TEST_F(TLevelerQueue, AnInPhasePairSummedToMonoDoubles)
{
  TLevelerOpcodes set;
  // The link is left on and both volumes at 0 dB, so the two gains are 1. The sum is not halved,
  // so a full-scale pair comes out at twice full scale.
  set.SetValue(TLevelerOpcodes::kMix, 1);
  const TChannels out = Run({.processor = m_ref,
                             .initial = &set,
                             .channels = 2,
                             .outputChannels = 1,
                             .blocks = 1,
                             .blockSize = 64,
                             .signal = [](int, int64_t) { return 1.0f; }});
  for (float v : out[0])
    ASSERT_EQ(v, 2.0f);
}

// sox measures the level that a gain of -6 dB leaves of a sine.
TEST_F(TLevelerQueue, SoxMeasuresTheGainInDecibels)
{
  TLevelerOpcodes set;
  set.SetValue(TLevelerOpcodes::kLeft, -6);
  // 20 blocks of 2205 frames make one second at 44100, which holds 997 whole cycles of the sine,
  // so no partial cycle distorts the measured level.
  const TChannels out = Run({.processor = m_ref,
                             .initial = &set,
                             .channels = 1,
                             .outputChannels = 1,
                             .blocks = 20,
                             .blockSize = 2205,
                             .signal = Sine});
  QTemporaryDir dir;
  // Uses EXPECT where a test body would use ASSERT, because ASSERT returns without a value and
  // cannot be used in a function that returns one.
  const auto levelOf = [&](const std::vector<float>& samples, const QString& name) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(samples.data()), qint64(samples.size() * sizeof(float)));
    file.close();
    QString report;
    EXPECT_TRUE(RunSox({"-t", "raw", "-e", "floating-point", "-b", "32", "-L", "-r", "44100", "-c", "1", path,
                        "-n", "stats"},
                       &report))
        << report.toStdString();
    const QRegularExpressionMatch match = QRegularExpression("RMS lev dB\\s+(-?[0-9.]+)").match(report);
    EXPECT_TRUE(match.hasMatch()) << report.toStdString();
    return match.captured(1).toDouble();
  };
  std::vector<float> input(out[0].size());
  for (size_t n = 0; n < input.size(); ++n)
    input[n] = Sine(0, int64_t(n));
  // Taking the difference cancels the level of the sine itself: amplitude 0.5 measures about -9.03
  // dB, and the output about -15.03 dB.
  EXPECT_NEAR(levelOf(out[0], "out.f32") - levelOf(input, "in.f32"), -6.0, 0.01);
}

} // namespace
