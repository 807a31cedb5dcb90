/*
 * Runs the montage's plug-in host against two kinds of plug-in: a version 2 effect faked in the
 * test, which records each request it is sent, and the built-in version 3 gain. A test wraps its
 * plug-in in a shell, has TMontageQbxPlugin::Create make a host on it, sets the channel counts
 * where audio is processed, and then compares the output samples, the recorded requests or the
 * states taken. The fake, its shell and the host are declared in that order, so that they go in
 * the reverse order and the effect outlives every share of its instance.
 */
#include "engine/plugins/montage/TMontageQbxPlugin.h"
#include "engine/plugins/host/TQbx3HostedInstance.h"
#include "engine/plugins/montage/IMontageOfPlugin.h"
#include "engine/plugins/qbx2/TQbxInstance.h"
#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "engine/plugins/qbx3/TQbxModuleRef.h"
#include "engine/plugins/qbx3/gain/GainPlugin.h"
#include "engine/processing/TPluginUi.h"
#include "foundation/dsp/TAudioStreamSplitter.h"
#include "framework/shell/TCommonTexts.h"
#include "model/audio/TPluginState.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// A version 2 effect made in the test, with the traits each case needs,
// recording what the host asks of it.
struct TFakeEffect
{
  AEffect effect{};
  // Given back for a speaker arrangement: 1 agrees, 0 refuses.
  QbxIntPtr arrangementAnswer = 0;
  int arrangementChannels = -1; // of the last input arrangement offered
  // Features by name; one that is not entered is answered with 0.
  std::map<std::string, QbxIntPtr> canDo;
  std::vector<int> processed;      // frames of each processing call
  std::vector<QbxIntPtr> switches; // values of the switch opcode
  std::vector<float> parameters;
  std::vector<std::string> programNames; // set-program-name calls
  QByteArray chunk;
  // A copy of the last chunk received, since the bytes passed belong to the host.
  QByteArray chunkSet;
  float sampleRate = 0;
  QbxIntPtr blockSize = 0;
  bool throwOnVendorCall = false;
  // Makes Process write one sample beyond the frames it was asked for.
  bool writePastEnd = false;
  bool closed = false;

  TFakeEffect(int inputs, int outputs, int parameterCount, int flags)
  {
    effect.magic = kQbxEffectMagic;
    // The way back from the C callbacks to this object. It holds the object's address, so a fake
    // has to stay where it was made while a host uses it.
    effect.object = this;
    effect.inputCount = inputs;
    effect.outputCount = outputs;
    effect.parameterCount = parameterCount;
    effect.programCount = 1;
    effect.flags = flags | QbxEffectFlag::kFloatProcessing;
    parameters.assign(size_t(parameterCount), 0.0f);
    effect.dispatch = &Dispatch;
    effect.processFloat = &Process;
    // Lambdas without a capture convert to the plain function pointers of the effect. Both expect
    // an index below parameterCount.
    effect.setParameter = [](AEffect* e, std::int32_t i, float v) { Self(e)->parameters[size_t(i)] = v; };
    effect.getParameter = [](AEffect* e, std::int32_t i) { return Self(e)->parameters[size_t(i)]; };
  }
  static TFakeEffect* Self(AEffect* e) { return static_cast<TFakeEffect*>(e->object); }

