/*
 * Links overlapping clips as partners and sets their fades anew at each step of a gesture. The
 * constructor saves the clips' ranges; after that a step clears the old links, links the clips
 * concerned and calls UpdateAutoCrossfades, which works from those links. Links are made in pairs:
 * a clip's previous partner has that clip as its next. The state before the first crossfade stays
 * in the clip's memento, so the envelopes of a step start from it and not from the last result.
 */
#include "model/montage/TCrossfadeSession.h"

#include "model/montage/ClipFades.h"
#include "model/montage/ClipGestures.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TCrossfadeMemento.h"
#include "model/montage/TMontage.h"

#include <algorithm>

namespace {

// Only clips of the same type can fade into each other. With interTrack, a clip on the focused
// track counts too, whichever track the clip itself is on.
bool IsCandidate(const TMontage& montage, const TClip& clip, const TClip& other, int filter, bool interTrack)
{
  if (&other == &clip || other.GetClipType() != clip.GetClipType())
    return false;
  if (other.GetTrackIndex() != clip.GetTrackIndex() &&
      !(interTrack && other.GetTrackIndex() == montage.GetFocusedTrack()))
    return false;
  return filter == kCrossfadeSelectedClips     ? other.IsSelected()
         : filter == kCrossfadeUnselectedClips ? !other.IsSelected()
                                               : true;
}

// A new source start (end); the position's edge moves by as much.
void MoveSourceStart(TClip& clip, frame_t start)
{
  const frame_t shift = start - clip.GetSourceRange().first;
  clip.SetSourceRange(TFrameRange(start, clip.GetSourceRange().last));
  clip.SetPosition(TFrameRange(clip.GetPosition().first + shift, clip.GetPosition().last));
}

void MoveSourceEnd(TClip& clip, frame_t end)
{
  const frame_t shift = end - clip.GetSourceRange().last;
  clip.SetSourceRange(TFrameRange(clip.GetSourceRange().first, end));
  clip.SetPosition(TFrameRange(clip.GetPosition().first, clip.GetPosition().last + shift));
}

} // namespace

// Ranges include their last frame, so clips that share a single frame overlap. Among several
// candidates the previous is the one that starts last and the next the one that starts first; the
// fade-out constraint mode compares the ends instead.
bool FindCrossfadeNeighbours(const TMontage& montage, int mode, const TClip& clip, int selectionFilter,
                             bool interTrack, TClip** previous, TClip** next, const TClip* extended)
{
  *previous = *next = nullptr;
  const frame_t start = clip.GetClipStart();
  const frame_t end = clip.GetClipEnd();
  for (TClip* other : montage.Clips()) {
    if (!IsCandidate(montage, clip, *other, selectionFilter, interTrack))
      continue;
    const frame_t otherStart = other->GetClipStart();
    // Reckoned as if the source ran to the medium's last frame: start 1000, source from 200 and
    // last frame 4999 give 1000 + 4999 - 200 = 5799.
    const frame_t otherEnd = other == extended
                                 ? otherStart + GetMediumLastFrame(*other) - other->GetSourceRange().first
                                 : other->GetClipEnd();
    if (otherEnd < start || otherStart > end)
      continue;
    switch (mode) {
    case kCrossfadeFreeOverlap:
      if (otherStart <= start && otherEnd >= end)
        break; // it covers the clip
      // A clip that lies wholly within this one becomes neither partner.
      if (otherStart < start) {
        if (!*previous || otherStart > (*previous)->GetClipStart())
          *previous = other;
      } else if (otherEnd > end) {
        if (!*next || otherStart < (*next)->GetClipStart())
          *next = other;
      }
      break;
    case kCrossfadeFadeOutConstraint:
      if (otherEnd < end) {
        if (!*previous || otherEnd > (*previous)->GetClipEnd())
          *previous = other;
      } else if (otherEnd > end) {
        if (!*next || otherEnd < (*next)->GetClipEnd())
          *next = other;
      }
      break;
    case kCrossfadeFadeInConstraint:
      // A clip with the same start counts as the previous one here; the ends, which this mode
      // trims, play no part in the choice.
      if (otherStart <= start) {
        if (!*previous || otherStart > (*previous)->GetClipStart())
          *previous = other;
      } else if (!*next || otherStart < (*next)->GetClipStart()) {
        *next = other;
      }
      break;
    default:
      if (otherStart < start && (!*previous || otherStart > (*previous)->GetClipStart()))
        *previous = other;
      if (otherEnd > end && (!*next || otherStart < (*next)->GetClipStart()))
        *next = other;
      break;
    }
  }
  return *previous || *next;
}

TCrossfadeSession::TCrossfadeSession(TMontage& montage) : m_montage(montage)
{
  const int mode = MontageQueries::GetIntSettingOrDefault(montage);
  for (TClip* clip : montage.Clips()) {
    // Saved before the edges move below, so that the saved ranges are those from before the
    // gesture.
    m_links[clip] = TLinks{nullptr, nullptr, clip->GetSourceRange(), clip->GetPosition()};
    if (mode == kCrossfadeFadeOutConstraint)
      MoveSourceStart(*clip, clip->GetFadeReferenceRange().first);
    else if (mode == kCrossfadeFadeInConstraint)
      MoveSourceEnd(*clip, clip->GetFadeReferenceRange().last);
  }
}

