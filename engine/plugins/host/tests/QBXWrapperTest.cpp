#include "engine/plugins/host/QBXWrapper.h"
#include "engine/plugins/host/HostedPluginAnswers.h"
#include "engine/plugins/host/SpeakerArrangements.h"
#include "engine/plugins/organize/AudioChainErrors.h"
#include "engine/plugins/qbx2/TQbxShell.h"
#include "engine/processing/AudioEngineHooks.h"
#include "engine/processing/ElementCodes.h"
#include "engine/processing/tests/EngineFixture.h"
#include "engine/processors/builtin/TLimiter.h"
#include "foundation/base/plugins/AEffect.h"
#include "foundation/dsp/TAudioStreamSplitter.h"

#include <QLibrary>

#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using TChannels = std::vector<std::vector<float>>;
using FnSignal = std::function<float(int c, int64_t n)>;

struct TRun
{
  TPluginRef plugin;
  int channels = 2;
  int outputChannels = 2;
  int blocks = 3;
  int blockSize = 2048;
  TOpcodes* initial = nullptr;
  EChannelProcessing channelProcessing = 0;
  FnSignal signal;
};

class QBXWrapperTest : public TEngineFixture
{
protected:
  QBXWrapperTest() { InstallHostedPluginAnswers(); }

  TPluginRef Enter(const QString& name, const QString& file)
  {
    const TPluginRef ref = TPluginRef::Create(name, 7, QByteArray::number(qHash(name)));
    engine.AddExternalPlugIn(ref, file, QStringLiteral("Vantorell"), QString());
    return ref;
  }

  // What reached the end of a real background queue: source, plug-in, sink.
  TChannels Run(const TRun& run)
  {
    auto frame = std::make_shared<int64_t>(0);
    TTestBehaviour source;
    source.outputChannels = run.channels;
    source.sourceBlocks = run.blocks;
    const FnSignal signal = run.signal;
    const int channels = run.channels;
    source.onProcess = [frame, signal, channels](TAudioBlockBuffer& block) {
      for (int c = 0; c < channels; ++c)
        for (int i = 0; i < block.frames; ++i)
          block.Work()[c][i] = signal(c, *frame + i);
      *frame += block.frames;
    };
    auto kept = std::make_shared<TChannels>(size_t(run.outputChannels));
    TTestBehaviour sink;
    const int outputs = run.outputChannels;
    auto sinkChannels = std::make_shared<int>(0);
    sink.onProcess = [kept, outputs, sinkChannels](TAudioBlockBuffer& block) {
      *sinkChannels = block.channels;
      for (int c = 0; c < outputs && c < block.channels; ++c)
        (*kept)[size_t(c)].insert((*kept)[size_t(c)].end(), block.Work()[c], block.Work()[c] + block.frames);
    };
    ++m_runs;
    const TPluginRef from = Register(QStringLiteral("Source %1").arg(m_runs), kPluginTypeQueueNode, source);
    const TPluginRef to = Register(QStringLiteral("Sink %1").arg(m_runs), kPluginTypeBuiltIn, sink);
    std::vector<TQueueElementSpec> specs{{from, 0}, {run.plugin, 1}, {to, 2}};
    if (run.initial)
      specs[1].parameters = &run.initial->GetRef();
    specs[1].channelProcessing = run.channelProcessing;
    int id = 0;
    engine.LaunchBackgroundQueue(id, nullptr, false, specs, kQueueKindBackground, 3, run.blockSize);
    RunToEnd(id);
    return *kept;
  }

  int m_runs = 0;
};

float Sine(int c, int64_t n)
{
  return float(0.9 * std::sin(0.01 * double(n) * (c + 1)) * (1.0 + 0.5 * std::sin(0.0003 * double(n))));
}

// The sine on sixteen-bit steps: mid and side of it, halved or summed, are
// exact in float, so what the plug-in leaves alone comes out to the bit.
float SixteenBitSine(int c, int64_t n)
{
  return std::round(Sine(c, n) * 32767.0f) / 32768.0f;
}

