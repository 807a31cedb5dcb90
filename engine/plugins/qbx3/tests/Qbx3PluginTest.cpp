/*
 * Drives TQbx3Plugin from the host's side with two kinds of plug-in. GainThroughModule loads the
 * real gain module and compares audio, parameters and states with values worked out here.
 * Negotiation registers TNegotiating in a factory of its own, sets its static switches before the
 * plug-in is made, and reads back what the wrapper offered it. In both, the wrapper goes through
 * arrangement, processing setup and then processing, and it is destroyed before the module or
 * factory it came from.
 */
#include "engine/plugins/organize/AudioChainErrors.h"
#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "engine/plugins/qbx3/TQbxModuleRef.h"
#include "engine/plugins/qbx3/gain/GainPlugin.h"
#include "foundation/base/plugins/CPluginFactory.h"
#include "foundation/base/plugins/QbxAudioEffect.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <tuple>
#include <vector>

namespace {

QByteArray RegistryId(const FUID& id)
{
  char text[40] = {};
  id.toRegistryString(text);
  return QByteArray(text);
}

TPluginRef GainRef()
{
  return TPluginRef::Create(QStringLiteral("Gain"), kPluginTypeQbx3, RegistryId(Gain::kProcessorClassId));
}

// Maps decibels linearly to the 0 to 1 range that parameters use. The expectations below fit a
// range from -24 to 12 dB, where 0 dB is 24/36 and -6 dB is 18/36 = 0.5.
double Normalized(double db)
{
  return (db - Gain::kMinDb) / (Gain::kMaxDb - Gain::kMinDb);
}

// Stereo noise, the same for every seed.
std::vector<std::vector<float>> Noise(int channels, int frames, unsigned seed)
{
  // A fixed seed gives the same samples on each call, which lets two runs be compared bit for bit.
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> value(-1.0f, 1.0f);
  std::vector<std::vector<float>> audio(static_cast<std::size_t>(channels), std::vector<float>(frames));
  for (auto& channel : audio)
    for (float& s : channel)
      s = value(random);
  return audio;
}

// The pointers lead into the caller's vectors and hold only while those live and are not resized.
std::vector<float*> Pointers(std::vector<std::vector<float>>& audio)
{
  std::vector<float*> pointers;
  for (auto& channel : audio)
    pointers.push_back(channel.data());
  return pointers;
}

// The gain through the installed module, as the program loads any plug-in.
class GainThroughModule : public ::testing::Test
{
protected:
  // One load for the suite; its unloading a second after the last release
  // runs before the suite ends.
  static void SetUpTestSuite() { s_module = new TQbxModuleRef; }
  static void TearDownTestSuite()
  {
    delete s_module;
    QElapsedTimer timer;
    timer.start();
    // Events must be processed here, not just time passed, since the deferred delete runs from the
    // event loop.
    while (timer.elapsed() < 1200)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  void SetUp() override
  {
    // Called for each test, but only the first call loads: a handle that already holds a module
    // returns true and takes no further reference.
    ASSERT_TRUE(s_module->Load(QStringLiteral(SONMIRA_GAIN_MODULE)));
    m_plugin = std::make_unique<TQbx3Plugin>(m_module.GetFactory(), GainRef());
    ASSERT_TRUE(m_plugin->HasComponent());
  }
  // The plug-in runs code of the module, so it has to go before the suite's teardown releases the
  // handle.
  void TearDown() override { m_plugin.reset(); }

  // Brings the plug-in to the running state in the order the wrapper is used in: buses, sample
  // rate and block size, playing, active, processing. A failed ASSERT leaves only this helper, so
  // the calling test goes on after it.
  void Start(SpeakerArrangement arrangement, int block)
  {
    SpeakerArrangement out = 0;
    bool tempStereo = true;
    ASSERT_TRUE(m_plugin->SetupBusArrangements(arrangement, out, tempStereo));
    EXPECT_EQ(out, arrangement);
    EXPECT_FALSE(tempStereo);
    ASSERT_TRUE(m_plugin->SetupProcessing(96000, block, 0));
    m_plugin->SetPlaying(true);
    ASSERT_TRUE(m_plugin->SetActive(true));
    ASSERT_TRUE(m_plugin->SetProcessing(true));
  }

  // Runs the audio in blocks; before block b, edits() may change values.
  std::vector<std::vector<float>> Run(std::vector<std::vector<float>> audio, int block,
                                      const std::function<void(int)>& edits = {})
  {
    // The audio needs at least one channel, whose length counts for all of them. It is taken by
    // value, so the plug-in gets writable buffers while the caller keeps its input to compare
    // with.
    const int frames = static_cast<int>(audio[0].size());
    std::vector<std::vector<float>> out(audio.size(), std::vector<float>(static_cast<std::size_t>(frames)));
    for (int at = 0, b = 0; at < frames; at += block, ++b) {
      if (edits)
        edits(b);
      // The last block may be shorter: 1500 frames in blocks of 512 run as 512, 512 and 476.
      const int count = std::min(block, frames - at);
      std::vector<float*> in, to;
      for (std::size_t c = 0; c < audio.size(); ++c) {
        in.push_back(audio[c].data() + at);
        to.push_back(out[c].data() + at);
      }
      EXPECT_TRUE(m_plugin->Process(in.data(), to.data(), count));
    }
    return out;
  }

  static inline TQbxModuleRef* s_module = nullptr;
  // Bound anew for each test's fixture object, which is constructed after SetUpTestSuite has set
  // the pointer.
  TQbxModuleRef& m_module = *s_module;
  std::unique_ptr<TQbx3Plugin> m_plugin;
};

} // namespace

TEST_F(GainThroughModule, ClassIsFoundAndNamed)
{
  EXPECT_EQ(m_plugin->Vendor(), QStringLiteral("Vantorell"));
  EXPECT_EQ(m_plugin->ClassName(), QStringLiteral("Gain"));
  EXPECT_EQ(m_plugin->SubCategories(), QStringLiteral("Fx|Tools"));
  EXPECT_EQ(m_plugin->GetLatency(), 0);
  // Another unique id finds no class, and so no component.
  TQbx3Plugin other(m_module.GetFactory(),
                    TPluginRef::Create(QStringLiteral("Gain"), 5, "{00000000-0000-0000-0000-000000000000}"));
  EXPECT_FALSE(other.HasComponent());
  // Without a component the wrapper can still be called and answers false.
  EXPECT_FALSE(other.SetupProcessing(44100, 512, 0));
}

TEST_F(GainThroughModule, OutputIsSampleExactForEveryWidth)
{
  for (SpeakerArrangement arrangement :
       {QbxArrangement::kMono, QbxArrangement::kStereo, SpeakerArrangement(0x3F)}) {
    // Each width starts with a fresh plug-in, so no arrangement, activation or parameter value
    // carries over from the one before.
    m_plugin = std::make_unique<TQbx3Plugin>(m_module.GetFactory(), GainRef());
    Start(arrangement, 512);
    ASSERT_TRUE(m_plugin->EnsureController());
    m_plugin->SetParameterValue("0", Normalized(-6.0));
    // An arrangement has one bit for each speaker, so the number of set bits is the channel count:
    // 0x3F gives 6.
    const int channels = std::popcount(arrangement);
    auto audio = Noise(channels, 1500, 7);
    const auto out = Run(audio, 512);
    // ASSERT_EQ allows no rounding difference, so the factor is worked out in double and narrowed
    // once to float, about 0.5012, before the samples are multiplied.
    const float gain = static_cast<float>(std::pow(10.0, -6.0 / 20.0));
    for (int c = 0; c < channels; ++c)
      for (int i = 0; i < 1500; ++i)
        ASSERT_EQ(out[c][i], audio[c][i] * gain) << "channel " << c << " frame " << i;
  }
}

TEST_F(GainThroughModule, AnEditReachesTheNextBlock)
{
  Start(QbxArrangement::kStereo, 64);
  ASSERT_TRUE(m_plugin->EnsureController());
  auto audio = Noise(2, 64 * 4, 3);
  const auto out = Run(audio, 64, [&](int block) {
    // Block 2 starts at frame 2 * 64 = 128. The edit is made before that block is processed, so
    // frame 128 already has the full new gain, without a ramp.
    if (block == 2)
      m_plugin->GetComponentHandler()->performEdit(0, Normalized(12.0));
  });
  const float loud = static_cast<float>(std::pow(10.0, 12.0 / 20.0));
  // Until the controller gets a component state the processor runs at its default of 0 dB.
  for (int i = 0; i < 128; ++i)
    ASSERT_EQ(out[0][i], audio[0][i]) << i;
  for (int i = 128; i < 256; ++i)
    ASSERT_EQ(out[1][i], audio[1][i] * loud) << i;
}

TEST_F(GainThroughModule, RestoredStateGivesBitIdenticalOutput)
{
  Start(QbxArrangement::kStereo, 512);
  ASSERT_TRUE(m_plugin->EnsureController());
  m_plugin->SetParameterValue("0", Normalized(-9.25));
  auto audio = Noise(2, 2048, 11);
  const auto first = Run(audio, 512);
  // Taken after the run, which has carried the edit into the processor. The argument false asks
  // for the component's state and true for the controller's.
  const QByteArray preset = m_plugin->MakeQbx3Preset(m_plugin->GetState(false), m_plugin->GetState(true));

  auto restored = std::make_unique<TQbx3Plugin>(m_module.GetFactory(), GainRef());
  QByteArray component, controller;
  ASSERT_TRUE(restored->ParseQbx3Preset(preset, component, controller));
  ASSERT_TRUE(restored->EnsureController());
  ASSERT_TRUE(restored->SetState(component, false));
  // Only the component state was set, yet the controller shows the value too: the wrapper has to
  // pass that state on to it, which is why the controller is created first.
  EXPECT_NEAR(restored->GetParameterValue("0"), Normalized(-9.25), 1e-15);
  m_plugin = std::move(restored);
  Start(QbxArrangement::kStereo, 512);
  EXPECT_EQ(Run(audio, 512), first);
}

TEST_F(GainThroughModule, HostilePresetBytesAreRefused)
{
  const QByteArray good = m_plugin->MakeQbx3Preset(m_plugin->GetState(false), {});
  QByteArray component, controller;
  ASSERT_TRUE(m_plugin->ParseQbx3Preset(good, component, controller));
  std::mt19937 random(5);
  for (int round = 0; round < 300; ++round) {
    QByteArray bytes = good;
    for (int flips = 0; flips < 4; ++flips)
      bytes[static_cast<int>(random() % bytes.size())] = static_cast<char>(random());
    // Whatever it answers, it reads nothing beyond the bytes (the sanitizer watches).
    (void)m_plugin->ParseQbx3Preset(bytes, component, controller);
    EXPECT_LE(component.size(), bytes.size());
  }
  const QByteArray other = TQbx3Plugin(m_module.GetFactory(), GainRef()).MakeQbx3Preset({}, {});
  QByteArray foreign = other;
  // Bytes 8 to 39 hold the class id as hex digits. Replacing just these leaves the chunks intact,
  // so the refusal comes from the class alone.
  foreign.replace(8, 32, QByteArray(32, '0'));
  EXPECT_FALSE(m_plugin->ParseQbx3Preset(foreign, component, controller));
}

TEST_F(GainThroughModule, ParametersThroughTheController)
{
  EXPECT_EQ(m_plugin->GetParameterValue("0"), 0.0); // no controller yet
  EXPECT_TRUE(m_plugin->FindParameterIdByTitle(QStringLiteral("Gain")).isEmpty());
  ASSERT_TRUE(m_plugin->EnsureController());
  // A lookup before the controller existed does not spoil later ones.
  EXPECT_EQ(m_plugin->FindParameterIdByTitle(QStringLiteral("Gain")), QByteArray("0"));
  EXPECT_EQ(m_plugin->GetParameterCount(), 1);
  EXPECT_EQ(m_plugin->CountVisibleParameters(), 1);
  struct TCase
  {
    double set;
    double expected;
  };
  // -0.5 and 1.7 are clamped to the ends of the range, but -1 is not treated like -0.5: the value
  // then reads 24/36, which is 0 dB.
  for (const TCase& c : {TCase{-1, 24.0 / 36.0}, TCase{1.7, 1.0}, TCase{-0.5, 0.0}, TCase{0.25, 0.25}}) {
    m_plugin->SetParameterValue("0", c.set);
    EXPECT_NEAR(m_plugin->GetParameterValue("0"), c.expected, 1e-12) << c.set;
  }
  // The text is made from the value passed in, not from the current one, which is 0.25 and so -15
  // dB.
  EXPECT_EQ(m_plugin->GetParameterValueString("0", QStringLiteral("?"), Normalized(-3.0)),
            QStringLiteral("-3.00"));
  // The current value is 0.25, so the limit itself still counts as "at most". A title that matches
  // no parameter gives false even for the highest limit.
  EXPECT_TRUE(m_plugin->IsParameterAtMost(QStringLiteral("Gain"), 0.25));
  EXPECT_FALSE(m_plugin->IsParameterAtMost(QStringLiteral("Gain"), 0.2));
  EXPECT_FALSE(m_plugin->IsParameterAtMost(QStringLiteral("Volume"), 1.0));
  m_plugin->StepParameter("0", 0.01); // continuous: moves by the delta
  EXPECT_NEAR(m_plugin->GetParameterValue("0"), 0.26, 1e-12);
  // An empty controller state changes nothing and counts as set.
  EXPECT_TRUE(m_plugin->SetState(QByteArray(), true));
  EXPECT_NEAR(m_plugin->GetParameterValue("0"), 0.26, 1e-12);
}

TEST_F(GainThroughModule, ShortBlocksNeverTouchMoreThanTheCallersFrames)
{
  Start(QbxArrangement::kStereo, 512);
  // Exactly 100 frames per channel: padding to 512 in these would be caught.
  auto audio = Noise(2, 100, 9);
  std::vector<float*> in = Pointers(audio);
  std::vector<std::vector<float>> out(2, std::vector<float>(100));
  std::vector<float*> to = Pointers(out);
  ASSERT_TRUE(m_plugin->Process(in.data(), to.data(), 100));
  EXPECT_EQ(out, audio);
  // 513 is one more than the block size set up. The buffers hold only 100 frames, so the refusal
  // has to come before a sample is touched.
  EXPECT_FALSE(m_plugin->Process(in.data(), to.data(), 513));
}

TEST_F(GainThroughModule, FlushWithoutPendingEditsProcessesNothing)
{
  ASSERT_TRUE(m_plugin->EnsureController());
  SpeakerArrangement out = 0;
  bool temp = false;
  ASSERT_TRUE(m_plugin->SetupBusArrangements(QbxArrangement::kStereo, out, temp));
  ASSERT_TRUE(m_plugin->SetupProcessing(44100, 256, 0));
  EXPECT_TRUE(m_plugin->FlushInputParameterChanges());
  EXPECT_FALSE(m_plugin->IsActive());
  // A pending edit is handed over outside playback, and the switches restored.
  m_plugin->GetComponentHandler()->performEdit(0, Normalized(-24.0));
  // The edit was made while the plug-in was inactive, so no audio block will collect it. The idle
  // call has to deliver it and leave the plug-in inactive afterwards.
  EXPECT_TRUE(m_plugin->OnIdle(nullptr));
  EXPECT_FALSE(m_plugin->IsActive());
  EXPECT_FALSE(m_plugin->IsProcessing());
  const QByteArray state = m_plugin->GetState(false);
  ASSERT_EQ(state.size(), 12);
  double value = -1;
  // The value is a double at offset 4 of the 12 bytes, copied out because that address need not be
  // aligned for a double. Starting from -1 tells a value that was read from the expected 0.0,
  // which is -24 dB.
  std::memcpy(&value, state.constData() + 4, 8);
  EXPECT_EQ(value, 0.0);
}

namespace {

// A plug-in whose buses and accepted arrangements a test sets, and which
// records every combination it was offered.
class TNegotiating : public Qbx::AudioEffect
{
public:
  using TOffer = std::tuple<int, SpeakerArrangement, SpeakerArrangement, SpeakerArrangement>;
  // The factory creates the object and the wrapper keeps it, so a test has no pointer to it and
  // talks to it through these statics. They are shared by all instances, and Negotiation's SetUp
  // resets the switches before each test.
  static inline std::vector<TOffer> offers;
  static inline std::function<bool(const TOffer&)> accepts;
  static inline int outputChannels = 2;
  static inline bool withAux = false;
  static inline int setups = 0;
  static inline bool refuseSetup = false;
  static inline bool writesPastTheEnd = false;
  static inline std::uint64_t silenceSeen = 0;

