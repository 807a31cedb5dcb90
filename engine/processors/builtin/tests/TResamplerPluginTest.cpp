/*
 * Checks a sample rate converter from its parameter set to its place in the registry. RunPass()
 * sends a sine through the element between OnStartProcessing and OnStopProcessing, and Collect()
 * receives the frames that the stop still hands on. OnInsertElement must come before a pass: it
 * settles the output rate, writes it back into the caller's variable and decides whether the
 * element converts or passes through. THost plays the queue around the element, giving its kind
 * and counting requests to reopen the chain.
 */
#include "engine/processors/builtin/TResamplerPlugin.h"
#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/processing/TPluginRegistry.h"
#include "engine/processors/builtin/ResamplerRegistration.h"
#include "engine/processors/builtin/TResamplerOpcodes.h"
#include "foundation/dsp/SincResampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Fractions are rounded, so 47999.6 is stored as 48000, and the codes 700 and 1100 stand for 44100
// and 96000. A negative rate leaves the 32000 set before, while 0 is stored as a value of its own.
TEST(ResamplerOpcodes, RatesAreRoundedOldCodesMappedAndNegativesIgnored)
{
  const struct
  {
    double given;
    int stored;
  } cases[] = {{700, 44100}, {44100.4, 44100}, {1100, 96000}, {-1, 32000}, {47999.6, 48000}, {0, 0}};
  for (const auto& c : cases) {
    TResamplerOpcodes set;
    set.SetValue(TResamplerOpcodes::kRate, 32000);
    // The read is for its side effect: it clears the changed mark that the previous SetValue left.
    // Without it, the check below could not tell which of the two calls set the mark.
    set.GetValue(TResamplerOpcodes::kRate);
    set.SetValue(TResamplerOpcodes::kRate, c.given);
    // This has to come before GetValue, which clears the mark. Even the ignored -1 counts as a
    // change.
    EXPECT_TRUE(set.IsChanged(TResamplerOpcodes::kRate)) << c.given << " marks the rate changed";
    EXPECT_EQ(set.GetValue(TResamplerOpcodes::kRate), c.stored) << c.given;
    EXPECT_FALSE(set.IsChanged(TResamplerOpcodes::kRate));
  }
  TResamplerOpcodes set;
  set.SetValue(TResamplerOpcodes::kQuality, 0.6);
  EXPECT_EQ(set.GetValue(TResamplerOpcodes::kQuality), 1);
  // There is no parameter 5: setting it has no effect, and it reads as 0.
  set.SetValue(5, 1.0);
  EXPECT_EQ(set.GetValue(5), 0.0);
}

TEST(ResamplerOpcodes, DescribesItsTwoParameters)
{
  TResamplerOpcodes set;
  EXPECT_EQ(set.GetValue(TResamplerOpcodes::kRate), 44100);
  EXPECT_EQ(set.GetValue(TResamplerOpcodes::kQuality), 1);
  EXPECT_EQ(set.GetParameterName(0), "Output Sample Rate");
  EXPECT_STREQ(set.GetParameterTag(0), "OutSampleRate");
  EXPECT_STREQ(set.GetParameterTag(1), "Quality");
  EXPECT_EQ(set.GetParameterTag(2), nullptr);
  TParameterInfo info;
  set.GetParameterInfo(0, info);
  EXPECT_EQ(info.kind, 7);
  EXPECT_EQ(info.minimum, 6000);
  EXPECT_EQ(info.maximum, 96000);
  EXPECT_EQ(info.step, 1000);
  set.GetParameterInfo(1, info);
  // The described range ends at 1, yet the values 0 to 3 each have a text, and a number outside
  // these, such as 7, reads as "Very High".
  EXPECT_EQ(info.maximum, 1);
  const QStringList qualities = {"Standard", "High", "Very High", "Best"};
  for (int q = 0; q < 4; ++q) {
    set.SetValue(1, q);
    EXPECT_EQ(set.GetValueText(1), qualities[q]);
  }
  set.SetValue(1, 7);
  EXPECT_EQ(set.GetValueText(1), "Very High");
  set.SetValue(0, 44100);
  EXPECT_EQ(set.GetValueText(0), "44.1 kHz");
  set.SetValue(0, 48000);
  EXPECT_EQ(set.GetValueText(0), "48 kHz");
  EXPECT_EQ(set.GetValueList(0).size(), 13);
  EXPECT_TRUE(set.GetValueList(1).isEmpty());
}

