#include "model/montage/TClipMoveSession.h"

#include "model/montage/ClipAlignment.h"
#include "model/montage/ClipFades.h"
#include "model/montage/ClipGestures.h"
#include "model/montage/ClipInsertOperations.h"
#include "model/montage/ClipMoveOperations.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TCrossfadeMemento.h"
#include "model/montage/TCrossfadeSession.h"
#include "model/montage/TMontage.h"

#include <QMutexLocker>

#include <algorithm>

namespace {

bool IsMovable(const TClip& clip)
{
  return !clip.HasFlag(TClip::kLocked) && !clip.HasFlag(TClip::kTimeLocked);
}

} // namespace

TClipMoveSession::TClipMoveSession(TClip& lead, ERippleMode ripple, const TOptions& options)
    : m_montage(*lead.GetMontage()), m_lead(lead), m_options(options),
      m_leadSourceStart(lead.GetSourceRange().first), m_leadLength(lead.GetLength())
{
  if (options.timeLock)
    ripple = ERippleMode::kOff;
  else if (ripple == ERippleMode::kMontage)
    ripple = m_montage.GetRippleMode();
  m_ripple = ripple;
  CollectClips(ripple);
  // Everything as it was, to put back if the session ends without Commit
  // (crossfades may change clips that do not move).
  if (!m_positions.empty())
    for (TClip* clip : m_montage.Clips()) {
      m_allPositions.emplace_back(*clip);
      m_allStates.emplace_back(*clip);
    }
}

TClipMoveSession::~TClipMoveSession()
{
  RestoreIfDropped();
}

void TClipMoveSession::RestoreIfDropped()
{
  if (!m_moved || m_committed)
    return;
  m_committed = true; // once
  Restore();
}

void TClipMoveSession::CollectClips(ERippleMode ripple)
{
  std::vector<TClip*> moved;
  for (TClip* clip : m_montage.Clips())
    if ((clip == &m_lead || clip->IsSelected()) && (IsMovable(*clip) || clip == &m_lead))
      moved.push_back(clip);
  const size_t selected = moved.size();
  if (ripple == ERippleMode::kTrack || ripple == ERippleMode::kAllTracks) {
    // The ripple carries along every unlocked clip that starts at or after
    // a moved clip's start (on its track, or on any with kAllTracks).
    for (TClip* clip : m_montage.Clips()) {
      if (!IsMovable(*clip) || std::find(moved.begin(), moved.end(), clip) != moved.end())
        continue;
      const bool follows = std::any_of(moved.begin(), moved.begin() + ptrdiff_t(selected), [&](TClip* each) {
        return (ripple == ERippleMode::kAllTracks || each->GetTrackIndex() == clip->GetTrackIndex()) &&
               clip->GetClipStart() >= each->GetClipStart();
      });
      if (follows) {
        moved.push_back(clip);
        if (clip->GetTrackIndex() != m_lead.GetTrackIndex())
          m_singleTrack = false;
      }
    }
  }
  for (size_t i = 0; i < moved.size(); ++i) {
    m_positions.emplace_back(*moved[i]);
    m_saved.push_back({moved[i], moved[i]->GetPosition(), moved[i]->GetSourceRange(), i >= selected});
  }
}

bool TClipMoveSession::ClampOffset(frame_t& offset) const
{
  if (m_options.timeLock)
    return true;
  const frame_t asked = offset;
  if (m_options.window) {
    const auto it =
        std::find_if(m_saved.begin(), m_saved.end(), [&](const TSaved& s) { return s.clip == &m_lead; });
    if (it != m_saved.end()) {
      if (offset < 0 && it->source.first + offset < 0)
        offset = -it->source.first;
      const frame_t last = GetMediumLastFrame(m_lead);
      if (offset > 0 && it->source.last + offset > last)
        offset = last - it->source.last;
    }
  }
  for (const TSaved& saved : m_saved)
    if (saved.position.first + offset < 0)
      offset = -saved.position.first;
  return offset != asked;
}

bool TClipMoveSession::ChangeTrack(int track)
{
  if (m_positions.empty())
    return false;
  const int delta = track - m_lead.GetTrackIndex();
  if (delta == 0)
    return false;
  // Every clip must land on a track of its channel count and type.
  for (const TSaved& saved : m_saved) {
    const TAudioTrack* from = m_montage.GetTrack(saved.clip->GetTrackIndex());
    const TAudioTrack* to = m_montage.GetTrack(saved.clip->GetTrackIndex() + delta);
    if (!from || !to || to->GetChannelCount() != from->GetChannelCount() ||
        int(to->GetMediaType()) != saved.clip->GetClipType())
      return false;
  }
  {
    QMutexLocker lock(m_montage.GetMutex());
    if (m_ripple != ERippleMode::kOff)
      EndRipple();
    for (const TSaved& saved : m_saved)
      saved.clip->SetTrackIndex(saved.clip->GetTrackIndex() + delta);
  }
  m_moved = true;
  m_montage.UpdateRangeFromClips();
  m_montage.Changes().Post(EMontageChange::kViewLayout);
  Repaint();
  return true;
}

