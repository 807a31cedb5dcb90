/*
 * Moves a set of clips by one offset as an undoable step that is its own inverse: each run applies
 * the offset and then turns its sign. The clips are remembered by id and looked up again on every
 * run. Submit turns down shifts that would do nothing or go before the start, so the step itself
 * doesn't check positions.
 */
#include "model/montage/ShiftClipsOperation.h"

#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QMutexLocker>

namespace {

const TOperation::TTemplate kShiftClips("TOp_ShiftClips", 8, QT_TRANSLATE_NOOP("TOperation", "Move clips"));

} // namespace

QList<TClip*> ClipsStartingFrom(const TMontage& montage, frame_t position)
{
  QList<TClip*> clips;
  for (TClip* clip : montage.Clips())
    if (clip->GetClipStart() >= position && !clip->HasFlag(TClip::kLocked) &&
        !clip->HasFlag(TClip::kTimeLocked))
      clips << clip;
  return clips;
}

TOp_ShiftClips::TOp_ShiftClips(TMontage& montage, const QList<TClip*>& clips, frame_t offset)
    : TSwapOperation(kShiftClips, &montage), m_montage(montage), m_offset(offset)
{
  for (const TClip* clip : clips)
    m_clips << clip->GetId();
}

TSubmitResult TOp_ShiftClips::Submit(TMontage& montage, const QList<TClip*>& clips, frame_t offset)
{
  if (clips.isEmpty() || offset == 0)
    return ESubmitted::kNothingToChange;
  // One clip that would go below 0 stops the whole shift, which keeps the distances between the
  // clips: with starts at 100 and 500, an offset of -200 moves neither.
  for (const TClip* clip : clips)
    if (clip->GetClipStart() + offset < 0)
      return ESubmitted::kNothingToChange;
  return montage.SubmitOperation(std::unique_ptr<TOp_ShiftClips>(new TOp_ShiftClips(montage, clips, offset)));
}

bool TOp_ShiftClips::Execute(int notify)
{
  Swap(notify);
  return true;
}

void TOp_ShiftClips::Swap(int notify)
{
  {
    // The streamer reads the clips' positions while the montage plays.
    QMutexLocker lock(m_montage.GetMutex());
    for (int id : m_clips)
      if (TClip* clip = m_montage.FindClipById(id))
        clip->SetPosition(TFrameRange(clip->GetClipStart() + m_offset, clip->GetClipEnd() + m_offset));
  }
  // The next run must go the other way: with an offset of 480 a clip at 1000 goes to 1480, and the
  // next run brings it back to 1000.
  m_offset = -m_offset;
  m_montage.Selection().MarkDirty();
  // Has to follow the moves, since the range is worked out from the clips' new positions.
  m_montage.UpdateRangeFromClips();
  if (notify)
    m_montage.Changes().Post(EMontageChange::kClipsMovedOrResized);
}
