#include "model/montage/DroppedClipsOperation.h"

#include "model/montage/MontageMarkers.h"
#include "model/montage/TMontage.h"

#include <QMutexLocker>

namespace {

const TOperation::TTemplate kAddDroppedClips("TOp_AddDroppedClips", 8,
                                             QT_TRANSLATE_NOOP("TOperation", "Drop clips"));

} // namespace

TOp_AddDroppedClips::TOp_AddDroppedClips(TMontage& montage, const QList<TClip*>& clips)
    : TOperation(kAddDroppedClips, &montage), m_montage(montage)
{
  for (const TClip* clip : clips)
    m_ids.append(clip->GetId());
}

TSubmitResult TOp_AddDroppedClips::Submit(TMontage& montage, const QList<TClip*>& clips)
{
  if (clips.isEmpty())
    return ESubmitted::kNothingToChange;
  return montage.SubmitOperation(
      std::unique_ptr<TOp_AddDroppedClips>(new TOp_AddDroppedClips(montage, clips)));
}

bool TOp_AddDroppedClips::Execute(int notify)
{
  if (notify)
    m_montage.Changes().Post(EMontageChange::kClipsMovedOrResized);
  return true;
}

void TOp_AddDroppedClips::Undo(int notify)
{
  {
    QMutexLocker lock(m_montage.GetMutex());
    for (const int id : m_ids)
      if (TClip* clip = m_montage.FindClipById(id)) {
        // Found by its id, the clip is in the montage: detaching it cannot fail.
        (void)m_montage.DetachClip(clip, false, false);
        m_held.Append(clip);
      }
    ResolveClipMarkers(m_montage, notify, false);
    m_montage.UpdateRangeFromClips();
  }
  if (notify)
    m_montage.Changes().Post(EMontageChange::kClipsRemoved);
}

void TOp_AddDroppedClips::Redo(int notify)
{
  {
    QMutexLocker lock(m_montage.GetMutex());
    m_montage.Selection().MarkDirty();
    while (TClip* clip = m_held.First()) {
      m_held.Remove(clip);
      m_montage.Clips().Append(clip);
      clip->SetAttached(true);
    }
    m_montage.InvalidateSelection();
    ResolveClipMarkers(m_montage, notify, false);
    m_montage.UpdateRangeFromClips();
  }
  if (notify)
    m_montage.Changes().Post(EMontageChange::kClipsMovedOrResized);
}