  // Plays the effect's side of the dispatcher: requests are noted in the fields and answered from
  // them, and an opcode without a case gets 0.
  static QbxIntPtr Dispatch(AEffect* e, std::int32_t opcode, std::int32_t, QbxIntPtr value, void* pointer,
                            float option)
  {
    TFakeEffect* self = Self(e);
    switch (opcode) {
    case QbxOpcode::kClose:
      self->closed = true;
      return 1;
    case QbxOpcode::kSupportsFeature: {
      const auto found = self->canDo.find(static_cast<const char*>(pointer));
      return found == self->canDo.end() ? 0 : found->second;
    }
    case QbxOpcode::kSetSpeakerArrangement:
      // The integer value carries the address of the input arrangement.
      self->arrangementChannels = reinterpret_cast<const QbxSpeakerArrangement*>(value)->channelCount;
      return self->arrangementAnswer;
    case QbxOpcode::kSetSampleRate:
      self->sampleRate = option;
      return 0;
    case QbxOpcode::kSetBlockSize:
      self->blockSize = value;
      return 0;
    case QbxOpcode::kSwitch:
      // Every call is kept, repeats included, so a test sees the exact order of switching and not
      // just the last value.
      self->switches.push_back(value);
      return 0;
    case QbxOpcode::kSetProgramName:
      self->programNames.push_back(static_cast<const char*>(pointer));
      return 0;
    case QbxOpcode::kGetProgramName:
      // Takes 8 bytes of the caller's buffer, the terminator included.
      std::strcpy(static_cast<char*>(pointer), "Current");
      return 0;
    // Hands out the fake's own memory, which stays valid only while chunk is unchanged. An empty
    // QByteArray still has a data pointer that is not null, so the size 0 is what tells the host
    // that there is no chunk.
    case QbxOpcode::kGetChunk:
      *static_cast<void**>(pointer) = self->chunk.data();
      return self->chunk.size();
    case QbxOpcode::kSetChunk:
      self->chunkSet = QByteArray(static_cast<const char*>(pointer), int(value));
      return 0;
    case QbxOpcode::kVendorSpecific:
      if (self->throwOnVendorCall)
        throw std::runtime_error("effect failure");
      // Any value other than the default 0 would do; the test looks for it to see that the answer
      // is passed on.
      return 7;
    default:
      return 0;
    }
  }
  // Halves the input, which floats do exactly for the samples used here. Outputs beyond the inputs
  // start again from the first: with 2 inputs and 5 outputs they read 0, 1, 0, 1, 0. The max keeps
  // the modulo from dividing by zero for an effect without inputs.
  static void Process(AEffect* e, float** inputs, float** outputs, std::int32_t frames)
  {
    TFakeEffect* self = Self(e);
    self->processed.push_back(frames);
    for (int c = 0; c < e->outputCount; ++c)
      for (int i = 0; i < frames; ++i)
        outputs[c][i] = inputs[c % std::max(e->inputCount, 1)][i] * 0.5f;
    // For a block of 100 frames this is index 100, the first one past the block.
    if (self->writePastEnd)
      outputs[0][frames] = 1.0f;
  }
};

// A montage whose rate a test can change while a host is using it.
struct TRateMontage : IMontageOfPlugin
{
  int rate = 48000;
  int MontageSampleRate() const override { return rate; }
};

// Adds nothing to TPluginUi; it is there so that a test can read back the preset name the host has
// set.
class TEditor : public TPluginUi
{
};

// A shell holding the fake effect as its only share.
TQbxShell ShellOf(TFakeEffect& fake, const TPluginRef& ref)
{
  TQbxShell shell;
  // The instance works on an effect owned by the test, so the fake has to be declared before the
  // shell and outlive the last share.
  shell.Adopt(new TQbxInstance(&fake.effect, ref, QStringLiteral("fake.qbx")));
  return shell;
}

TPluginRef Ref(const char* name)
{
  return TPluginRef::Create(QString::fromLatin1(name), kPluginTypeQbx2, "1234");
}

// The form of a state without a chunk: one float per parameter in the machine's byte order, with
// the values 0.1, 0.2 and so on. Floats(10) is 40 bytes.
QByteArray Floats(int count)
{
  QByteArray bytes;
  for (int i = 0; i < count; ++i) {
    const float value = 0.1f * float(i + 1);
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  return bytes;
}

} // namespace

