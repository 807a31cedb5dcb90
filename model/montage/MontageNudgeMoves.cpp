/*
 * Moves a clip, an edge or a crossfade in stages: limit the step, change the clip at once, then
 * submit an operation that carries the state captured beforehand. The capture must stay ahead of
 * the change, or the operation would be given the new state as the old one. A step limited to
 * nothing leaves the clip alone and submits nothing.
 */
#include "model/montage/MontageNudgeMoves.h"

#include "model/montage/ClipFades.h"
#include "model/montage/ClipGestures.h"
#include "model/montage/ClipMoveOperations.h"
#include "model/montage/CrossfadeOperations.h"
#include "model/montage/TMontage.h"

#include <QMutexLocker>

TNudgeOutcome NudgeChanged(bool changed, frame_t keepVisible)
{
  TNudgeOutcome outcome;
  outcome.changed = changed;
  outcome.keepVisible = changed ? keepVisible : -1;
  return outcome;
}

TNudgeOutcome NudgeChanged(const TSubmitResult& submitted, frame_t keepVisible)
{
  TNudgeOutcome outcome = NudgeChanged(WasDone(submitted), keepVisible);
  // A refused nudge tells why, as the view's messages do.
  if (!submitted) {
    outcome.message = submitted.Error().text;
    outcome.exclamation = true;
  }
  return outcome;
}

TNudgeOutcome NudgeClipPosition(TMontage& montage, TClip& clip, frame_t frames)
{
  TClipPositionList positions{TClipPosition(clip)};
  frame_t shift = frames;
  ClampShift(positions, shift);
  if (shift == 0)
    return {};
  clip.SetPosition(TFrameRange(clip.GetClipStart() + shift, clip.GetClipEnd() + shift));
  return NudgeChanged(MoveClips(montage, std::move(positions), nullptr, -1, true));
}

TNudgeOutcome NudgeClipEdge(TMontage& montage, TClip& clip, bool rightEdge, frame_t frames)
{
  const TClipEditState state(clip);
  frame_t delta = frames;
  // delta is cut down in place, with the minimum clip length as one of the limits; passing no
  // flags stands for the left edge.
  ClampEdgeMove(rightEdge ? kEdgeMoveEnd | kEdgeMoveSourceEnd : 0, state, GetMinimumClipLength(clip), delta);
  if (delta == 0)
    return {};
  {
    QMutexLocker lock(montage.GetMutex());
    // Position and source move by the same delta, so the audio stays where it is in time: a left
    // edge nudged by 100 takes a position of 1000 to 1100 and a source start of 500 to 600.
    TFrameRange position = clip.GetPosition();
    TFrameRange source = clip.GetSourceRange();
    (rightEdge ? position.last : position.first) += delta;
    (rightEdge ? source.last : source.first) += delta;
    clip.SetPosition(position);
    clip.SetSourceRange(source);
    ClipFades::ResizeEnvelopes(clip, !rightEdge);
  }
  const QString key =
      rightEdge ? QStringLiteral("k_nudge_clipRightEdge") : QStringLiteral("k_nudge_clipLeftEdge");
  return NudgeChanged(ResizeClips(montage, {state}, std::nullopt, false, true, key));
}

TNudgeOutcome NudgeCrossfade(TMontage& montage, frame_t frames)
{
  const auto [partner, focused] = GetFocusedCrossfadePair(montage);
  if (!partner || !focused)
    return {};
  // Ranges include their last frame. With the partner ending at 999 and the focused clip starting
  // at 900 the overlap is 100; 20 more makes 120 and a start of 880. At 0 the clips just touch.
  const frame_t overlap = std::max<frame_t>(0, partner->GetClipEnd() - focused->GetClipStart() + 1 + frames);
  const frame_t start = partner->GetClipEnd() + 1 - overlap;
  if (start == focused->GetClipStart())
    return {};
  const TClipEditState partnerState(*partner), focusedState(*focused);
  {
    QMutexLocker lock(montage.GetMutex());
    focused->SetPosition(TFrameRange(start, start + focused->GetLength() - 1));
  }
  return NudgeChanged(TOp_XFadeClip::Submit(montage, partnerState, focusedState, true));
}
