#pragma once

// What changed in a montage, told to its views, panels and commands as typed
// Qt signals: each change goes out once on the signal of its kind, with what
// it concerns (a clip, a track, a chain's slot, a marker, a range), and then
// on SignalChanged, for those that only need to know that something of that
// kind changed. The montage owns one; only the montage's own code posts on
// it. A change posted on another thread reaches a receiver in the main
// thread queued, as Qt delivers any signal.

#include "model/audio/AudioTypes.h"
#include "model/montage/EMontageChange.h"

#include <QObject>

class TAbstractMedia;
class TClip;
class TDspUnit;

class TMontageChanges : public QObject
{
  Q_OBJECT
public:
  explicit TMontageChanges(QObject* parent = nullptr);

  // A change that concerns nothing in particular: the receivers read the
  // montage.
  void Post(EMontageChange change);
  // A change of the clip (renamed, moved to another track, its envelope,
  // gain, pan, lock, selected state, ...).
  void PostClip(EMontageChange change, TClip& clip);
  void PostClipPlaced(TClip& clip, bool reveal);
  // The active clip was set (changed: it is another clip than before; null
  // when the clip that is active, none, is told again), or there is none
  // any more.
  void PostActiveClip(TClip* clip, bool changed);
  void PostNoActiveClip();
  // A change of the track at the index (folded, muted, its gain, ...).
  void PostTrack(EMontageChange change, int track);
  void PostTrackMoved(int from, int to);
  // The focused track was set; changed: it is another than before.
  void PostFocusedTrack(int track, bool changed);
  // A change of the chain, of its slot at the index when there is one
  // (-1: the whole chain or no one slot).
  void PostChain(EMontageChange change, TDspUnit& chain, int slot);
  // A change of the marker of the id (0: of several markers).
  void PostMarker(EMontageChange change, int markerId);
  // The time selection changed; previous is what it was when it was
  // cleared, else empty.
  void PostTimeSelection(const TFrameRange& previous);
  // The cursor moved; by the user, or by the program.
  void PostCursorMoved(bool userAction);
  // A medium the clips use changed (null: one that closed).
  void PostMedium(TAbstractMedia* medium);

signals:
  void SignalChanged(EMontageChange change);
  void SignalClipChanged(EMontageChange change, TClip* clip);
  void SignalClipPlaced(TClip* clip, bool reveal);
  void SignalActiveClipChanged(TClip* clip, bool changed);
  void SignalTrackChanged(EMontageChange change, int track);
  void SignalTrackMoved(int from, int to);
  void SignalFocusedTrackChanged(int track, bool changed);
  void SignalChainChanged(EMontageChange change, TDspUnit* chain, int slot);
  void SignalMarkerChanged(EMontageChange change, int markerId);
  void SignalTimeSelectionChanged(TFrameRange previous);
  void SignalCursorMoved(bool userAction);
  void SignalMediumChanged(TAbstractMedia* medium);
};

Q_DECLARE_METATYPE(EMontageChange)