TEST(MontageQbxPlugin, SuitabilityAndSideChainFollowTheEffectsAnswers)
{
  struct TCase
  {
    int inputs, outputs;
    // What the effect answers to the stereo arrangement and to the two features, in the order of
    // the columns below.
    QbxIntPtr arrangement, canDo2in2out, canDo4in2out;
    bool unsuitable, sideChain;
  } cases[] = {
      {2, 2, 0, 0, 0, false, false}, // stereo is never asked
      {2, 6, 1, 0, 0, false, false}, // six outputs, takes the stereo arrangement
      {2, 6, 0, 1, 0, false, false}, // refuses the arrangement, says it can do stereo
      {2, 6, 0, 0, 0, true, false},  // neither
      {0, 2, 1, 1, 0, true, false},  // no inputs
      {2, 0, 1, 1, 0, true, false},  // no outputs
      {4, 2, 0, 0, 1, false, true},  // a side chain
  };
  TRateMontage montage;
  for (const TCase& c : cases) {
    TFakeEffect fake(c.inputs, c.outputs, 2, 0);
    fake.arrangementAnswer = c.arrangement;
    fake.canDo["2in2out"] = c.canDo2in2out;
    fake.canDo["4in2out"] = c.canDo4in2out;
    const TQbxShell shell = ShellOf(fake, Ref("Suitability"));
    auto host = TMontageQbxPlugin::Create(shell, &montage, Ref("Suitability"));
    ASSERT_TRUE(host);
    EXPECT_EQ(host->IsUnsuitable(), c.unsuitable) << c.inputs << "/" << c.outputs;
    EXPECT_EQ(host->IsSideChainCapable(), c.sideChain) << c.inputs << "/" << c.outputs;
    // The host tells the effect's own counts, whatever the effect answered to the arrangement.
    EXPECT_EQ(host->GetInputCount(), c.inputs);
    EXPECT_EQ(host->GetOutputCount(), c.outputs);
    // Block size and rate have to be known to the effect as soon as the host is made; nothing has
    // been switched on or processed yet.
    EXPECT_EQ(fake.blockSize, 2048);
    EXPECT_EQ(fake.sampleRate, 48000.0f);
    EXPECT_FALSE(host->IsOn());
  }
}

TEST(MontageQbxPlugin, LongBlocksReachTheEffectInPiecesOf2048)
{
  TFakeEffect fake(2, 2, 0, 0);
  const TQbxShell shell = ShellOf(fake, Ref("Blocks"));
  auto host = TMontageQbxPlugin::Create(shell, nullptr, Ref("Blocks"));
  ASSERT_TRUE(host);
  host->SetInputCount(2);
  host->SetOutputCount(2);
  // 5000 frames have to arrive as 2048, 2048 and 904, while 2048 and 100 each stay one piece.
  for (int frames : {5000, 2048, 100}) {
    fake.processed.clear();
    std::vector<std::vector<float>> in(2, std::vector<float>(static_cast<size_t>(frames))), out = in;
    // A ramp with another slope for each channel: a piece read from the wrong offset, or channels
    // swapped, would give other samples. The values are whole numbers below 10000, so halving them
    // is exact and they can be compared with ==.
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < frames; ++i)
        in[size_t(c)][size_t(i)] = float(c + 1) * float(i);
    float* inputs[] = {in[0].data(), in[1].data()};
    float* outputs[] = {out[0].data(), out[1].data()};
    // The block size of 512 passed here does not shape the pieces of a version 2 effect, which are
    // cut by 2048 alone.
    EXPECT_TRUE(host->ProcessReplacing(inputs, outputs, frames, 512, 0));
    std::vector<int> expected;
    for (int left = frames; left > 0; left -= 2048)
      expected.push_back(std::min(left, 2048));
    EXPECT_EQ(fake.processed, expected) << frames;
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < frames; ++i)
        ASSERT_EQ(out[size_t(c)][size_t(i)], in[size_t(c)][size_t(i)] * 0.5f)
            << frames << " " << c << " " << i;
  }
  // Five outputs into a stereo slot: the rest stays with the host.
  TFakeEffect wide(2, 5, 0, 0);
  // Agrees to stereo in spite of its five outputs, like the effect with six outputs in the
  // suitability test.
  wide.arrangementAnswer = 1;
  const TQbxShell wideShell = ShellOf(wide, Ref("Wide"));
  auto wideHost = TMontageQbxPlugin::Create(wideShell, nullptr, Ref("Wide"));
  ASSERT_TRUE(wideHost);
  wideHost->SetInputCount(2);
  wideHost->SetOutputCount(2);
  std::vector<float> a(3000, 1.0f), b(3000, 2.0f), x(3000), y(3000);
  float* inputs[] = {a.data(), b.data()};
  // Only two buffers are given although the effect writes five channels, so the host has to
  // provide the memory for the other three.
  float* outputs[] = {x.data(), y.data()};
  EXPECT_TRUE(wideHost->ProcessReplacing(inputs, outputs, 3000, 3000, 0));
  // Frame 2999 lies in the second piece, as 3000 is 2048 and 952. The inputs 1 and 2 come out
  // halved.
  EXPECT_EQ(x[2999], 0.5f);
  EXPECT_EQ(y[2999], 1.0f);
}

