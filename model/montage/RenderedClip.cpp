/*
 * Turns a delivered document into a clip through AddRecordedClip, which also records the undo
 * step, and then moves the cursor if asked.
 */
#include "model/montage/RenderedClip.h"

#include "model/audio/TInsertTarget.h"
#include "model/montage/RecordedClip.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <algorithm>

bool TMontageRenderedDocuments::InsertRenderedDocument(TAudioObject& into, TWave& document,
                                                       const TInsertTarget& target)
{
  auto* montage = qobject_cast<TMontage*>(&into);
  if (!montage)
    return false;
  const int track = target.GetIndex() >= 0 ? target.GetIndex() : montage->GetFocusedTrack();
  const TClip* clip = AddRecordedClip(*montage, document, target.GetEffectivePosition(), track);
  if (!clip)
    return false;
  // The clip's end is its last frame, hence the 1: an end of 1999 and an offset of 0 put the
  // cursor at 2000. A negative offset cannot take it below 0.
  if (target.HasFlag(TInsertTarget::kMoveCursorAfterInsertion))
    montage->SetCursor(std::max<frame_t>(0, clip->GetClipEnd() + 1 + target.GetCursorOffset()), false, true);
  return true;
}
