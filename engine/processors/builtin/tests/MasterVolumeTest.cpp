/*
 * Checks the master volume at three levels: its opcode set alone, an element called directly, and
 * the processor running inside a queue. WithGains builds the parameter set, and Signal gives each
 * channel samples of its own. TOpened takes an element through insertion and start in the order it
 * expects, then feeds it single blocks and reads the result from the same buffer. The queue tests
 * register the processor once in their fixture and compare whole streams frame by frame. The mode
 * travels through all of them as hundredths in kMix, so mode 6 is written as 0.06.
 */
#include "engine/processors/builtin/MasteringRegistration.h"
#include "engine/processors/builtin/TMasterVolume.h"
#include "engine/processors/builtin/TMasterVolumeOpcodes.h"
#include "engine/processors/builtin/tests/BuiltInQueueFixture.h"
#include "engine/processors/builtin/tests/HostRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numeric>

namespace {

// Each channel has its own frequency and its own offset, so a swapped channel or a shifted frame
// changes the values. At frame 0 the sine is zero and only the offset is left: channel 2 gives
// 0.02.
float Signal(int c, int64_t n)
{
  return float(0.3 * std::sin(0.01 * double(n) * (c + 1)) + 0.01 * c);
}

// Mode 11 becomes 0.11 in kMix, next to one gain per entry of the vector. The default of 0 leaves
// the channels unfolded.
TMasterVolumeOpcodes WithGains(std::vector<float> gains, int mode = 0)
{
  TMasterVolumeOpcodes set;
  set.SetGains(gains.data(), int(gains.size()));
  set.SetValue(TMasterVolumeOpcodes::kMix, mode / 100.0);
  return set;
}

TEST(MasterVolumeOpcodes, ModeTextsAndTheGainArray)
{
  TMasterVolumeOpcodes set;
  // Numbers without a text of their own, here 7 and -3, show the text of mode 0, yet Mode() and
  // GetValue() still give back the number that was set. The negative case also shows that the step
  // from hundredths to an integer works on both sides of zero.
  const struct
  {
    int mode;
    const char* text;
  } texts[] = {{0, "  OFF  "}, {1, " MONO "}, {2, " LEFT "},  {3, " RIGHT "},     {4, " MID "},
               {5, " SIDE "},  {6, "STEREO"}, {7, "  OFF  "}, {11, " MONO INV "}, {-3, "  OFF  "}};
  for (const auto& t : texts) {
    set.SetValue(TMasterVolumeOpcodes::kMix, t.mode / 100.0);
    EXPECT_EQ(set.Mode(), t.mode);
    EXPECT_DOUBLE_EQ(set.GetValue(TMasterVolumeOpcodes::kMix), t.mode / 100.0);
    EXPECT_EQ(set.GetValueText(TMasterVolumeOpcodes::kMix), t.text) << t.mode;
  }
  EXPECT_EQ(set.GetValue(TMasterVolumeOpcodes::kGain), 0.0) << "an array has no single value";

  const float gains[] = {0.5f, 0.25f, 2.0f};
  // The last argument counts floats, not bytes. The same holds for GetData below, where 12 fills
  // all twelve floats of the array.
  set.SetData(TMasterVolumeOpcodes::kGain, reinterpret_cast<const char*>(gains), 3);
  int count = 0, size = 0;
  // For the array the call returns 1 and fills in the number of elements and the bytes per
  // element. For a single value such as kMix it returns -1.
  EXPECT_EQ(set.GetDataSize(TMasterVolumeOpcodes::kGain, count, size), 1);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(size, 4);
  EXPECT_EQ(set.GetDataSize(TMasterVolumeOpcodes::kMix, count, size), -1);
  float read[12] = {};
  set.GetData(TMasterVolumeOpcodes::kGain, reinterpret_cast<char*>(read), 12);
  const float expected[12] = {0.5f, 0.25f, 2.0f, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(std::memcmp(read, expected, sizeof read), 0) << "1.0 beyond the array";
  // Saved data holds just the gains that were set, without the 1.0 padding that GetData adds: 3
  // floats of 4 bytes make 12 bytes.
  const QByteArray saved = set.SaveParameters(TMasterVolumeOpcodes::kGain);
  ASSERT_EQ(saved.size(), 12);
  EXPECT_EQ(std::memcmp(saved.constData(), gains, 12), 0);

  set.SetValue(TMasterVolumeOpcodes::kMix, 0.11);
  // A clone is a new set that the caller must release, while CopyFrom fills a set that already
  // exists. Either way both the mode and the gains have to arrive.
  TRefOpcodes* clone = set.Clone();
  auto* copy = dynamic_cast<TMasterVolumeOpcodes*>(clone->opcodes);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Mode(), 11);
  EXPECT_EQ(copy->GainCount(), 3);
  TMasterVolumeOpcodes other;
  other.CopyFrom(set.GetRef());
  float copied[3] = {};
  other.GetGains(copied, 3);
  EXPECT_EQ(std::memcmp(copied, gains, sizeof copied), 0);
  EXPECT_EQ(other.Mode(), 11);
  clone->opcodes->Release();
}

// Holds an opened element together with the host it calls back. The host is declared before the
// element because members are built in that order and the element receives the host's address; it
// is also destroyed after the element.
struct TOpened
{
  explicit TOpened(const TMasterVolumeOpcodes& set, int channels, int kind = 0, qint32 layout = 16)
      : host{kind}, element(&THostRecorder::Call, &host, &set.GetRef())
  {
    // The values go in by reference and come back changed: count enters as the number of inputs
    // and leaves as the number of outputs. Reserved starts at 3 so that the zero checked below
    // must have been written by the element.
    qint32 rate = 44100, count = channels, reserved = 3, flags = layout;
    EXPECT_EQ(element.OnInsertElement(rate, count, reserved, flags), 0);
    outputs = count;
    EXPECT_EQ(reserved, 0);
    EXPECT_EQ(flags, layout) << "the layout word is kept";
    EXPECT_EQ(element.OnStartProcessing(nullptr, 0), 0);
  }
  TChannels Run(const TChannels& input, const float* downmix = nullptr)
  {
    // The input needs at least one channel, and all channels must be as long as the first, whose
    // length sets the size of the block.
    const int channels = int(input.size());
    const int frames = int(input[0].size());
    // Input and output share the same memory, so the block needs room for the larger count.
    // Folding six channels to two still takes six.
    TAudioBlockBuffer block(44100, frames, std::max(channels, outputs), TAudioBlockBuffer::kInPlace);
    block.SetLength(frames);
    // The table is sixteen floats, read as eight pairs of a left and a right weight; a caller has
    // to supply all sixteen.
    if (downmix)
      std::copy_n(downmix, 16, block.factors);
    for (int c = 0; c < channels; ++c)
      std::copy(input[size_t(c)].begin(), input[size_t(c)].end(), block.Work()[c]);
    // Process returns the number of frames it handled, and its output replaces the input in the
    // working channels, so the copy is taken afterwards.
    EXPECT_EQ(element.Process(block, 0), frames);
    TChannels out(static_cast<size_t>(outputs));
    for (int c = 0; c < outputs; ++c)
      out[size_t(c)].assign(block.Work()[c], block.Work()[c] + frames);
    return out;
  }
  THostRecorder host;
  TMasterVolume element;
  int outputs = 0;
};

TChannels Ones(int channels, int frames)
{
  return TChannels(size_t(channels), std::vector<float>(size_t(frames), 1.0f));
}

// The first block after the start already has its full gain; a later change is spread over the
// next block and is complete at that block's last frame.
TEST(MasterVolume, AGainChangeRampsOverOneBlock)
{
  TOpened opened(WithGains({1.0f, 1.0f}), 2);
  EXPECT_EQ(opened.Run(Ones(2, 4)), Ones(2, 4)) << "no ramp at the start of a pass";
  TMasterVolumeOpcodes fader = WithGains({0.5f, 0.25f});
  fader.SetSelection(TMasterVolumeOpcodes::kGain);
  opened.element.SetParameters(fader.GetRef());
  const TChannels ramp = opened.Run(Ones(2, 4));
  // Frame i of N gets old + (new - old) * (i + 1) / N. From 1 to 0.5 over 4 frames the first step
  // gives 1 - 0.5 / 4 = 0.875 and the last gives 0.5. These fractions are exact in binary, so
  // plain equality holds.
  EXPECT_EQ(ramp[0], (std::vector<float>{0.875f, 0.75f, 0.625f, 0.5f}));
  EXPECT_EQ(ramp[1], (std::vector<float>{0.8125f, 0.625f, 0.4375f, 0.25f}));
  const TChannels steady = opened.Run(Ones(2, 3));
  EXPECT_EQ(steady[0], std::vector<float>(3, 0.5f));
  EXPECT_EQ(steady[1], std::vector<float>(3, 0.25f));

  // No step between two samples larger than the ramp allows: a fader moved
  // from 1 to 0 over a block of 1024 frames of a full-scale constant.
  TMasterVolumeOpcodes down = WithGains({0.0f, 0.0f});
  down.SetSelection(TMasterVolumeOpcodes::kGain);
  opened.element.SetParameters(down.GetRef());
  const TChannels fade = opened.Run(Ones(2, 1024));
  // The ramp begins at 0.5, the gain the previous change left on channel 0. One step is therefore
  // 0.5 / 1024, about 0.00049, with 1e-6 added for rounding.
  float last = 0.5f;
  for (float v : fade[0]) {
    EXPECT_LE(std::fabs(v - last), 0.5f / 1024 + 1e-6f);
    last = v;
  }
  EXPECT_EQ(fade[0].back(), 0.0f);

  TMasterVolumeOpcodes read;
  read.SetSelection(TOpcodes::kSelectAll);
  opened.element.GetParameters(read.GetRef());
  float gains[2] = {1, 1};
  read.GetGains(gains, 2);
  EXPECT_EQ(gains[0], 0.0f);
  // The temporary block lives until the end of the full expression, so the reference stays valid
  // for the whole call.
  EXPECT_EQ(opened.element.ProcessFinal(*std::make_unique<TAudioBlockBuffer>(44100, 4, 1, 1)), -1011);
}

// The new mode is readable at once, but the element doesn't ask the host to reopen it. The stream
// keeps its two channels until OnFormatChange asks for the output count again.
TEST(MasterVolume, AModeChangeWaitsForTheNextFormatForItsChannelCount)
{
  TOpened opened(WithGains({1, 1}), 2, kQueueKindBackground);
  EXPECT_EQ(opened.outputs, 2);
  TMasterVolumeOpcodes mono = WithGains({1, 1}, 1);
  mono.SetSelection(TMasterVolumeOpcodes::kMix);
  opened.element.SetParameters(mono.GetRef());
  EXPECT_EQ(opened.host.reopens, 0);
  EXPECT_EQ(opened.element.Mode(), 1);
  EXPECT_EQ(opened.element.Parameters().Mode(), 1);
  qint32 out = 0, rate = 44100, reserved = 0, flags = 16;
  EXPECT_EQ(opened.element.OnFormatChange(2, out, rate, reserved, flags), 0);
  EXPECT_EQ(out, 1) << "offline, a folding mode gives one channel";
}

// The layout word packs one role into four bits per channel, with channel 0 in the lowest bits.
// Role 6 of channel 4 thus sits at bit 16.
TEST(MasterVolume, TheStereoDownmixWeighsChannelsByTheirRoles)
{
  // Six channels with the roles 1, 2, 3, 4, 6, 7 and a downmix table of
  // distinct pairs.
  const qint32 layout = 1 | 2 << 4 | 3 << 8 | 4 << 12 | 6 << 16 | 7 << 20;
  float pairs[16];
  for (int i = 0; i < 16; ++i)
    pairs[i] = 0.1f * float(i + 1);
  TOpened opened(WithGains({1, 1, 1, 1, 1, 1}, 6), 6, kQueueKindBackground, layout);
  ASSERT_EQ(opened.outputs, 2);
  TChannels input(6, std::vector<float>(5));
  for (int c = 0; c < 6; ++c)
    for (int n = 0; n < 5; ++n)
      input[size_t(c)][size_t(n)] = Signal(c, n);
  const TChannels out = opened.Run(input, pairs);
  // Indexed by channel. The roles 3 and 7 share pair 5, and pairs 0, 6 and 7 go unused. Pair p
  // lies at 2p for the left and 2p + 1 for the right, so channel 0 is weighed by 0.3 and 0.4.
  const int pairOf[6] = {1, 2, 5, 3, 4, 5}; // role 7 on channel 5: pair 5
  for (int n = 0; n < 5; ++n) {
    // The comparison is exact, so the sum is built in float and in channel order; adding in
    // another order could change the last bit.
    float left = 0, right = 0;
    for (int j = 0; j < 6; ++j) {
      left += pairs[2 * pairOf[j]] * input[size_t(j)][size_t(n)];
      right += pairs[2 * pairOf[j] + 1] * input[size_t(j)][size_t(n)];
    }
    EXPECT_EQ(out[0][size_t(n)], left) << n;
    EXPECT_EQ(out[1][size_t(n)], right) << n;
  }
}

class TMasterVolumeQueue : public TBuiltInQueueTest
{
protected:
  TMasterVolumeQueue()
  {
    TPluginFactories factories;
    GetMasterVolumeFactories(factories);
    Enter(m_ref, factories);
  }
  // Initialised before the constructor body runs, which needs it to enter the factories.
  const TPluginRef m_ref = TMasterVolumeOpcodes().GetRef().ref;
};

TEST_F(TMasterVolumeQueue, GainsOfEveryChannelCount)
{
  for (int channels = 1; channels <= 8; ++channels) {
    SCOPED_TRACE(std::to_string(channels) + " channels");
    std::vector<float> gains;
    for (int c = 0; c < channels; ++c)
      gains.push_back(0.25f * float(c + 1));
    TMasterVolumeOpcodes set = WithGains(gains);
    const TChannels out = Run({.processor = m_ref,
                               .initial = &set,
                               .channels = channels,
                               .outputChannels = channels,
                               .blocks = 2,
                               .blockSize = 256,
                               .signal = Signal});
    // Frame 0 is compared too, so the gains must apply in full from the start, and again across
    // the border between the two blocks of 256.
    for (int c = 0; c < channels; ++c)
      for (int n = 0; n < 512; ++n)
        ASSERT_EQ(out[size_t(c)][size_t(n)], Signal(c, n) * gains[size_t(c)]) << c << " " << n;
  }
}

TEST_F(TMasterVolumeQueue, FoldingModesOfflineAndInPlayback)
{
  // The queue kind decides the output count of a folding mode: offline, mono gives one channel,
  // while playback keeps the stream's own count and repeats the result. With two channels, modes
  // 1, 4 and 5 halve their result, but mode 11 gives the plain difference.
  const struct
  {
    int channels, mode, kind, outputs;
    std::function<float(int c, int n)> expected; // of output channel c
  } cases[] = {
      {2, 1, kQueueKindBackground, 1, [](int, int n) { return (Signal(0, n) + Signal(1, n)) * 0.5f; }},
      {2, 1, kQueueKindMaster, 2, [](int, int n) { return (Signal(0, n) + Signal(1, n)) * 0.5f; }},
      {2, 2, kQueueKindBackground, 1, [](int, int n) { return Signal(0, n); }},
      {2, 3, kQueueKindMaster, 2, [](int, int n) { return Signal(1, n); }},
      {2, 4, kQueueKindMaster, 2, [](int, int n) { return (Signal(0, n) + Signal(1, n)) / 2; }},
      {2, 5, kQueueKindBackground, 1, [](int, int n) { return (Signal(0, n) - Signal(1, n)) / 2; }},
      {2, 11, kQueueKindMaster, 2, [](int, int n) { return Signal(0, n) - Signal(1, n); }},
      {2, 6, kQueueKindBackground, 2, [](int c, int n) { return Signal(c, n); }},
      {6, 1, kQueueKindBackground, 1,
       [](int, int n) {
         // With six channels the mono sum is not halved, unlike the two-channel case.
         float sum = 0;
         for (int j = 0; j < 6; ++j)
           sum += Signal(j, n);
         return sum;
       }},
      {6, 1, kQueueKindMaster, 6,
       [](int c, int n) {
         float sum = 0;
         for (int j = 0; j < 6; ++j)
           sum += Signal(j, n);
         // In playback the stream stays six channels wide: the first two carry the sum and the
         // other four are silent.
         return c < 2 ? sum : 0.0f;
       }},
      {8, 6, kQueueKindBackground, 2,
       [](int, int n) {
         float sum = 0;
         for (int j = 0; j < 8; ++j)
           sum += Signal(j, n);
         return sum;
       }},
      // A mono stream meeting the stereo downmix offline carries itself twice.
      {1, 6, kQueueKindBackground, 2, [](int, int n) { return Signal(0, n); }},
      {1, 1, kQueueKindBackground, 1, [](int, int n) { return Signal(0, n); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.channels) + " channels, mode " + std::to_string(c.mode) +
                 (c.kind == kQueueKindMaster ? ", playback" : ", offline"));
    // Unit gains leave the folding as the one thing that shapes the output.
    TMasterVolumeOpcodes set = WithGains(std::vector<float>(size_t(c.channels), 1.0f), c.mode);
    const TChannels out = Run({.processor = m_ref,
                               .initial = &set,
                               .channels = c.channels,
                               .outputChannels = c.outputs,
                               .blocks = 2,
                               .blockSize = 200,
                               .kind = c.kind,
                               .signal = Signal});
    for (int o = 0; o < c.outputs; ++o) {
      // Two blocks of 200 frames. The size is asserted first because the loop below indexes up to
      // 399.
      ASSERT_EQ(out[size_t(o)].size(), 400u) << "output " << o;
      for (int n = 0; n < 400; ++n)
        ASSERT_FLOAT_EQ(out[size_t(o)][size_t(n)], c.expected(o, n)) << "output " << o << " frame " << n;
    }
  }
}

} // namespace