  // Builds the buses from the statics as they are now, so a test must set outputChannels and
  // withAux before it calls Make.
  ResultCode initialize(FUnknown* context) override
  {
    Qbx::AudioEffect::initialize(context);
    addAudioInput(u"in", QbxArrangement::kStereo, Qbx::kMain, 1);
    if (withAux)
      addAudioInput(u"side", QbxArrangement::kMono, Qbx::kAux, 0);
    addAudioOutput(u"out", outputChannels == 6 ? 0x3F : QbxArrangement::kStereo, Qbx::kMain, 1);
    return resultOk;
  }
  ResultCode setBusArrangements(SpeakerArrangement* in, std::int32_t inCount, SpeakerArrangement* out,
                                std::int32_t) override
  {
    // The third field is 0 when only one input is offered. The arrays are read only up to inCount,
    // since in[1] need not exist then.
    const TOffer offer{inCount, in[0], inCount > 1 ? in[1] : 0, out[0]};
    offers.push_back(offer);
    // With no accepts function set, every offer is refused, which makes the wrapper go through its
    // whole list.
    return accepts && accepts(offer) ? resultOk : resultFalse;
  }
  ResultCode setupProcessing(Qbx::ProcessSetup&) override
  {
    // Counted before the answer, so refused calls are included.
    ++setups;
    return refuseSetup ? resultFalse : resultOk;
  }
  ResultCode process(Qbx::ProcessData& data) override
  {
    silenceSeen = data.inputs[0].silenceFlags;
    // Writes one frame past the second channel. The caller's buffer must have room for it, as the
    // guard word in the overrun test does.
    if (writesPastTheEnd)
      static_cast<float*>(data.outputs[0].channelBuffers[1])[data.sampleCount] = 1.0f;
    return resultOk;
  }