// Feeds blocks of a sine through the element, stops the pass and collects
// what the stop hands on.
struct TPass
{
  std::vector<std::vector<float>> out;
  // Counts the frames returned by Process alone, while `out` also receives those from the stop.
  // The difference between the two is the tail.
  int returned = 0;
};

// Appends the frames at once, so the pass keeps its own copy of the samples. `out` must already
// have one vector per channel, because it is indexed here and not grown.
void Collect(void* data, float** samples, int frames, int channels)
{
  auto* pass = static_cast<TPass*>(data);
  for (int c = 0; c < channels; ++c)
    pass->out[size_t(c)].insert(pass->out[size_t(c)].end(), samples[c], samples[c] + frames);
}

TPass RunPass(TResamplerPlugin& element, int rate, int channels, int frames, int block)
{
  TPass pass;
  pass.out.resize(size_t(channels));
  EXPECT_EQ(element.OnStartProcessing(nullptr, 0), 0);
  for (int at = 0; at < frames; at += block) {
    // With 22050 frames in blocks of 1000, the last block holds 50; SetLength below tells the
    // element how many are filled.
    const int n = std::min(block, frames - at);
    TAudioBlockBuffer buffer(rate, block, channels, TAudioBlockBuffer::kInPlace);
    // `at + i` carries the phase across blocks, so the tone has no jump at a block edge. The added
    // c shifts each channel by one radian, which makes mixed-up channels visible.
    for (int c = 0; c < channels; ++c)
      for (int i = 0; i < n; ++i)
        buffer.Work()[c][i] = float(0.5 * std::sin(2 * M_PI * 1000.0 * (at + i) / rate + c));
    buffer.SetLength(n);
    // The result replaces the input in the same buffer, and its count can differ from n because
    // the rate changes. A negative count would be an error.
    const int made = element.Process(buffer, 0);
    EXPECT_GE(made, 0);
    pass.returned += made;
    for (int c = 0; c < channels; ++c)
      pass.out[size_t(c)].insert(pass.out[size_t(c)].end(), buffer.Work()[c], buffer.Work()[c] + made);
  }
  // The stop must come after the last block, since it delivers the frames that the converter was
  // still holding back.
  EXPECT_EQ(element.OnStopProcessing(Collect, &pass), 0);
  return pass;
}

// The half second of input has to come out as half a second at the new rate: 24000 frames at 48000
// Hz become 22050 at 44100 Hz. The total must match exactly once the tail is added.
TEST(ResamplerPlugin, ConvertsAPassAndHandsOnTheTailWhenItStops)
{
  for (const auto& [from, to, channels] :
       {std::tuple{48000, 44100, 2}, std::tuple{44100, 96000, 1}, std::tuple{96000, 48000, 6}}) {
    SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
    TResamplerOpcodes initial;
    initial.SetValue(TResamplerOpcodes::kRate, to);
    TResamplerPlugin element(nullptr, nullptr, &initial.GetRef());
    qint32 rate = from, count = channels, reserved = 5, flags = 0;
    // All four arguments are variables because the element may rewrite them. The rate turns from
    // the input rate into the output rate and the 5 in `reserved` into 0, which is why `from` and
    // not `rate` is used for the pass below.
    ASSERT_EQ(element.OnInsertElement(rate, count, reserved, flags), 0);
    EXPECT_EQ(rate, to);
    EXPECT_EQ(count, channels);
    EXPECT_EQ(reserved, 0);
    EXPECT_FALSE(element.IsPassingThrough());
    // A block with room for fewer frames than a conversion up makes.
    const int frames = from / 2;
    const TPass pass = RunPass(element, from, channels, frames, 1000);
    const int64_t expected = TSincResampler::OutputLength(frames, from, to);
    EXPECT_LT(pass.returned, expected) << "some frames come only with the stop";
    for (int c = 0; c < channels; ++c) {
      ASSERT_EQ(int64_t(pass.out[size_t(c)].size()), expected);
      // The tone, in time, at the new rate.
      for (size_t k = size_t(to / 20); k + size_t(to / 20) < pass.out[size_t(c)].size(); k += 97)
        ASSERT_NEAR(pass.out[size_t(c)][k], 0.5 * std::sin(2 * M_PI * 1000.0 * double(k) / to + c), 1e-4)
            << "channel " << c << " frame " << k;
    }
  }
}

