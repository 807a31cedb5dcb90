#include "engine/plugins/montage/TMontageQbxPlugin.h"

#include "engine/plugins/host/SpeakerArrangements.h"
#include "engine/plugins/host/TQbx3HostedInstance.h"
#include "engine/plugins/montage/IMontageOfPlugin.h"
#include "engine/plugins/organize/AudioChainErrors.h"
#include "engine/plugins/qbx2/QbxTimeInfo.h"
#include "engine/plugins/qbx2/TQbxHostRecord.h"
#include "engine/plugins/qbx2/TQbxInstance.h"
#include "engine/plugins/qbx2/UadPlugins.h"
#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "engine/processing/TPluginUi.h"
#include "foundation/core/GuardedCall.h"
#include "foundation/core/Identifiers.h"
#include "foundation/core/Logging.h"
#include "framework/shell/TCommonTexts.h"
#include "model/audio/TPluginState.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>

namespace {

constexpr int kSpeakers = 8;
constexpr std::int32_t kStereoType = 1;
// A value no effect writes by chance: a quiet NaN with a payload.
constexpr std::uint32_t kGuardWord = 0x7FC0A5A5u;

using TLock = std::lock_guard<std::recursive_mutex>;

float GuardValue()
{
  float value;
  std::memcpy(&value, &kGuardWord, sizeof value);
  return value;
}

bool IsGuard(float value)
{
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits == kGuardWord;
}

QbxIntPtr CanDo(AEffect* effect, const char* feature)
{
  char text[64] = {};
  std::strncpy(text, feature, sizeof text - 1);
  return effect->dispatch(effect, QbxOpcode::kSupportsFeature, 0, 0, text, 0);
}

// Whether an effect with more than two outputs takes a stereo input and output.
bool AcceptsStereo(AEffect* effect)
{
  const QbxIntPtr canDo = CanDo(effect, "2in2out");
  std::vector<std::uint8_t> input(QbxSpeakerArrangement::byteSize(kSpeakers), 0), output(input.size(), 0);
  auto* in = reinterpret_cast<QbxSpeakerArrangement*>(input.data());
  auto* out = reinterpret_cast<QbxSpeakerArrangement*>(output.data());
  in->type = out->type = kStereoType;
  in->channelCount = out->channelCount = 2;
  const QbxIntPtr answer =
      effect->dispatch(effect, QbxOpcode::kSetSpeakerArrangement, 0, reinterpret_cast<QbxIntPtr>(in), out, 0);
  return answer == 1 || canDo > 0;
}

// What a call that the plug-in threw from answers.
TError SeriousPluginError(const QString& name)
{
  TError error;
  error.text = CommonTexts().seriousPluginError.arg(name);
  return error;
}

} // namespace

std::unique_ptr<TMontageQbxPlugin>
TMontageQbxPlugin::Create(const TQbxShell& shell, const IMontageOfPlugin* montage, const TPluginRef& ref)
{
  std::unique_ptr<TMontageQbxPlugin> host(new TMontageQbxPlugin(montage, ref));
  bool opened = false;
  if (!GuardedCall("TMontageQbxPlugin::Open", [&] { opened = host->Open(shell); }) || !opened) {
    Trace(kTraceError, "Can't open plugin");
    return nullptr;
  }
  return host;
}

TMontageQbxPlugin::TMontageQbxPlugin(const IMontageOfPlugin* montage, const TPluginRef& ref)
    : m_montage(montage), m_ref(ref)
{
  m_splitter.Prepare(kQbx2BlockSize);
}

TMontageQbxPlugin::~TMontageQbxPlugin() = default;

AEffect* TMontageQbxPlugin::Effect() const
{
  return m_shell.Instance() ? m_shell.Instance()->Effect() : nullptr;
}

TQbx3Plugin* TMontageQbxPlugin::Qbx3() const
{
  return GetQbx3Plugin(m_shell);
}

