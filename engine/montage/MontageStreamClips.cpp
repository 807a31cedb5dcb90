/*
 * Chooses the clips a stream plays and answers what the stream needs to know of the montage: its
 * end with effect tails, its channel count and a clip's channels. The choice is kept as a mark on
 * each clip, which SwitchOffAllPlugins later reads to find the chains to stop.
 */
#include "engine/montage/MontageStreamClips.h"

#include "engine/montage/MontageStreamChains.h"
#include "model/montage/TMontage.h"

#include <algorithm>

namespace {

bool IsHeard(const TMontage& montage, const TClip& clip)
{
  const TAudioTrack* track = montage.GetTrack(clip.GetTrackIndex());
  return !clip.HasFlag(TClip::kMuted) && track && !track->IsMuted() && track->IsAudio();
}

} // namespace

// Every clip's mark is cleared first, so none survives from an earlier call. A single clip
// overrides the track, range and selection tests; a negative track means all tracks.
int MarkClipsForStreaming(TMontage& montage, const TClipMarking& marking)
{
  int marked = 0;
  for (TClip* clip : montage.Clips()) {
    clip->Marks().markedForStream = false;
    if (marking.singleClip) {
      if (clip != marking.singleClip)
        continue;
    } else {
      if (marking.track >= 0 && clip->GetTrackIndex() != marking.track)
        continue;
      // Both ends are inclusive: for the range 100 to 200, a clip ending at 100 is taken and one
      // ending at 99 is not.
      if (!marking.allClips &&
          (clip->GetClipEnd() < marking.range.first || clip->GetClipStart() > marking.range.last))
        continue;
      if (marking.selectedOnly && !clip->IsSelected())
        continue;
    }
    clip->Marks().markedForStream = true;
    ++marked;
  }
  return marked;
}

int ClipChainTail(const TClip& clip)
{
  if (clip.IsBypassAll())
    return 0;
  return clip.Slots().GetLatency() + clip.Slots().GetTail();
}

// A clip whose last frame is 999 with a tail of 200 gives 1200, or 1000 without tails. An earlier
// clip with a longer tail can decide the end. Starting from -1 makes the answer 0 when nothing is
// heard.
frame_t GetEndWithTails(const TMontage& montage, bool withTails)
{
  frame_t end = -1;
  for (const TClip* clip : montage.Clips())
    if (IsHeard(montage, *clip))
      end = std::max(end, clip->GetClipEnd() + (withTails ? ClipChainTail(*clip) : 0));
  return end + 1;
}

int GetProcessingChannelCount(const TMontage& montage)
{
  const int channels = montage.GetSamplePattern().GetChannelCount();
  // Mono is processed as stereo, and wide patterns stop at the number of buffers a chain block can
  // hold.
  return channels <= 2 ? 2 : std::min(channels, TChainBlock::kMaxChannels);
}

quint64 ClipChannelMask(const TClip& clip)
{
  const quint64 mask = clip.GetChannelSet().GetMask();
  return mask ? mask : 3;
}

namespace {

// Every chain of the montage: the clips' (only the marked ones when asked),
// the audio tracks' and the output's.
template <class TVisit> void ForEachChain(TMontage& montage, bool markedClipsOnly, TVisit visit)
{
  for (TClip* clip : montage.Clips())
    if (!clip->Slots().IsEmpty() && (!markedClipsOnly || clip->GetMarks().markedForStream))
      visit(clip->Slots());
  for (int index = 0; index < montage.GetTrackCount(); ++index)
    if (TAudioTrack* track = montage.GetTrack(index); track->IsAudio() && !track->Slots().IsEmpty())
      visit(track->Slots());
  if (!montage.OutputTrack().Slots().IsEmpty())
    visit(montage.OutputTrack().Slots());
}

} // namespace

void SwitchOffAllPlugins(TMontage& montage)
{
  // Goes by the marks as they stand now: marking other clips before this call would leave the
  // earlier clips' plug-ins on.
  ForEachChain(montage, true, [](TPluginSlotList& chain) { chain.SwitchOff(); });
}

void CloseAllPluginWindows(TMontage& montage, const TPluginSlot* keep)
{
  ForEachChain(montage, false, [keep](TPluginSlotList& chain) { chain.CloseEditors(true, keep); });
}