TEST(MontageQbxPlugin, TheSlotsChannelProcessingSplitsAStereoPairOnly)
{
  // The effect halves what it gets; integer samples keep every sum exact.
  TFakeEffect fake(2, 2, 0, 0);
  const TQbxShell shell = ShellOf(fake, Ref("Split"));
  auto host = TMontageQbxPlugin::Create(shell, nullptr, Ref("Split"));
  ASSERT_TRUE(host);
  // More than two pieces of 2048, so the split and the join also have to be right across the
  // borders between pieces.
  const int frames = 5000;
  // Processes fresh buffers with the given channel count and processing code, and gives back the
  // input as it was before the call together with the output.
  auto run = [&](int channels, int code) {
    host->SetInputCount(channels);
    host->SetOutputCount(channels);
    std::vector<std::vector<float>> in(2, std::vector<float>(size_t(frames))), out = in;
    // The two periods differ, so left and right go through many combinations and both their sum
    // and their difference vary.
    for (int i = 0; i < frames; ++i) {
      in[0][size_t(i)] = float(i % 301);
      in[1][size_t(i)] = -float(i % 77);
    }
    const auto original = in;
    float* inputs[] = {in[0].data(), in[1].data()};
    float* outputs[] = {out[0].data(), out[1].data()};
    EXPECT_TRUE(host->ProcessReplacing(inputs, outputs, frames, TMontageQbxPlugin::kQbx2BlockSize, code));
    return std::pair{original, out};
  };
  {
    const auto [in, out] = run(2, kProcessMid);
    // Only the sum of the channels goes through the effect. At i = 100 left is 100 and right -23:
    // the sum 77 becomes 38.5, the difference 123 stays, and the output is 80.75 and -42.25.
    for (size_t i = 0; i < size_t(frames); ++i) {
      ASSERT_EQ(out[0][i] - out[1][i], in[0][i] - in[1][i]) << i; // side untouched
      ASSERT_EQ(out[0][i] + out[1][i], (in[0][i] + in[1][i]) * 0.5f) << i;
    }
  }
  {
    const auto [in, out] = run(2, kProcessLeft);
    // With only the left channel processed, the right one has to come through bit for bit.
    EXPECT_EQ(out[1], in[1]);
    for (size_t i = 0; i < size_t(frames); ++i)
      ASSERT_EQ(out[0][i], in[0][i] * 0.5f) << i;
  }
  {
    // A mono slot has no pair: the channel is processed whole.
    const auto [in, out] = run(1, kProcessMid);
    for (size_t i = 0; i < size_t(frames); ++i)
      ASSERT_EQ(out[0][i], in[0][i] * 0.5f) << i;
  }
}