float MidOf(const TChannels& x, size_t i)
{
  return (x[0][i] + x[1][i]) * 0.5f;
}

float SideOf(const TChannels& x, size_t i)
{
  return (x[0][i] - x[1][i]) * 0.5f;
}

const QString kFixtures = QStringLiteral(SONMIRA_HOST_FIXTURE_DIR);
const QString kBuiltIns = QStringLiteral(SONMIRA_BUILTIN_MODULE_DIR);

// Records what the element reports to the user.
struct TReports : IAudioChainErrorReporter, IPluginWarningSink
{
  void ErrorTextOfAudioChainCode(int, const QString& plugin, int code, const QString&) override
  {
    std::lock_guard<std::mutex> guard(mutex);
    errors.push_back({plugin, code});
  }
  void PostPluginWarning(const QString& text) override
  {
    std::lock_guard<std::mutex> guard(mutex);
    warnings << text;
  }

  std::mutex mutex;
  std::vector<std::pair<QString, int>> errors;
  QStringList warnings;
  // Last, so that they are put back before the records go.
  TScopedService<decltype(g_audioChainErrors)> errorsAnswered{g_audioChainErrors, this};
  TScopedHook<decltype(g_pluginWarningHook)> warningsAnswered{g_pluginWarningHook, this};
};

// One element on its own, as a real-time queue drives it.
struct TElement
{
  explicit TElement(const QString& file, const QString& name = QStringLiteral("Fixture"))
  {
    QBXWrapper::TRequest request;
    request.ref = TPluginRef::Create(name, 7, "77");
    request.path = file;
    auto made = QBXWrapper::Create(request);
    if (made)
      element = std::move(made).Value();
  }
  // The output count the element declares for `channels` inputs.
  int Insert(int channels, int layout = kLayoutUnknown)
  {
    qint32 rate = 44100, count = channels, reserved = 0, flags = layout;
    answer = element->OnInsertElement(rate, count, reserved, flags);
    return count;
  }
  void Settings(int off, int mode, int channelProcessing = 0)
  {
    TElementSettings settings;
    settings.off = off;
    settings.mode = mode;
    settings.channelProcessing = channelProcessing;
    element->Dispatcher(kOpSetSettings, &settings, 0, nullptr);
  }
  // Runs one block of the signal from frame `start` and keeps what comes out.
  int Run(int channels, int64_t start, int frames, const FnSignal& signal, TChannels& out)
  {
    TAudioBlockBuffer block(44100, frames, channels, TAudioBlockBuffer::kInPlace);
    block.SetLength(frames);
    block.frames = frames;
    for (int c = 0; c < channels; ++c)
      for (int i = 0; i < frames; ++i)
        block.Work()[c][i] = signal(c, start + i);
    const int made = element->Process(block, 0);
    out.resize(size_t(element->GetOutputChannels()));
    for (int c = 0; c < element->GetOutputChannels(); ++c)
      out[size_t(c)].insert(out[size_t(c)].end(), block.Work()[c], block.Work()[c] + made);
    return made;
  }

  std::unique_ptr<QBXWrapper> element;
  int answer = 0;
};

} // namespace

TEST_F(QBXWrapperTest, APlugInWithLatencyComesOutInPlaceAndWhole)
{
  // Blocks of 100 frames against the element's 2048: reblocking and the
  // latency drop and flush together must give the input back, scaled, in
  // place and as long as it went in.
  for (int blockSize : {2048, 100}) {
    TRun run;
    run.plugin =
        Enter(QStringLiteral("Delay %1").arg(blockSize), kFixtures + QStringLiteral("/HostDelay.qbx"));
    run.blockSize = blockSize;
    run.blocks = 7;
    run.signal = &Sine;
    const TChannels out = Run(run);
    const int frames = 7 * blockSize;
    ASSERT_EQ(out[0].size(), size_t(frames)) << blockSize;
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < frames; ++i)
        ASSERT_EQ(out[size_t(c)][size_t(i)], Sine(c, i) * 0.5f) << blockSize << " " << c << " " << i;
  }
}