void TClipMoveSession::EndRipple()
{
  // A move to another track carries the ripple no further: the clips it
  // took along go back where they were.
  m_ripple = ERippleMode::kOff;
  for (auto it = m_saved.begin(); it != m_saved.end();) {
    if (!it->rippled) {
      ++it;
      continue;
    }
    it->clip->SetPosition(it->position);
    it->clip->SetSourceRange(it->source);
    const TClip* clip = it->clip;
    m_positions.erase(std::remove_if(m_positions.begin(), m_positions.end(),
                                     [&](const TClipPosition& p) { return p.clip == clip; }),
                      m_positions.end());
    it = m_saved.erase(it);
  }
}

void TClipMoveSession::MoveTo(frame_t offset)
{
  if (m_positions.empty())
    return;
  {
    QMutexLocker lock(m_montage.GetMutex());
    if (!m_crossfades)
      m_crossfades = std::make_unique<TCrossfadeSession>(m_montage);
    for (const TSaved& saved : m_saved) {
      frame_t start = saved.position.first + offset;
      start = std::max<frame_t>(0, start);
      saved.clip->SetPosition(TFrameRange(start, start + saved.position.Length() - 1));
      saved.clip->SetSourceRange(saved.source);
    }
    if (m_options.window) {
      const TFrameRange source = m_lead.GetSourceRange();
      const frame_t shift = m_leadSourceStart + offset - source.first;
      m_lead.SetSourceRange(TFrameRange(source.first + shift, source.last + shift));
    }
    UpdateCrossfades(false);
  }
  m_moved = true;
  m_montage.UpdateRangeFromClips();
  // Whether a marker moved changes nothing here: the views redraw anyway.
  (void)UpdateClipMarkerPositions(m_montage, true);
  m_montage.Changes().Post(EMontageChange::kViewLayout);
  Repaint();
}

void TClipMoveSession::ApplyReorderOffsets(const std::vector<TClipShift>& shifts)
{
  if (shifts.empty() || m_allPositions.empty())
    return;
  m_positions.clear();
  m_saved.clear();
  {
    QMutexLocker lock(m_montage.GetMutex());
    // The clips keep their ranges from before the reorder, so that the
    // crossfades they lose or gain follow from where they were.
    if (!m_crossfades)
      m_crossfades = std::make_unique<TCrossfadeSession>(m_montage);
    for (const TClipShift& shift : shifts) {
      const TFrameRange position = shift.clip->GetPosition();
      m_positions.emplace_back(*shift.clip);
      m_saved.push_back({shift.clip, position, shift.clip->GetSourceRange(), false});
      shift.clip->SetPosition(TFrameRange(position.first + shift.offset, position.last + shift.offset));
    }
    UpdateCrossfades(true);
  }
  m_moved = true;
  m_montage.UpdateRangeFromClips();
  // Whether a marker moved changes nothing here: the views redraw anyway.
  (void)UpdateClipMarkerPositions(m_montage, true);
  m_montage.Changes().Post(EMontageChange::kViewLayout);
  Repaint();
}

void TClipMoveSession::UpdateCrossfades(bool everyClipMoved)
{
  m_crossfades->ClearPartners();
  if (everyClipMoved || MontageSettings().multiCrossfading) {
    // In a reorder the clips moved are partners of each other too.
    const int partners = everyClipMoved ? kCrossfadeAnyClip : kCrossfadeUnselectedClips;
    for (const TSaved& saved : m_saved)
      if (m_crossfades->LinkCrossfadePartners(*saved.clip, partners, nullptr, true, true))
        m_singleTrack = false;
  } else if (m_crossfades->LinkCrossfadePartners(m_lead, kCrossfadeAnyClip, nullptr, true, true)) {
    m_singleTrack = false;
  }
  // Whether a crossfade changed changes nothing here: the clips are redrawn anyway.
  (void)m_crossfades->UpdateAutoCrossfades(false, 0, nullptr, false);
}