TEST(MontageQbxPlugin, SwitchingOnTwiceChangesNothingAndForcedRestarts)
{
  TFakeEffect fake(2, 2, 0, 0);
  const TQbxShell shell = ShellOf(fake, Ref("Switch"));
  TRateMontage montage;
  auto host = TMontageQbxPlugin::Create(shell, &montage, Ref("Switch"));
  ASSERT_TRUE(host);
  host->SwitchPlugin(true, false, true);
  EXPECT_TRUE(host->IsOn());
  EXPECT_EQ(fake.switches, (std::vector<QbxIntPtr>{1}));
  // Already on and not forced: the effect is sent nothing.
  host->SwitchPlugin(true, false, true);
  EXPECT_EQ(fake.switches, (std::vector<QbxIntPtr>{1}));
  // Forced while on means off and on again, which adds 0 and 1 to the record.
  host->SwitchPlugin(true, true, false);
  EXPECT_EQ(fake.switches, (std::vector<QbxIntPtr>{1, 0, 1}));
  host->SwitchPlugin(false, false, false);
  EXPECT_FALSE(host->IsOn());
  EXPECT_EQ(fake.switches, (std::vector<QbxIntPtr>{1, 0, 1, 0}));
  // Off and asked off again, even forced: it stays off.
  host->SwitchPlugin(false, true, false);
  EXPECT_FALSE(host->IsOn());
  EXPECT_EQ(fake.switches, (std::vector<QbxIntPtr>{1, 0, 1, 0}));

  // The host is not told of the change; it finds the new rate when UpdateSampleRate asks the
  // montage.
  montage.rate = 96000;
  host->UpdateSampleRate(false);
  EXPECT_EQ(fake.sampleRate, 96000.0f);
  // Clearing the record tells a rate that was not sent from the same rate sent again.
  fake.sampleRate = 0;
  host->UpdateSampleRate(false);
  EXPECT_EQ(fake.sampleRate, 0.0f);
  host->UpdateSampleRate(true);
  EXPECT_EQ(fake.sampleRate, 96000.0f);
}

TEST(MontageQbxPlugin, ParameterStatesRestoreAsManyValuesAsBothHold)
{
  // One count on either side of the ten values stored, so that the state is once longer and once
  // shorter than the effect's parameters.
  for (int count : {8, 12}) {
    TFakeEffect fake(2, 2, count, 0);
    const TQbxShell shell = ShellOf(fake, Ref("Values"));
    auto host = TMontageQbxPlugin::Create(shell, nullptr, Ref("Values"));
    ASSERT_TRUE(host);
    TPluginState state;
    state.valid = true;
    state.name = QStringLiteral("Ten");
    state.data = Floats(10);
    TEditor editor;
    host->RestoreState(state, &editor, true, true);
    const int set = std::min(count, 10);
    // With 8 parameters the last two values are dropped; with 12 the last two parameters keep
    // their 0.
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(fake.parameters[size_t(i)], i < set ? 0.1f * float(i + 1) : 0.0f) << count << " " << i;
    EXPECT_EQ(fake.programNames, (std::vector<std::string>{"Ten"}));
    EXPECT_EQ(editor.GetPresetName(), QStringLiteral("Ten"));

    TPluginState taken;
    host->TakeState(taken);
    EXPECT_TRUE(taken.valid);
    EXPECT_FALSE(taken.chunk);
    // The state taken has no name yet, so the effect is asked for that of its program. A name
    // already there would stay.
    EXPECT_EQ(taken.name, QStringLiteral("Current"));
    // All parameters are taken, not only those restored before: 32 bytes for 8 and 48 for 12.
    EXPECT_EQ(taken.data.size(), int(sizeof(float)) * count);
    EXPECT_EQ(taken.data.left(4 * set), Floats(set));
  }
}

TEST(MontageQbxPlugin, AnInvalidOrEmptyStateRestoresNothing)
{
  TFakeEffect fake(2, 2, 4, 0);
  const TQbxShell shell = ShellOf(fake, Ref("Nothing"));
  auto host = TMontageQbxPlugin::Create(shell, nullptr, Ref("Nothing"));
  ASSERT_TRUE(host);
  TPluginState invalid;
  invalid.name = QStringLiteral("Invalid");
  invalid.data = Floats(4);
  TPluginState empty;
  empty.valid = true;
  empty.name = QStringLiteral("Empty");
  TEditor editor;
  // Each state lacks one of the two conditions: the first has data but is not valid, the second is
  // valid but has no data. Either lack has to stop the parameters and the name as well.
  for (const TPluginState& state : {invalid, empty}) {
    host->RestoreState(state, &editor, true, true);
    EXPECT_EQ(fake.parameters, std::vector<float>(4, 0.0f));
    EXPECT_TRUE(fake.programNames.empty());
    EXPECT_TRUE(editor.GetPresetName().isEmpty());
  }
}