TEST_F(QBXWrapperTest, TheBuiltInLimiterMatchesItsCoreSampleForSample)
{
  SetInternalPluginFolder(kBuiltIns);
  for (int channels : {2, 1}) {
    TRun run;
    run.plugin = Enter(QStringLiteral("Vivu Dedozi %1").arg(channels),
                       QStringLiteral("Qbx2InternalPlugin/Vivu Dedozi"));
    run.channels = run.outputChannels = channels;
    run.blocks = 6;
    run.signal = [](int c, int64_t n) { return Sine(c, n) * 2.0f; }; // well above the ceiling
    const TChannels out = Run(run);
    const int frames = 6 * 2048;
    ASSERT_EQ(out.size(), size_t(channels));
    ASSERT_EQ(out[0].size(), size_t(frames)) << channels;

    // The same arithmetic: the core limiter at 44100 Hz, padded, then the
    // element's removal of the reported latency (rate / 8 - 1).
    TLimiter core;
    core.Init(44100, channels);
    const int latency = 44100 / 8 - 1;
    std::vector<std::vector<float>> in(size_t(channels),
                                       std::vector<float>(size_t(frames + 2 * 2048 + latency), 0.0f));
    for (int c = 0; c < channels; ++c)
      for (int i = 0; i < frames; ++i)
        in[size_t(c)][size_t(i)] = Sine(c, i) * 2.0f;
    std::vector<std::vector<float>> expected = in;
    for (size_t offset = 0; offset + 2048 <= in[0].size(); offset += 2048) {
      const float* inputs[2] = {in[0].data() + offset, in[size_t(channels - 1)].data() + offset};
      float* outputs[2] = {expected[0].data() + offset, expected[size_t(channels - 1)].data() + offset};
      core.Process(inputs, outputs, 2048, true);
    }
    for (int c = 0; c < channels; ++c)
      for (int i = 0; i < frames; ++i)
        ASSERT_EQ(out[size_t(c)][size_t(i)], expected[size_t(c)][size_t(i + latency)])
            << channels << " " << c << " " << i;
  }
}

TEST_F(QBXWrapperTest, AFailingPlugInIsReportedAndPassedByInTime)
{
  // One throws from its processing after 3000 frames, the other changes its
  // latency then: both are passed by from there on, delayed as before, and
  // the queue runs to its end.
  for (const char* file : {"/HostThrows.qbx", "/HostLatencyChange.qbx"}) {
    TReports reports;
    TRun run;
    run.plugin = Enter(QString::fromLatin1(file), kFixtures + QString::fromLatin1(file));
    run.blocks = 5;
    run.signal = &Sine;
    const TChannels out = Run(run);
    const int frames = 5 * 2048;
    ASSERT_EQ(out[0].size(), size_t(frames)) << file;
    EXPECT_EQ(out[0][100], Sine(0, 100) * 0.5f) << file;        // processed
    EXPECT_EQ(out[0][frames - 1], Sine(0, frames - 1)) << file; // passed by, in place
    ASSERT_EQ(reports.errors.size(), 1u) << file;
    EXPECT_EQ(reports.errors[0].first, QString::fromLatin1(file));
    EXPECT_EQ(reports.errors[0].second, 1017);
  }
}

