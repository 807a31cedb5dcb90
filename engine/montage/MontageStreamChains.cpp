/*
 * Takes audio through chains of effect slots. ConnectPluginChain settles the channel counts slot
 * by slot beforehand; RunChainSlots then passes each block through the running slots. Both decide
 * how mono and stereo mismatches are met, so a change to the rule in one needs the same change in
 * the other. A block carries two buffer sets that change roles after each slot, and the latency
 * gathered so far. Clip chains add a mix context, whose delayed dry signal and level envelopes are
 * blended with the wet output.
 */
#include "engine/montage/MontageStreamChains.h"

#include "engine/plugins/montage/IMontageStreamPlugin.h"
#include "model/montage/TPluginSlot.h"
#include "model/montage/TPluginSlotList.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kPluginBlock = 2048;
// Slot positions 0 ... 9 have a level envelope: codes 3 ... 12 for both
// channels (0x30003 ... 0xC000C).
constexpr int kLevelEnvelopeSlots = 10;

qint32 LevelEnvelopeCode(int position)
{
  const qint32 code = 3 + position;
  return (code << 16) | code;
}

// The slot's level at each frame of the block: its envelope (when it has
// one and envelopes are on) times its level.
float LevelAt(const TEnvelope* envelope, frame_t position, float level)
{
  return envelope ? float(envelope->ValueAt(double(position))) * level : level;
}

// Blends in place, into the wet buffers. With wet 0.8, dry 0.4 and e 0.5, mode 1 gives 0.6, mode 2
// gives 0.8 and mode 3 gives 0.5. In mode 3 an e of 0 leaves the dry signal, 1 an even blend and 2
// the wet one.
void MixWithDry(const TPluginSlot& slot, int position, const TClipMixContext& mix, TChainBlock& block,
                int wetChannels, int dryChannels, int frames)
{
  if (mix.bypassEnvelopes)
    return; // the wet output alone
  const TEnvelope* envelope = nullptr;
  if (position < kLevelEnvelopeSlots) {
    const int index = FindEnvelopeIndexOfFunction(*mix.envelopes, LevelEnvelopeCode(position));
    if (index >= 0)
      envelope = &(*mix.envelopes)[size_t(index)];
  }
  // The latency already includes this slot's own, so the envelope is read where the delayed sound
  // lies in the clip: position 1000 with 64 frames of latency reads from 936.
  const frame_t start = mix.clipPosition - block.latency;
  const int mode = slot.GetMixMode();
  for (int c = 0; c < wetChannels; ++c) {
    float* wet = block.other[c];
    const float* dry = mix.dry[std::min(c, dryChannels - 1)];
    for (int i = 0; i < frames; ++i) {
      if (mode == 3) {
        // A crossfade of the linear law: the envelope alone, without the level.
        const float e = LevelAt(envelope, start + i, 1.0f);
        wet[i] = (wet[i] * e + dry[i] * (2.0f - e)) * 0.5f;
      } else {
        const float e = LevelAt(envelope, start + i, slot.GetLevel());
        wet[i] = mode == 1 ? dry[i] + (wet[i] - dry[i]) * e : dry[i] + wet[i] * e;
      }
    }
  }
}

} // namespace

IMontageStreamPlugin* StreamingPlugin(const TPluginSlot& slot)
{
  if (!slot.IsActive())
    return nullptr;
  return dynamic_cast<IMontageStreamPlugin*>(slot.GetHostedPlugin());
}

namespace {

// The slot's plug-in, whatever its state; null for an empty slot.
IMontageStreamPlugin* SlotPlugin(const TPluginSlot& slot)
{
  return slot.GetHostedPlugin() ? dynamic_cast<IMontageStreamPlugin*>(slot.GetHostedPlugin()) : nullptr;
}

// Whether a version 2 effect hands the next slot the channels it got, as it
// does where it is skipped or cannot change them.
bool Version2KeepsChannels(const TPluginSlot& slot, const TStreamArrangement& arrangement, int channels)
{
  if (slot.IsBypassed())
    return true;
  const bool monoEffect = arrangement.inputs == 1 && arrangement.outputs == 1;
  if (slot.GetMixMode() == 1)
    return monoEffect && channels >= 2;
  // The same condition makes AdaptChannelsForPlugin return false, so the block passes this slot
  // unchanged.
  return channels >= 2 && arrangement.inputs == 1 && arrangement.outputs < 2;
}

} // namespace

int ConnectPluginChain(const TPluginSlotList& chain, int inputChannels, int limit, int carrierChannels,
                       std::vector<TRefusedPlugin>* refused)
{
  int channels = inputChannels;
  for (const auto& slot : chain) {
    IMontageStreamPlugin* plugin = SlotPlugin(*slot);
    if (!plugin)
      continue;
    // Only a mono or stereo signal is offered; a wider output chain keeps
    // the buses its plug-ins have.
    TStreamArrangement arrangement;
    if (channels <= 2) {
      arrangement = plugin->ConnectStreamChannels(channels);
    } else {
      arrangement.inputs = plugin->GetStreamInputCount();
      arrangement.outputs = plugin->GetStreamOutputCount();
    }
    if (arrangement.refused) {
      // Tested before the flag is set below; the other way round no refusal would be reported.
      if (!slot->IsDisconnected() && refused)
        refused->push_back({slot->GetIdentity().GetName(), channels});
      slot->SetBypass(true);
      slot->SetDisconnected(true);
      continue; // the next slot gets what this one was offered
    }
    if (!arrangement.version2)
      slot->SetDisconnected(false);
    if (plugin->TakesCarrierInput())
      plugin->SetCarrierChannels(carrierChannels);
    int outputs = std::min(arrangement.outputs, limit);
    int fed = arrangement.version2 ? channels : arrangement.inputs;
    bool keeps = false;
    if (arrangement.version2) {
      keeps = Version2KeepsChannels(*slot, arrangement, channels);
      // Foresees what each block will meet: a mono signal either stays mono through the plug-in or
      // is doubled to two inputs.
      if (channels == 1 && arrangement.inputs > 1) {
        if (plugin->CanProcessMono())
          outputs = 1; // as every block of it runs
        else
          fed = 2; // the mono signal on both inputs
      } else if (channels >= 2 && arrangement.inputs == 1) {
        fed = 1; // the mid of the two
      }
    }
    plugin->SetStreamChannels(fed, outputs);
    if (slot->IsActive())
      plugin->SwitchOnForStream();
    if (!keeps)
      channels = outputs;
  }
  return channels;
}