  // The cast through IAudioProcessor settles which FUnknown base the returned pointer refers to.
  static FUnknown* Create(void*) { return static_cast<Qbx::IAudioProcessor*>(new TNegotiating); }
};

const FUID kNegotiatingId{0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10};

class Negotiation : public ::testing::Test
{
protected:
  void SetUp() override
  {
    TNegotiating::offers.clear();
    TNegotiating::accepts = {};
    TNegotiating::outputChannels = 2;
    TNegotiating::withAux = false;
    TNegotiating::setups = 0;
    TNegotiating::refuseSetup = false;
    TNegotiating::writesPastTheEnd = false;
    Qbx::FactoryInfo info{};
    m_factory = new CPluginFactory(info);
    Qbx::ClassInfo2 record{};
    kNegotiatingId.copyTo(record.classId);
    std::strcpy(record.category, "Audio Module Class");
    std::strcpy(record.name, "Negotiating");
    m_factory->registerClass(&record, &TNegotiating::Create);
  }
  // The factory is reference-counted, so it is released, not deleted. The plug-ins are locals of
  // the test body and are gone by now.
  void TearDown() override { m_factory->release(); }

  std::unique_ptr<TQbx3Plugin> Make()
  {
    auto plugin = std::make_unique<TQbx3Plugin>(
        m_factory, TPluginRef::Create(QStringLiteral("Negotiating"), 5, RegistryId(kNegotiatingId)));
    EXPECT_TRUE(plugin->HasComponent());
    return plugin;
  }

