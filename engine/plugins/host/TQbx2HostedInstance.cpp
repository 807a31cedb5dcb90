/*
 * Drives a version 2 effect through its dispatcher, function pointers and record fields on behalf
 * of the audio element. Channels are negotiated and the rate set before Start switches the effect
 * on; Process then runs blocks until Stop. State moves either as one opaque chunk or as a list of
 * parameter values. The instance lock is recursive, so a thread already holding it can enter
 * again. Apart from the few methods that test for a missing effect, the calls need a shell that
 * holds an instance.
 */
#include "engine/plugins/host/TQbx2HostedInstance.h"

#include "engine/plugins/host/SpeakerArrangements.h"

#include "engine/plugins/qbx2/QbxTimeInfo.h"
#include "engine/plugins/qbx2/TQbxHostRecord.h"
#include "engine/plugins/qbx2/TQbxInstance.h"
#include "engine/plugins/qbx2/UadPlugins.h"
#include "foundation/base/plugins/AEffect.h"
#include "foundation/core/Identifiers.h"
#include "foundation/core/Logging.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

TQbx2HostedInstance::TQbx2HostedInstance(const TQbxShell& shell) : m_shell(shell) {}

AEffect* TQbx2HostedInstance::Effect() const
{
  return m_shell.Instance() ? m_shell.Instance()->Effect() : nullptr;
}

QString TQbx2HostedInstance::Name() const
{
  return m_shell.Instance() ? m_shell.Instance()->Ref().GetName() : QString();
}

bool TQbx2HostedInstance::NegotiateChannels(int channels, int layout, int& outputs, bool& refused)
{
  AEffect* effect = Effect();
  std::lock_guard<std::recursive_mutex> guard(m_shell.Instance()->Lock());
  TSpeakerArrangement input = MakeSpeakerArrangement(channels, std::uint32_t(layout));
  // Starts as a copy of the input, so a plug-in that writes nothing back leaves the requested
  // count in it.
  TSpeakerArrangement output = input;
  const QbxIntPtr answer = effect->dispatch(effect, QbxOpcode::kSetSpeakerArrangement, 0,
                                            reinterpret_cast<QbxIntPtr>(input.Record()), output.Record(), 0);
  if (answer == 1) {
    // InputCount and the scaling loop in Process read these fields, so they must follow the
    // accepted layout.
    effect->inputCount = effect->outputCount = channels;
    outputs = channels;
    refused = false;
  } else {
    // It still runs, with the outputs it wrote back (within what the
    // record holds).
    const int left = output.Record()->channelCount;
    // Asked for 6 channels, a plug-in that writes back 2 gets 2 outputs; a count of 0 or 12 falls
    // back to 6.
    outputs = left > 0 && left <= TSpeakerArrangement::kMaxSpeakers ? left : channels;
    refused = true;
  }
  // A refusal is not a failure here: it is told through `refused` alone.
  return true;
}

bool TQbx2HostedInstance::CanMono() const
{
  return (Effect()->flags & QbxEffectFlag::kCanMono) != 0;
}

void TQbx2HostedInstance::SetupProcessing(int sampleRate, int blockSize, bool)
{
  AEffect* effect = Effect();
  std::lock_guard<std::recursive_mutex> guard(m_shell.Instance()->Lock());
  effect->dispatch(effect, QbxOpcode::kSetSampleRate, 0, 0, nullptr, float(sampleRate));
  (void)blockSize;
}

void TQbx2HostedInstance::Start(int sampleRate, bool realtime)
{
  AEffect* effect = Effect();
  std::lock_guard<std::recursive_mutex> guard(m_shell.Instance()->Lock());
  // Rate and transport state are set before the switch-on, so a plug-in that asks for the time
  // while starting finds them current.
  if (QbxTimeInfo* info = GetQbx2TimeInfo(effect)) {
    info->sampleRate = sampleRate;
    info->flags = realtime ? kQbxTimeTransportPlaying : 0;
  }
  effect->dispatch(effect, QbxOpcode::kSwitch, 0, 1, nullptr, 0);
}

void TQbx2HostedInstance::Stop()
{
  AEffect* effect = Effect();
  std::lock_guard<std::recursive_mutex> guard(m_shell.Instance()->Lock());
  if (QbxTimeInfo* info = GetQbx2TimeInfo(effect))
    info->flags = 0;
  effect->dispatch(effect, QbxOpcode::kSwitch, 0, 0, nullptr, 0);
}

int TQbx2HostedInstance::Latency() const
{
  return Effect()->latencyFrames;
}

int TQbx2HostedInstance::TailSamples()
{
  AEffect* effect = Effect();
  std::lock_guard<std::recursive_mutex> guard(m_shell.Instance()->Lock());
  return int(effect->dispatch(effect, QbxOpcode::kGetTailSize, 0, 0, nullptr, 0));
}

