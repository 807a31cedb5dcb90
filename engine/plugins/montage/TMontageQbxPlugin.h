#pragma once

#include "engine/plugins/montage/IMontageStreamPlugin.h"
#include "engine/plugins/qbx2/TQbxShell.h"
#include "foundation/base/plugins/AEffect.h"
#include "foundation/core/TResult.h"
#include "foundation/dsp/TAudioStreamSplitter.h"
#include "model/audio/TPluginRef.h"

#include <QString>

#include <memory>
#include <vector>

class IMontageOfPlugin;
class TPluginState;
class TPluginUi;
class TQbx3Plugin;

// Runs the plug-in of one slot of a montage's effect chain (a clip's, a
// track's or the montage output's) straight from the montage's streamer,
// outside any audio queue. It shares the instance of the slot's element, so
// element, editor and this host drive one plug-in: it switches the plug-in
// on and off, processes the streamer's blocks (a version 2 plug-in in
// blocks of at most 2048 frames), follows the montage's rate, and takes and
// restores the plug-in's state for the slot.
//
// Threads: ProcessReplacing on the streamer's thread, under the instance
// lock for a version 2 plug-in for the whole block, so that state and editor
// calls from the main thread never overlap it. The host may be made on the
// streamer's thread: its share of the instance is taken on the main thread
// like every share.
class TMontageQbxPlugin
{
public:
  static constexpr int kQbx2BlockSize = 2048;
  // Where the carrier's channels begin among the inputs a version 2 effect
  // with a side-chain is given.
  static constexpr int kCarrierInput = 2;

  // The host on the shell's instance, opened for the montage (null: no
  // montage, the plug-in keeps its rate); null when the plug-in cannot be
  // opened.
  static std::unique_ptr<TMontageQbxPlugin> Create(const TQbxShell& shell, const IMontageOfPlugin* montage,
                                                   const TPluginRef& ref);
  ~TMontageQbxPlugin();
  TMontageQbxPlugin(const TMontageQbxPlugin&) = delete;
  TMontageQbxPlugin& operator=(const TMontageQbxPlugin&) = delete;

  // Streamer thread. inputs and outputs hold the channels the streamer set
  // (SetInputCount, SetOutputCount), and from kCarrierInput on the carrier's
  // (SetSideChainInputCount); they never share buffers. Always true.
  bool ProcessReplacing(float** inputs, float** outputs, int frames, int blockSize, int channelProcessing);
  void SwitchPlugin(bool on, bool forced, bool playing);
  // Sends the montage's rate when forced or when it changed.
  void UpdateSampleRate(bool forced);

  // A version 2 dispatcher call; a plug-in that fails gives the serious-error
  // text with its name.
  TResult<QbxIntPtr> CallPlugin(std::int32_t opcode, std::int32_t index, QbxIntPtr value, void* pointer,
                                float option);
  TStatus SetParameter4(int index, float value);
  void SetProgram(int number);

  // Before a stream, under the montage lock: offers the plug-in `channels`
  // (1 or 2) for its main input and output. A version 3 plug-in negotiates
  // its buses (a refusal leaves it as it was); a version 2 effect is sent
  // the speaker arrangement and, when it agrees, is fed and read with that
  // many channels.
  TStreamArrangement ConnectChannels(int channels);

  int GetInputCount() const;
  int GetOutputCount() const;
  int GetLatency() const;
  bool CanMono() const;
  int GetNumPrograms() const;
  QString GetProgramName() const;
  QString GetName() const { return m_ref.GetName(); }

  // The state for the slot; a name already in it stays.
  void TakeState(TPluginState& state);
  // Nothing happens unless the state is valid and holds data.
  void RestoreState(const TPluginState& state, TPluginUi* editor, bool component, bool controller);

  // Set by the streamer before processing.
  void SetInputCount(int channels) { m_inputs = channels; }
  void SetOutputCount(int channels) { m_outputs = channels; }
  void SetSideChainInputCount(int channels) { m_sideChainInputs = channels; }
  int SideChainInputCount() const { return m_sideChainInputs; }
  // The latency as the montage last read it.
  void SetSeenLatency(int first, int second)
  {
    m_seenLatency[0] = first;
    m_seenLatency[1] = second;
  }

  bool IsOn() const { return m_on != 0; }
  bool IsUnsuitable() const { return m_unsuitable; }
  bool IsReplacing() const { return m_replacing; }
  bool IsSideChainCapable() const { return m_sideChainCapable; }
  int BlockSize() const { return m_blockSize; }
  const TQbxShell& Shell() const { return m_shell; }

private:
  TMontageQbxPlugin(const IMontageOfPlugin* montage, const TPluginRef& ref);
  bool Open(const TQbxShell& shell);
  AEffect* Effect() const;
  TQbx3Plugin* Qbx3() const;
  // Buses and processing of a version 3 plug-in for the streamer; forced
  // sets it up again even at the same rate.
  void SetupQbx3(TQbx3Plugin& plugin, bool forced);
  void SetTransport(bool playing);
  void ProcessQbx2(float** inputs, float** outputs, int offset, int frames);
  QString Qbx2ProgramName() const;

  TQbxShell m_shell;
  const IMontageOfPlugin* m_montage;
  int m_on = 0;
  int m_inputs = 0;
  int m_sideChainInputs = 0;
  int m_outputs = 0;
  bool m_unsuitable = false;
  bool m_replacing = true;
  bool m_sideChainCapable = false;
  int m_sampleRate = 0;
  int m_seenLatency[2] = {0, 0};
  TPluginRef m_ref;
  int m_blockSize = -1;
  // A version 2 effect writes into these, one guard word either side of
  // each channel, so that a write past its buffers is seen and harms
  // nothing; a version 3 plug-in reads silence from the first and writes
  // the channels the streamer does not take into the second.
  std::vector<std::vector<float>> m_guarded;
  std::vector<float*> m_inputPointers;
  std::vector<float*> m_outputPointers;
  TAudioStreamSplitter m_splitter; // the slot's channel processing
  bool m_overrunReported = false;
};
