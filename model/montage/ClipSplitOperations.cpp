/*
 * Replaces one clip by two parts in three ways: split at a position, with a range cut out and the
 * right part moved up, or with a range erased and its gap left. Execute checks the place, makes
 * two full copies of the clip, trims them and sets their fades, then calls Redo to put them in.
 * Later undo and redo only exchange the clip and the finished parts. m_owned holds whichever side
 * is out of the montage, and m_markers keeps a copy of the clip's markers for the steps that deal
 * them out.
 */
#include "model/montage/ClipSplitOperations.h"

#include "model/audio/ClipMarker.h"
#include "model/montage/ClipFades.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace {

const TOperation::TTemplate kSplitClip("TOp_SplitClip", 8, QT_TRANSLATE_NOOP("TOperation", "Split clip"));
const TOperation::TTemplate kSplitCutClip("TOp_SplitCutClip", 8,
                                          QT_TRANSLATE_NOOP("TOperation", "Split/Cut clip"));
const TOperation::TTemplate kSplitEraseClip("TOp_SplitEraseClip", 8,
                                            QT_TRANSLATE_NOOP("TOperation", "Split/Erase clip"));

// Both ends belong to the range: 1000 to 1999 are 1000 frames.
frame_t SourceLength(const TClip& clip)
{
  return clip.GetSourceRange().last - clip.GetSourceRange().first + 1;
}

// Moves the part's end (keepEnd false) or start to the new source range,
// the position following, and cuts its envelopes to it.
void Trim(TClip& part, const TFrameRange& source, frame_t positionStart)
{
  // Position and source get the same length: source 1000 to 1499 placed at 200 gives 200 to 699.
  // Callers run ClipFades::ResizeEnvelopes next.
  part.SetSourceRange(source);
  part.SetPosition(TFrameRange(positionStart, positionStart + source.last - source.first));
}

// The cue point of a right part: at the fade-out's start when it follows
// that, else at the end of its fade-in.
void PlaceRightCue(TClip& part)
{
  const TFrameRange& source = part.GetSourceRange();
  part.SetCuePoint(part.HasFlag(TClip::kCueAtFadeOutStart)
                       ? source.last - source.first - part.GetFadeOutLength()
                       : part.GetFadeInLength());
}

} // namespace

// --- the common part ----------------------------------------------------------------------

TSplitOperation::TSplitOperation(const TTemplate& operationTemplate, TMontage& montage, TClip& clip)
    : TOperation(operationTemplate, &montage, clip.GetId()), m_montage(montage), m_clip(&clip)
{
}

TSplitOperation::~TSplitOperation() = default;

QString TSplitOperation::GetDetailedDescription() const
{
  return QCoreApplication::translate("AudioMontage", "Clip Name: \"%1\"").arg(m_clip->GetDisplayName(0));
}

bool TSplitOperation::EnclosesStrictly(frame_t start, frame_t end) const
{
  // Strict on both sides, so each part keeps at least one frame: in a clip from 0 to 999 the
  // widest range is 1 to 998.
  return m_clip->GetClipStart() < start && end < m_clip->GetClipEnd();
}

// The markers are copied while the clip is still in place, before PlaceParts detaches it. Both
// parts start as whole copies and belong to the step until they are placed.
void TSplitOperation::MakeParts()
{
  CopyClipMarkers(m_markers, *m_montage.GetMarkerSequence(), *m_clip);
  m_left = m_clip->CopyForMontage(&m_montage, true, nullptr);
  m_right = m_clip->CopyForMontage(&m_montage, true, nullptr);
  m_owned.Append(m_left);
  m_owned.Append(m_right);
}