bool TMontageQbxPlugin::Open(const TQbxShell& shell)
{
  m_shell.Assign(shell);
  if (TQbx3Plugin* plugin = Qbx3()) {
    m_inputs = m_outputs = 0;
    SetupQbx3(*plugin, false);
    return true;
  }
  AEffect* effect = Effect();
  if (!effect)
    return false;
  TLock lock(m_shell.Instance()->Lock());
  m_inputs = effect->inputCount;
  m_outputs = effect->outputCount;
  const bool refusesStereo = effect->outputCount > 2 && !AcceptsStereo(effect);
  m_unsuitable = effect->inputCount <= 0 || effect->outputCount <= 0 || refusesStereo;
  m_replacing = (effect->flags & QbxEffectFlag::kFloatProcessing) != 0;
  m_sideChainCapable = CanDo(effect, "4in2out") > 0;
  effect->dispatch(effect, QbxOpcode::kSetBlockSize, 0, kQbx2BlockSize, nullptr, 0);
  m_blockSize = kQbx2BlockSize;
  if (m_montage) {
    m_sampleRate = m_montage->MontageSampleRate();
    effect->dispatch(effect, QbxOpcode::kSetSampleRate, 0, 0, nullptr, float(m_sampleRate));
  }
  return true;
}

void TMontageQbxPlugin::SetupQbx3(TQbx3Plugin& plugin, bool forced)
{
  // No audio queue sets the plug-in up for the montage's streamer: its
  // buses take stereo unless they were agreed already, and it processes at
  // the montage's rate blocks of up to 2048 frames. A plug-in that refuses
  // stays as it is (and is silent) until the next try.
  if (plugin.InputArrangement(0) == 0 || plugin.OutputArrangement() == 0) {
    SpeakerArrangement output = 0;
    bool temporaryStereo = false;
    // A plug-in that refuses stereo keeps its own buses, as said above.
    (void)plugin.SetupBusArrangements(QbxArrangement::kStereo, output, temporaryStereo);
  }
  // Without a montage a set-up made already is the one to keep.
  const int rate = m_montage ? m_montage->MontageSampleRate() : 0;
  if (plugin.IsProcessingSetUp() && (!m_montage || (!forced && rate == m_sampleRate)))
    return;
  const int wanted = rate > 0 ? rate : 44100;
  const bool wasOn = plugin.IsActive();
  if (wasOn) {
    // Switched off for the new rate; a refusal leaves it as it was.
    (void)plugin.SetProcessing(false);
    (void)plugin.SetActive(false);
  }
  if (plugin.SetupProcessing(wanted, kQbx2BlockSize, 0))
    m_sampleRate = wanted;
  if (wasOn) {
    // Switched on again; a plug-in that refuses stays off until the next switch.
    (void)plugin.SetActive(true);
    (void)plugin.SetProcessing(true);
  }
}

TStreamArrangement TMontageQbxPlugin::ConnectChannels(int channels)
{
  channels = std::clamp(channels, 1, 2);
  TStreamArrangement arrangement;
  if (TQbx3Plugin* plugin = Qbx3()) {
    arrangement.version2 = false;
    const auto input =
        SpeakerArrangement(SpeakerMaskOfArrangement(ArrangementTypeOf(channels, kLayoutUnknown)));
    SpeakerArrangement output = 0;
    bool temporaryStereo = false;
    if (!plugin->SetupBusArrangements(input, output, temporaryStereo)) {
      arrangement.refused = true;
      arrangement.inputs = arrangement.outputs = channels;
      return arrangement;
    }
    // A mono signal reaches a plug-in that took stereo for it on both inputs.
    m_inputs = temporaryStereo ? 2 : channels;
    m_outputs = std::popcount(std::uint64_t(output));
    // The processing record takes the channel counts of the buses agreed;
    // the set-up is the one the plug-in already took, so only the record is
    // rebuilt, which fails only without a processor.
    if (plugin->IsProcessingSetUp())
      (void)plugin->SetupProcessing(m_sampleRate > 0 ? m_sampleRate : 44100, kQbx2BlockSize, 0);
    arrangement.inputs = m_inputs;
    arrangement.outputs = m_outputs;
    return arrangement;
  }
  AEffect* effect = Effect();
  if (!effect) {
    arrangement.inputs = arrangement.outputs = channels;
    return arrangement;
  }
  TLock lock(m_shell.Instance()->Lock());
  TSpeakerArrangement input = MakeSpeakerArrangement(channels, kLayoutUnknown);
  TSpeakerArrangement output = MakeSpeakerArrangement(channels, kLayoutUnknown);
  QbxIntPtr answer = 0;
  // An effect that throws on the request is taken as one that did not agree.
  (void)GuardedCall("TMontageQbxPlugin::ConnectChannels", [&] {
    answer = effect->dispatch(effect, QbxOpcode::kSetSpeakerArrangement, 0,
                              reinterpret_cast<QbxIntPtr>(input.Record()), output.Record(), 0);
  });
  if (answer == 1)
    m_inputs = m_outputs = channels;
  arrangement.inputs = effect->inputCount;
  arrangement.outputs = effect->outputCount;
  return arrangement;
}