  CPluginFactory* m_factory = nullptr;
};

} // namespace

TEST_F(Negotiation, StereoWithoutAuxTriesOnlyTheFirstStrategy)
{
  TNegotiating::outputChannels = 6;
  auto plugin = Make();
  SpeakerArrangement out = 0;
  bool temp = false;
  EXPECT_FALSE(plugin->SetupBusArrangements(QbxArrangement::kStereo, out, temp));
  // The first offer keeps the plug-in's own six-channel output (0x3F), the second asks for stereo
  // (3) on both sides. Nothing is accepted, so the list shows each attempt in order.
  const std::vector<TNegotiating::TOffer> expected{{1, 3, 0, 0x3F}, {1, 3, 0, 3}};
  EXPECT_EQ(TNegotiating::offers, expected);
  // The tried list lives only within one negotiation.
  EXPECT_FALSE(plugin->SetupBusArrangements(QbxArrangement::kStereo, out, temp));
  EXPECT_EQ(TNegotiating::offers.size(), 4u);
}

TEST_F(Negotiation, MonoAcceptedOnlyAsStereoNeedsTemporaryStereo)
{
  TNegotiating::accepts = [](const TNegotiating::TOffer& o) {
    return std::get<1>(o) == QbxArrangement::kStereo && std::get<3>(o) == QbxArrangement::kStereo;
  };
  auto plugin = Make();
  SpeakerArrangement out = 0;
  bool temp = false;
  ASSERT_TRUE(plugin->SetupBusArrangements(QbxArrangement::kMono, out, temp));
  EXPECT_TRUE(temp);
  EXPECT_EQ(out, QbxArrangement::kStereo);
  // Mono (0x80000) is tried on both sides, then mono into stereo, and stereo on both sides comes
  // last. Only that one is accepted, so a mono source has to be widened for this plug-in, which
  // temp reports.
  const std::vector<TNegotiating::TOffer> expected{
      {1, 0x80000, 0, 0x80000}, {1, 0x80000, 0, 3}, {1, 3, 0, 3}};
  EXPECT_EQ(TNegotiating::offers, expected);
}

TEST_F(Negotiation, AuxiliaryInputGetsSilentBuffers)
{
  TNegotiating::withAux = true;
  TNegotiating::accepts = [](const TNegotiating::TOffer& o) {
    // The plug-in declares its side input as mono, so this accepts only an offer that widens it to
    // stereo.
    return std::get<2>(o) == QbxArrangement::kStereo;
  };
  auto plugin = Make();
  SpeakerArrangement out = 0;
  bool temp = false;
  ASSERT_TRUE(plugin->SetupBusArrangements(QbxArrangement::kStereo, out, temp));
  EXPECT_EQ(plugin->InputBusCount(), 2);
  EXPECT_EQ(plugin->InputArrangement(1), QbxArrangement::kStereo);
  ASSERT_TRUE(plugin->SetupProcessing(48000, 32, 2));
  // The caller passes no audio for the side input, so the wrapper itself must provide two channels
  // of zeros for the full 32-frame block.
  const Qbx::AudioBusBuffers& aux = plugin->ProcessRecord().inputs[1];
  EXPECT_EQ(aux.channelCount, 2);
  ASSERT_NE(aux.channelBuffers, nullptr);
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < 32; ++i)
      EXPECT_EQ(static_cast<float*>(aux.channelBuffers[c])[i], 0.0f);
}