TEST_F(QBXWrapperTest, StateSavedAndRestoredGivesTheSameOutput)
{
  const TPluginRef ref = Enter(QStringLiteral("Delay state"), kFixtures + QStringLiteral("/HostDelay.qbx"));
  // The fixture's one parameter is its gain: a set made by the engine holds
  // the default, one with 0.25 must change the output, and restoring the
  // default must give the first output again, bit for bit.
  TRefOpcodes* defaults = engine.CreateOpcodes(ref, nullptr, nullptr, 0);
  ASSERT_NE(defaults, nullptr);
  auto* set = dynamic_cast<TQbxOpcodes*>(TOpcodes::From(defaults));
  ASSERT_NE(set, nullptr);
  ASSERT_FALSE(set->IsChunk());
  ASSERT_EQ(set->ParameterValues().size(), 1);
  EXPECT_EQ(set->GetValue(TQbxOpcodes::kNumParam), 1.0);
  TRun run;
  run.plugin = ref;
  run.signal = &Sine;
  run.initial = set;
  const TChannels first = Run(run);
  TQbxOpcodes changed(*set);
  changed.SetParameterValues({0.25f});
  run.initial = &changed;
  const TChannels quieter = Run(run);
  EXPECT_EQ(quieter[0][1000], Sine(0, 1000) * 0.25f);
  run.initial = set;
  EXPECT_EQ(Run(run), first);
  set->Release();
}

TEST_F(QBXWrapperTest, TheBuiltInDuckerRunsMonoWithTheInputAsItsSideChain)
{
  // A mono queue: the element offers one input and one output, so the
  // ducker's second input and output are not connected, while pins 3 and 4
  // count as connected and carry copies of the input: it ducks itself.
  SetInternalPluginFolder(kBuiltIns);
  TRun run;
  run.plugin = Enter(QStringLiteral("Zizuzi mono"), QStringLiteral("Qbx2InternalPlugin/Zizuzi"));
  run.channels = run.outputChannels = 1;
  run.blocks = 4;
  run.signal = [](int, int64_t n) { return n % 3000 < 1500 ? Sine(0, n) : Sine(0, n) * 0.01f; };
  const TChannels out = Run(run);
  const int frames = 4 * 2048;
  ASSERT_EQ(out.size(), 1u);
  ASSERT_EQ(out[0].size(), size_t(frames));

  // The same arithmetic: the effect itself with the pins the element answers.
  static int s_inputs = 1;
  auto host = [](AEffect*, std::int32_t request, std::int32_t index, QbxIntPtr value, void*,
                 float) -> QbxIntPtr {
    if (request == QbxHostRequest::kVersion)
      return 2400;
    if (request == QbxHostRequest::kGetSampleRate)
      return 44100;
    if (request == QbxHostRequest::kPinConnected)
      return index == 1 && s_inputs == 1 && (value == 0 || value == 1) ? 1 : 0;
    return 0;
  };
  QLibrary module(kBuiltIns + QStringLiteral("/Zizuzi.qbx"));
  auto entry = reinterpret_cast<AEffect* (*)(QbxHostCallback)>(module.resolve("QBXPluginMain"));
  ASSERT_NE(entry, nullptr);
  AEffect* effect = entry(+host);
  effect->dispatch(effect, QbxOpcode::kSetSampleRate, 0, 0, nullptr, 44100.0f);
  effect->dispatch(effect, QbxOpcode::kSwitch, 0, 1, nullptr, 0);
  std::vector<float> expected(static_cast<size_t>(frames), 0.0f);
  for (int offset = 0; offset < frames; offset += 2048) {
    std::vector<float> x(2048),
        copies[3] = {std::vector<float>(2048), std::vector<float>(2048), std::vector<float>(2048)};
    for (int i = 0; i < 2048; ++i)
      x[size_t(i)] = copies[0][size_t(i)] = copies[1][size_t(i)] = copies[2][size_t(i)] =
          run.signal(0, offset + i);
    std::vector<float> y(2048), spare(2048);
    float* inputs[] = {x.data(), copies[0].data(), copies[1].data(), copies[2].data()};
    float* outputs[] = {y.data(), spare.data()};
    effect->processFloat(effect, inputs, outputs, 2048);
    std::copy(y.begin(), y.end(), expected.begin() + offset);
  }
  effect->dispatch(effect, QbxOpcode::kClose, 0, 0, nullptr, 0);
  bool ducked = false;
  for (int i = 0; i < frames; ++i) {
    ASSERT_EQ(out[0][size_t(i)], expected[size_t(i)]) << i;
    ducked = ducked || std::abs(out[0][size_t(i)]) < std::abs(run.signal(0, i)) * 0.99f;
  }
  EXPECT_TRUE(ducked);
}