void TMontageQbxPlugin::UpdateSampleRate(bool forced)
{
  if (TQbx3Plugin* plugin = Qbx3()) {
    SetupQbx3(*plugin, forced);
    return;
  }
  AEffect* effect = Effect();
  if (!effect || !m_montage)
    return;
  const int rate = m_montage->MontageSampleRate();
  if (!forced && rate == m_sampleRate)
    return;
  TLock lock(m_shell.Instance()->Lock());
  effect->dispatch(effect, QbxOpcode::kSetSampleRate, 0, 0, nullptr, float(rate));
  m_sampleRate = rate;
}

void TMontageQbxPlugin::ProcessQbx2(float** inputs, float** outputs, int offset, int frames)
{
  AEffect* effect = Effect();
  const int i = std::max(effect->inputCount, 0);
  const int o = std::max(effect->outputCount, 0);
  const int callerInputs = std::max(m_inputs, 1);
  const int callerOutputs = std::max(m_outputs, 0);
  m_inputPointers.resize(size_t(std::max(i, 1)));
  m_outputPointers.resize(size_t(std::max(o, 1)));
  if (int(m_guarded.size()) < o)
    m_guarded.resize(size_t(o));
  // With a carrier connected the effect's inputs from the third on are the
  // carrier's channels, which the streamer puts after the two of the block.
  for (int j = 0; j < i; ++j)
    m_inputPointers[size_t(j)] = (m_sideChainInputs > 0 && j >= kCarrierInput
                                      ? inputs[kCarrierInput + (j - kCarrierInput) % m_sideChainInputs]
                                      : inputs[j % callerInputs]) +
                                 offset;
  const float guard = GuardValue();
  for (int j = 0; j < o; ++j) {
    std::vector<float>& channel = m_guarded[size_t(j)];
    if (int(channel.size()) < kQbx2BlockSize + 2)
      channel.assign(size_t(kQbx2BlockSize + 2), 0.0f);
    channel[0] = channel[size_t(frames) + 1] = guard;
    m_outputPointers[size_t(j)] = channel.data() + 1;
  }
  if (!m_replacing) {
    // The accumulating call adds onto outputs that hold the input.
    for (int j = 0; j < o; ++j)
      std::fill_n(m_outputPointers[size_t(j)], frames, 0.0f);
    if (i > 0 && o > 0)
      std::copy_n(m_inputPointers[0], frames, m_outputPointers[0]);
    if (i > 0 && o == 2)
      std::copy_n(m_inputPointers[size_t(1 % i)], frames, m_outputPointers[1]);
    if (effect->processAccumulating)
      effect->processAccumulating(effect, m_inputPointers.data(), m_outputPointers.data(), frames);
  } else if (effect->processFloat) {
    effect->processFloat(effect, m_inputPointers.data(), m_outputPointers.data(), frames);
  }
  bool overrun = false;
  for (int j = 0; j < o; ++j) {
    const std::vector<float>& channel = m_guarded[size_t(j)];
    overrun = overrun || !IsGuard(channel[0]) || !IsGuard(channel[size_t(frames) + 1]);
  }
  if (overrun && !m_overrunReported) {
    m_overrunReported = true;
    ReportPluginMemoryOverrun(m_ref);
  }
  // Outputs the streamer did not ask for stay in the host's buffers.
  for (int j = 0; j < o && j < callerOutputs; ++j)
    std::copy_n(m_outputPointers[size_t(j)], frames, outputs[j] + offset);
}