TEST_F(Negotiation, ARefusedSetupIsAskedAgain)
{
  TNegotiating::accepts = [](const TNegotiating::TOffer&) { return true; };
  auto plugin = Make();
  SpeakerArrangement out = 0;
  bool temp = false;
  ASSERT_TRUE(plugin->SetupBusArrangements(QbxArrangement::kStereo, out, temp));
  ASSERT_TRUE(plugin->SetupProcessing(44100, 512, 0));
  ASSERT_TRUE(plugin->SetupProcessing(44100, 512, 0));
  EXPECT_EQ(TNegotiating::setups, 1); // the same values are not set up twice
  TNegotiating::refuseSetup = true;
  EXPECT_FALSE(plugin->SetupProcessing(48000, 512, 0));
  EXPECT_FALSE(plugin->SetupProcessing(48000, 512, 0));
  // One accepted setup and two refused ones. A refusal must not be remembered as done, or the
  // second request for 48000 would be skipped like the repeated 44100.
  EXPECT_EQ(TNegotiating::setups, 3);
}

namespace {

struct TWarnings : IPluginWarningSink
{
  QStringList texts;
  void PostPluginWarning(const QString& text) override { texts << text; }
};

} // namespace

TEST_F(Negotiation, SilenceFlagsAndAnOverrunReportedOnce)
{
  TNegotiating::accepts = [](const TNegotiating::TOffer&) { return true; };
  auto plugin = Make();
  SpeakerArrangement out = 0;
  bool temp = false;
  ASSERT_TRUE(plugin->SetupBusArrangements(QbxArrangement::kStereo, out, temp));
  ASSERT_TRUE(plugin->SetupProcessing(44100, 16, 0));
  EXPECT_EQ(plugin->SilenceMode(), 0);
  // Output channels with a guard word on either side, as the queues' buffers have.
  std::vector<float> left(16, 0.0f), right(16, 0.0f);
  // One sample other than zero keeps the right channel from counting as silent, so only bit 0, the
  // left channel, is set in the flags.
  right[3] = 0.5f;
  std::vector<std::vector<float>> outputs(2, std::vector<float>(18, 0.0f));
  float* in[] = {left.data(), right.data()};
  // Index 0 and index 17 are the guard words and the 16 frames lie between them. The write at
  // frame 16 of the second channel therefore lands in outputs[1][17].
  float* to[] = {outputs[0].data() + 1, outputs[1].data() + 1};
  ASSERT_TRUE(plugin->Process(in, to, 16));
  EXPECT_EQ(TNegotiating::silenceSeen, 1u); // only the first channel is silent

  TWarnings warnings;
  // Declared after the sink it points to and so destroyed before it.
  TScopedHook<decltype(g_pluginWarningHook)> scope(g_pluginWarningHook, &warnings);
  plugin->SetOutputGuardWords(true);
  TNegotiating::writesPastTheEnd = true;
  for (int block = 0; block < 3; ++block) {
    // The guard word is cleared again so that each of the three blocks overruns afresh, and the
    // single warning then shows that repeats are held back.
    outputs[1][17] = 0.0f;
    EXPECT_TRUE(plugin->Process(in, to, 16)); // processing goes on
  }
  EXPECT_EQ(warnings.texts.size(), 1);
  EXPECT_TRUE(warnings.texts.value(0).contains(QStringLiteral("Negotiating")));
}
