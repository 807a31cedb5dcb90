/*
 * Turns calls from the montage into signals and keeps no state between them beyond a one-time type
 * registration. Clips and chains come in by reference and go out as pointers, so a receiver works
 * on the montage's own object. Where a method stands for one kind, as PostTrackMoved does, the
 * kind is fixed here; otherwise the caller's kind is passed on unchecked. Directly connected
 * receivers run inside the Post call, so the reported state must be in place before posting.
 */
#include "model/montage/TMontageChanges.h"

#include "model/audio/TAbstractMedia.h"
#include "model/montage/TClip.h"
#include "model/montage/TDspUnit.h"

TMontageChanges::TMontageChanges(QObject* parent) : QObject(parent)
{
  // A change posted on a worker thread crosses to the main thread queued.
  static const bool registered = [] {
    // Qt looks up the argument types of a queued signal by name, so each string has to match the
    // spelling in the signal's declaration. The static initializer runs once, however many
    // montages are made.
    qRegisterMetaType<EMontageChange>("EMontageChange");
    qRegisterMetaType<TClip*>("TClip*");
    qRegisterMetaType<TDspUnit*>("TDspUnit*");
    qRegisterMetaType<TAbstractMedia*>("TAbstractMedia*");
    return true;
  }();
  (void)registered;
}

void TMontageChanges::Post(EMontageChange change)
{
  emit SignalChanged(change);
}

void TMontageChanges::PostClip(EMontageChange change, TClip& clip)
{
  emit SignalClipChanged(change, &clip);
  emit SignalChanged(change);
}

void TMontageChanges::PostClipPlaced(TClip& clip, bool reveal)
{
  emit SignalClipPlaced(&clip, reveal);
  emit SignalChanged(EMontageChange::kClipPlaced);
}

void TMontageChanges::PostActiveClip(TClip* clip, bool changed)
{
  emit SignalActiveClipChanged(clip, changed);
  emit SignalChanged(EMontageChange::kActiveClip);
}

void TMontageChanges::PostNoActiveClip()
{
  // Reports changed as true without looking at whether a clip was active before.
  emit SignalActiveClipChanged(nullptr, true);
  emit SignalChanged(EMontageChange::kNoActiveClip);
}

void TMontageChanges::PostTrack(EMontageChange change, int track)
{
  emit SignalTrackChanged(change, track);
  emit SignalChanged(change);
}

void TMontageChanges::PostTrackMoved(int from, int to)
{
  emit SignalTrackMoved(from, to);
  emit SignalChanged(EMontageChange::kTrackMoved);
}

void TMontageChanges::PostFocusedTrack(int track, bool changed)
{
  emit SignalFocusedTrackChanged(track, changed);
  emit SignalChanged(EMontageChange::kFocusedTrack);
}

void TMontageChanges::PostChain(EMontageChange change, TDspUnit& chain, int slot)
{
  emit SignalChainChanged(change, &chain, slot);
  emit SignalChanged(change);
}

void TMontageChanges::PostMarker(EMontageChange change, int markerId)
{
  emit SignalMarkerChanged(change, markerId);
  emit SignalChanged(change);
}

void TMontageChanges::PostTimeSelection(const TFrameRange& previous)
{
  emit SignalTimeSelectionChanged(previous);
  emit SignalChanged(EMontageChange::kTimeSelection);
}

void TMontageChanges::PostCursorMoved(bool userAction)
{
  emit SignalCursorMoved(userAction);
  emit SignalChanged(EMontageChange::kCursorMoved);
}

void TMontageChanges::PostMedium(TAbstractMedia* medium)
{
  emit SignalMediumChanged(medium);
  emit SignalChanged(EMontageChange::kMediumChanged);
}