// Puts the parts in the clip's place. Without keepMarkers the copied markers are dealt out to the
// parts, with leftLast and rightAfter as the limits. PlaceClip must get the same keepMarkers, or
// the way back does not match.
void TSplitOperation::PlaceParts(int notify, bool keepMarkers, frame_t leftLast, frame_t rightAfter)
{
  QMutexLocker lock(m_montage.GetMutex());
  // The parts play the envelopes their fades were cut into.
  RecomputeEnvelopeSet(m_left->Envelopes());
  RecomputeEnvelopeSet(m_right->Envelopes());
  // Asked before the clip is detached, while it can still be the active one; the left part takes
  // over that role at the end.
  const bool wasActive = m_montage.GetActiveClip() == m_clip;
  m_montage.DetachClip(m_clip, !keepMarkers, notify);
  // From here the step holds the clip, and it gives up each part just before the montage takes it,
  // so that no clip has two owners.
  m_owned.Append(m_clip);
  m_owned.Remove(m_left);
  m_montage.PlaceClip(m_left, nullptr, m_left->GetClipStart(), m_left->GetTrackIndex(), notify, false);
  m_right->Deselect();
  m_owned.Remove(m_right);
  m_montage.PlaceClip(m_right, nullptr, m_right->GetClipStart(), m_right->GetTrackIndex(), notify, true);
  if (!keepMarkers) {
    // Done after both parts are placed, since their anchors are looked up in the montage by clip
    // id.
    TMontageMarkerSequence& markers = MontageMarkers(m_montage);
    CopyClipMarkersToPart(markers, m_markers, 1, leftLast, markers.AnchorFor(m_montage, m_left->GetId()));
    CopyClipMarkersToPart(markers, m_markers, 0, rightAfter, markers.AnchorFor(m_montage, m_right->GetId()));
  }
  if (wasActive)
    m_montage.SetActiveClip(m_left, false);
}

// The way back from PlaceParts: the parts return to the step and the clip to the montage. If
// either part was active, the whole clip becomes active.
void TSplitOperation::PlaceClip(int notify, bool keepMarkers)
{
  QMutexLocker lock(m_montage.GetMutex());
  const bool partActive = m_montage.GetActiveClip() == m_left || m_montage.GetActiveClip() == m_right;
  for (TClip* part : {m_left, m_right}) {
    m_montage.DetachClip(part, !keepMarkers, notify);
    m_owned.Append(part);
  }
  m_owned.Remove(m_clip);
  // With keepMarkers none were taken away, so none are handed back.
  m_montage.PlaceClip(m_clip, keepMarkers ? nullptr : &m_markers, m_clip->GetClipStart(),
                      m_clip->GetTrackIndex(), notify, true);
  if (partActive)
    m_montage.SetActiveClip(m_clip, false);
}

// --- at a position --------------------------------------------------------------------------

frame_t TOp_SplitClip::DefaultCrossfade(const TMontage& montage)
{
  // Without automatic fades the length is 0, and the parts then meet without overlapping.
  return MontageQueries::IsAutoCreateFadesEnabled(montage)
             ? MontageQueries::GetDefaultFadeLength(montage, true)
             : 0;
}

TOp_SplitClip::TOp_SplitClip(TMontage& montage, TClip& clip, frame_t position, frame_t crossfade)
    : TSplitOperation(kSplitClip, montage, clip), m_position(position), m_crossfade(crossfade)
{
}

TSubmitResult TOp_SplitClip::Submit(TMontage& montage, TClip& clip, frame_t position, frame_t crossfade,
                                    TClip** rightPart)
{
  auto operation = std::unique_ptr<TOp_SplitClip>(new TOp_SplitClip(montage, clip, position, crossfade));
  // The reference stays good when the pointer is moved, but only as long as the operation lives;
  // RightPart is therefore read only when the step was done.
  const TOp_SplitClip& step = *operation;
  TSubmitResult submitted = montage.SubmitOperation(std::move(operation));
  if (rightPart)
    *rightPart = WasDone(submitted) ? step.RightPart() : nullptr;
  return submitted;
}

