#pragma once

// Every clip that enters a montage from outside its own clip list (a range
// of a medium, or copies of a clip list) enters through PasteClipAt, as one
// undo step whose kind the paste mode names: an insert pushes what follows,
// an overwrite erases what lies under the new material, a mix lies over it.
// Beside it the erasing of time ranges from clips, on one track or on all,
// with or without closing the gap.

#include "foundation/core/TOperation.h"
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/ERippleMode.h"
#include "model/audio/TChannelSet.h"

#include <QList>
#include <QString>

class TAbstractMedia;
class TClip;
class TClipList;
class TMarkerSequence;
class TMontage;

// The paste modes: the kind, the push of the insertion and where the
// material lands.
enum EPasteMode
{
  kPasteInsert = 1,
  kPasteInsertRippleTrack = 2,
  kPasteInsertRippleAll = 3,
  kPasteOverwrite = 4,
  kPasteMix = 5,
  kPasteMixRippleTrack = 6,
  kPasteMixRippleTrackWithGap = 7, // pushes by the length and the append gap
  kPasteMixRippleAll = 8,
  // At the time selection's start, replacing the selection: what followed
  // the selection follows the new material (without push, by track, all).
  kPasteReplaceSelection = 9,
  kPasteFitSelection = 10, // cut to the selection's length
  kPasteReplaceSelectionRippleTrack = 11,
  kPasteReplaceSelectionRippleAll = 12,
  kPasteMixWithRipple = 13 // the caller's ripple
};

// What is pasted: a range of a medium with its channels and the clip's name
// (empty: the medium's), or copies of a clip list with the markers bound
// to its clips, which come with the copies.
struct TPasteSource
{
  TAbstractMedia* media = nullptr;
  TChannelSet channels;
  TFrameRange range;
  QString name;
  const TClipList* clips = nullptr;
  const TMarkerSequence* markers = nullptr;
};

// The first clip pasted. Asks first when the material plays at another
// rate (no: cancelled); material whose channels do not fit the track, a
// list that finds no tracks, or an unknown mode is refused with the text
// for the user. The track must exist. With an insert, a clip to split is
// split where the new clip's fade-in is half done and its right part
// follows the new clip.
TResult<TClip*> PasteClipAt(TMontage& montage, const TPasteSource& source, frame_t position, int track,
                            int pasteMode, TClip* clipToSplit = nullptr,
                            ERippleMode ripple = ERippleMode::kOff);

// What EraseRangeFromClip did.
enum EEraseResult
{
  kEraseDeleted = 0,
  kEraseHead = 1,
  kEraseTail = 2,
  kEraseMiddleGapLeft = 3,
  kEraseMiddleGapClosed = 4,
  kEraseNothing = -1
};
// Takes the range (inside the clip) out of the clip; the part after the
// range, when one is left, is given back in rightPart.
int EraseRangeFromClip(TMontage& montage, TClip& clip, const TFrameRange& range, bool leaveGap,
                       TClip** rightPart);

// The range leaves the unlocked audio and video clips of the track, as one
// undo step; with a ripple mode the material after it closes the gap. The
// time selection is cleared.
[[nodiscard]] TSubmitResult DeleteSelectionRange(TMontage& montage, const TFrameRange& range, int track,
                                                 ERippleMode rippleMode);
// The same without closing the gap and without touching the selection.
void DeleteTimeRange(TMontage& montage, const TFrameRange& range, int track);
// The range on every track, one undo step.
void EraseRangeInAllTracks(TMontage& montage, const TFrameRange& range);
// By start, then track, then id.
int CompareClipsByPosition(const TClip& a, const TClip& b);
// Moves the clip by the delta together with what follows it on its track
// (kTrack) or on all tracks (kAllTracks), as one undo step; refused,
// nothing moves.
[[nodiscard]] TSubmitResult MoveClipWithRipple(TMontage& montage, TClip& clip, frame_t delta,
                                               ERippleMode rippleMode);