TEST_F(QBXWrapperTest, BypassAndDifferenceListeningKeepTheirPlaceAroundTheLatency)
{
  // Blocks of the element's size, so that each block is one call of the
  // plug-in: the frames a call brings out (latency 300 later) are the
  // plug-in's, the input delayed as far, or the difference of the two.
  TElement e(kFixtures + QStringLiteral("/HostDelay.qbx"));
  ASSERT_TRUE(e.element);
  ASSERT_EQ(e.Insert(2), 2);
  ASSERT_EQ(e.element->OnStartProcessing(nullptr, 0), 0);
  EXPECT_EQ(e.element->GetLatency(), 0);
  EXPECT_EQ(e.element->GetTailLatency(), 300);
  const int modes[][2] = {{0, 0}, {1, 0}, {1, 0}, {0, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 0}};
  TChannels out;
  for (int b = 0; b < 8; ++b) {
    e.Settings(modes[b][0], modes[b][1]);
    e.Run(2, b * 2048, 2048, &Sine, out);
  }
  ASSERT_EQ(out[0].size(), size_t(8 * 2048 - 300));
  for (int c = 0; c < 2; ++c)
    for (int t = 0; t < int(out[0].size()); ++t) {
      const int call = (t + 300) / 2048;
      const float x = Sine(c, t);
      const float expected = !modes[call][0] ? x * 0.5f : modes[call][1] ? x - x * 0.5f : x;
      ASSERT_EQ(out[size_t(c)][size_t(t)], expected) << c << " " << t;
    }
  EXPECT_EQ(e.element->OnStopProcessing(nullptr, nullptr), 0);

  // A plug-in that passes its input unchanged leaves nothing to hear.
  TElement pass(kFixtures + QStringLiteral("/HostDelay.qbx"));
  pass.element->Parameters().SetParameterValues({1.0f});
  pass.element->SetParameters(pass.element->Parameters().GetRef());
  pass.Insert(2);
  ASSERT_EQ(pass.element->OnStartProcessing(nullptr, 0), 0);
  pass.Settings(1, 1);
  TChannels silent;
  for (int b = 0; b < 3; ++b)
    pass.Run(2, b * 2048, 2048, &Sine, silent);
  for (float v : silent[1])
    ASSERT_EQ(v, 0.0f);
}