bool TCrossfadeSession::LinkCrossfadePartners(TClip& clip, int selectionFilter, const TClip* extended,
                                              bool linkPrevious, bool linkNext)
{
  TClip* previous = nullptr;
  TClip* next = nullptr;
  // A clip without neighbours leaves both null, which the links below test.
  (void)FindCrossfadeNeighbours(m_montage, Mode(), clip, selectionFilter,
                                MontageSettings().interTrackCrossfading && !m_atEdges, &previous, &next,
                                extended);
  bool acrossTracks = false;
  TLinks& own = m_links[&clip];
  // Both sides of the link must be free, so the first link made wins and the order of the calls
  // decides.
  if (previous && linkPrevious && !m_links[previous].next && !own.previous) {
    own.previous = previous;
    m_links[previous].next = &clip;
    acrossTracks = acrossTracks || previous->GetTrackIndex() != clip.GetTrackIndex();
  }
  if (next && linkNext && !m_links[next].previous && !own.next) {
    own.next = next;
    m_links[next].previous = &clip;
    acrossTracks = acrossTracks || next->GetTrackIndex() != clip.GetTrackIndex();
  }
  return acrossTracks;
}

void TCrossfadeSession::ClearPartners()
{
  for (auto& [clip, links] : m_links)
    links.previous = links.next = nullptr;
}

TClip* TCrossfadeSession::GetPreviousPartner(const TClip& clip) const
{
  const auto found = m_links.find(&clip);
  return found == m_links.end() ? nullptr : found->second.previous;
}

TClip* TCrossfadeSession::GetNextPartner(const TClip& clip) const
{
  const auto found = m_links.find(&clip);
  return found == m_links.end() ? nullptr : found->second.next;
}

const TFrameRange* TCrossfadeSession::GetSavedSourceRange(const TClip& clip) const
{
  const auto found = m_links.find(&clip);
  return found == m_links.end() ? nullptr : &found->second.savedSource;
}

const TFrameRange* TCrossfadeSession::GetSavedPosition(const TClip& clip) const
{
  const auto found = m_links.find(&clip);
  return found == m_links.end() ? nullptr : &found->second.savedPosition;
}

void TCrossfadeSession::CrossfadeAtEdges()
{
  // Only a montage without automatic crossfades is switched; another mode stays in force. Mode
  // then answers free overlap, and linking keeps to the clip's own track.
  m_atEdges = MontageQueries::GetIntSettingOrDefault(m_montage) == kNoAutoCrossfade;
}

int TCrossfadeSession::Mode() const
{
  return m_atEdges ? int(kCrossfadeFreeOverlap) : MontageQueries::GetIntSettingOrDefault(m_montage);
}

TCrossfadeEdge TCrossfadeSession::UpdateAutoCrossfades(bool mementosOnly, int edgeFlags, TClip* edited,
                                                       bool toMediumEnd)
{
  const int mode = Mode();
  if (mode == kNoAutoCrossfade)
    return {};
  // Every new memento is taken before the first fade is set: Crossfade can change both clips of a
  // pair, and a memento made in between would hold a half-changed clip.
  for (TClip* clip : m_montage.Clips()) {
    const bool hasPrevious = GetPreviousPartner(*clip);
    const bool hasNext = GetNextPartner(*clip);
    TCrossfadeMemento* memento = clip->GetCrossfadeMemento();
    if ((hasPrevious || hasNext) && !memento) {
      clip->SetCrossfadeMemento(new TCrossfadeMemento(*clip, hasPrevious, hasNext));
      continue;
    }
    if (!memento)
      continue;
    // The flags only gather, so that a partner that has left is still known and its fade can be
    // put back.
    memento->hadPrevious = memento->hadPrevious || hasPrevious;
    memento->hadNext = memento->hadNext || hasNext;
    RestoreFromMemento(*clip, mode, edgeFlags, toMediumEnd);
  }
  if (mementosOnly)
    return {};
  TCrossfadeEdge current;
  for (TClip* clip : m_montage.Clips())
    if (TClip* earlier = GetPreviousPartner(*clip)) {
      const TCrossfadeEdge edge = Crossfade(*clip, *earlier, mode, edgeFlags, edited, toMediumEnd);
      if (edge.clip)
        current = edge;
    }
  return current;
}

