/*
 * Keeps the mutes, solo flags and routing counts of a montage's tracks consistent with one
 * another. Soloing is built on muting: the other tracks are muted and their earlier mutes
 * remembered, and the solo flags can be derived again from the mutes.
 */
#include "model/montage/MontageTrackRouting.h"

#include "model/montage/TMontage.h"
#include "model/montage/TrackOperations.h"

#include <QMutexLocker>

#include <vector>

namespace {

std::vector<TAudioTrack*> Tracks(const TMontage& montage)
{
  std::vector<TAudioTrack*> tracks;
  for (int i = 0; i < montage.GetTrackCount(); ++i)
    tracks.push_back(montage.GetTrack(i));
  return tracks;
}

} // namespace

// Moves the solo to the given track; null just ends the current one.
void SetSoloTrack(TMontage& montage, TAudioTrack* solo)
{
  QMutexLocker lock(montage.GetMutex());
  const QList<bool> before = MutedTracks(montage);
  for (TAudioTrack* track : Tracks(montage))
    if (track->IsSolo()) {
      if (track->IsAudio()) {
        track->SetSoloFlag(false);
        montage.Changes().PostTrack(EMontageChange::kTrackSolo, track->GetIndex());
      }
      // Restoring comes before the new solo saves its state; otherwise the mutes forced by the old
      // solo would be remembered as the tracks' own.
      for (TAudioTrack* each : Tracks(montage))
        each->SetMute(each->GetMuteBeforeSolo(), true);
      break;
    }
  if (solo) {
    solo->SetMute(false, true);
    for (TAudioTrack* track : Tracks(montage)) {
      track->SetMuteBeforeSolo(track->IsMuted());
      if (track != solo)
        track->SetMute(true, true);
    }
  }
  // The step announces the new mutes; unrecorded, they stand as set and only
  // the solo flags follow.
  if (MutedTracks(montage) == before || !WasDone(TOp_MuteTracks::Submit(montage, before)))
    UpdateSoloFlags(montage);
}

QList<bool> MutedTracks(const TMontage& montage)
{
  QList<bool> muted;
  for (TAudioTrack* track : Tracks(montage))
    muted.append(track->IsMuted());
  return muted;
}

void UpdateTrackRouting(TMontage& montage)
{
  QMutexLocker lock(montage.GetMutex());
  const int count = montage.GetTrackCount();
  if (count == 0)
    return;
  TAudioTrack& last = *montage.GetTrack(count - 1);
  last.SetRoutedInCount(0);
  // Runs from the bottom up because each count builds on the one below. With three tracks and the
  // lower two routed, the counts from top to bottom are 2, 1, 0; an unrouted track resets the one
  // above to 0.
  for (int i = count - 1; i >= 1; --i) {
    TAudioTrack& track = *montage.GetTrack(i);
    TAudioTrack& above = *montage.GetTrack(i - 1);
    const bool routed = track.GetRoutingMode() != 0;
    above.SetRoutedInCount(routed ? track.GetRoutedInCount() + 1 : 0);
    track.SetRoutingLink(track.GetRoutingMode());
  }
  montage.GetTrack(0)->SetRoutingLink(0);
  if (count == 1)
    montage.GetTrack(0)->SetRoutedInCount(0);
}

void UpdateSoloFlags(TMontage& montage)
{
  int audio = 0;
  int muted = 0;
  int soloed = 0;
  for (TAudioTrack* track : Tracks(montage))
    if (track->IsAudio()) {
      ++audio;
      muted += track->IsMuted();
      soloed += track->IsSolo();
    }
  // A solo with no audio track muted has no effect left, so all flags are cleared.
  bool clearing = soloed > 0 && muted == 0;
  // With four audio tracks and three muted, the remaining one counts as soloed; a lone audio track
  // never does by this test.
  const bool onlyUnmuted = muted == audio - 1 && audio != 1;
  for (TAudioTrack* track : Tracks(montage)) {
    if (!track->IsAudio())
      continue;
    const bool flag = track->IsSolo();
    if (clearing) {
      if (flag) {
        track->SetSoloFlag(false);
        montage.Changes().PostTrack(EMontageChange::kTrackSolo, track->GetIndex());
      }
      continue;
    }
    const bool solo = (soloed == 1 && flag) || (!track->IsMuted() && onlyUnmuted);
    if (solo != flag) {
      track->SetSoloFlag(solo);
      montage.Changes().PostTrack(EMontageChange::kTrackSolo, track->GetIndex());
    }
    // At most one solo survives: the first match in track order wins and later flags are cleared.
    if (solo)
      clearing = true;
  }
}