// Mono is doubled into block[1], so that buffer must exist even for a mono block. The mid
// overwrites block[0]: 0.6 and 0.2 become 0.4. A false result leaves block and count untouched.
bool AdaptChannelsForPlugin(const IMontageStreamPlugin& plugin, float* const* block, int frames,
                            int& channels)
{
  const int inputs = plugin.GetStreamInputCount();
  if (channels == 1 && inputs > 1) {
    if (!plugin.CanProcessMono()) {
      std::copy_n(block[0], frames, block[1]);
      channels = 2;
    }
  } else if (channels >= 2 && inputs == 1) {
    if (plugin.GetStreamOutputCount() < 2)
      return false;
    for (int i = 0; i < frames; ++i)
      block[0][i] = (block[0][i] + block[1][i]) * 0.5f;
    channels = 1;
  }
  return true;
}

void TDryDelayLine::Prepare(int latency)
{
  // Both rings get the same length, which Process relies on when it measures only the first. Old
  // samples are replaced by silence.
  for (auto& channel : m_ring)
    channel.assign(size_t(std::max(latency, 0)), 0.0f);
  m_at = 0;
}

// Each ring cell is read before it is overwritten, which delays by exactly the ring's length: with
// latency 3, the input 1, 2, 3, 4 comes out as 0, 0, 0, 1. A mono input fills both outputs. The
// out buffers must not be the input's, whose samples would be overwritten before they are stored.
void TDryDelayLine::Process(const float* const* input, int channels, float* const* out, int frames)
{
  const int length = int(m_ring[0].size());
  for (int c = 0; c < 2; ++c) {
    const float* from = input[std::min(c, channels - 1)];
    if (length == 0) {
      std::copy_n(from, frames, out[c]);
      continue;
    }
    float* ring = m_ring[c].data();
    int at = m_at;
    for (int i = 0; i < frames; ++i) {
      out[c][i] = ring[at];
      ring[at] = from[i];
      at = at + 1 == length ? 0 : at + 1;
    }
  }
  // Moved once, after both channels have started from the same place: from 2, five frames in a
  // ring of four lead to 3.
  if (length > 0)
    m_at = int((m_at + qint64(frames)) % length);
}

void TChainBlock::Swap()
{
  std::swap(current, other);
}

bool RunChainSlots(const TPluginSlotList& chain, TChainBlock& block, int frames, int limit,
                   TClipMixContext* mix)
{
  int position = -1;
  for (const auto& slot : chain) {
    // Counted for empty and skipped slots too, because the level envelopes are found by slot
    // position.
    ++position;
    IMontageStreamPlugin* plugin = StreamingPlugin(*slot);
    if (!plugin)
      continue;
    const bool carrier = plugin->TakesCarrierInput();
    if (carrier && (!plugin->IsCarrierConnected() || !mix || !mix->carrier[0]))
      continue;
    if (!AdaptChannelsForPlugin(*plugin, block.current, frames, block.channels))
      continue;
    const int dryChannels = block.channels;
    int outputs = std::min(plugin->GetStreamOutputCount(), limit);
    // AdaptChannelsForPlugin leaves a block mono here only if the plug-in can process mono.
    if (block.channels == 1 && plugin->GetStreamInputCount() > 1)
      outputs = 1; // a plug-in that processes mono gives mono
    // Without a mix context the mode is 0, which keeps the later uses of mix behind a null check.
    const int mode = mix ? slot->GetMixMode() : 0;
    if (mode != 0 && mix->dryLines) {
      // Taken before the plug-in runs but after the channels were fitted, so the dry signal is
      // what the plug-in is fed.
      auto line = mix->dryLines->find(slot.get());
      if (line != mix->dryLines->end())
        line->second.Process(block.current, dryChannels, mix->dry, frames);
    }
    // A block of 5000 frames goes through as 2048, 2048 and 904.
    for (int done = 0; done < frames; done += kPluginBlock) {
      float* inputs[TChainBlock::kMaxChannels];
      float* outs[TChainBlock::kMaxChannels];
      for (int c = 0; c < limit; ++c) {
        inputs[c] = block.current[c] + done;
        outs[c] = block.other[c] + done;
      }
      // The carrier's two channels follow the signal's at limit and limit + 1, so limit must leave
      // two entries of the array free.
      if (carrier)
        for (int c = 0; c < 2; ++c)
          inputs[limit + c] = mix->carrier[c] + done;
      if (!plugin->ProcessStreamBlock(inputs, outs, std::min(kPluginBlock, frames - done),
                                      slot->GetChannelProcessing()))
        return false;
    }
    // Added before the mix, which needs this slot's delay to place the envelope. Skipped slots add
    // nothing.
    block.latency += slot->GetHostedPlugin()->GetLatency();
    if (mode != 0)
      MixWithDry(*slot, position, *mix, block, outputs, dryChannels, frames);
    block.channels = outputs;
    block.Swap();
  }
  return true;
}