TEST(ResamplerPlugin, RateZeroFollowsTheDeviceAndAnEqualRatePassesThrough)
{
  // A rate of 0 outside an offline queue is the device's preferred rate,
  // 44100 Hz while the settings hold their default.
  TResamplerOpcodes zero;
  zero.SetValue(TResamplerOpcodes::kRate, 0);
  TResamplerPlugin follows(nullptr, nullptr, &zero.GetRef());
  qint32 rate = 48000, channels = 2, reserved = 0, flags = 0;
  ASSERT_EQ(follows.OnInsertElement(rate, channels, reserved, flags), 0);
  EXPECT_EQ(rate, 44100);
  EXPECT_FALSE(follows.IsPassingThrough());
  // The factor is input rate over output rate, so it is above 1 when converting down.
  EXPECT_DOUBLE_EQ(follows.GetRateFactor(), 48000.0 / 44100.0);

  TResamplerOpcodes same;
  same.SetValue(TResamplerOpcodes::kRate, 48000);
  TResamplerPlugin equal(nullptr, nullptr, &same.GetRef());
  // The first element wrote 44100 into this variable, so it needs the input rate again.
  rate = 48000;
  ASSERT_EQ(equal.OnInsertElement(rate, channels, reserved, flags), 0);
  // Nothing is held back when passing through: Process returns all 5000 frames itself, and the
  // samples are those of the input.
  const TPass pass = RunPass(equal, 48000, 2, 5000, 1000);
  EXPECT_EQ(pass.returned, 5000);
  EXPECT_FLOAT_EQ(pass.out[1][123], float(0.5 * std::sin(2 * M_PI * 1000.0 * 123 / 48000 + 1)));
}

// A host that answers its queue kind and counts the re-opens asked for.
struct THost
{
  // A queue of kind 0 is the default; the offline test sets another kind through the first field
  // of the braces.
  int kind = 0;
  int reopens = 0;
  // Static, so that it fits a plain callback; the THost comes back through the user pointer given
  // to the constructor. Requests other than these two are answered with 0.
  static qint64 Call(void* user, TPlugin*, int request, void*, int, void*)
  {
    auto* host = static_cast<THost*>(user);
    if (request == kHostGetQueueKind)
      return host->kind;
    if (request == kHostReopenChain)
      ++host->reopens;
    return 0;
  }
};

// Both cases end with the output rate equal to the input rate, but for different reasons: a rate
// of 0 in a background queue takes over the incoming 48000, while bypass overrides a set that asks
// for 44100.
TEST(ResamplerPlugin, RateZeroOfflineAndBypassKeepTheInputRate)
{
  TResamplerOpcodes zero;
  zero.SetValue(TResamplerOpcodes::kRate, 0);
  THost offline{kQueueKindBackground};
  TResamplerPlugin inOffline(&THost::Call, &offline, &zero.GetRef());
  qint32 rate = 48000, channels = 2, reserved = 0, flags = 0;
  ASSERT_EQ(inOffline.OnInsertElement(rate, channels, reserved, flags), 0);
  EXPECT_EQ(rate, 48000);
  EXPECT_TRUE(inOffline.IsPassingThrough());

  TResamplerOpcodes to44;
  to44.SetValue(TResamplerOpcodes::kRate, 44100);
  THost live;
  TResamplerPlugin bypassed(&THost::Call, &live, &to44.GetRef());
  // Bypass is set before OnInsertElement, because that call fixes the rate handed to the next
  // element.
  bypassed.Handle().bypass = 1;
  rate = 48000;
  ASSERT_EQ(bypassed.OnInsertElement(rate, channels, reserved, flags), 0);
  EXPECT_EQ(rate, 48000) << "the input rate goes on";
  EXPECT_TRUE(bypassed.IsPassingThrough());
  const TPass pass = RunPass(bypassed, 48000, 2, 3000, 1000);
  EXPECT_EQ(pass.returned, 3000);
}

