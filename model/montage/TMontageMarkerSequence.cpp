/*
 * Keeps clip-bound markers in step with their clips. AnchorFor hands out the object a marker binds
 * to, UpdateClipMarkerPositions later resolves each bound marker through it, and
 * RebindToClipCopies cuts the binding and leaves only a clip id for a copy that is not placed yet.
 * The list owns the anchors and markers refer to them weakly, so a binding lasts no longer than
 * the list that made it.
 */
#include "model/montage/TMontageMarkerSequence.h"

#include "model/audio/TMarker.h"
#include "model/montage/TMontage.h"

#include <algorithm>

namespace {

// Answers for the clip of its id in its montage, looked up at every
// question: a clip that left the montage answers nothing stale.
class TClipMarkerAnchor : public IMarkerClip
{
public:
  TClipMarkerAnchor(TMontage& montage, qint32 clipId) : m_montage(montage), m_clipId(clipId) {}

  qint32 GetClipId() const override { return m_clipId; }
  frame_t GetClipStart() const override
  {
    // An id the montage no longer has gives 0, here and in the other positions, and an empty name.
    const TClip* clip = m_montage.FindClipById(m_clipId);
    return clip ? clip->GetClipStart() : 0;
  }
  frame_t GetClipEnd() const override
  {
    const TClip* clip = m_montage.FindClipById(m_clipId);
    return clip ? clip->GetClipEnd() : 0;
  }
  frame_t GetClipSourceStart() const override
  {
    const TClip* clip = m_montage.FindClipById(m_clipId);
    return clip ? clip->GetClipSourceStart() : 0;
  }
  QString GetClipDisplayName() const override
  {
    const TClip* clip = m_montage.FindClipById(m_clipId);
    return clip ? clip->GetDisplayName(0) : QString();
  }

private:
  // Held by reference, so the montage must outlive the anchor.
  TMontage& m_montage;
  const qint32 m_clipId;
};

} // namespace

TMontageMarkerSequence& TMontageMarkerSequence::operator=(const TMontageMarkerSequence& other)
{
  // Only the base part is assigned; the anchors already made for this list stay in its map.
  if (this != &other)
    TMarkerSequence::operator=(other);
  return *this;
}

TMontageMarkerSequence& TMontageMarkerSequence::operator=(const TMarkerSequence& other)
{
  if (this != &other)
    TMarkerSequence::operator=(other);
  return *this;
}

TMontageMarkerSequence::~TMontageMarkerSequence() = default;

std::shared_ptr<IMarkerClip> TMontageMarkerSequence::AnchorFor(TMontage& montage, qint32 clipId)
{
  // The first request for an id inserts an empty entry, which is filled in place through the
  // reference. Later requests return that same anchor, and their montage argument is not looked
  // at.
  std::shared_ptr<IMarkerClip>& anchor = m_anchors[clipId];
  if (!anchor)
    anchor = std::make_shared<TClipMarkerAnchor>(montage, clipId);
  return anchor;
}

bool TMontageMarkerSequence::UpdateClipMarkerPositions(const TClip* clip, frame_t shift)
{
  bool changed = false;
  for (int i = 0; i < Count(); ++i) {
    TMarker* marker = At(i);
    const auto bound = marker->GetBoundClip();
    if (!bound)
      continue;
    // With clip 7 and a shift of 100, markers bound to clip 7 resolve with 100 and those of clip 8
    // with 0. A null clip means no shift for any marker.
    const frame_t position =
        ClipMarker::ResolvePosition(*marker, clip && bound->GetClipId() == clip->GetId() ? shift : 0);
    if (position != marker->GetPosition()) {
      marker->SetPosition(position);
      changed = true;
    }
  }
  // Sorting waits until the loop is done, since reordering during it could skip a marker or visit
  // one twice.
  if (changed) {
    Sort();
    RebuildRanges();
  }
  return changed;
}

void TMontageMarkerSequence::RebindToClipCopies(const QList<const TClip*>& sources,
                                                const QList<const TClip*>& copies)
{
  const qsizetype pairs = std::min(sources.size(), copies.size());
  for (int i = 0; i < Count(); ++i) {
    TMarker* marker = At(i);
    const auto bound = marker->GetBoundClip();
    // A live binding decides before the stored id; 0 from either means the marker belongs to no
    // clip.
    const qint32 clipId = bound ? bound->GetClipId() : marker->GetClipId();
    if (clipId == 0)
      continue;
    for (qsizetype n = 0; n < pairs; ++n) {
      if (sources[n]->GetId() != clipId)
        continue;
      const TClip& copy = *copies[n];
      // Read before the flags and the binding change. Both flags are then written, so a marker
      // anchored to the start ends with both clear.
      const int kind = ClipMarker::AnchorKind(*marker);
      marker->SetFlag(kMarkerAnchorClipEnd, kind == ClipMarker::kAnchorEnd);
      marker->SetFlag(kMarkerAnchorClipSource, kind == ClipMarker::kAnchorSource);
      marker->SetClipId(copy.GetId());
      marker->BindClip(nullptr);
      // The first match wins. With sources 3 and 5 and copies 11 and 12, a marker of clip 5 gets
      // id 12.
      break;
    }
  }
}