bool TMontageQbxPlugin::ProcessReplacing(float** inputs, float** outputs, int frames, int blockSize,
                                         int channelProcessing)
{
  if (frames <= 0)
    return true;
  // The slot's channel processing works on a stereo pair in and out; the
  // streamer's input block is its own to change.
  const bool split = channelProcessing != 0 && m_inputs == 2 && m_outputs >= 2;
  if (split)
    m_splitter.Prepare(kQbx2BlockSize, GetLatency());
  if (AEffect* effect = Effect()) {
    TLock lock(m_shell.Instance()->Lock());
    const bool splitQbx2 = split && effect->inputCount == 2;
    if (splitQbx2)
      m_splitter.SplitChannels(inputs, frames, blockSize, channelProcessing);
    for (int offset = 0; offset < frames; offset += kQbx2BlockSize) {
      // A block the plug-in fails on is silence.
      if (!GuardedCall("TMontageQbxPlugin::ProcessReplacing", [&] {
            ProcessQbx2(inputs, outputs, offset, std::min(kQbx2BlockSize, frames - offset));
          }))
        for (int j = 0; j < m_outputs; ++j)
          std::fill_n(outputs[j] + offset, std::min(kQbx2BlockSize, frames - offset), 0.0f);
    }
    if (splitQbx2)
      m_splitter.MergeChannels(outputs, frames);
    return true;
  }
  TQbx3Plugin* plugin = Qbx3();
  if (!plugin)
    return true;
  // The plug-in takes no block longer than its set-up allows.
  m_blockSize =
      std::max(plugin->MaxBlockSize() > 0 ? std::min(blockSize, plugin->MaxBlockSize()) : blockSize, 1);
  // The plug-in reads and writes the channels it negotiated: those the
  // streamer has none for read silence and write into the host's buffers.
  const int inputs3 = std::max(m_inputs, 0), outputs3 = std::max(m_outputs, 0);
  const int pluginInputs = std::popcount(std::uint64_t(plugin->InputArrangement(0)));
  const int pluginOutputs = std::popcount(std::uint64_t(plugin->OutputArrangement()));
  const int ins = std::max({inputs3, pluginInputs, 1}), outs = std::max({outputs3, pluginOutputs, 1});
  m_inputPointers.resize(size_t(ins));
  m_outputPointers.resize(size_t(outs));
  if (m_guarded.size() < 2)
    m_guarded.resize(2);
  for (auto& spare : m_guarded)
    if (int(spare.size()) < m_blockSize)
      spare.resize(size_t(m_blockSize));
  std::fill_n(m_guarded[0].data(), m_blockSize, 0.0f);
  if (split)
    m_splitter.SplitChannels(inputs, frames, blockSize, channelProcessing);
  for (int offset = 0; offset < frames; offset += m_blockSize) {
    for (int j = 0; j < ins; ++j)
      m_inputPointers[size_t(j)] = j < inputs3 ? inputs[j] + offset : m_guarded[0].data();
    for (int j = 0; j < outs; ++j)
      m_outputPointers[size_t(j)] = j < outputs3 ? outputs[j] + offset : m_guarded[1].data();
    // A block the plug-in fails to process leaves its outputs as they were; the stream goes on.
    (void)plugin->Process(m_inputPointers.data(), m_outputPointers.data(),
                          std::min(m_blockSize, frames - offset));
  }
  if (split)
    m_splitter.MergeChannels(outputs, frames);
  return true;
}

void TMontageQbxPlugin::SetTransport(bool playing)
{
  if (TQbx3Plugin* plugin = Qbx3()) {
    plugin->SetPlaying(playing);
    return;
  }
  if (QbxTimeInfo* info = GetQbx2TimeInfo(Effect())) {
    info->sampleRate = m_montage ? m_montage->MontageSampleRate() : 44100;
    info->flags = playing ? kQbxTimeTransportPlaying : 0;
  }
}

void TMontageQbxPlugin::SwitchPlugin(bool on, bool forced, bool playing)
{
  Trace(kTraceInfo, "Switch plug-in \"%s\": %s %s", qUtf8Printable(GetName()), on ? "ON" : "OFF",
        forced ? "forced" : "");
  AEffect* effect = Effect();
  TQbx3Plugin* plugin = Qbx3();
  if (!effect && !plugin)
    return;
  const auto switchEffect = [&](int value) {
    TLock lock(m_shell.Instance()->Lock());
    effect->dispatch(effect, QbxOpcode::kSwitch, 0, value, nullptr, 0);
  };
  if (int(on) != m_on) {
    SetTransport(playing);
    if (effect) {
      switchEffect(on ? 1 : 0);
    } else if (on) {
      // A plug-in that refuses to switch stays as it is; the next switch tries again.
      (void)plugin->SetActive(true);
      (void)plugin->SetProcessing(true);
    } else {
      (void)plugin->SetProcessing(false);
      (void)plugin->SetActive(false);
    }
    m_on = on ? 1 : 0;
    return;
  }
  // A restart is asked of a plug-in that is on and stays on; one that is
  // off stays off.
  if (!forced || !on)
    return;
  if (effect) {
    switchEffect(0);
    SetTransport(playing);
    switchEffect(1);
  } else {
    // A plug-in that refuses to restart stays as it is; the next switch tries again.
    (void)plugin->SetProcessing(false);
    (void)plugin->SetActive(false);
    SetTransport(playing);
    // Switched on again; a plug-in that refuses stays off until the next switch.
    (void)plugin->SetActive(true);
    (void)plugin->SetProcessing(true);
  }
  m_on = 1;
}