TEST(MontageQbxPlugin, ChunkStatesGoByTheChunkFlagAlone)
{
  // The effect has chunks but no editor: montage slots still keep a chunk.
  TFakeEffect fake(2, 2, 4, QbxEffectFlag::kChunkPrograms);
  fake.chunk = QByteArray("chunk bytes");
  const TQbxShell shell = ShellOf(fake, Ref("Chunk"));
  auto host = TMontageQbxPlugin::Create(shell, nullptr, Ref("Chunk"));
  ASSERT_TRUE(host);
  TPluginState state;
  state.name = QStringLiteral("Kept name");
  host->TakeState(state);
  EXPECT_TRUE(state.valid);
  EXPECT_TRUE(state.chunk);
  EXPECT_EQ(state.data, QByteArray("chunk bytes"));
  EXPECT_EQ(state.name, QStringLiteral("Kept name"));
  // The editor may be null: the state then goes to the effect alone.
  host->RestoreState(state, nullptr, true, true);
  EXPECT_EQ(fake.chunkSet, QByteArray("chunk bytes"));

  // No chunk given: the state is not valid.
  fake.chunk.clear();
  TPluginState none;
  host->TakeState(none);
  EXPECT_FALSE(none.valid);
}

TEST(MontageQbxPlugin, AFailingCallGivesTheSeriousErrorText)
{
  // Has to come first, as the host's message and the text expected below are both made from this
  // table.
  FillCommonTexts();
  TFakeEffect fake(2, 2, 1, 0);
  const TQbxShell shell = ShellOf(fake, Ref("Failing"));
  auto host = TMontageQbxPlugin::Create(shell, nullptr, Ref("Failing"));
  ASSERT_TRUE(host);
  auto fine = host->CallPlugin(QbxOpcode::kVendorSpecific, 0, 0, nullptr, 0);
  ASSERT_TRUE(fine);
  EXPECT_EQ(fine.Value(), 7);
  fake.throwOnVendorCall = true;
  auto failed = host->CallPlugin(QbxOpcode::kVendorSpecific, 0, 0, nullptr, 0);
  // The exception must not leave CallPlugin; it comes back as an error that carries the text.
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.Error().text, CommonTexts().seriousPluginError.arg(QStringLiteral("Failing")));
  // Looks for the name in quotes in the text itself, because the comparison above would also hold
  // if both sides came from an empty template.
  EXPECT_TRUE(failed.Error().text.contains(QStringLiteral("\"Failing\"")));

  // Replaced after the host was made, so only the call below meets the failure. Setting a
  // parameter goes through this pointer and not through the dispatcher, and has to be guarded too.
  fake.effect.setParameter = [](AEffect*, std::int32_t, float) { throw std::runtime_error("no"); };
  const TStatus parameter = host->SetParameter4(0, 0.5f);
  ASSERT_FALSE(parameter);
  EXPECT_EQ(parameter.Error().text, CommonTexts().seriousPluginError.arg(QStringLiteral("Failing")));
}

TEST(MontageQbxPlugin, AHostMadeOnTheStreamersThreadSharesTheInstanceSoundly)
{
  // Many hosts made and dropped on other threads while the main thread
  // serves them: every share is counted, and the instance stays open
  // until the last one goes.
  TFakeEffect fake(2, 2, 0, 0);
  const TQbxShell shell = ShellOf(fake, Ref("Threads"));
  std::atomic<int> done{0};
  std::vector<std::thread> streamers;
  for (int t = 0; t < 4; ++t)
    streamers.emplace_back([&] {
      for (int k = 0; k < 20; ++k) {
        auto host = TMontageQbxPlugin::Create(shell, nullptr, Ref("Threads"));
        EXPECT_TRUE(host);
      }
      ++done;
    });
  // The main thread has to keep handling events here, since the hosts' shares are taken on it.
  // Joining straight away would leave the threads waiting for the main thread and the main thread
  // waiting for them.
  while (done.load() < 4)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  for (auto& streamer : streamers)
    streamer.join();
  // The 80 hosts have given their shares back, and the one left is the shell's.
  EXPECT_EQ(shell.Instance()->m_useCount.load(), 1);
  EXPECT_FALSE(fake.closed);
}

