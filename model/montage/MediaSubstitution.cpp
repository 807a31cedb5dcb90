/*
 * Replaces the medium of one clip by another file or a processed version, as an undoable step.
 * Execute records the clip's state before the change and computes the state after it; Apply then
 * writes one of the two into the clip, for doing, redoing and undoing alike. Bound markers are
 * scaled along with the clip when its tempo changes. Clip and markers are changed under the
 * montage's mutex, and changes are posted after it is released.
 */
#include "model/montage/MediaSubstitution.h"

#include "model/audio/TAbstractMedia.h"
#include "model/audio/TMarker.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <algorithm>

namespace {

const TOperation::TTemplate kSubstituteMedia("TOp_SubstituteMediaInOneClip", 10,
                                             QT_TRANSLATE_NOOP("TOperation", "Substitute media"));

QString FileTitle(const TMediaReference& reference)
{
  // The file name stands in when there is no medium or its title is empty.
  const TAbstractMedia* media = reference.GetMedia();
  const QString title = media ? media->GetMediaTitle() : QString();
  return title.isEmpty() ? reference.GetFileName().GetTitleQ() : title;
}

} // namespace

TOp_SubstituteMediaInOneClip::TOp_SubstituteMediaInOneClip(TMontage& montage, TClip& clip,
                                                           const TMediaSubstitution& substitution)
    : TOperation(kSubstituteMedia, &montage, clip.GetId()), m_montage(montage), m_clip(clip.GetId()),
      m_substitution(substitution)
{
  // A new file shorter than asked for gives what it holds, from its start.
  const TAbstractMedia* media = m_substitution.media.GetMedia();
  // With 48000 frames available, a start of 10000 and a length of 44100, only 38000 frames would
  // remain, so the start becomes 0 and the length 48000. Without a medium, or with an empty one,
  // the request stays as it is.
  const frame_t available = media ? media->GetMediaLength() : 0;
  if (available > 0 && available - m_substitution.sourceStart < m_substitution.length) {
    m_substitution.sourceStart = 0;
    m_substitution.length = available;
  }
}

TSubmitResult TOp_SubstituteMediaInOneClip::Submit(TMontage& montage, TClip& clip,
                                                   const TMediaSubstitution& substitution)
{
  return montage.SubmitOperation(std::unique_ptr<TOp_SubstituteMediaInOneClip>(
      new TOp_SubstituteMediaInOneClip(montage, clip, substitution)));
}

QString TOp_SubstituteMediaInOneClip::GetShortDescription() const
{
  switch (m_substitution.kind) {
  case ESubstitutionKind::kPitch:
    return QCoreApplication::translate("Audio", "Pitch Shifting");
  case ESubstitutionKind::kStretch:
    return QCoreApplication::translate("Audio", "Time Stretch");
  case ESubstitutionKind::kFile:
    break;
  }
  return TOperation::GetShortDescription();
}

QString TOp_SubstituteMediaInOneClip::GetDetailedDescription() const
{
  if (m_substitution.kind != ESubstitutionKind::kFile)
    return m_substitution.detail;
  // Both titles come from the states that Execute fills in.
  return QCoreApplication::translate("AudioMontage", "Old file %1; New file: %2")
      .arg(FileTitle(m_before.media), FileTitle(m_after.media));
}

