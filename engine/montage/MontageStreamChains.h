#pragma once

// The effect-chain machinery of the montage stream, shared by clip, track
// and output chains: connecting a chain to the channel count it will get,
// fitting a block's channels to each plug-in, and running the active slots
// over a block, with the envelope-controlled mixes of clip chains.

#include "model/audio/AudioTypes.h"
#include "model/audio/TEnvelopeSet.h"

#include <QString>

#include <unordered_map>
#include <vector>

class IMontageStreamPlugin;
class TPluginSlot;
class TPluginSlotList;

// The stream's plug-in of a slot that runs: a running plug-in that streams,
// in a slot neither bypassed nor disconnected; null otherwise.
IMontageStreamPlugin* StreamingPlugin(const TPluginSlot& slot);

// A plug-in that could not be connected to its chain: the channels it was
// offered and its name. Its slot is now bypassed and disconnected.
struct TRefusedPlugin
{
  QString name;
  int channels = 0;
};

// Offers every plug-in of the chain, in order, the channels it will get
// (inputChannels for the first; what the one before gives for the others),
// tells it what it gives (at most limit) and switches the running ones on;
// a plug-in with a carrier input is told the carrier's channels (0: none,
// it does not run). A plug-in that refuses the channels offered is bypassed
// and disconnected, and the chain goes on without it; one not disconnected
// before is added to refused, so that it is told once. Answers the channel
// count the chain gives. Under the montage lock.
int ConnectPluginChain(const TPluginSlotList& chain, int inputChannels, int limit, int carrierChannels = 0,
                       std::vector<TRefusedPlugin>* refused = nullptr);

// Fits the block of `channels` channels to the plug-in's inputs: a mono
// block for a plug-in that cannot take mono is copied to a second channel;
// a stereo block for a one-input plug-in with two outputs becomes its
// mid; a stereo block cannot reach a one-input, one-output plug-in (false).
bool AdaptChannelsForPlugin(const IMontageStreamPlugin& plugin, float* const* block, int frames,
                            int& channels);

// The dry signal of a slot mixed with its wet output (mix modes 1 to 3):
// the block's input delayed by the plug-in's latency, so that both line up.
class TDryDelayLine
{
public:
  void Prepare(int latency);
  // Writes the block's delayed input into out (2 channels).
  void Process(const float* const* input, int channels, float* const* out, int frames);

private:
  std::vector<float> m_ring[2];
  int m_at = 0;
};

// A block on its way through a chain: two sets of channel buffers, the
// current one holding the signal; each slot writes into the other set and
// the two swap. Who makes a block sets the entries up to the chain's
// channel limit; the rest are never read (a block is made for every clip
// of every pass, so it is not cleared).
struct TChainBlock
{
  static constexpr int kMaxChannels = 64;
  TChainBlock() = default;
  TChainBlock(const TChainBlock&) = delete;
  TChainBlock& operator=(const TChainBlock&) = delete;

  float** current = m_sets[0];
  float** other = m_sets[1];
  int channels = 0;
  int latency = 0;

  void Swap();

private:
  float* m_sets[2][kMaxChannels];
};

// What a clip chain's slots mix with: the clip's level envelopes by slot
// position, whether envelopes are off, and the dry lines of the slots.
struct TClipMixContext
{
  const TEnvelopeSet* envelopes = nullptr;
  frame_t clipPosition = 0;
  bool bypassEnvelopes = false;
  std::unordered_map<const TPluginSlot*, TDryDelayLine>* dryLines = nullptr;
  float* dry[2] = {};
  // The carrier of the track below, at the block's first frame; null when
  // the clip's track has none routed to it.
  float* carrier[2] = {};
};

// Runs the running slots of the chain over the block in order (plug-ins get
// at most 2048 frames at a time). A clip chain (mix not null) mixes as each
// slot's mix mode says; other chains insert every slot. False when a
// plug-in failed: the block is dropped for this pass.
bool RunChainSlots(const TPluginSlotList& chain, TChainBlock& block, int frames, int limit,
                   TClipMixContext* mix);
