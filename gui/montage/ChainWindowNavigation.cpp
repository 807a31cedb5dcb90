/*
 * Moves the effects window from one chain to another: to the neighbouring track or clip, or
 * between a clip and its track. The command is turned into a target chain, a step to a neighbour
 * also sets the montage's focused track or active clip, and Show then brings the chain up. A step
 * that leads nowhere, such as past the last track, returns without changing anything.
 */
#include "gui/montage/ChainWindowNavigation.h"

#include "gui/montage/TDspUnitModel.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <algorithm>
#include <vector>

namespace {

// A track is recognised by its address; -1 stands for a chain that is no track of this montage.
int TrackIndexOf(const TMontage& montage, const TDspUnit& chain)
{
  for (int i = 0; i < montage.GetTrackCount(); ++i)
    if (montage.GetTrack(i) == &chain)
      return i;
  return -1;
}

// The clips of the track in the order of their starts.
std::vector<TClip*> ClipsOfTrack(const TMontage& montage, int track)
{
  std::vector<TClip*> clips;
  for (TClip* clip : montage.Clips())
    if (clip->GetTrackIndex() == track)
      clips.push_back(clip);
  // A stable sort keeps clips with the same start in the order of the montage, so stepping through
  // them stays repeatable.
  std::stable_sort(clips.begin(), clips.end(),
                   [](const TClip* a, const TClip* b) { return a->GetClipStart() < b->GetClipStart(); });
  return clips;
}

// The effects window shows the chain; its chain window follows, with the
// current slot's editor or, for a chain without one, the chain alone.
void Show(TMontage& montage, TDspUnit* chain)
{
  if (!chain)
    return;
  TDspUnitModel& model = DspUnitModelOf(montage);
  model.ShowChain(chain);
  if (model.GetCurrentRow() < 0)
    model.ShowChainWindow();
}

} // namespace

void NavigateChainWindow(TMontage& montage, const TDspUnit& chain, EChainNavigation command)
{
  const auto* clip = chain.GetKind() == TDspUnit::kClipChain ? static_cast<const TClip*>(&chain) : nullptr;
  const int track = clip ? clip->GetTrackIndex() : TrackIndexOf(montage, chain);
  switch (command) {
  case EChainNavigation::kPreviousTrack:
  case EChainNavigation::kNextTrack: {
    const int next = track + (command == EChainNavigation::kNextTrack ? 1 : -1);
    // A clip's chain has a track index too, so it is ruled out separately; from track 0 a step
    // back gives -1 and ends here.
    if (clip || track < 0 || next < 0 || next >= montage.GetTrackCount())
      return;
    montage.SetFocusedTrack(next);
    Show(montage, montage.GetTrack(next));
    return;
  }
  case EChainNavigation::kShowClipPlugins: {
    TClip* active = montage.GetActiveClip();
    // Without an active clip the earliest clip of the chain's track is taken; if there is none,
    // Show gets null and does nothing.
    if (!active && track >= 0 && !ClipsOfTrack(montage, track).empty())
      active = ClipsOfTrack(montage, track).front();
    Show(montage, active);
    return;
  }
  case EChainNavigation::kShowTrackPlugins:
    Show(montage, track >= 0 ? montage.GetTrack(track) : nullptr);
    return;
  case EChainNavigation::kPreviousClip:
  case EChainNavigation::kNextClip: {
    if (!clip)
      return;
    const std::vector<TClip*> clips = ClipsOfTrack(montage, track);
    const auto at = std::find(clips.begin(), clips.end(), clip);
    const ptrdiff_t next = (at - clips.begin()) + (command == EChainNavigation::kNextClip ? 1 : -1);
    if (at == clips.end() || next < 0 || next >= ptrdiff_t(clips.size()))
      return;
    montage.SetActiveClip(clips[size_t(next)], true);
    Show(montage, clips[size_t(next)]);
    return;
  }
  }
}