TStatus TOp_SplitClip::CheckAllowed() const
{
  const QString name = m_clip->GetDisplayName(0);
  const frame_t p0 = m_clip->GetClipStart();
  const frame_t p1 = m_clip->GetClipEnd();
  // The position becomes the right part's first frame without a crossfade. A clip from 100 to 199
  // can be split at 101 to 199, which leaves a frame on each side; a clip of one frame cannot be
  // split.
  if (p0 >= p1 || m_position < p0 + 1 || m_position > p1)
    return TError{QCoreApplication::translate("AudioMontage",
                                              "The clip \"%1\" cannot be split at its first frame or "
                                              "outside it.")
                      .arg(name)};
  if (!m_clip->GetMediaReference().GetMedia())
    return TError{
        QCoreApplication::translate("AudioMontage", "The clip \"%1\" has no audio file and cannot be split.")
            .arg(name)};
  return {};
}

bool TOp_SplitClip::Execute(int notify)
{
  // Run inside another operation, it is not asked first.
  if (!CheckAllowed())
    return false;
  const frame_t p0 = m_clip->GetClipStart();
  const frame_t p1 = m_clip->GetClipEnd();
  {
    // Ends with this block, before Redo, because PlaceParts takes the mutex itself.
    QMutexLocker lock(m_montage.GetMutex());
    MakeParts();
    // Half of the crossfade lies on either side of the position. For a clip at 0 to 999 without
    // fades, split at 400 with a crossfade of 100, h is 50: the left part gets 0 to 449, the right
    // one 350 to 999, and they overlap in the 100 frames from 350 to 449.
    frame_t h = m_crossfade / 2;
    const frame_t d = m_position - p0;
    frame_t fi = ClipFades::GetFadeInLength(*m_clip);
    // The clip's fade-in gives way to the crossfade: with fi = 380, d = 400 and h = 50 it shrinks
    // to 350. Further down h then drops to 400 - 350 - 1 = 49, which leaves one frame between the
    // two fades.
    if (d < fi + h) {
      ClipFades::SetFadeInLength(*m_left, std::max<frame_t>(d - h, 0), false, nullptr, 0);
      fi = ClipFades::GetFadeInLength(*m_left);
    }
    const frame_t n = SourceLength(*m_clip);
    frame_t fo = ClipFades::GetFadeOutLength(*m_clip);
    // The same for the fade-out in the right part: with n = 1000, d = 400, h = 50 and fo = 580 it
    // shrinks to 550, and t later becomes 599 - 550 = 49.
    if (n - fo < d + h) {
      ClipFades::SetFadeOutLength(*m_right, std::max<frame_t>(n - d - h, 0), false, nullptr, 0);
      fo = ClipFades::GetFadeOutLength(*m_right);
    }
    if (d - h < fi + 1)
      h = d - fi - 1;
    frame_t t = std::max<frame_t>(h, 0);
    const TFrameRange& source = m_clip->GetSourceRange();
    const frame_t e = source.last - source.first - d;
    if (n - fo - 1 < d + t)
      t = e - fo;
    const frame_t m = std::max<frame_t>(t, 0);

    // The old fade-out belongs to the end that goes to the right part, so it is removed before the
    // trim; the new one is set once the envelopes have the new length.
    ClipFades::SetFadeOutLength(*m_left, 0, false, nullptr, 0);
    Trim(*m_left, TFrameRange(source.first, source.first + d + m - 1), p0);
    ClipFades::ResizeEnvelopes(*m_left, false, true);
    ClipFades::SetFadeOutLength(*m_left, 2 * m, true, nullptr, 0);
    if (t > 0)
      ClipFades::ApplyDefaultFadeOutShape(*m_left, true);
    ClipFades::ResetRange(*m_left);
    // The fade-in may have been shortened above, so a cue point tied to its end is set again.
    if (m_left->HasFlag(TClip::kCueAtFadeInEnd))
      m_left->SetCuePoint(m_left->GetFadeInLength());

    ClipFades::SetFadeInLength(*m_right, 0, false, nullptr, 0);
    // source.last - e is the source frame at the split position; the part starts m frames before
    // it and keeps the clip's end.
    Trim(*m_right, TFrameRange(source.last - e - m, source.last), p1 - e - m);
    ClipFades::ResizeEnvelopes(*m_right, true, true);
    ClipFades::SetFadeInLength(*m_right, 2 * m, true, nullptr, 0);
    if (t > 0)
      ClipFades::ApplyDefaultFadeInShape(*m_right, true);
    ClipFades::ResetRange(*m_right);
    const bool cueAtFadeOut = m_right->HasFlag(TClip::kCueAtFadeOutStart);
    // The cue point goes to the end of the new fade-in, unless it followed the start of the
    // fade-out, which PlaceRightCue then restores.
    m_right->SetCuePoint(m_right->GetFadeInLength());
    m_right->SetFlags(m_right->GetFlags() | TClip::kCueAtFadeInEnd);
    if (cueAtFadeOut)
      PlaceRightCue(*m_right);
  }
  Redo(notify);
  return true;
}