TEST(MontageQbxPlugin, AnEffectWritingPastItsBufferHarmsNothing)
{
  TFakeEffect fake(2, 2, 0, 0);
  fake.writePastEnd = true;
  const TQbxShell shell = ShellOf(fake, Ref("Overrun"));
  auto host = TMontageQbxPlugin::Create(shell, nullptr, Ref("Overrun"));
  ASSERT_TRUE(host);
  host->SetInputCount(2);
  host->SetOutputCount(2);
  // Exactly as long as the block: a write past it would be outside.
  std::vector<float> a(100, 1.0f), b(100, 1.0f), x(100), y(100);
  float* inputs[] = {a.data(), b.data()};
  float* outputs[] = {x.data(), y.data()};
  EXPECT_TRUE(host->ProcessReplacing(inputs, outputs, 100, 100, 0));
  // The sample before the overrun still arrives, so the block is delivered and not thrown away.
  EXPECT_EQ(x[99], 0.5f);
}

TEST(MontageQbxPlugin, TheGainKeepsItsStateThroughThePresetForm)
{
  char id[40] = {};
  Gain::kProcessorClassId.toRegistryString(id);
  const TPluginRef ref = TPluginRef::Create(QStringLiteral("Gain"), kPluginTypeQbx3, id);
  TQbxShell shell;
  ASSERT_TRUE(InitQbx3Plugin(shell, ref, QStringLiteral("Qbx3InternalPlugin/PluginSet-1002")));
  TQbx3Plugin* plugin = GetQbx3Plugin(shell);
  ASSERT_NE(plugin, nullptr);
  SpeakerArrangement out = 0;
  bool temp = false;
  // Buses and rate are set up on the plug-in itself, because a host without a montage brings no
  // rate of its own.
  ASSERT_TRUE(plugin->SetupBusArrangements(QbxArrangement::kStereo, out, temp));
  ASSERT_TRUE(plugin->SetupProcessing(48000, 512, 0));

  auto host = TMontageQbxPlugin::Create(shell, nullptr, ref);
  ASSERT_TRUE(host);
  EXPECT_FALSE(host->IsUnsuitable());
  host->SetInputCount(2);
  host->SetOutputCount(2);
  host->SwitchPlugin(true, false, true);
  EXPECT_TRUE(plugin->IsProcessing());
  plugin->SetParameterValue("0", 0.5); // -6 dB

  // 1300 frames in blocks of 512: the edit reaches the first.
  std::vector<float> a(1300, 1.0f), b(1300, -1.0f), x(1300), y(1300);
  float* inputs[] = {a.data(), b.data()};
  float* outputs[] = {x.data(), y.data()};
  EXPECT_TRUE(host->ProcessReplacing(inputs, outputs, 1300, 512, 0));
  // About 0.501, so it cannot be confused with a plain half.
  const float gain = static_cast<float>(std::pow(10.0, -6.0 / 20.0));
  // A version 3 plug-in runs in the block size the streamer passes, not in pieces of 2048.
  EXPECT_EQ(host->BlockSize(), 512);
  EXPECT_EQ(x[0], gain);
  // Frame 1299 is the last of the third block, as 1300 is 512, 512 and 276; the sign comes from
  // the input of -1.
  EXPECT_EQ(y[1299], -gain);

  TPluginState state;
  host->TakeState(state);
  EXPECT_TRUE(state.valid);
  EXPECT_TRUE(state.chunk);
  EXPECT_TRUE(state.data.startsWith("QBX3"));

  plugin->SetParameterValue("0", 1.0); // +12 dB
  // The output samples are what is looked at.
  (void)host->ProcessReplacing(inputs, outputs, 512, 512, 0);
  // Makes sure the gain has really moved away, or the restore below would prove nothing.
  EXPECT_NE(x[0], gain);
  TEditor editor;
  state.name = QStringLiteral("Minus six");
  host->RestoreState(state, &editor, true, true);
  // The output samples are what is looked at.
  (void)host->ProcessReplacing(inputs, outputs, 512, 512, 0);
  EXPECT_EQ(x[0], gain);
  EXPECT_EQ(editor.GetPresetName(), QStringLiteral("Minus six"));

  TPluginState damaged = state;
  // Ten bytes keep the QBX3 mark at the start but cut off what follows, so the damage has to be
  // noticed beyond the mark.
  damaged.data = damaged.data.left(10);
  // Back to +12 dB, so that a damaged preset taken over in spite of its damage would show as -6
  // dB.
  plugin->SetParameterValue("0", 1.0);
  host->RestoreState(damaged, nullptr, true, true);
  // The output samples are what is looked at.
  (void)host->ProcessReplacing(inputs, outputs, 512, 512, 0);
  EXPECT_NE(x[0], gain); // a damaged preset changes nothing

  // One channel from the streamer into the stereo plug-in: the other reads
  // silence and writes into the host's own buffer.
  host->SetInputCount(1);
  host->SetOutputCount(1);
  // A value the gain does not produce from these inputs, so a write into the second buffer would
  // be seen.
  std::fill(y.begin(), y.end(), 3.0f);
  // The output samples are what is looked at.
  (void)host->ProcessReplacing(inputs, outputs, 600, 512, 0);
  // Still +12 dB, the last edit, since the damaged preset changed nothing. Frame 599 lies in the
  // second block.
  EXPECT_EQ(x[599], static_cast<float>(std::pow(10.0, 12.0 / 20.0)));
  EXPECT_EQ(y[0], 3.0f);
  host->SwitchPlugin(false, false, false);
  EXPECT_FALSE(plugin->IsProcessing());
}