bool TOp_SubstituteMediaInOneClip::Execute(int notify)
{
  TClip* clip = m_montage.FindClipById(m_clip);
  if (!clip || m_substitution.length <= 0)
    return false;
  {
    QMutexLocker lock(m_montage.GetMutex());
    m_substitution.media.Register(m_montage);
    m_before = {clip->GetMediaReference(),
                clip->GetPosition(),
                clip->GetSourceRange(),
                clip->GetFadeReferenceRange(),
                clip->GetEnvelopes(),
                clip->GetChannelSet().GetMask(),
                clip->GetName()};
    m_after = m_before;
    m_after.media = m_substitution.media;
    m_after.channelMask = m_substitution.channelMask;
    // The fade reference range keeps its distance to the source start. If the source began at 2000
    // and now begins at 500, the shift is -1500 and a reference of 1500 to 4000 becomes 0 to 2500.
    const frame_t shift = m_substitution.sourceStart - m_before.source.first;
    m_after.fadeReference =
        TFrameRange(m_before.fadeReference.first + shift, m_before.fadeReference.last + shift);
    // A stretch changes the clip's length; a shift or another file keep it.
    const frame_t length =
        m_substitution.kind == ESubstitutionKind::kStretch ? m_substitution.length : clip->GetLength();
    // Ranges include their last frame, hence the -1. A clip at 1000 to 1999 stretched to 1500
    // frames from source start 0 gets the source 0 to 1499 and the position 1000 to 2499.
    m_after.source = TFrameRange(m_substitution.sourceStart, m_substitution.sourceStart + length - 1);
    m_after.position = TFrameRange(m_before.position.first, m_before.position.first + length - 1);
    // Only the copy in m_after is stretched; m_before keeps the original points, so undo need not
    // stretch them back.
    if (length != clip->GetLength())
      for (TEnvelope& envelope : m_after.envelopes)
        envelope.StretchToLength(double(length));
    // Only a clip still named after its old file takes the new title; any other name is kept.
    if (m_substitution.renameClip && clip->GetName() == FileTitle(m_before.media))
      m_after.name = FileTitle(m_after.media);
    // Records the markers bound to this clip within its old range, with their original positions.
    // A factor of 1.0 moves nothing, so none are recorded then.
    if (m_substitution.factor != 1.0 && !m_substitution.keepMarkers)
      for (int i = 0; i < m_montage.GetMarkerSequence()->Count(); ++i) {
        const TMarker* marker = m_montage.GetMarkerSequence()->At(i);
        if (marker->GetClipId() == m_clip && marker->GetPosition() >= m_before.position.first &&
            marker->GetPosition() <= m_before.position.last)
          m_markers.emplace_back(marker->GetUniqueId(), marker->GetPosition());
      }
  }
  // Called after the block above has released the mutex, because Apply locks it itself.
  Redo(notify);
  return true;
}

void TOp_SubstituteMediaInOneClip::Apply(const TGeometry& geometry, bool forward, int notify)
{
  TClip* clip = m_montage.FindClipById(m_clip);
  if (!clip)
    return;
  bool markersMoved = false;
  {
    QMutexLocker lock(m_montage.GetMutex());
    clip->MediaReference() = geometry.media;
    clip->SetPosition(geometry.position);
    clip->SetSourceRange(geometry.source);
    clip->SetFadeReferenceRange(geometry.fadeReference);
    clip->Envelopes() = geometry.envelopes;
    TChannelSet channels;
    channels.SetMask(geometry.channelMask);
    clip->SetChannelSet(channels);
    clip->SetName(geometry.name);
    TMarkerSequence& markers = *m_montage.GetMarkerSequence();
    const frame_t start = geometry.position.first;
    for (const auto& [id, before] : m_markers) {
      TMarker* marker = markers.FindById(id);
      if (!marker)
        continue; // gone since: nothing to move
      // Forward scales the distance from the clip's start: with a start of 1000 and a factor of
      // 1.5, a marker at 1400 goes to 1600. Backward uses the recorded 1400, so no rounding builds
      // up over repeated undo and redo.
      const frame_t to = forward ? start + frame_t(double(before - start) * m_substitution.factor) : before;
      markersMoved |= markers.MoveMarker(nullptr, marker, to).IsOk();
    }
  }
  // Done before the test of notify, because the montage's range has to fit the clip even when
  // nothing is posted.
  m_montage.UpdateRangeFromClips();
  if (!notify)
    return;
  if (markersMoved)
    m_montage.Changes().Post(EMontageChange::kBoundMarkersMoved);
  m_montage.Changes().PostClip(EMontageChange::kClipAdaptedToMedium, *clip);
  // Comparing the ends is enough, as the clip's start is the same in both states.
  if (m_before.position.last != m_after.position.last)
    m_montage.Changes().Post(EMontageChange::kClipsMovedOrResized);
}

void TOp_SubstituteMediaInOneClip::Redo(int notify)
{
  Apply(m_after, true, notify);
}

void TOp_SubstituteMediaInOneClip::Undo(int notify)
{
  Apply(m_before, false, notify);
}