TResult<QbxIntPtr> TMontageQbxPlugin::CallPlugin(std::int32_t opcode, std::int32_t index, QbxIntPtr value,
                                                 void* pointer, float option)
{
  AEffect* effect = Effect();
  if (!effect)
    return QbxIntPtr(0);
  QbxIntPtr answer = 0;
  if (!GuardedCall("TMontageQbxPlugin::CallPlugin", [&] {
        TLock lock(m_shell.Instance()->Lock());
        answer = effect->dispatch(effect, opcode, index, value, pointer, option);
      }))
    return SeriousPluginError(GetName());
  return answer;
}

TStatus TMontageQbxPlugin::SetParameter4(int index, float value)
{
  AEffect* effect = Effect();
  if (!effect || !effect->setParameter)
    return {};
  if (!GuardedCall("TMontageQbxPlugin::SetParameter4", [&] {
        TLock lock(m_shell.Instance()->Lock());
        effect->setParameter(effect, index, value);
      }))
    return SeriousPluginError(GetName());
  return {};
}

void TMontageQbxPlugin::SetProgram(int number)
{
  // A program the plug-in does not have leaves the current one.
  (void)CallPlugin(QbxOpcode::kSetProgram, 0, number, nullptr, 0);
}

// A version 3 plug-in has the channels of the buses it agreed to.
int TMontageQbxPlugin::GetInputCount() const
{
  if (AEffect* effect = Effect())
    return effect->inputCount;
  const TQbx3Plugin* plugin = Qbx3();
  return plugin ? std::popcount(std::uint64_t(plugin->InputArrangement(0))) : m_inputs;
}

int TMontageQbxPlugin::GetOutputCount() const
{
  if (AEffect* effect = Effect())
    return effect->outputCount;
  const TQbx3Plugin* plugin = Qbx3();
  return plugin ? std::popcount(std::uint64_t(plugin->OutputArrangement())) : m_outputs;
}

int TMontageQbxPlugin::GetLatency() const
{
  if (TQbx3Plugin* plugin = Qbx3())
    return plugin->GetLatency();
  AEffect* effect = Effect();
  return effect ? effect->latencyFrames : 0;
}

bool TMontageQbxPlugin::CanMono() const
{
  AEffect* effect = Effect();
  return effect && (effect->flags & QbxEffectFlag::kCanMono) != 0;
}

int TMontageQbxPlugin::GetNumPrograms() const
{
  AEffect* effect = Effect();
  return effect ? effect->programCount : 0;
}

QString TMontageQbxPlugin::Qbx2ProgramName() const
{
  AEffect* effect = Effect();
  if (!effect)
    return {};
  // Zeroed and long enough for a plug-in that writes more than it should.
  char name[256] = {};
  TLock lock(m_shell.Instance()->Lock());
  effect->dispatch(effect, QbxOpcode::kGetProgramName, 0, 0, name, 0);
  name[sizeof name - 1] = 0;
  return QString::fromLocal8Bit(name);
}

QString TMontageQbxPlugin::GetProgramName() const
{
  return Qbx2ProgramName();
}

