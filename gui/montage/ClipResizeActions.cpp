#include "gui/montage/ClipResizeActions.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/montage/MontageNudgeTargets.h"
#include "gui/montage/TClipMover.h"
#include "gui/montage/TMontageViewBus.h"
#include "gui/montage/TTrackArea.h"
#include "model/montage/ClipFades.h"
#include "model/montage/ClipGestures.h"
#include "model/montage/ClipGrouping.h"
#include "model/montage/ClipMoveOperations.h"
#include "model/montage/CrossfadeOperations.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TCrossfadeMemento.h"
#include "model/montage/TCrossfadeSession.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <algorithm>

namespace {

QString MontageText(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

// The clip as the state holds it (envelopes recomputed).
void PutBack(const TClipEditState& state, TClip& clip)
{
  TClipEditState copy = state;
  SwapClipEditState(copy, clip);
}

// Puts every clip of the states back and drops the crossfade mementos of
// the gesture.
void RestoreStates(TMontage& montage, const TClipEditStateList& states)
{
  QMutexLocker lock(montage.GetMutex());
  TCrossfadeMementoList mementos = TakePendingMementos(montage);
  const QHash<int, TClip*> clips = ClipsById(montage);
  SwapCrossfadeMementos(mementos, clips);
  for (const TClipEditState& state : states)
    if (TClip* clip = clips.value(state.clipId))
      PutBack(state, *clip);
}

} // namespace

// --- the resizer ------------------------------------------------------------------------

TClipResizer::TClipResizer(TTrackArea* area, TClip& clip, TClip* partner, int mode, bool alt)
    : m_area(area), m_montage(*clip.GetMontage()), m_partner(partner), m_mode(mode),
      m_twoClip(mode == kResizeCrossfade), m_savedCrossfadeMode(m_montage.GetOptions().crossfadeModeOverride),
      m_savedFixedFadePoints(MontageSettings().fixedFadePointsOnResize)
{
  if (m_twoClip) {
    // The later clip's start moves against the earlier clip, which keeps
    // the pair crossfaded by the fade-in.
    m_mode = kResizeStartTrim;
    m_montage.Options().crossfadeModeOverride = kCrossfadeFadeInConstraint;
    const frame_t start = clip.GetClipStart();
    m_lowest = partner->GetClipStart() - start;
    m_highest = partner->GetClipStart() + GetMediumLastFrame(*partner) + 1 -
                (partner->GetClipEnd() - start + 1) - start;
    m_states.emplace_back(clip);
  } else {
    CollectConcerned(clip, alt);
    if (m_montage.GetRippleMode() != ERippleMode::kOff)
      CollectRipple(clip);
  }
  for (const TClipEditState& state : m_states) {
    frame_t minimum = GetMinimumClipLength(*state.clip);
    if (m_twoClip)
      minimum = std::max(minimum, partner->GetClipEnd() - state.position.first + 1);
    m_minimumLengths.push_back(minimum);
  }
  // Fixed fade points would make a fade where the moved edge has none.
  const bool left = IsLeftEdge();
  if ((left && ClipFades::GetFadeInLength(clip) == 0) || (!left && ClipFades::GetFadeOutLength(clip) == 0))
    MontageSettings().fixedFadePointsOnResize = false;
}

void TClipResizer::CollectConcerned(TClip& clip, bool alt)
{
  m_montage.Selection().SelectClip(&clip, !alt, false, false);
  std::vector<TClip*> concerned;
  for (TClip* each : m_montage.Selection().GetSelectedClipList(&clip))
    concerned.push_back(each);
  if (concerned.empty())
    concerned.push_back(&clip);
  // A grouped clip brings the other members of its group.
  for (size_t i = 0, listed = concerned.size(); i < listed; ++i) {
    const int group = concerned[i]->GetGroupId();
    if (group == 0)
      continue;
    for (TClip* member : m_montage.Clips())
      if (member->GetGroupId() == group && !member->HasFlag(TClip::kLocked) &&
          !member->HasFlag(TClip::kTimeLocked) &&
          std::find(concerned.begin(), concerned.end(), member) == concerned.end())
        concerned.push_back(member);
  }
  for (TClip* each : concerned)
    m_states.emplace_back(*each);
}

void TClipResizer::CollectRipple(TClip& clip)
{
  // The montage marks what ripples by selecting it; the clips concerned
  // keep their selection, and all of it comes back at the end.
  QList<TClip*> concerned;
  for (const TClipEditState& state : m_states)
    if (state.clip != &clip) {
      concerned << state.clip;
      state.clip->Marks().savedSelection = state.clip->IsSelected();
    }
  if (SelectRippleForResize(m_montage, ERippleMode::kMontage, clip, m_mode, concerned) < 0)
    return;
  m_rippling = true;
  for (TClip* other : m_montage.Clips())
    if (other->IsSelected() && other != &clip && !concerned.contains(other)) {
      m_ripple.emplace_back(*other);
      m_ripplePositions.push_back(other->GetPosition());
      if (m_area)
        m_area->Magnets().SetOwnerActive(other, false);
    }
}

void TClipResizer::ShiftRipple(frame_t offset)
{
  for (size_t i = 0; i < m_ripple.size(); ++i) {
    const TFrameRange& saved = m_ripplePositions[i];
    m_ripple[i].clip->SetPosition(TFrameRange(saved.first + offset, saved.last + offset));
  }
}

void TClipResizer::EndRipple()
{
  if (!m_rippling)
    return;
  m_rippling = false;
  if (m_area)
    for (const TClipPosition& position : m_ripple)
      m_area->Magnets().SetOwnerActive(position.clip, true);
  (void)m_montage.LiveEdits().RestoreSavedClipSelection();
}

TClipResizer::~TClipResizer()
{
  if (m_resized && !m_committed)
    Restore();
  EndRipple();
  m_montage.Options().crossfadeModeOverride = m_savedCrossfadeMode;
  MontageSettings().fixedFadePointsOnResize = m_savedFixedFadePoints;
}

bool TClipResizer::Clamp(frame_t& offset, int index) const
{
  const frame_t asked = offset;
  if (m_twoClip && m_highest >= m_lowest)
    offset = std::clamp(offset, m_lowest, m_highest);
  const size_t first = index < 0 ? 0 : size_t(index);
  const size_t last = index < 0 ? m_states.size() : std::min(m_states.size(), size_t(index) + 1);
  // The clamped offset is what counts, not whether it changed.
  for (size_t i = first; i < last; ++i)
    (void)ClampEdgeMove(m_mode, m_states[i], m_minimumLengths[i], offset);
  return offset != asked;
}

void TClipResizer::ResizeTo(frame_t offset)
{
  if (m_states.empty() || !m_states.front().clip->GetMediaReference().GetMedia())
    return;
  // The clamped offset is what counts, not whether it changed.
  (void)Clamp(offset, 0);
  if (m_resized && offset == m_lastOffset)
    return;
  {
    QMutexLocker lock(m_montage.GetMutex());
    if (!m_crossfades) {
      m_crossfades = std::make_unique<TCrossfadeSession>(m_montage);
      // Fixed fade points: the moved edge crossfades with what it meets.
      if (MontageSettings().fixedFadePointsOnResize && !m_twoClip)
        m_crossfades->CrossfadeAtEdges();
    }
    m_crossfades->ClearPartners();
    const bool left = IsLeftEdge();
    for (size_t i = 0; i < m_states.size(); ++i) {
      const TClipEditState& state = m_states[i];
      TClip& clip = *state.clip;
      frame_t v = offset;
      // The clamped offset is what counts, not whether it changed.
      (void)Clamp(v, int(i));
      m_lastOffset = offset;
      PutBack(state, clip);
      // With fixed fade points the clip's fades follow its edge: a memento
      // of an earlier step would put back that step's fades.
      if (MontageSettings().fixedFadePointsOnResize)
        DropPendingMemento(clip);
      TFrameRange position = state.position, source = state.sourceRange;
      switch (m_mode) {
      case kResizeStartTrim:
        position.first += v;
        source.first += v;
        break;
      case kResizeStartFollow:
        position.first += v;
        source.last -= v;
        break;
      case kResizeEndTrim:
        position.last += v;
        source.last += v;
        break;
      default: // kResizeEndFollow
        position.last += v;
        source.first -= v;
        break;
      }
      clip.SetPosition(position);
      clip.SetSourceRange(source);
      // The envelopes stay with the audio: they are cut where the source
      // changes (its start in modes 5 and 6, its end in 9 and 10).
      const bool sourceStart = m_mode & 4;
      ClipFades::ResizeEnvelopes(clip, sourceStart, !MontageSettings().fixedFadePointsOnResize);
      ClipFades::UpdateFadeReferenceRange(clip, sourceStart);
      ClipFades::UpdateFadeInLength(clip);
      ClipFades::UpdateFadeOutLength(clip);
      // A clip without a partner keeps its fades, which the update below uses.
      (void)m_crossfades->LinkCrossfadePartners(clip, kCrossfadeAnyClip, nullptr, left, !left);
      // Whether a crossfade changed changes nothing here: the clip is redrawn anyway.
      (void)m_crossfades->UpdateAutoCrossfades(false, left ? kCrossfadeEditsStart : kCrossfadeEditsEnd, &clip,
                                               false);
    }
    // What follows the lead clip's moved end moves by as much.
    frame_t leadOffset = offset;
    // The clamped offset is what counts, not whether it changed.
    (void)Clamp(leadOffset, 0);
    ShiftRipple(leadOffset);
    if (MontageSettings().multiCrossfading)
      for (const TClipPosition& position : m_ripple)
        // A clip with no partner to link keeps its own fades.
        (void)m_crossfades->LinkCrossfadePartners(*position.clip, kCrossfadeAnyClip, nullptr, true, true);
  }
  m_resized = true;
  m_montage.LiveEdits().FollowMovedClips(EMontageChange::kViewLayout, true);
  if (m_area) {
    m_area->SetNeedsLayout();
    m_area->RequestRepaint(true);
  }
}

bool TClipResizer::Commit()
{
  if (!m_resized)
    return false;
  m_committed = true;
  EndRipple();
  std::optional<TClipPositionList> ripple;
  if (!m_ripple.empty())
    ripple = m_ripple;
  return DoneElseShown(ResizeClips(m_montage, m_states, std::move(ripple), false, false));
}

void TClipResizer::Restore()
{
  RestoreStates(m_montage, m_states);
  {
    QMutexLocker lock(m_montage.GetMutex());
    ShiftRipple(0);
  }
  m_crossfades.reset();
  m_montage.LiveEdits().FollowMovedClips(EMontageChange::kClipsMovedOrResized, false);
  if (m_area) {
    m_area->SetNeedsLayout();
    m_area->RequestRepaint(true);
  }
}

// --- the resize action ------------------------------------------------------------------

TResizeClipAction::TResizeClipAction(TTrackArea* area, QPoint press, TClip& clip, int mode, TClip* partner)
    : TMontageMouseAction(area, press, -1), m_clip(&clip), m_mode(mode), m_pressTime(0),
      m_magnetic(area, false, false)
{
  if (mode == kResizeCrossfade && partner) {
    // The later-starting clip's start moves; the earlier one is its partner.
    m_clip = partner->GetClipStart() > clip.GetClipStart() ? partner : &clip;
    m_partner = m_clip == partner ? &clip : partner;
  }
  m_atPress = m_clip->GetPosition();
  if (mode == kResizeStartTrim || mode == kResizeEndTrim)
    ChooseNudgeTarget(Montage(),
                      mode == kResizeStartTrim ? ENudgeTarget::kClipLeftEdge : ENudgeTarget::kClipRightEdge);
  m_pressTime = TimeUnder(press.x());
  TrackEdit(kClipEditAnchors, EReplayRange::kCrossfade, EReplayRange::kClip);
}

TResizeClipAction::~TResizeClipAction() = default;

frame_t TResizeClipAction::TimeUnder(int x) const
{
  const bool right = m_mode == kResizeEndTrim || m_mode == kResizeEndFollow;
  return right ? LastTimeAt(x) : TimeAt(x);
}

void TResizeClipAction::OnStartDrag()
{
  m_resizer =
      std::make_unique<TClipResizer>(Area(), *m_clip, m_partner, m_mode, bool(Modifiers() & Qt::AltModifier));
  Area()->StartAutoScroll();
}

frame_t TResizeClipAction::Snapped(frame_t offset, const TMontageMagnet** magnet, int* orientation)
{
  const TTrackArea& area = *Area();
  const int kinds = Montage().GetOptions().magnetTargets;
  const auto inside = [&](qint64 x) { return x >= 0 && x < area.width(); };
  std::array<TMagnetProbe, 4> points{};
  const frame_t cue = m_clip->GetCuePoint();
  const frame_t gap = GetGapAfter(*m_clip);
  if (m_resizer->IsLeftEdge()) {
    const qint64 cueX = area.FrameToX(m_atPress.first + cue + offset),
                 startX = area.FrameToX(m_atPress.first + offset);
    if (inside(cueX) && (kinds & TMagnetArray::kCuePoint))
      points[0] = {TMagnetArray::kCuePoint, int(cueX)};
    if (inside(startX))
      points[1] = {TMagnetArray::kLeftClipEdge, int(startX)};
  } else {
    const qint64 endX = area.FrameToLastX(m_atPress.last + offset);
    if (inside(endX))
      points[2] = {TMagnetArray::kRightClipEdge, int(endX)};
    const qint64 endCueX = area.FrameToLastX(m_atPress.last + gap + offset);
    if (inside(endCueX) && (kinds & TMagnetArray::kEndCuePoint))
      points[3] = {TMagnetArray::kEndCuePoint, int(endCueX)};
  }
  if (!points[1].kind && !points[2].kind)
    return offset;
  Area()->SetRunningClipOperation({m_clip, TTrackArea::EClipOperation::kResizing, m_resizer->Crossfades()});
  const TMagnetHit hit = Area()->Magnets().FindMagnet4(points, m_clip, -1, ~0);
  Area()->SetRunningClipOperation({});
  if (!hit.magnet)
    return offset;
  *magnet = hit.magnet;
  *orientation = hit.point == 0 ? 0 : 1;
  switch (hit.point) {
  case 0:
    return hit.magnet->position - m_atPress.first - cue;
  case 1:
    return hit.magnet->position - m_atPress.first;
  case 2:
    // The frame after the end meets the magnet.
    return hit.magnet->position - m_atPress.last - 1;
  default:
    return hit.magnet->position - m_atPress.last - gap - 1;
  }
}

void TResizeClipAction::OnMove()
{
  if (!IsDragging() || !m_resizer || !Area() || !m_clip->GetMediaReference().GetMedia())
    return;
  frame_t offset = TimeUnder(CurrentPoint().x()) - m_pressTime;
  // The clamped offset is what counts, not whether it changed.
  (void)m_resizer->Clamp(offset, -1);
  if (offset == m_lastOffset)
    return;
  const TMontageMagnet* magnet = nullptr;
  int orientation = 0;
  offset = Snapped(offset, &magnet, &orientation);
  if (m_resizer->Clamp(offset, -1))
    magnet = nullptr;
  m_lastOffset = offset;
  // The position the snap line shows is not needed here.
  (void)m_magnetic.Show(CurrentPoint(), magnet, orientation);
  m_resizer->ResizeTo(offset);
  Area()->Hints().ShowRangeHint(MontageText("Clip from"), MontageText("to"), m_clip->GetClipStart(),
                                m_clip->GetLength());
  const bool right = !m_resizer->IsLeftEdge();
  emit MontageViewBusOf(Montage()).SignalClipGestureInProgress(
      m_clip->GetTrackIndex(), right ? m_clip->GetClipEnd() : m_clip->GetClipStart());
}

int TResizeClipAction::OnEnd()
{
  EndEditTracking();
  CloseBracket();
  int result = 0;
  if (IsDragging() && m_resizer) {
    m_magnetic.Clear();
    // Commit shows a refusal; a resize that changed nothing records no step.
    m_resizer->Commit();
    if (Area())
      Area()->StopAutoScroll();
    result = 1;
  }
  m_resizer.reset();
  return result;
}

// --- the crossfade region ---------------------------------------------------------------

TCrossfadeResizer::TCrossfadeResizer(TTrackArea* area, TClip& earlier, TClip& later)
    : m_area(area), m_montage(*earlier.GetMontage()), m_a(earlier), m_b(later), m_savedA(earlier),
      m_savedB(later)
{
}

void TCrossfadeResizer::SetLength(frame_t length, bool force)
{
  const TFrameRange a = m_savedA.position, b = m_savedB.position;
  const frame_t half = length < 10 ? 0 : (length + (length & 1)) / 2;
  // The centre of the overlap stays where it is.
  const frame_t centre = (b.first + a.last + 1) / 2;
  const frame_t aLimit = a.first + GetMediumLastFrame(m_a) - m_savedA.sourceRange.first;
  frame_t extension = std::min({centre - 1 + half, aLimit, b.last}) - (centre - 1);
  // B's start may not come before A's start nor before B's audio begins.
  const frame_t bEarliest = std::max({a.first, b.first - m_savedB.sourceRange.first, frame_t(0)});
  extension = std::max<frame_t>(0, std::min(extension, centre - bEarliest));
  const frame_t aEnd = centre - 1 + extension, bStart = centre - extension;
  if (!force && aEnd == m_a.GetClipEnd() && bStart == m_b.GetClipStart()) {
    return;
  }
  {
    QMutexLocker lock(m_montage.GetMutex());
    PutBack(m_savedA, m_a);
    PutBack(m_savedB, m_b);
    m_a.SetPosition(TFrameRange(a.first, aEnd));
    m_a.SetSourceRange(TFrameRange(m_savedA.sourceRange.first, m_savedA.sourceRange.first + aEnd - a.first));
    m_b.SetPosition(TFrameRange(bStart, b.last));
    m_b.SetSourceRange(TFrameRange(m_savedB.sourceRange.last + bStart - b.last, m_savedB.sourceRange.last));
    ClipFades::ResizeEnvelopes(m_a, false);
    ClipFades::ResizeEnvelopes(m_b, true);
    const frame_t fade = std::max<frame_t>(0, 2 * (centre - bStart));
    ClipFades::SetFadeOutLength(m_a, fade, true, nullptr, 0);
    ClipFades::SetFadeInLength(m_b, fade, true, nullptr, 0);
  }
  m_changed = true;
  Refresh();
}

void TCrossfadeResizer::Refresh()
{
  m_montage.LiveEdits().FollowMovedClips(EMontageChange::kClipsMovedOrResized, true);
  if (m_area) {
    m_area->SetNeedsLayout();
    m_area->RequestRepaint(true);
  }
}

bool TCrossfadeResizer::Finish(bool commit)
{
  if (!m_changed)
    return false;
  if (commit && DoneElseShown(TOp_XFadeClip::Submit(m_montage, m_savedA, m_savedB, false)))
    return true;
  {
    QMutexLocker lock(m_montage.GetMutex());
    PutBack(m_savedA, m_a);
    PutBack(m_savedB, m_b);
  }
  m_changed = false;
  Refresh();
  return false;
}

TResizeXFadeAction::TResizeXFadeAction(TTrackArea* area, QPoint press, TClip& first, TClip& second)
    : TMontageMouseAction(area, press, -1)
{
  // A is the clip whose end lies in the overlap.
  const bool firstEarlier = first.GetClipStart() <= second.GetClipStart();
  m_a = firstEarlier ? &first : &second;
  m_b = firstEarlier ? &second : &first;
  m_pressTime = TimeAt(press.x());
  m_overlapAtPress = m_a->GetClipEnd() - m_b->GetClipStart() + 1;
  TrackEdit(kClipEditAnchors, EReplayRange::kCrossfade, {});
}

TResizeXFadeAction::~TResizeXFadeAction()
{
  // A destructor has no one to tell: the clips go back as they were.
  if (m_resizer)
    m_resizer->Finish(false);
}

void TResizeXFadeAction::OnStartDrag()
{
  m_resizer = std::make_unique<TCrossfadeResizer>(Area(), *m_a, *m_b);
}

void TResizeXFadeAction::OnMove()
{
  if (!IsDragging() || !m_resizer || !Area())
    return;
  const frame_t change = 2 * (TimeAt(CurrentPoint().x()) - m_pressTime);
  if (change == m_lastChange)
    return;
  // A drag past the centre narrows the overlap to nothing, however fast
  // the pointer went there.
  const frame_t requested = std::max<frame_t>(0, m_overlapAtPress + change);
  m_resizer->SetLength(requested, false);
  Area()->Hints().ShowLengthHint(MontageText("Crossfade region"), requested);
  m_lastChange = change;
}

int TResizeXFadeAction::OnEnd()
{
  EndEditTracking();
  CloseBracket();
  if (!m_resizer)
    return 1;
  // Finish shows a refusal; a resize that changed nothing records no step.
  m_resizer->Finish(IsDragging() && m_resizer->IsChanged());
  m_resizer.reset();
  return 1;
}