void TOp_SplitClip::Redo(int notify)
{
  PlaceParts(notify, false, m_position, m_position);
}

void TOp_SplitClip::Undo(int notify)
{
  PlaceClip(notify, false);
}

// --- a range cut out ---------------------------------------------------------------------------

TOp_SplitCutClip::TOp_SplitCutClip(TMontage& montage, TClip& clip, const TFrameRange& cut)
    : TSplitOperation(kSplitCutClip, montage, clip), m_cut(cut)
{
}

TSubmitResult TOp_SplitCutClip::Submit(TMontage& montage, TClip& clip, const TFrameRange& cut)
{
  return montage.SubmitOperation(std::unique_ptr<TOp_SplitCutClip>(new TOp_SplitCutClip(montage, clip, cut)));
}

bool TOp_SplitCutClip::Execute(int notify)
{
  const frame_t s = m_cut.first;
  const frame_t e = m_cut.last;
  if (!EnclosesStrictly(s, e))
    return false;
  const frame_t p0 = m_clip->GetClipStart();
  const frame_t p1 = m_clip->GetClipEnd();
  {
    QMutexLocker lock(m_montage.GetMutex());
    m_montage.Selection().SelectClip(m_clip, true, false, false);
    const frame_t d = TOp_SplitClip::DefaultCrossfade(m_montage);
    MakeParts();
    // Each part reaches m frames into the cut range, and the first two limits keep it inside the
    // clip's own source. Cutting 400 to 599 from a clip at 0 to 999 with d = 100 gives m = 50: the
    // left part lies at 0 to 449, the right one at 350 to 799, overlapping by 100 frames.
    const frame_t m = std::min({s - p0, p1 - e, d / 2});
    const TFrameRange source = m_clip->GetSourceRange();

    ClipFades::SetFadeOutLength(*m_left, 0, false, nullptr, 0);
    // The left part is s - p0 + m frames long and must hold the fade-in and the 2 * m of the
    // crossfade. With 450 frames, m = 50 and a fade-in of 380, the fade-in becomes 350.
    if (s - p0 + m < m_left->GetFadeInLength() + 2 * m)
      ClipFades::SetFadeInLength(*m_left, std::max<frame_t>(s - p0 - m, 0), false, nullptr, 0);
    Trim(*m_left, TFrameRange(source.first, source.first + s - 1 + m - p0), p0);
    ClipFades::ResizeEnvelopes(*m_left, false, true);
    ClipFades::SetFadeOutLength(*m_left, 2 * m, true, nullptr, 0);
    ClipFades::ResetRange(*m_left);
    if (m_left->HasFlag(TClip::kCueAtFadeInEnd))
      m_left->SetCuePoint(m_left->GetFadeInLength());

    ClipFades::SetFadeInLength(*m_right, 0, false, nullptr, 0);
    const frame_t r = e + 1 - m;
    if (p1 + 1 - r < m_right->GetFadeOutLength() + 2 * m)
      ClipFades::SetFadeOutLength(*m_right, std::max<frame_t>(p1 + 1 - r - 2 * m, 0), false, nullptr, 0);
    // Moved up by the length of the cut: in the example above, from r = 550 to 550 - 200 = 350.
    Trim(*m_right, TFrameRange(source.first + r - p0, source.last), r - (e - s + 1));
    ClipFades::ResizeEnvelopes(*m_right, true, true);
    ClipFades::SetFadeInLength(*m_right, 2 * m, true, nullptr, 0);
    ClipFades::ResetRange(*m_right);
    PlaceRightCue(*m_right);
  }
  Redo(notify);
  return true;
}