TEST_F(QBXWrapperTest, TheChannelProcessingChoiceDecidesWhatThePlugInWorksOn)
{
  // The plug-in halves what it gets, 300 frames late, in a real queue.
  const int frames = 5 * 2048;
  TChannels in(2);
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < frames; ++i)
      in[size_t(c)].push_back(SixteenBitSine(c, i));
  const struct
  {
    EChannelProcessing code;
    std::function<void(const TChannels& out, size_t i)> check;
  } cases[] = {
      {kProcessMid,
       [&](const TChannels& out, size_t i) {
         ASSERT_EQ(SideOf(out, i), SideOf(in, i)) << i;
         ASSERT_EQ(MidOf(out, i), MidOf(in, i) * 0.5f) << i;
       }},
      {kProcessSide,
       [&](const TChannels& out, size_t i) {
         ASSERT_EQ(MidOf(out, i), MidOf(in, i)) << i;
         ASSERT_EQ(SideOf(out, i), SideOf(in, i) * 0.5f) << i;
       }},
      {kProcessMidSide,
       [&](const TChannels& out, size_t i) {
         ASSERT_EQ(out[0][i], in[0][i] * 0.5f) << i;
         ASSERT_EQ(out[1][i], in[1][i] * 0.5f) << i;
       }},
      {kProcessRight,
       [&](const TChannels& out, size_t i) {
         ASSERT_EQ(out[0][i], in[0][i]) << i;
         ASSERT_EQ(out[1][i], in[1][i] * 0.5f) << i;
       }},
  };
  for (const auto& c : cases) {
    TRun run;
    run.plugin = Enter(QStringLiteral("Split %1").arg(c.code), kFixtures + QStringLiteral("/HostDelay.qbx"));
    run.blocks = 5;
    run.channelProcessing = c.code;
    run.signal = &SixteenBitSine;
    const TChannels out = Run(run);
    ASSERT_EQ(out[0].size(), size_t(frames)) << c.code;
    for (size_t i = 0; i < size_t(frames); ++i)
      c.check(out, i);
  }

  // A mono stream has no pair to split: the plug-in works on it whole.
  TRun mono;
  mono.plugin = Enter(QStringLiteral("Split mono"), kFixtures + QStringLiteral("/HostDelay.qbx"));
  mono.channels = 1;
  mono.outputChannels = 1;
  mono.channelProcessing = kProcessMid;
  mono.signal = &SixteenBitSine;
  const TChannels out = Run(mono);
  ASSERT_EQ(out[0].size(), size_t(3 * 2048));
  for (int i = 0; i < 3 * 2048; ++i)
    ASSERT_EQ(out[0][size_t(i)], SixteenBitSine(0, i) * 0.5f) << i;
}

TEST_F(QBXWrapperTest, BypassAroundAChannelSplitGivesTheInputOrWhatTheSplitTookAway)
{
  // Switched off, the delayed input comes out as it went in, not split;
  // difference listening on the mid leaves half the mid on both sides.
  TElement e(kFixtures + QStringLiteral("/HostDelay.qbx"));
  ASSERT_TRUE(e.element);
  ASSERT_EQ(e.Insert(2), 2);
  ASSERT_EQ(e.element->OnStartProcessing(nullptr, 0), 0);
  const int modes[][2] = {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 1}};
  TChannels out;
  for (int b = 0; b < 5; ++b) {
    e.Settings(modes[b][0], modes[b][1], kProcessMid);
    e.Run(2, b * 2048, 2048, &SixteenBitSine, out);
  }
  for (size_t t = 0; t < out[0].size(); ++t) {
    const int call = int(t + 300) / 2048;
    const float l = SixteenBitSine(0, int64_t(t)), r = SixteenBitSine(1, int64_t(t));
    const float halfMid = (l + r) * 0.25f;
    const float expectedLeft = !modes[call][0] ? halfMid + (l - r) * 0.5f : modes[call][1] ? halfMid : l;
    const float expectedRight = !modes[call][0] ? halfMid - (l - r) * 0.5f : modes[call][1] ? halfMid : r;
    ASSERT_EQ(out[0][t], expectedLeft) << t;
    ASSERT_EQ(out[1][t], expectedRight) << t;
  }
}