// Repeats from the same memento at each step, so envelope changes don't add up. The source range
// is not taken from the memento: only the edge that the constraint mode trims goes back to the
// fade reference range.
void TCrossfadeSession::RestoreFromMemento(TClip& clip, int mode, int edgeFlags, bool toMediumEnd)
{
  const TCrossfadeMemento& memento = *clip.GetCrossfadeMemento();
  if (clip.GetClipType() != int(EMediaType::kAudio))
    return;
  if (mode == kCrossfadeFadeOutConstraint && memento.hadPrevious)
    MoveSourceStart(clip, clip.GetFadeReferenceRange().first);
  if (mode == kCrossfadeFadeInConstraint && memento.hadNext)
    MoveSourceEnd(clip, clip.GetFadeReferenceRange().last);
  clip.SetCuePoint(memento.cuePoint);
  clip.Envelopes() = memento.envelopes;
  ClipFades::ResizeEnvelopes(clip, toMediumEnd || (edgeFlags & kCrossfadeKeepsEnd));
  RecomputeEnvelopeSet(clip.Envelopes());
  const int joint = m_montage.GetOptions().crossfadeJoint;
  // The saved fade returns only where the partner has gone; while one remains, the length is left
  // to Crossfade.
  if (memento.hadPrevious && !GetPreviousPartner(clip)) {
    clip.SetFadeInLengthValue(memento.fadeIn);
    ClipFades::SetFadeInLength(clip, memento.fadeIn, false, nullptr, joint);
  }
  if (memento.hadNext && !GetNextPartner(clip)) {
    clip.SetFadeOutLengthValue(memento.fadeOut);
    ClipFades::SetFadeOutLength(clip, memento.fadeOut, false, nullptr, joint);
  }
}

// In free overlap the length is the shared range: an earlier clip up to 999 and a later one from
// 900 give 999 - 900 + 1 = 100 frames. The constraint modes measure with the trimmed edge taken
// back to its untrimmed place, then shorten the result to the fade of the clip that is not
// trimmed.
TCrossfadeEdge TCrossfadeSession::Crossfade(TClip& later, TClip& earlier, int mode, int edgeFlags,
                                            const TClip* edited, bool toMediumEnd)
{
  TClip& q = later;
  TClip& r = earlier;
  frame_t start;
  frame_t end;
  if (mode == kCrossfadeFadeInConstraint) {
    start = std::max(q.GetClipStart(), r.GetClipStart());
    const frame_t naturalEnd = toMediumEnd ? GetMediumLastFrame(r) : r.GetFadeReferenceRange().last;
    end = std::min(q.GetClipEnd(), r.GetClipEnd() - r.GetSourceRange().last + naturalEnd);
  } else {
    end = std::min(q.GetClipEnd(), r.GetClipEnd());
    frame_t laterStart = q.GetClipStart();
    if (mode == kCrossfadeFadeOutConstraint)
      laterStart += q.GetFadeReferenceRange().first - q.GetSourceRange().first;
    start = std::max(r.GetClipStart(), laterStart);
  }
  frame_t length = end - start + 1;
  bool trimEarlier = false;
  bool trimLater = false;
  // A fade of length 0, or one as long as the overlap or longer, sets no limit. While the earlier
  // clip's own end is being dragged, the overlap decides and nothing is trimmed.
  if (mode == kCrossfadeFadeInConstraint && !((edgeFlags & kCrossfadeEditsEnd) && &r == edited) &&
      q.GetFadeInLength() > 0 && q.GetFadeInLength() < length) {
    length = q.GetFadeInLength();
    trimEarlier = true;
  }
  if (mode == kCrossfadeFadeOutConstraint && !((edgeFlags & kCrossfadeEditsStart) && &q == edited) &&
      r.GetFadeOutLength() > 0 && r.GetFadeOutLength() < length) {
    length = r.GetFadeOutLength();
    trimLater = true;
  }
  const int joint = m_montage.GetOptions().crossfadeJoint;
  TCrossfadeEdge edge;
  if (q.HasFlag(TClip::kAutoFadeIn)) {
    if (trimLater) {
      // Leaves exactly length frames of overlap: with the earlier end at 999, the later start at
      // 900, its source from 500 and length 40, the source start becomes 560 and the clip starts
      // at 960. The clamp keeps the start within the medium and the range from turning over.
      const frame_t source = r.GetClipEnd() + q.GetSourceRange().first - length - q.GetClipStart() + 1;
      MoveSourceStart(q, std::clamp<frame_t>(source, 0, q.GetSourceRange().last));
      ClipFades::ResizeEnvelopes(q, true);
    }
    ClipFades::SetFadeInLength(q, length, (edgeFlags & kCrossfadeEditsEnd) && &r == edited, &r, joint);
    edge = {&q, TCrossfadeEdge::kStart};
  }
  // Comes second, so when both clips have their flag, the earlier clip's end is the edge returned.
  if (r.HasFlag(TClip::kAutoFadeOut)) {
    if (trimEarlier) {
      // With the later start at 900, length 40 and the earlier clip ending at 999 in both position
      // and source, the new end is 939, which leaves 900..939.
      MoveSourceEnd(r, r.GetSourceRange().last + q.GetClipStart() + length - 1 - r.GetClipEnd());
      ClipFades::ResizeEnvelopes(r, false);
    }
    ClipFades::SetFadeOutLength(r, length, (edgeFlags & kCrossfadeEditsStart) && &q == edited, &q, joint);
    edge = {&r, TCrossfadeEdge::kEnd};
  }
  return edge;
}
