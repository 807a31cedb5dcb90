#pragma once

// The edits a montage's windows make live, outside the undo history: while
// a gesture runs (a drag of an envelope, a slide, a rubber band), or as a
// state that no step records (selections, colours, locks, the end-cue
// offset, a plug-in's state kept in passing). Each function makes the change
// under the montage lock where the streamer reads it, and tells it once on
// the montage's change channel; nothing is told when nothing changed. The
// montage owns one; the windows call it and never post a change themselves.
// Main thread.

#include "model/audio/AudioTypes.h"
#include "model/montage/EMontageChange.h"

#include <QList>

#include <utility>
#include <vector>

class TClip;
class TDspUnit;
class TEnvelope;
class TMarker;
class TMontage;
class TPluginState;

class TMontageLiveEdits
{
public:
  explicit TMontageLiveEdits(TMontage& montage) : m_montage(montage) {}
  TMontageLiveEdits(const TMontageLiveEdits&) = delete;
  TMontageLiveEdits& operator=(const TMontageLiveEdits&) = delete;

  // --- clips -----------------------------------------------------------------
  // Each clip takes its selected state (kClipSelectedState for each that
  // changed, then kClipSelection once).
  bool SetClipsSelected(const std::vector<std::pair<TClip*, bool>>& states);
  // The selection a grouped gesture saved comes back (kClipSelection).
  bool RestoreSavedClipSelection();
  // The clips a gesture moved or resized: the montage's range, and the
  // bound markers with moveMarkers, follow; the change is told.
  void FollowMovedClips(EMontageChange change, bool moveMarkers);
  // The clip plays another part of its source (kClipSourceSlid), its bound
  // markers with it (kBoundMarkersMoved when one moved).
  bool SlideClipSource(TClip& clip, const TFrameRange& source);
  void SetClipGain(TClip& clip, float gain);
  // 0 gives the clip back to the colour conditions (kViewState).
  void SetClipColor(TClip& clip, int color);
  // The track's clips take its colour, and no clip stays selected
  // (kViewStateAlso).
  void SetTrackColor(int track, int color);
  void SetClipEndExtension(TClip& clip, int milliseconds);
  // Tells the active clip again, for windows that take it up.
  void RetellActiveClip();

  // --- envelopes -------------------------------------------------------------
  // The envelope of the clip takes the value (kClipEnvelope); the clip's
  // cached fade lengths follow.
  void WriteEnvelope(TClip& clip, TEnvelope& envelope, const TEnvelope& value);
  // The envelope's flags, with the fade and sustain locks that the montage
  // remembers for new envelopes (kClipEnvelope).
  void SetEnvelopeFlags(TClip& clip, TEnvelope& envelope, qint32 flags);
  // Each envelope's points take the selected states, one per point
  // (kSelectedEnvelopePoint once).
  using TPointSelection = std::pair<TEnvelope*, std::vector<bool>>;
  bool SelectEnvelopePoints(TClip& clip, const std::vector<TPointSelection>& selections);
  bool DeselectEnvelopePoints(TClip& clip, TEnvelope& envelope);
  // A flat envelope of the function where the clip has none (kClipEnvelope).
  bool AddEnvelope(TClip& clip, qint32 function);
  // The other clips take the fade length (kClipEnvelope for each).
  void SetFadeLength(const QList<TClip*>& clips, bool fadeIn, frame_t length);
  // Each envelope goes back to its state before and changes its level by
  // the change, added or multiplied (kClipEnvelope for each clip).
  void ChangeLevels(const QList<TClip*>& clips, const std::vector<TEnvelope*>& envelopes,
                    const std::vector<TEnvelope>& before, bool multiplicative, double change);
  // No envelope of the clip is selected (kShownEnvelope when one was).
  bool DeselectEnvelopes(TClip& clip);
  // The envelope of the function becomes the clip's only selected one
  // (kShownEnvelope).
  void ShowOnlyEnvelope(TClip& clip, qint32 function);

  // --- markers ---------------------------------------------------------------
  // Each marker takes its selected state (kMarkerSelection once).
  bool SetMarkersSelected(const std::vector<std::pair<TMarker*, bool>>& states);
  // As TMarkerSequence::SelectMarker and SelectBetween (kMarkerSelection).
  void SelectMarker(TMarker& marker, bool deselectOthers, bool toggle);
  void SelectMarkersBetween(frame_t from, frame_t to);
  void SelectAllMarkers();
  void InvertMarkerSelection();
  bool ClearMarkerSelection();

  // --- effect slots ----------------------------------------------------------
  // The slot keeps the plug-in's state outside the history: the montage
  // counts as changed, so that a save is asked for (kSlotChanged).
  void KeepSlotState(TDspUnit& chain, int slot, const TPluginState& state);

private:
  TMontage& m_montage;
};