TSubmitResult TClipMoveSession::Commit(bool merge)
{
  if (m_positions.empty() || !m_moved)
    return ESubmitted::kNothingToChange;
  if (m_options.timeLock) {
    const auto it = std::find_if(m_positions.begin(), m_positions.end(),
                                 [&](const TClipPosition& p) { return p.clip == &m_lead; });
    if (it != m_positions.end() && it->track == m_lead.GetTrackIndex())
      return ESubmitted::kNothingToChange;
  }
  if (!m_options.timeLock) {
    if (m_options.snapToFades)
      SnapToFades();
    if (m_options.snapToWaveform || m_options.snapToWaveformOfPreceding)
      SnapToWaveform();
  }
  const bool window = m_options.window;
  m_committed = true;
  return MoveClips(m_montage, std::move(m_positions), window ? &m_lead : nullptr,
                   window ? m_leadSourceStart : -1, merge);
}

frame_t TClipMoveSession::LeadOffset() const
{
  // The lead is always among the moved clips.
  const auto lead = std::find_if(m_saved.begin(), m_saved.end(),
                                 [&](const TSaved& saved) { return saved.clip == &m_lead; });
  return lead == m_saved.end() ? 0 : m_lead.GetClipStart() - lead->position.first;
}

void TClipMoveSession::SnapToFades()
{
  // The clip dropped so that it begins inside the clip before it slides
  // back by its own fade-in (or that clip's shorter fade-out): the two
  // then crossfade.
  const TClip* partner = MontageQueries::GetClipAt(m_montage, m_lead.GetClipType(), m_lead.GetClipStart() - 1,
                                                   m_lead.GetTrackIndex(), &m_lead);
  if (!partner || m_lead.GetClipStart() <= 0)
    return;
  const frame_t fadeIn = ClipFades::GetFadeInLength(m_lead);
  const frame_t fadeOut = ClipFades::GetFadeOutLength(*partner);
  frame_t back = 0;
  if (fadeIn > 0)
    back = fadeIn;
  else if (fadeOut > 0 && fadeOut < m_lead.GetLength() / 2)
    back = fadeOut;
  if (back <= 0)
    return;
  frame_t moved = LeadOffset() - back;
  // The clamped offset is what counts, not whether it changed.
  (void)ClampOffset(moved);
  MoveTo(moved);
}

void TClipMoveSession::SnapToWaveform()
{
  // The partner: the clip the lead crossfades with, else (with the second
  // option) the clip just before its start.
  const TClip* partner = nullptr;
  bool inFront = false;
  // Without automatic crossfades the clips only overlap.
  if (m_options.snapToWaveform && m_crossfades &&
      MontageQueries::GetIntSettingOrDefault(m_montage) != kNoAutoCrossfade)
    partner = m_crossfades->GetPreviousPartner(m_lead);
  if (!partner && m_options.snapToWaveformOfPreceding) {
    partner = MontageQueries::GetClipAt(m_montage, m_lead.GetClipType(), m_lead.GetClipStart() - 1,
                                        m_lead.GetTrackIndex(), &m_lead);
    inFront = true;
  }
  // A partner that moves along keeps its place to the lead: nothing to align.
  if (!partner ||
      std::any_of(m_saved.begin(), m_saved.end(), [&](const TSaved& saved) { return saved.clip == partner; }))
    return;
  const frame_t best =
      FindBestMatchPosition(m_montage, m_lead, *partner, inFront, m_montage.GetOptions().jointSearchRangeMs);
  if (best < 0)
    return;
  // A crossfade may have trimmed the lead's start: its audio then begins
  // that much later than the clip did at the start of the move.
  const frame_t trimmed = m_leadLength - m_lead.GetLength();
  frame_t moved = LeadOffset() + (best - m_lead.GetClipStart()) - trimmed;
  // The clamped offset is what counts, not whether it changed.
  (void)ClampOffset(moved);
  MoveTo(moved);
}

void TClipMoveSession::Restore()
{
  {
    QMutexLocker lock(m_montage.GetMutex());
    TCrossfadeMementoList mementos = TakePendingMementos(m_montage);
    const QHash<int, TClip*> clips = ClipsById(m_montage);
    SwapCrossfadeMementos(mementos, clips);
    for (size_t i = 0; i < m_allStates.size(); ++i)
      if (TClip* clip = clips.value(m_allStates[i].clipId)) {
        SwapClipPosition(m_allPositions[i], *clip);
        SwapClipEditState(m_allStates[i], *clip);
      }
  }
  m_crossfades.reset();
  m_montage.UpdateRangeFromClips();
  // Whether a marker moved changes nothing here: the views redraw anyway.
  (void)UpdateClipMarkerPositions(m_montage, true);
  m_montage.Changes().Post(EMontageChange::kClipsMovedOrResized);
  Repaint();
}
