/*
 * Turns the raw movement of a drag into one the clips and their media can follow. The two clamp
 * functions correct the shift or delta in place and report whether they did; they work from
 * positions recorded in the list or the edit state. Magnets are a bit in the clips' state flags,
 * and setting them leaves the other bits alone.
 */
#include "model/montage/ClipGestures.h"

#include "model/audio/TAbstractMedia.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TMontage.h"

#include <algorithm>

frame_t GetMediumLastFrame(const TClip& clip)
{
  const TAbstractMedia* medium = clip.GetMediaReference().GetMedia();
  const TMontage* montage = clip.GetMontage();
  const frame_t length = medium && montage ? medium->GetMediaLengthAtRate(montage->GetSampleRate()) : 0;
  return length > 0 ? length - 1 : clip.GetSourceRange().last;
}

frame_t GetMinimumClipLength(const TClip& clip)
{
  const frame_t source = clip.GetSourceRange().last - clip.GetSourceRange().first + 1;
  return clip.GetMontage() ? std::min(source, MontageQueries::MoveTolerance(*clip.GetMontage())) : source;
}

bool ClampShift(const TClipPositionList& positions, frame_t& shift)
{
  const frame_t before = shift;
  // The shift tightens as the loop runs, so the earliest start decides: starts 100 and 40 with a
  // shift of -70 end at -40.
  for (const TClipPosition& position : positions)
    if (position.start + shift < 0)
      shift = -position.start;
  return shift != before;
}

bool ClampEdgeMove(int mode, const TClipEditState& state, frame_t minimumLength, frame_t& delta)
{
  const frame_t before = delta;
  const bool endEdge = mode & kEdgeMoveEnd;
  delta = std::max(delta, -(endEdge ? state.position.last : state.position.first));
  const TClip& clip = *state.clip;
  if (mode & kEdgeMoveSourceEnd) {
    const frame_t sourceEnd = state.sourceRange.last;
    // The source end follows a moving end edge but runs against a moving start edge, because a
    // start dragged left makes the clip longer. With a source end of 999, a start edge moved by
    // -200 asks for 1199; if the medium's last frame is 1099, the delta comes back as 999 - 1099 =
    // -100.
    frame_t end = endEdge ? sourceEnd + delta : sourceEnd - delta;
    end = std::max(end, clip.GetSourceRange().first + minimumLength - 1);
    // Applied after the minimum length, so the medium's end wins where the two conflict.
    end = std::min(end, GetMediumLastFrame(clip));
    delta = endEdge ? end - sourceEnd : sourceEnd - end;
  } else {
    const frame_t sourceStart = state.sourceRange.first;
    frame_t start = endEdge ? sourceStart - delta : sourceStart + delta;
    start = start < 0 ? 0 : std::min(start, clip.GetSourceRange().last - minimumLength + 1);
    delta = endEdge ? sourceStart - start : start - sourceStart;
  }
  return delta != before;
}

TClipPositionList CollectClipPositions(TMontage& montage, bool selectedOnly)
{
  TClipPositionList positions;
  for (TClip* clip : montage.Clips())
    if (!clip->HasFlag(TClip::kLocked) && !clip->HasFlag(TClip::kTimeLocked) &&
        (!selectedOnly || clip->IsSelected()))
      positions.emplace_back(*clip);
  return positions;
}

bool IsClipMagnetic(const TClip& clip)
{
  return clip.GetStateFlags() & TClip::kStateMagnetic;
}

void SetAllClipsMagnetic(TMontage& montage, bool magnetic)
{
  for (TClip* clip : montage.Clips())
    clip->SetStateFlags(magnetic ? clip->GetStateFlags() | TClip::kStateMagnetic
                                 : clip->GetStateFlags() & ~TClip::kStateMagnetic);
}

void SetUnselectedClipsMagnetic(TMontage& montage)
{
  for (TClip* clip : montage.Clips())
    clip->SetStateFlags(clip->IsSelected() ? clip->GetStateFlags() & ~TClip::kStateMagnetic
                                           : clip->GetStateFlags() | TClip::kStateMagnetic);
}