void TMontageQbxPlugin::TakeState(TPluginState& state)
{
  if (TQbx3Plugin* plugin = Qbx3()) {
    // Changes the plug-in does not take are not part of its state, which is taken as it stands.
    (void)plugin->FlushInputParameterChanges();
    Trace(kTraceDebug, "will TakeState k_processor");
    const QByteArray component = plugin->GetState(false);
    Trace(kTraceDebug, "done TakeState k_processor");
    Trace(kTraceDebug, "will TakeState k_controller");
    const QByteArray controller = plugin->GetState(true);
    Trace(kTraceDebug, "done TakeState k_controller");
    state.data = plugin->MakeQbx3Preset(component, controller);
    state.chunk = true;
    state.bankCode = 0;
    state.valid = true;
    Trace(kTraceDebug, "done FormatAsQbx3Preset");
    if (state.name.isEmpty()) {
      Trace(kTraceDebug, "will GetProgramName");
      state.name = plugin->GetProgramName(0);
      Trace(kTraceDebug, "done GetProgramName");
    }
    return;
  }
  AEffect* effect = Effect();
  if (!effect)
    return;
  TLock lock(m_shell.Instance()->Lock());
  // Montage slots store by chunk whenever the effect has chunks, whether
  // or not it has an editor; stored slots depend on it.
  if (effect->flags & QbxEffectFlag::kChunkPrograms) {
    void* data = nullptr;
    const QbxIntPtr size =
        effect->dispatch(effect, QbxOpcode::kGetChunk, UadPlugins::GetChunkIndex(effect), 0, &data, 0);
    if (size <= 0 || !data) {
      state.valid = false;
      return;
    }
    state.data = QByteArray(static_cast<const char*>(data), int(size));
    Trace(kTraceDebug, "plugin effGetChunk -> %d bytes received (checksum: %08X)", int(size),
          ComputeCrc32(state.data));
    if (state.name.isEmpty())
      state.name = Qbx2ProgramName();
    state.chunk = true;
    state.bankCode = UadPlugins::GetBankCode(effect);
    state.valid = true;
    return;
  }
  if (state.name.isEmpty())
    state.name = Qbx2ProgramName();
  state.chunk = false;
  state.bankCode = 0;
  state.valid = true;
  const int count = std::max(effect->parameterCount, 0);
  QByteArray values(int(sizeof(float)) * count, '\0');
  for (int i = 0; i < count; ++i) {
    // A parameter the plug-in fails to give is stored as 0.
    float value = 0.0f;
    // Logged by the guard; value stays 0.
    (void)GuardedCall("TMontageQbxPlugin::GetParameter",
                      [&] { value = effect->getParameter ? effect->getParameter(effect, i) : 0.0f; });
    std::memcpy(values.data() + sizeof(float) * size_t(i), &value, sizeof value);
  }
  state.data = values;
}

void TMontageQbxPlugin::RestoreState(const TPluginState& state, TPluginUi* editor, bool component,
                                     bool controller)
{
  if (!state.valid || state.data.isEmpty())
    return;
  if (TQbx3Plugin* plugin = Qbx3()) {
    QByteArray componentState, controllerState;
    if (!plugin->ParseQbx3Preset(state.data, componentState, controllerState))
      return;
    if (component)
      // A part the plug-in refuses leaves that part as it was; the other is still given.
      (void)plugin->SetState(componentState, false);
    if (controller)
      (void)plugin->SetState(controllerState, true);
    if (editor)
      editor->SetPresetName(state.name);
    return;
  }
  AEffect* effect = Effect();
  if (!effect)
    return;
  if (!GuardedCall("TMontageQbxPlugin::RestoreState", [&] {
        TLock lock(m_shell.Instance()->Lock());
        if (state.chunk) {
          Trace(kTraceDebug, "will call plugin effSetChunk with size: %d (checksum: %08X)",
                int(state.data.size()), ComputeCrc32(state.data));
          QByteArray copy = state.data; // the plug-in may write into what it is given
          effect->dispatch(effect, QbxOpcode::kSetChunk,
                           UadPlugins::SetChunkIndex(effect, state.bankCode == 0), copy.size(), copy.data(),
                           0);
          UadPlugins::ApplyBankCode(effect, state.bankCode);
        } else {
          const int count =
              std::min(std::max(effect->parameterCount, 0), int(state.data.size() / sizeof(float)));
          for (int i = 0; i < count; ++i) {
            float value;
            std::memcpy(&value, state.data.constData() + sizeof(float) * size_t(i), sizeof value);
            // A parameter the plug-in refuses keeps its value; the others are still set.
            (void)SetParameter4(i, value);
          }
        }
        char name[256] = {};
        const QByteArray utf8 = state.name.toUtf8();
        std::memcpy(name, utf8.constData(), std::min<size_t>(size_t(utf8.size()), sizeof name - 1));
        effect->dispatch(effect, QbxOpcode::kSetProgramName, 0, 0, name, 0);
      }))
    return;
  if (editor)
    editor->SetPresetName(state.name);
}
