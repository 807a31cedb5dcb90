#include "engine/plugins/host/HostedPluginAnswers.h"
#include "engine/plugins/host/QBXWrapper.h"
#include "engine/plugins/host/TQbx3HostedInstance.h"
#include "engine/plugins/host/tests/ModuleCleanup.h"
#include "engine/plugins/qbx2/TQbxInstance.h"
#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "engine/plugins/qbx3/gain/GainPlugin.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/processing/tests/EngineFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using TChannels = std::vector<std::vector<float>>;

const QString kGainPath = QStringLiteral("Qbx3InternalPlugin/PluginSet-1002");
// -6 dB on the gain's -24 to +12 dB range, and the factor the plug-in makes of it.
constexpr double kMinus6 = 0.5;
const float kMinus6Gain = static_cast<float>(std::pow(10.0, -6.0 / 20.0));

TPluginRef GainRef(const QString& name)
{
  char id[40] = {};
  Gain::kProcessorClassId.toRegistryString(id);
  return TPluginRef::Create(name, kPluginTypeQbx3, id);
}

TChannels Noise(int channels, int frames)
{
  std::mt19937 random(7);
  std::uniform_real_distribution<float> value(-1.0f, 1.0f);
  TChannels audio(size_t(channels), std::vector<float>(static_cast<size_t>(frames)));
  for (auto& channel : audio)
    for (float& s : channel)
      s = value(random);
  return audio;
}

// One element run by hand as a queue would: inserted, started, fed calls
// of the given sizes, what it gives back gathered.
class TElementRun
{
public:
  TElementRun(const TPluginRef& ref, int channels, int blockSize, const TRefOpcodes* initial = nullptr)
      : m_channels(channels)
  {
    QBXWrapper::TRequest request;
    request.ref = ref;
    request.path = kGainPath;
    request.blockSize = blockSize;
    request.initial = initial;
    auto created = QBXWrapper::Create(request);
    EXPECT_TRUE(bool(created));
    if (!created)
      return;
    element = std::move(created).Value();
    qint32 rate = 96000, count = channels, reserved = 0, flags = 0;
    EXPECT_EQ(element->OnInsertElement(rate, count, reserved, flags), 0);
    EXPECT_EQ(count, channels);
    EXPECT_EQ(element->OnStartProcessing(nullptr, 0), 0);
  }
  ~TElementRun()
  {
    if (element)
      // Clean-up of a run whose checks are made already.
      (void)element->OnStopProcessing(nullptr, nullptr);
  }

  TQbx3Plugin* Plugin() const { return GetQbx3Plugin(element->Shell()); }

  // Feeds input[offset, offset + frames) and appends what comes out.
  void Feed(const TChannels& input, int offset, int frames, TChannels& output)
  {
    TAudioBlockBuffer block(96000, frames, m_channels, TAudioBlockBuffer::kInPlace);
    ASSERT_TRUE(block.SetLength(frames));
    block.frames = frames;
    for (int c = 0; c < m_channels; ++c)
      std::copy_n(input[size_t(c)].data() + offset, frames, block.Work()[c]);
    const int made = element->Process(block, 0);
    output.resize(size_t(m_channels));
    for (int c = 0; c < m_channels; ++c)
      output[size_t(c)].insert(output[size_t(c)].end(), block.Work()[c], block.Work()[c] + made);
  }

  std::unique_ptr<QBXWrapper> element;

private:
  int m_channels;
};

class Qbx3HostedTest : public TEngineFixture
{
protected:
  Qbx3HostedTest() { InstallHostedPluginAnswers(); }
  ~Qbx3HostedTest() override { RemoveHostedPluginAnswers(); }

  TPluginRef Enter(const QString& name)
  {
    const TPluginRef ref = GainRef(name);
    engine.AddExternalPlugIn(ref, kGainPath, QStringLiteral("Vantorell"), QString());
    return ref;
  }

  // The input through a real background queue: source, the plug-in, sink.
  TChannels RunQueue(const TPluginRef& plugin, const TChannels& input, int blockSize, TRefOpcodes* initial)
  {
    const int channels = int(input.size());
    const int blocks = int(input[0].size()) / blockSize;
    auto frame = std::make_shared<int>(0);
    TTestBehaviour source;
    source.outputChannels = channels;
    source.sourceBlocks = blocks;
    source.onProcess = [frame, &input, channels](TAudioBlockBuffer& block) {
      const int left = std::clamp(int(input[0].size()) - *frame, 0, block.frames);
      for (int c = 0; c < channels; ++c) {
        std::copy_n(input[size_t(c)].data() + *frame, left, block.Work()[c]);
        std::fill(block.Work()[c] + left, block.Work()[c] + block.frames, 0.0f);
      }
      *frame += left;
    };
    auto kept = std::make_shared<TChannels>(size_t(channels));
    TTestBehaviour sink;
    sink.onProcess = [kept, channels](TAudioBlockBuffer& block) {
      for (int c = 0; c < channels && c < block.channels; ++c)
        (*kept)[size_t(c)].insert((*kept)[size_t(c)].end(), block.Work()[c], block.Work()[c] + block.frames);
    };
    ++m_runs;
    const TPluginRef from = Register(QStringLiteral("Source %1").arg(m_runs), kPluginTypeQueueNode, source);
    const TPluginRef to = Register(QStringLiteral("Sink %1").arg(m_runs), kPluginTypeBuiltIn, sink);
    std::vector<TQueueElementSpec> specs{{from, 0}, {plugin, 1}, {to, 2}};
    specs[1].parameters = initial;
    int id = 0;
    engine.LaunchBackgroundQueue(id, nullptr, false, specs, kQueueKindBackground, 3, blockSize);
    RunToEnd(id);
    return *kept;
  }