TEST_F(QBXWrapperTest, MonoAndMonoToStereoPlugInsGetTheBusesTheyAccept)
{
  using TOffered = const unsigned char* (*)();
  struct
  {
    const char* file;
    int channels;
    int outputs;
    int offeredType;
    const char* firstSpeaker;
  } cases[] = {
      {"/HostMono.qbx", 1, 1, 0, "M"},         // accepted as it is
      {"/HostMono.qbx", 2, 1, 1, "L"},         // refused; runs with the one output it left
      {"/HostMonoToStereo.qbx", 1, 2, 0, "M"}, // mono in, both outputs kept
      {"/HostMonoToStereo.qbx", 2, 2, 1, "L"}, // reads the left channel only
      {"/HostDelay.qbx", 1, 2, 0, "M"},        // a stereo plug-in fed the mono input twice
  };
  for (const auto& c : cases) {
    const QString file = kFixtures + QString::fromLatin1(c.file);
    TElement e(file);
    ASSERT_TRUE(e.element) << c.file;
    EXPECT_EQ(e.Insert(c.channels), c.outputs) << c.file << " " << c.channels;
    EXPECT_EQ(e.answer, 0);
    QLibrary module(file);
    auto offered = reinterpret_cast<TOffered>(module.resolve("FixtureOfferedArrangement"));
    ASSERT_NE(offered, nullptr);
    const auto* record = reinterpret_cast<const QbxSpeakerArrangement*>(offered());
    EXPECT_EQ(record->type, c.offeredType) << c.file;
    EXPECT_EQ(record->channelCount, c.channels) << c.file;
    EXPECT_STREQ(record->speaker(0)->name, c.firstSpeaker) << c.file;

    ASSERT_EQ(e.element->OnStartProcessing(nullptr, 0), 0);
    TChannels out;
    int made = 0;
    for (int b = 0; b < 2; ++b)
      made += e.Run(c.channels, b * 2048, 2048, &Sine, out);
    const int latency = e.element->GetTailLatency();
    ASSERT_EQ(made, 2 * 2048 - latency) << c.file;
    ASSERT_EQ(out.size(), size_t(c.outputs));
    for (int k = 0; k < c.outputs; ++k)
      for (int t = 0; t < made; ++t) {
        // Each output carries its input, or the first input when there are fewer.
        const int source = std::string(c.file) == "/HostDelay.qbx" && c.channels == 2 ? k : 0;
        ASSERT_EQ(out[size_t(k)][size_t(t)], Sine(source, t) * 0.5f) << c.file << " " << k << " " << t;
      }
  }
}

TEST_F(QBXWrapperTest, TheStereoOnlyBuiltInsRefuseMoreChannels)
{
  SetInternalPluginFolder(kBuiltIns);
  for (const char* name : {"Vivu Dedozi", "ZIZUZI"}) {
    TElement e(QStringLiteral("Qbx2InternalPlugin/") +
                   QString::fromLatin1(name[0] == 'V' ? "Vivu Dedozi" : "Zizuzi"),
               QString::fromLatin1(name));
    ASSERT_TRUE(e.element) << name;
    e.Insert(5);
    EXPECT_EQ(e.answer, 1002) << name;
    e.Insert(2);
    EXPECT_EQ(e.answer, 0) << name;
  }
}

TEST_F(QBXWrapperTest, TheTailOfAnOfflinePassComesOutBehindTheInput)
{
  TRun run;
  run.plugin = Enter(QStringLiteral("Tail"), kFixtures + QStringLiteral("/HostTail.qbx"));
  run.blocks = 3;
  run.signal = &Sine;
  const TChannels out = Run(run);
  // The reported tail of 5000 frames follows the input, the latency of 300
  // still taken out.
  const int frames = 3 * 2048;
  ASSERT_EQ(out[0].size(), size_t(frames + 5000));
  for (int c = 0; c < 2; ++c)
    for (int t = 0; t < frames + 5000; ++t)
      ASSERT_EQ(out[size_t(c)][size_t(t)], t < frames ? Sine(c, t) * 0.5f : 0.0f) << c << " " << t;
}

TEST_F(QBXWrapperTest, APlugInWritingPastItsOutputsIsReportedOnceAndStillRuns)
{
  TReports reports;
  TRun run;
  run.plugin = Enter(QStringLiteral("Overrun"), kFixtures + QStringLiteral("/HostOverrun.qbx"));
  run.blocks = 4;
  run.signal = &Sine;
  const TChannels out = Run(run);
  ASSERT_EQ(out[0].size(), size_t(4 * 2048));
  for (int t = 0; t < 4 * 2048; ++t)
    ASSERT_EQ(out[0][size_t(t)], Sine(0, t) * 0.5f) << t;
  ASSERT_EQ(reports.warnings.size(), 1);
  EXPECT_TRUE(reports.warnings[0].contains(QStringLiteral("\"Overrun\"")))
      << reports.warnings[0].toStdString();
  EXPECT_TRUE(reports.errors.empty());
}

