/*
 * Replaces a clip's CD track record by exchange. Submit turns away a record equal to the clip's;
 * otherwise the operation keeps a copy, and the Swap made by Execute puts it into the clip and
 * leaves the old record in m_info. Each further Swap reverses the one before, which serves undo
 * and redo alike.
 */
#include "model/montage/CdTrackInfoOperation.h"

#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

namespace {

const TOperation::TTemplate kChangeCdTrackInfo("TOp_ChangeCdTrackInfo", 10,
                                               QT_TRANSLATE_NOOP("TOperation",
                                                                 "Change CD Track information"));

} // namespace

TOp_ChangeCdTrackInfo::TOp_ChangeCdTrackInfo(TMontage& montage, const TClip& clip, const TCdTrackInfo& info)
    : TSwapOperation(kChangeCdTrackInfo, &montage, clip.GetId()), m_montage(montage), m_clip(clip.GetId()),
      m_info(info)
{
  // The record passed in may name another clip as its owner, for instance when copied from there;
  // it has to name the clip it goes into.
  m_info.ownerId = clip.GetId();
}

TSubmitResult TOp_ChangeCdTrackInfo::Submit(TMontage& montage, const TClip& clip, const TCdTrackInfo& info)
{
  if (clip.GetCdTrackInfo() == info)
    return ESubmitted::kNothingToChange;
  return montage.SubmitOperation(
      std::unique_ptr<TOp_ChangeCdTrackInfo>(new TOp_ChangeCdTrackInfo(montage, clip, info)));
}

bool TOp_ChangeCdTrackInfo::Execute(int notify)
{
  Swap(notify);
  return true;
}

void TOp_ChangeCdTrackInfo::Swap(int notify)
{
  TClip* clip = m_montage.FindClipById(m_clip);
  if (!clip)
    return;
  std::swap(clip->CdTrackInfo(), m_info);
  if (notify)
    m_montage.Changes().PostClip(EMontageChange::kClipCdTrackInfo, *clip);
}

bool TOp_ChangeCdTrackInfo::MergeWithPreviousOperation(TOperation* previous)
{
  // Both changed the same clip: one undo returns to what it held before the
  // earlier change.
  m_info = static_cast<TOp_ChangeCdTrackInfo*>(previous)->m_info;
  return true;
}