void TOp_SplitCutClip::Redo(int notify)
{
  // The markers are left alone here, so the two zeros are never used as limits.
  PlaceParts(notify, true, 0, 0);
  m_montage.ClearSelection();
}

void TOp_SplitCutClip::Undo(int notify)
{
  PlaceClip(notify, true);
}

// --- a range erased -----------------------------------------------------------------------------

TOp_SplitEraseClip::TOp_SplitEraseClip(TMontage& montage, TClip& clip, const TFrameRange& erased,
                                       bool crossfadeDefaults)
    : TSplitOperation(kSplitEraseClip, montage, clip), m_erased(erased),
      m_crossfadeDefaults(crossfadeDefaults)
{
}

bool TOp_SplitEraseClip::Execute(int notify)
{
  const frame_t s = m_erased.first;
  const frame_t e = m_erased.last;
  if (!EnclosesStrictly(s, e))
    return false;
  const frame_t p0 = m_clip->GetClipStart();
  const frame_t p1 = m_clip->GetClipEnd();
  {
    QMutexLocker lock(m_montage.GetMutex());
    MakeParts();
    // Taken whole, not halved, because the parts do not overlap: each gets a fade of its own at
    // the edge of the gap. m_crossfadeDefaults picks both the length and the shape.
    const frame_t d = MontageQueries::IsAutoCreateFadesEnabled(m_montage)
                          ? MontageQueries::GetDefaultFadeLength(m_montage, m_crossfadeDefaults)
                          : 0;
    const TFrameRange source = m_clip->GetSourceRange();

    ClipFades::SetFadeOutLength(*m_left, 0, false, nullptr, 0);
    const frame_t leftLength = s - p0;
    if (leftLength < d + m_left->GetFadeInLength())
      ClipFades::SetFadeInLength(*m_left, std::max<frame_t>(leftLength - d, 0), false, nullptr, 0);
    Trim(*m_left, TFrameRange(source.first, source.first + leftLength - 1), p0);
    ClipFades::ResizeEnvelopes(*m_left, false, true);
    ClipFades::SetFadeOutLength(*m_left, d, true, nullptr, 0);
    if (d)
      ClipFades::ApplyDefaultFadeOutShape(*m_left, m_crossfadeDefaults);
    ClipFades::ResetRange(*m_left);
    if (m_left->HasFlag(TClip::kCueAtFadeInEnd))
      m_left->SetCuePoint(m_left->GetFadeInLength());

    ClipFades::SetFadeInLength(*m_right, 0, false, nullptr, 0);
    const frame_t rightLength = p1 - e;
    if (rightLength < d + m_right->GetFadeOutLength())
      ClipFades::SetFadeOutLength(*m_right, std::max<frame_t>(rightLength - d, 0), false, nullptr, 0);
    // The right part stays where it was: erasing 400 to 599 from a clip at 0 to 999 leaves 0 to
    // 399 and 600 to 999.
    Trim(*m_right, TFrameRange(source.first + e + 1 - p0, source.last), e + 1);
    ClipFades::ResizeEnvelopes(*m_right, true, true);
    ClipFades::SetFadeInLength(*m_right, d, true, nullptr, 0);
    if (d)
      ClipFades::ApplyDefaultFadeInShape(*m_right, m_crossfadeDefaults);
    ClipFades::ResetRange(*m_right);
    PlaceRightCue(*m_right);
  }
  Redo(notify);
  return true;
}

void TOp_SplitEraseClip::Redo(int notify)
{
  // Markers inside the erased range stay with the step.
  PlaceParts(notify, false, m_erased.first, m_erased.last);
}

// The marker copies were taken before the erase, so those of the erased range come back too.
void TOp_SplitEraseClip::Undo(int notify)
{
  PlaceClip(notify, false);
}
