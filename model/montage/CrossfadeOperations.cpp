#include "model/montage/CrossfadeOperations.h"

#include "model/montage/MontageMarkers.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <cmath>

namespace {

const TOperation::TTemplate kXFadeClip("TOp_XFadeClip", 10,
                                       QT_TRANSLATE_NOOP("TOperation", "Crossfade clips"));

QString DisplayName(const TMontage& montage, int id)
{
  const TClip* clip = montage.FindClipById(id);
  return clip ? clip->GetDisplayName(0) : QString();
}

} // namespace

TOp_XFadeClip::TOp_XFadeClip(TMontage& montage, const TClipEditState& first, const TClipEditState& second)
    : TSwapOperation(kXFadeClip, &montage, first.clipId, second.clipId), m_montage(montage), m_first(first),
      m_second(second)
{
  ClearEnvelopeSetCaches(m_first.envelopes);
  ClearEnvelopeSetCaches(m_second.envelopes);
}

TSubmitResult TOp_XFadeClip::Submit(TMontage& montage, const TClipEditState& first,
                                    const TClipEditState& second, bool merge)
{
  auto operation = std::unique_ptr<TOp_XFadeClip>(new TOp_XFadeClip(montage, first, second));
  if (merge)
    operation->SetFlags(operation->GetFlags() | kMayMerge);
  return montage.SubmitOperation(std::move(operation));
}

QString TOp_XFadeClip::GetDetailedDescription() const
{
  return QCoreApplication::translate("AudioMontage", "Crossfade clips \"%1\" and \"%2\"")
      .arg(DisplayName(m_montage, m_first.clipId), DisplayName(m_montage, m_second.clipId));
}

bool TOp_XFadeClip::Execute(int notify)
{
  const TClip* first = m_montage.FindClipById(m_first.clipId);
  const TClip* second = m_montage.FindClipById(m_second.clipId);
  if (!first || !second ||
      (first->GetPosition() == m_first.position && second->GetPosition() == m_second.position))
    return false;
  (void)UpdateClipMarkerPositions(m_montage, notify); // it announces moved markers itself
  if (notify)
    m_montage.Changes().Post(EMontageChange::kClipsMovedOrResized);
  return true;
}

void TOp_XFadeClip::Swap(int notify)
{
  {
    QMutexLocker lock(m_montage.GetMutex());
    for (TClipEditState* state : {&m_first, &m_second})
      if (TClip* clip = m_montage.FindClipById(state->clipId))
        SwapClipEditState(*state, *clip);
  }
  // Whether a marker moved changes nothing here: the range and the views follow below.
  (void)UpdateClipMarkerPositions(m_montage, notify);
  m_montage.UpdateRangeFromClips();
  if (notify)
    m_montage.Changes().Post(EMontageChange::kClipsMovedOrResized);
}

bool TOp_XFadeClip::MergeWithPreviousOperation(TOperation* previous)
{
  const auto& older = *static_cast<TOp_XFadeClip*>(previous);
  if (!(GetFlags() & kMayMerge) || older.m_first.clipId != m_first.clipId ||
      older.m_second.clipId != m_second.clipId)
    return false;
  m_first = older.m_first;
  m_second = older.m_second;
  return true;
}

std::pair<TClip*, TClip*> GetFocusedCrossfadePair(TMontage& montage)
{
  TClip* focused = montage.GetFocusedClip();
  TClip* partner = focused ? MontageQueries::FindPrecedingNeighbour(montage, *focused) : nullptr;
  if (!focused || !partner)
    return {nullptr, nullptr};
  return {partner, focused};
}

frame_t GetGapAfter(const TClip& clip)
{
  const TMontage* montage = clip.GetMontage();
  if (!montage)
    return 0;
  if (clip.HasFlag(TClip::kOwnGap))
    return frame_t(std::llround(clip.GetEndExtension() * double(montage->GetSampleRate()) * 0.001));
  return MontageQueries::GetDfmSamples(*montage);
}