// The channels of a chain offered to a plug-in: a version 2 effect is sent
// them as its speaker arrangement and keeps telling its own counts; the
// built-in gain of version 3 takes mono and stereo on its buses.
TEST(MontageQbxPlugin, AChainsChannelsAreOfferedAsTheSpeakerArrangementOrTheBuses)
{
  TRateMontage montage;
  // Whether the effect agrees or refuses, the result has to be the same.
  for (QbxIntPtr answer : {QbxIntPtr(1), QbxIntPtr(0)}) {
    TFakeEffect fake(2, 2, 1, 0);
    fake.arrangementAnswer = answer;
    const TQbxShell shell = ShellOf(fake, Ref("Arrangement"));
    auto host = TMontageQbxPlugin::Create(shell, &montage, Ref("Arrangement"));
    ASSERT_TRUE(host);
    const TStreamArrangement connected = host->ConnectChannels(1);
    EXPECT_EQ(fake.arrangementChannels, 1);
    EXPECT_FALSE(connected.refused) << "an effect of version 2 is never refused";
    EXPECT_TRUE(connected.version2);
    EXPECT_EQ(connected.inputs, 2);
    EXPECT_EQ(connected.outputs, 2);
  }

  char id[40] = {};
  Gain::kProcessorClassId.toRegistryString(id);
  const TPluginRef ref = TPluginRef::Create(QStringLiteral("Gain"), kPluginTypeQbx3, id);
  TQbxShell shell;
  ASSERT_TRUE(InitQbx3Plugin(shell, ref, QStringLiteral("Qbx3InternalPlugin/PluginSet-1002")));
  // No bus or processing setup comes before this, unlike in the test above: the host has to bring
  // the plug-in to a working state itself.
  auto host = TMontageQbxPlugin::Create(shell, &montage, ref);
  ASSERT_TRUE(host);
  // Ends with mono again, so the change is tried in both directions on one open plug-in.
  for (int channels : {1, 2, 1}) {
    const TStreamArrangement connected = host->ConnectChannels(channels);
    EXPECT_FALSE(connected.refused);
    EXPECT_FALSE(connected.version2);
    EXPECT_EQ(connected.inputs, channels);
    EXPECT_EQ(connected.outputs, channels);
    EXPECT_EQ(host->GetInputCount(), channels) << "its input bus has the channels agreed";
  }
}