int TQbx2HostedInstance::InputCount() const
{
  const AEffect* effect = Effect();
  // The count comes from the plug-in's own record; the clamp keeps a negative or oversized one
  // within the eight channels handled here.
  return effect ? std::clamp(int(effect->inputCount), 0, 8) : 0;
}

bool TQbx2HostedInstance::AddsToOutputs() const
{
  const AEffect* effect = Effect();
  // Must stay the exact opposite of the first test in Process: it tells the caller whether the
  // outputs have to hold the input beforehand. Without an effect it answers true.
  return !effect || !(effect->flags & QbxEffectFlag::kFloatProcessing) || !effect->processFloat;
}

void TQbx2HostedInstance::Process(float** inputs, float** outputs, int frames)
{
  AEffect* effect = Effect();
  std::lock_guard<std::recursive_mutex> guard(m_shell.Instance()->Lock());
  if ((effect->flags & QbxEffectFlag::kFloatProcessing) && effect->processFloat) {
    effect->processFloat(effect, inputs, outputs, frames);
    return;
  }
  // An effect that only accumulates adds onto outputs holding the input.
  if (!effect->processAccumulating)
    return;
  effect->processAccumulating(effect, inputs, outputs, frames);
  // The outputs now hold input plus effect, and halving gives their mean: input 0.8 with 0.4 added
  // makes 1.2, then 0.6. The bound of 8 holds even if the effect claims more outputs.
  for (int c = 0; c < effect->outputCount && c < 8; ++c)
    for (int i = 0; i < frames; ++i)
      outputs[c][i] *= 0.5f;
}

QByteArray TQbx2HostedInstance::GetChunk(int& bankCode)
{
  AEffect* effect = Effect();
  std::lock_guard<std::recursive_mutex> guard(m_shell.Instance()->Lock());
  void* data = nullptr;
  const QbxIntPtr size =
      effect->dispatch(effect, QbxOpcode::kGetChunk, UadPlugins::GetChunkIndex(effect), 0, &data, 0);
  // An empty array means no state was delivered; `bankCode` then keeps the caller's value.
  if (size <= 0 || !data)
    return {};
  // Copies the bytes while the lock is held, since the buffer belongs to the plug-in and may
  // change with its next call.
  QByteArray chunk(static_cast<const char*>(data), int(size));
  Trace(kTraceDebug, "plugin effGetChunk -> %d bytes received (checksum: %08X)", int(size),
        ComputeCrc32(chunk));
  bankCode = UadPlugins::GetBankCode(effect);
  return chunk;
}

void TQbx2HostedInstance::SetChunk(const QByteArray& chunk, int bankCode)
{
  AEffect* effect = Effect();
  std::lock_guard<std::recursive_mutex> guard(m_shell.Instance()->Lock());
  Trace(kTraceDebug, "will call plugin effSetChunk with size: %d (checksum: %08X)", int(chunk.size()),
        ComputeCrc32(chunk));
  QByteArray copy = chunk; // the plug-in may keep writing into what it is given
  // The non-const data() detaches the copy from the shared array, so what the plug-in writes never
  // reaches the caller's chunk.
  effect->dispatch(effect, QbxOpcode::kSetChunk, UadPlugins::SetChunkIndex(effect, bankCode == 0),
                   copy.size(), copy.data(), 0);
  // Bank codes above 0 are program numbers plus one: 3 selects program 2, after the chunk is in
  // place. Code 0 selects no program.
  if (bankCode > 0)
    effect->dispatch(effect, QbxOpcode::kSetProgram, 0, bankCode - 1, nullptr, 0);
}

QVector<float> TQbx2HostedInstance::GetParameterValues()
{
  AEffect* effect = Effect();
  std::lock_guard<std::recursive_mutex> guard(m_shell.Instance()->Lock());
  // A negative count gives an empty list, and an effect without a getter gives zeros.
  QVector<float> values(std::max(effect->parameterCount, 0));
  for (int i = 0; i < values.size(); ++i)
    values[i] = effect->getParameter ? effect->getParameter(effect, i) : 0.0f;
  return values;
}

void TQbx2HostedInstance::SetParameterValues(const QVector<float>& values)
{
  AEffect* effect = Effect();
  std::lock_guard<std::recursive_mutex> guard(m_shell.Instance()->Lock());
  if (!effect->setParameter)
    return;
  // The shorter of the two counts wins: surplus values are dropped, and parameters without a value
  // stay as they are.
  for (int i = 0; i < effect->parameterCount && i < values.size(); ++i)
    effect->setParameter(effect, i, values[i]);
}

QString TQbx2HostedInstance::ProgramName()
{
  AEffect* effect = Effect();
  std::lock_guard<std::recursive_mutex> guard(m_shell.Instance()->Lock());
  char name[256] = {0};
  effect->dispatch(effect, QbxOpcode::kGetProgramName, 0, 0, name, 0);
  // Ends the text even if the plug-in filled the whole buffer; one that writes nothing yields an
  // empty name.
  name[sizeof name - 1] = 0;
  return QString::fromLocal8Bit(name);
}