namespace {

// An offline queue as the element sees it: what it injects, and the start
// request that may ask to leave tails out.
struct TOfflineQueue
{
  TAudioQueueContext context;
  int tailFrames = 0, flushFrames = 0;

  static qint64 Answer(void* data, TPlugin*, int request, void* pointer, int, void*)
  {
    auto* self = static_cast<TOfflineQueue*>(data);
    switch (request) {
    case kHostGetQueueKind:
      return kQueueKindBackground;
    case kHostGetContext:
      *static_cast<TAudioQueueContext**>(pointer) = &self->context;
      return 1;
    case kHostInject: {
      const auto* inject = static_cast<const TInjectRequest*>(pointer);
      (inject->final ? self->tailFrames : self->flushFrames) += inject->frames;
      return 1;
    }
    default:
      return 0;
    }
  }
};

} // namespace

TEST_F(QBXWrapperTest, TailsCarryTheTailMarkUnlessTheStartRequestCutsThem)
{
  for (bool cut : {false, true}) {
    TOfflineQueue queue;
    queue.context.byte2 = cut ? 1 : 0;
    QBXWrapper::TRequest request;
    request.ref = TPluginRef::Create(QStringLiteral("Tail"), 7, "77");
    request.path = kFixtures + QStringLiteral("/HostTail.qbx");
    request.callback = &TOfflineQueue::Answer;
    request.userData = &queue;
    auto made = QBXWrapper::Create(request);
    ASSERT_TRUE(made);
    std::unique_ptr<QBXWrapper> element = std::move(made).Value();
    qint32 rate = 44100, channels = 2, reserved = 0, layout = kLayoutUnknown;
    ASSERT_EQ(element->OnInsertElement(rate, channels, reserved, layout), 0);
    ASSERT_EQ(element->OnStartProcessing(&queue.context, 0), 0);
    TAudioBlockBuffer block(44100, 1000, 2, TAudioBlockBuffer::kInPlace);
    block.SetLength(1000);
    block.frames = 1000;
    EXPECT_EQ(element->Process(block, 0), 0); // still filling the plug-in's first block
    ASSERT_EQ(element->OnStopProcessing(nullptr, nullptr), 0);
    // The 1000 frames fed come out whole, and behind them the tail of 5000
    // frames, whose first frames carry the tail mark, only when the request
    // keeps tails.
    EXPECT_EQ(queue.tailFrames + queue.flushFrames, cut ? 1000 : 6000) << cut;
    if (cut)
      EXPECT_EQ(queue.tailFrames, 0);
    else
      EXPECT_GT(queue.tailFrames, 0);
  }
}

TEST_F(QBXWrapperTest, AFormatChangeRenegotiatesButKeepsTheElementsCounts)
{
  struct
  {
    const char* file;
    int inserted, changed, insertedOutputs, changedOutputs;
  } cases[] = {
      {"/HostMonoToStereo.qbx", 2, 1, 2, 2},
      {"/HostMono.qbx", 2, 1, 1, 1},
      {"/HostDelay.qbx", 2, 6, 2, 2}, // refused, it keeps its pair
  };
  for (const auto& c : cases) {
    TElement e(kFixtures + QString::fromLatin1(c.file));
    ASSERT_EQ(e.Insert(c.inserted), c.insertedOutputs) << c.file;
    qint32 outputs = 0, rate = 44100, reserved = 0, layout = kLayoutUnknown;
    EXPECT_EQ(e.element->OnFormatChange(c.changed, outputs, rate, reserved, layout), 0) << c.file;
    EXPECT_EQ(outputs, c.changedOutputs) << c.file;
    EXPECT_EQ(e.element->GetInputChannels(), c.inserted) << c.file;
    EXPECT_EQ(e.element->GetOutputChannels(), c.insertedOutputs) << c.file;
  }
}
