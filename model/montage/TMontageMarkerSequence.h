#pragma once

// A montage's marker list. Its markers may be bound to clips: a bound marker
// follows its clip's start, end or source when the clip moves, is resized or
// slid. The binding of a marker holds a weak reference to an anchor; the
// montage's list keeps one anchor per clip id, which answers for the clip of
// that id while the montage has it, so no marker ever reaches a deleted
// clip. Copies of the list copy the markers, not the anchors.

#include "model/audio/ClipMarker.h"
#include "model/audio/TMarkerSequence.h"

#include <QList>

#include <map>
#include <memory>

class TClip;
class TMontage;

class TMontageMarkerSequence : public TMarkerSequence
{
public:
  TMontageMarkerSequence() = default;
  TMontageMarkerSequence(const TMontageMarkerSequence& other) : TMarkerSequence(other) {}
  explicit TMontageMarkerSequence(const TMarkerSequence& other) : TMarkerSequence(other) {}
  TMontageMarkerSequence& operator=(const TMontageMarkerSequence& other);
  TMontageMarkerSequence& operator=(const TMarkerSequence& other);
  ~TMontageMarkerSequence() override;

  // Every bound marker takes the position its binding gives (the shift
  // applies to the markers of the clip only); sorted again when one moved.
  bool UpdateClipMarkerPositions(const TClip* clip, frame_t shift);

  // The anchor through which markers bind to the montage's clip of the id.
  std::shared_ptr<IMarkerClip> AnchorFor(TMontage& montage, qint32 clipId);

  // Clips were copied: every marker bound to the n-th source clip is bound
  // to the n-th copy instead, with the same anchor kind and clip offset. The
  // markers keep the copy's id and bind to it when it is placed
  // (PlaceClipMarkers).
  void RebindToClipCopies(const QList<const TClip*>& sources, const QList<const TClip*>& copies);

private:
  std::map<qint32, std::shared_ptr<IMarkerClip>> m_anchors;
};