// What counts is the value after mapping: 700 means 44100, which already acts, so no request
// follows. The new rate is in the element's own set at once, although this host merely counts the
// request and reopens nothing.
TEST(ResamplerPlugin, AChangedRateOrQualityAsksForAReopen)
{
  TResamplerOpcodes initial;
  initial.SetValue(TResamplerOpcodes::kRate, 44100);
  THost host;
  TResamplerPlugin element(&THost::Call, &host, &initial.GetRef());
  qint32 rate = 48000, channels = 1, reserved = 0, flags = 0;
  ASSERT_EQ(element.OnInsertElement(rate, channels, reserved, flags), 0);
  ASSERT_EQ(element.OnStartProcessing(nullptr, 0), 0);
  TResamplerOpcodes same;
  same.SetValue(TResamplerOpcodes::kRate, 700);
  element.SetParameters(same.GetRef());
  EXPECT_EQ(host.reopens, 0) << "the old code of the rate in force";
  TResamplerOpcodes other;
  other.SetValue(TResamplerOpcodes::kRate, 96000);
  element.SetParameters(other.GetRef());
  EXPECT_EQ(host.reopens, 1);
  EXPECT_EQ(element.Parameters().Rate(), 96000);
  TResamplerOpcodes quality;
  // The rate is repeated at 96000, so the quality is the one difference from what acts, and the
  // second request is due to it alone.
  quality.SetValue(TResamplerOpcodes::kRate, 96000);
  quality.SetValue(TResamplerOpcodes::kQuality, 3);
  element.SetParameters(quality.GetRef());
  EXPECT_EQ(host.reopens, 2);
  // A stop without a callback is allowed and still succeeds.
  EXPECT_EQ(element.OnStopProcessing(nullptr, nullptr), 0);
}

// The element is neither inserted nor given a host here, so its parameters must be usable before
// any format is known. The code 800 is read back as the rate it stands for, 48000.
TEST(ResamplerPlugin, KeepsItsOwnSetEqualToWhatActs)
{
  TResamplerOpcodes initial;
  initial.SetValue(TResamplerOpcodes::kRate, 96000);
  TResamplerPlugin element(nullptr, nullptr, &initial.GetRef());
  TResamplerOpcodes incoming;
  incoming.SetValue(TResamplerOpcodes::kRate, 800);
  incoming.SetValue(TResamplerOpcodes::kQuality, 0);
  element.SetParameters(incoming.GetRef());
  TResamplerOpcodes read;
  read.SetSelection(TOpcodes::kSelectAll);
  element.GetParameters(read.GetRef());
  EXPECT_EQ(read.GetValue(TResamplerOpcodes::kRate), 48000);
  EXPECT_EQ(read.GetValue(TResamplerOpcodes::kQuality), 0);
}

} // namespace

namespace {

// A rate of 32000 differs from the default of 44100, so finding it in the element proves that the
// set given to createElement was used. The test deletes the element itself and releases the set
// afterwards.
TEST(ResamplerRegistration, TheRegistryCreatesTheElementAndFreshSets)
{
  TPluginRegistry registry;
  RegisterResampler(registry);
  const TPluginRef ref = TResamplerOpcodes().GetRef().ref;
  TPluginFactories factories;
  ASSERT_TRUE(registry.GetCallbacks(ref, factories));
  TPluginInfo entry;
  ASSERT_TRUE(registry.Lookup(ref.GetKey(), entry));
  EXPECT_EQ(entry.Vendor, "Vantorell");
  EXPECT_EQ(entry.Category, "Mastering");
  TRefOpcodes* set = factories.createOpcodes();
  ASSERT_TRUE(set && set->opcodes);
  set->opcodes->SetValue(TResamplerOpcodes::kRate, 32000);
  TPlugin* handle = factories.createElement(nullptr, nullptr, set);
  ASSERT_TRUE(handle && handle->element);
  auto* element = dynamic_cast<TResamplerPlugin*>(handle->element);
  ASSERT_TRUE(element);
  EXPECT_EQ(element->Parameters().Rate(), 32000);
  delete element;
  set->opcodes->Release();
}

} // namespace