  int m_runs = 0;
};

} // namespace

TEST_F(Qbx3HostedTest, AControllerEditReachesTheFirstSampleOfTheNextBlock)
{
  // Calls of the block size and calls the element cuts differently: the
  // edit made between two calls counts from the first sample of the next.
  for (int call : {512, 300}) {
    const TPluginRef ref = GainRef(QStringLiteral("Gain edit %1").arg(call));
    TElementRun run(ref, 2, 512);
    ASSERT_TRUE(run.element);
    ASSERT_NE(run.Plugin(), nullptr);
    const int calls = 6, edited = 3;
    const TChannels input = Noise(2, calls * call);
    TChannels output;
    for (int k = 0; k < calls; ++k) {
      if (k == edited)
        run.Plugin()->SetParameterValue("0", kMinus6);
      run.Feed(input, k * call, call, output);
    }
    ASSERT_EQ(output[0].size(), input[0].size());
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < calls * call; ++i)
        ASSERT_EQ(output[size_t(c)][size_t(i)],
                  i < edited * call ? input[size_t(c)][size_t(i)] : input[size_t(c)][size_t(i)] * kMinus6Gain)
            << call << " " << c << " " << i;
  }
}

TEST_F(Qbx3HostedTest, TheGainInAQueueRestoresItsStateBitForBit)
{
  // The state of an element whose gain was edited, saved through its
  // parameter set and handed to a new element in a real queue: the queue's
  // output equals the first element's, bit for bit, mono and stereo.
  for (int channels : {2, 1}) {
    const TPluginRef ref = Enter(QStringLiteral("Gain %1").arg(channels));
    const TChannels input = Noise(channels, 4 * 2048);
    TChannels first;
    TRefOpcodes* saved = nullptr;
    {
      TElementRun run(ref, channels, 2048);
      ASSERT_TRUE(run.element);
      run.Plugin()->SetParameterValue("0", kMinus6);
      for (int k = 0; k < 4; ++k)
        run.Feed(input, k * 2048, 2048, first);
      saved = run.element->Parameters().Clone();
      run.element->GetParameters(*saved);
    }
    auto* set = dynamic_cast<TQbxOpcodes*>(TOpcodes::From(saved));
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->IsChunk());
    EXPECT_FALSE(set->Chunk().isEmpty());

    const TChannels out = RunQueue(ref, input, 2048, saved);
    ASSERT_EQ(out.size(), size_t(channels));
    ASSERT_EQ(out[0].size(), input[0].size());
    EXPECT_EQ(out, first) << channels;
    EXPECT_EQ(out[0][100], input[0][100] * kMinus6Gain);

    // Without the state the gain is 0 dB: the input comes back unchanged.
    EXPECT_EQ(RunQueue(ref, input, 2048, nullptr), input) << channels;
    TOpcodes::From(saved)->Release();
  }
}

TEST_F(Qbx3HostedTest, TheEnginesParameterSetHoldsBothStates)
{
  const TPluginRef ref = Enter(QStringLiteral("Gain set"));
  TRefOpcodes* defaults = engine.CreateOpcodes(ref, nullptr, nullptr, 0);
  ASSERT_NE(defaults, nullptr);
  auto* set = dynamic_cast<TQbxOpcodes*>(TOpcodes::From(defaults));
  ASSERT_NE(set, nullptr);
  EXPECT_TRUE(set->IsChunk());
  EXPECT_FALSE(set->Chunk().isEmpty());
  EXPECT_TRUE(set->ProgramName().isEmpty());
  set->Release();
}

TEST_F(Qbx3HostedTest, TheLastShareClosesTheInstance)
{
  const TPluginRef ref = GainRef(QStringLiteral("Gain shares"));
  TQbxShell shell;
  ASSERT_TRUE(InitQbx3Plugin(shell, ref, kGainPath));
  ASSERT_NE(GetQbx3Plugin(shell), nullptr);
  EXPECT_TRUE(shell.UsesChunks());
  EXPECT_EQ(shell.Instance()->Effect(), nullptr);
  {
    TQbxShell second(shell);
    EXPECT_EQ(shell.Instance()->m_useCount, 2);
  }
  EXPECT_EQ(shell.Instance()->m_useCount, 1);

  TQbxShell none;
  const TStatus failed = InitQbx3Plugin(none, ref, QStringLiteral("/nowhere/Missing.qbx3"));
  ASSERT_FALSE(failed);
  EXPECT_TRUE(failed.Error().text.contains(QStringLiteral("Missing.qbx3")));
  EXPECT_FALSE(none.HasInstance());
}

// The element works in the queue's own block, which serves every block of
// every pass: a short last block must not shrink it, or the next playback
// would get no frames and end at once.
TEST_F(Qbx3HostedTest, AShortBlockLeavesTheQueuesBlockItsRoom)
{
  for (const int channels : {1, 2, 6}) {
    SCOPED_TRACE(channels);
    TElementRun run(Enter(QStringLiteral("Room %1").arg(channels)), channels, 2048);
    ASSERT_TRUE(run.element);
    TAudioBlockBuffer block(96000, 4 * 2048, channels, TAudioBlockBuffer::kInPlace);
    for (const int frames : {2048, 1024, 1, 2048}) {
      ASSERT_TRUE(block.SetLength(frames));
      EXPECT_EQ(run.element->Process(block, 0), frames);
      EXPECT_EQ(block.capacity, 4 * 2048) << "after a block of " << frames;
    }
    EXPECT_TRUE(block.SetLength(2048));
    EXPECT_EQ(block.frames, 2048);
  }
}
