// The CD-track operation of the audio file's marker list; it selects the
// track in the audio file it marks.
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"

#include <memory>

namespace {

// Marker types serve as bit positions, so one mask can name several types in a search.
constexpr qint32 Bit(qint32 type)
{
  return qint32(1) << type;
}
constexpr qint32 kCdMarkers = Bit(kMarkerCdTrackStart) | Bit(kMarkerCdTrackEnd) | Bit(kMarkerCdTrackSplice);
// A splice ends one track and starts the next, so it counts as an end too.
constexpr qint32 kCdEnds = Bit(kMarkerCdTrackEnd) | Bit(kMarkerCdTrackSplice);
constexpr qint32 kMadeFlag = 4;

void MakeSplice(TMarker& marker)
{
  marker.SetType(kMarkerCdTrackSplice);
  marker.SetFlags(marker.GetFlags() | kMadeFlag);
}

} // namespace

// Makes the range a CD track, reusing or converting markers already at its borders and inserting
// only what is missing. The range is updated to the track found afterwards; the result is the
// start marker's index, or -1 when none is found.
TResult<qint32> TWaveMarkerSequence::AddCdTrackMarkers(IMarkerDocument* document, TFrameRange& range,
                                                       const QString& startName, const QString& endName,
                                                       bool select)
{
  if (TStatus allowed = CheckRangeForCdTrackMarkers(range, 1); !allowed)
    return std::move(allowed).Error();
  // Copies, because the range itself is rewritten further down.
  const frame_t s = range.first;
  const frame_t e = range.last;
  bool changed = false;

  TMarker* start = FindAt(s, Bit(kMarkerCdTrackStart));
  if (!start)
    start = FindAt(s, Bit(kMarkerCdTrackSplice));
  if (!start) {
    if (TMarker* end = FindAt(s, Bit(kMarkerCdTrackEnd))) {
      // The end of the track before becomes the start of this one.
      MakeSplice(*end);
      start = end;
    } else {
      const TMarker* before = FindPrevious(s, nullptr, false, kCdMarkers);
      // A splice as the nearest CD marker before means that its track is still open here, so the
      // new marker must end that track as well. With a splice at 0 and a new track at 500, 500
      // becomes a splice.
      const qint32 type =
          before && before->GetType() == kMarkerCdTrackSplice ? kMarkerCdTrackSplice : kMarkerCdTrackStart;
      auto made = std::make_unique<TMarker>(startName, QString(), s, type, 0, 0);
      start = made.get();
      InsertSorted(std::move(made));
    }
    changed = true;
  }

  // The end stands on the first frame after the track: a range of 0 to 499 looks for it at 500.
  const frame_t after = e + 1;
  if (!FindAt(after, kCdEnds)) {
    if (TMarker* next = FindAt(after, Bit(kMarkerCdTrackStart))) {
      MakeSplice(*next);
    } else {
      const TMarker* following = FindNext(after, nullptr, false, kCdMarkers);
      // The same reasoning forwards: when a splice follows, the stretch up to it is a track too,
      // so this marker must also start one.
      const qint32 type = following && following->GetType() == kMarkerCdTrackSplice ? kMarkerCdTrackSplice
                                                                                    : kMarkerCdTrackEnd;
      InsertSorted(
          std::make_unique<TMarker>(endName, QString(), after, type, start->GetFlags() | kMadeFlag, 0));
    }
    changed = true;
  }

  if (changed) {
    Validate(document, true, 1, 0);
    SetModified(true);
    UpdateModifiedFlag(document);
    ShowMarkerType(kMarkerCdTrackStart, false);
  }

  // The track as the markers give it after the repair.
  int index = -1;
  // Searched again, because validation may have changed the list since the markers were placed.
  const TMarker* found = FindAt(s, Bit(kMarkerCdTrackStart), &index);
  if (!found)
    found = FindAt(s, Bit(kMarkerCdTrackSplice), &index);
  if (found) {
    range.first = found->GetPosition();
    if (const TMarker* end = FindNext(range.first, nullptr, false, kCdEnds))
      range.last = end->GetPosition() - 1;
  }
  // Only a document that is an audio file can show the track as its selection; for others this
  // step is skipped.
  if (select)
    if (auto* wave = dynamic_cast<TWave*>(document))
      wave->SetSelection(range.first, range.last, wave->GetChannelMask(), true, true);
  return found ? index : qint32(-1);
}
