/*
 * Puts new or copied clips into the montage as undoable operations, pushing later clips aside when
 * a ripple mode asks for it. The first Execute records the pushed clips' old positions; from then
 * on each undo and redo swaps stored and present positions, so the two must alternate. The
 * operation owns its clips while they are out of the montage and gives them up when they are
 * placed. For copies, FindCopyTrackOffset works on the original track indexes, then
 * NormalizeClipPositions makes tracks and times relative, and Redo adds the insert position and
 * track offset.
 */
#include "model/montage/ClipInsertOperations.h"

#include "framework/appkit/IInteraction.h"
#include "model/audio/TAbstractMedia.h"
#include "model/audio/TMarker.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>

#include <algorithm>

namespace {

const TOperation::TTemplate kInsertNewClip("TOp_InsertNewClip", 8,
                                           QT_TRANSLATE_NOOP("TOperation", "Insert clip"));
const TOperation::TTemplate kCopyClips("TOp_CopyClips", 8,
                                       QT_TRANSLATE_NOOP("TOperation", "Copy/Insert clip(s)"));
const TOperation::TTemplate kInsertFiles("InsertFiles", 8, QT_TRANSLATE_NOOP("TOperation", "Insert file(s)"));

int TrackChannels(const TMontage& montage, int track)
{
  const TAudioTrack* onTrack = montage.GetTrack(track);
  return onTrack ? onTrack->GetChannelCount() : 0;
}

} // namespace

// --- pushed clips -----------------------------------------------------------------------

void TRippledPositions::Push(TMontage& montage, frame_t position, const QList<int>& tracks,
                             ERippleMode rippleMode, frame_t distance)
{
  if (rippleMode == ERippleMode::kOff || distance <= 0)
    return;
  for (TClip* clip : montage.Clips()) {
    // A clip that starts before the position stays where it is, even if it reaches past it.
    if (clip->GetClipStart() < position ||
        (rippleMode != ERippleMode::kAllTracks && !tracks.contains(clip->GetTrackIndex())))
      continue;
    // Recorded before the clip moves; taken afterwards, the entry would hold the pushed position
    // and Swap could not bring the old one back.
    m_positions.emplace_back(*clip);
    const TFrameRange& now = clip->GetPosition();
    clip->SetPosition(TFrameRange(now.first + distance, now.last + distance));
  }
}

void TRippledPositions::Swap(TMontage& montage)
{
  if (m_positions.empty())
    return;
  // The entries hold clip ids, not pointers, and an entry whose clip is no longer in the montage
  // is passed over.
  const QHash<int, TClip*> clips = ClipsById(montage);
  for (TClipPosition& position : m_positions)
    if (TClip* clip = clips.value(position.clipId))
      SwapClipPosition(position, *clip);
}

// --- one new clip ------------------------------------------------------------------------

TOp_InsertNewClip::TOp_InsertNewClip(TMontage& montage, TAbstractMedia& media, const TChannelSet& channels,
                                     const TFrameRange& source, frame_t position, int track,
                                     ERippleMode rippleMode, const QString& name, bool addAppendGap)
    : TOperation(kInsertNewClip, &montage), m_montage(montage), m_media(media), m_channels(channels),
      m_source(source), m_position(position), m_track(track), m_rippleMode(rippleMode), m_name(name),
      m_addAppendGap(addAppendGap)
{
}

TOp_InsertNewClip::~TOp_InsertNewClip()
{
  // While the clip is in the montage the flag is false and the clip is left alone; after an undo
  // nobody else holds it.
  if (m_ownsClip && m_clip)
    m_clip->DeleteSelf();
}

QString TOp_InsertNewClip::GetDetailedDescription() const
{
  return QCoreApplication::translate("AudioMontage",
                                     "Insert clip [%1, %2] from file \"%3\" into track #%4, at position %5")
      .arg(MontageQueries::FormatTime(m_montage, m_source.first, true),
           MontageQueries::FormatTime(m_montage, m_source.last, true),
           QFileInfo(m_media.GetMediaFileName().qString()).fileName(), QString::number(m_track + 1),
           MontageQueries::FormatTime(m_montage, m_position, true));
}

bool TOp_InsertNewClip::Execute(int notify)
{
  // A clip from an earlier run is placed again rather than created a second time.
  if (m_clip) {
    Redo(notify);
    return true;
  }
  QMutexLocker lock(m_montage.GetMutex());
  if (m_rippleMode != ERippleMode::kOff) {
    frame_t length = m_source.Length();
    if (length > 0 && m_addAppendGap)
      length += MontageQueries::GetDfmSamples(m_montage);
    // The push must come before the new clip exists: the clip starts exactly at m_position and
    // would otherwise be pushed along with the others.
    m_rippled.Push(m_montage, m_position, {m_track}, m_rippleMode, length);
    UpdateClipMarkerPositions(m_montage, notify);
  }
  const TMediaReference reference(&m_media, nullptr);
  m_clip = m_montage.CreateClip(m_position, reference, m_name, m_channels, m_source, m_track,
                                MontageQueries::IsAutoCreateFadesEnabled(m_montage), notify);
  m_ownsClip = false;
  if (notify && !m_rippled.IsEmpty())
    m_montage.Changes().Post(EMontageChange::kClipsMovedOrResized);
  return m_clip != nullptr;
}

void TOp_InsertNewClip::Redo(int notify)
{
  QMutexLocker lock(m_montage.GetMutex());
  // Undo left the pre-push positions on the clips and the pushed ones in m_rippled, so this
  // exchange opens the room again before the clip is placed.
  m_rippled.Swap(m_montage);
  m_montage.PlaceClip(m_clip, nullptr, m_position, m_track, notify, true);
  UpdateClipMarkerPositions(m_montage, notify);
  ResolveClipMarkers(m_montage, notify, false);
  m_ownsClip = false;
  if (notify && !m_rippled.IsEmpty())
    m_montage.Changes().Post(EMontageChange::kClipsMovedOrResized);
}

void TOp_InsertNewClip::Undo(int notify)
{
  QMutexLocker lock(m_montage.GetMutex());
  m_rippled.Swap(m_montage);
  // The clip is detached but kept alive, because Redo places the same object again; from here the
  // destructor is responsible for it.
  m_montage.DetachClip(m_clip, false, notify);
  UpdateClipMarkerPositions(m_montage, notify);
  m_ownsClip = true;
  if (notify && !m_rippled.IsEmpty())
    m_montage.Changes().Post(EMontageChange::kClipsMovedOrResized);
}

// --- copies of a clip list ---------------------------------------------------------------

TOp_CopyClips::TOp_CopyClips(TMontage& montage, const TClipList& clips, bool registerMedia, frame_t position,
                             int referenceTrack, int targetTrack, ERippleMode rippleMode, bool addAppendGap,
                             const TMarkerSequence* sourceMarkers)
    : TOp_CopyClips(kCopyClips, montage, clips, registerMedia, position, referenceTrack, targetTrack,
                    rippleMode, addAppendGap, sourceMarkers)
{
}

// Copies the clips at once, so the operation holds its own objects from the start. The copies have
// no montage until Execute assigns one.
TOp_CopyClips::TOp_CopyClips(const TTemplate& operationTemplate, TMontage& montage, const TClipList& clips,
                             bool registerMedia, frame_t position, int referenceTrack, int targetTrack,
                             ERippleMode rippleMode, bool addAppendGap, const TMarkerSequence* sourceMarkers)
    : TOperation(operationTemplate, &montage), m_montage(montage), m_referenceTrack(referenceTrack),
      m_targetTrack(targetTrack), m_position(position), m_rippleMode(rippleMode),
      m_registerMedia(registerMedia), m_addAppendGap(addAppendGap)
{
  int lowest = -1;
  QList<const TClip*> sources, copies;
  for (const TClip* clip : clips) {
    TClip* copy = clip->CopyForMontage(nullptr, false, nullptr);
    m_clips.Append(copy);
    // The two lists run in parallel, an original and its copy at the same index, so the markers
    // can be rebound from one to the other.
    sources << clip;
    copies << copy;
    lowest = lowest < 0 ? clip->GetTrackIndex() : std::min(lowest, clip->GetTrackIndex());
  }
  if (sourceMarkers) {
    // Pasted twice, the markers must not share their ids.
    m_markers = std::make_unique<TMontageMarkerSequence>(*sourceMarkers);
    for (int i = 0; i < m_markers->Count(); ++i)
      m_markers->At(i)->RenewUniqueId();
    m_markers->RebindToClipCopies(sources, copies);
  }
  // A negative reference track stands for the lowest track among the clips; an empty list gives 0.
  if (m_referenceTrack < 0)
    m_referenceTrack = std::max(lowest, 0);
  m_inserted.reserve(clips.Count());
}

TOp_CopyClips::~TOp_CopyClips()
{
  // Deletes just the copies waiting outside the montage. Placed ones have moved to m_inserted,
  // which holds plain pointers.
  m_clips.DeleteAll();
}

bool TOp_CopyClips::Execute(int notify)
{
  // Has to run before the positions are normalized, since it compares the clips' original track
  // indexes with the reference track. A refusal here leaves the montage untouched.
  if (!FindCopyTrackOffset(m_montage, m_clips, m_referenceTrack, m_targetTrack, m_trackOffset))
    return false;
  QMutexLocker lock(m_montage.GetMutex());
  NormalizeClipPositions(m_clips);
  frame_t distance = 0;
  QList<int> tracks;
  for (const TClip* clip : m_clips) {
    // After normalizing, the earliest start is 0, so the greatest end plus 1 is the length of the
    // whole set: clips at 0 to 99 and 150 to 249 give 250.
    distance = std::max(distance, clip->GetClipEnd() + 1);
    tracks << m_trackOffset + clip->GetTrackIndex();
  }
  if (m_addAppendGap)
    distance += MontageQueries::GetDfmSamples(m_montage);
  // This push is made once. The positions it records serve the later undos and redos.
  m_rippled.Push(m_montage, m_position, tracks, m_rippleMode, distance);
  for (TClip* clip : m_clips) {
    clip->SetMontage(&m_montage);
    if (m_registerMedia)
      clip->MediaReference().Register(m_montage);
  }
  // The pushes are applied: redo's exchange would take them back.
  m_rippled.Swap(m_montage);
  Redo(notify);
  return true;
}

void TOp_CopyClips::Redo(int notify)
{
  QMutexLocker lock(m_montage.GetMutex());
  // After an undo the clips can still carry the tracks and positions they had in the montage, so
  // these are made relative again. On the first run Execute has already done it and the call
  // changes nothing.
  NormalizeClipPositions(m_clips);
  m_rippled.Swap(m_montage);
  // Each clip leaves m_clips for m_inserted before it is placed, so it is never in both lists, and
  // the destructor does not delete a clip the montage holds.
  while (TClip* clip = m_clips.First()) {
    m_clips.Remove(clip);
    m_inserted.append(clip);
    m_montage.PlaceClip(clip, m_markers.get(), m_position + clip->GetClipStart(),
                        m_trackOffset + clip->GetTrackIndex(), notify, false);
  }
  // The update itself is silent, and one notice is posted if any marker moved.
  if (UpdateClipMarkerPositions(m_montage, false) && notify)
    m_montage.Changes().Post(EMontageChange::kBoundMarkersMoved);
  ResolveClipMarkers(m_montage, notify, false);
  if (notify && !m_rippled.IsEmpty())
    m_montage.Changes().Post(EMontageChange::kClipsMovedOrResized);
  SelectInserted(notify);
}

void TOp_CopyClips::Undo(int notify)
{
  QMutexLocker lock(m_montage.GetMutex());
  m_rippled.Swap(m_montage);
  // Clips go back to m_clips in the order they were inserted, so the next redo places them in the
  // same order.
  for (TClip* clip : m_inserted) {
    // The markers that came with it go with it; redo brings them again.
    m_montage.DetachClip(clip, m_markers != nullptr, notify);
    m_clips.Append(clip);
  }
  m_inserted.clear();
  // Brings back the selection that SelectInserted noted before it selected the new clips.
  m_montage.Selection().SelectClipsById(m_selectedBefore);
  if (UpdateClipMarkerPositions(m_montage, false) && notify)
    m_montage.Changes().Post(EMontageChange::kBoundMarkersMoved);
  ResolveClipMarkers(m_montage, notify, false);
  if (notify && !m_rippled.IsEmpty())
    m_montage.Changes().Post(EMontageChange::kClipsMovedOrResized);
}

void TOp_CopyClips::SelectInserted(int notify)
{
  TMontageSelection& selection = m_montage.Selection();
  // Read before the new clips are selected, or undo would try to select the clips it has just
  // taken out. Ids are kept rather than pointers.
  m_selectedBefore = selection.GetSelectedClipIds(nullptr);
  selection.SaveSelectionState(true);
  for (TClip* clip : m_inserted)
    clip->Select();
  selection.MarkDirty();
  selection.ReportSelectionChanges(notify, 0, nullptr);
}

// The same track serves as reference and target, so the first arrangement tried leaves each clip
// on the track index it already carries.
TOp_InsertFiles::TOp_InsertFiles(TMontage& montage, const TClipList& clips, bool registerMedia,
                                 frame_t position, int track, ERippleMode rippleMode, bool addAppendGap)
    : TOp_CopyClips(kInsertFiles, montage, clips, registerMedia, position, track, track, rippleMode,
                    addAppendGap, nullptr)
{
}

TSubmitResult TOp_InsertFiles::Submit(TMontage& montage, const TClipList& clips, bool registerMedia,
                                      frame_t position, int track, ERippleMode rippleMode, bool addAppendGap)
{
  const qint32 rate = ClipListSampleRate(montage, clips);
  // Asks just when a rate is known and differs from the montage's. A refusal returns before an
  // operation exists, so nothing enters the undo history.
  if (rate > 0 && rate != montage.GetSampleRate() && !ConfirmSampleRateMismatchPaste(montage, rate))
    return TError::Cancelled();
  return montage.SubmitOperation(std::unique_ptr<TOp_InsertFiles>(
      new TOp_InsertFiles(montage, clips, registerMedia, position, track, rippleMode, addAppendGap)));
}

// --- placing -----------------------------------------------------------------------------------

bool FindCopyTrackOffset(const TMontage& montage, const TClipList& clips, int referenceTrack, int targetTrack,
                         int& offset, QString* failure)
{
  // An empty list fails without a message in failure.
  if (clips.IsEmpty())
    return false;
  QSet<int> used;
  int lowest = clips.First()->GetTrackIndex();
  for (const TClip* clip : clips) {
    used.insert(clip->GetTrackIndex());
    lowest = std::min(lowest, clip->GetTrackIndex());
  }
  if (referenceTrack < 0)
    referenceTrack = lowest;
  // The wanted track is tried first, then the others from the top down.
  QList<int> candidates{targetTrack};
  for (int track = 0; track < montage.GetTrackCount(); ++track)
    if (track != targetTrack)
      candidates << track;
  bool lastFitted = false;
  for (const int candidate : candidates) {
    bool fits = true;
    bool coversTarget = false;
    for (const TClip* clip : clips) {
      const int destination = candidate + clip->GetTrackIndex() - referenceTrack;
      fits = fits && destination >= 0 && destination < montage.GetTrackCount() &&
             TrackChannels(montage, destination) == clip->GetChannelSet().GetChannelCount();
      // A fitting arrangement ends the search at once only if one of the clips lands on the target
      // track itself.
      coversTarget = coversTarget || destination == targetTrack;
    }
    lastFitted = fits;
    // The lowest track is added because the offset is applied to normalized indexes, which start
    // at 0. With clips on tracks 3 and 4, reference 3 and candidate 1, the destinations are 1 and
    // 2; the offset is 1 + 3 - 3 = 1, and the normalized indexes 0 and 1 lead to the same tracks.
    if (fits)
      offset = candidate + lowest - referenceTrack;
    if (fits && coversTarget)
      return true;
  }
  if (!lastFitted && failure)
    *failure =
        QCoreApplication::translate(
            "AudioMontage",
            "You are trying to copy %1 clips placed on %2 tracks. The operation is not possible because "
            "there are not enough tracks available at the target position.\nCopy fewer clips, or copy them "
            "at another place, or create new tracks.")
            .arg(clips.Count())
            .arg(used.size());
  return lastFitted;
}

// Shifts the set as a block, so the distances between its clips stay: tracks 2 and 4 with starts
// 500 and 800 become tracks 0 and 2 with starts 0 and 300. Calling it again changes nothing.
void NormalizeClipPositions(TClipList& clips)
{
  if (clips.IsEmpty())
    return;
  int lowest = clips.First()->GetTrackIndex();
  frame_t earliest = clips.First()->GetClipStart();
  for (const TClip* clip : clips) {
    lowest = std::min(lowest, clip->GetTrackIndex());
    earliest = std::min(earliest, clip->GetClipStart());
  }
  for (TClip* clip : clips) {
    clip->SetTrackIndex(clip->GetTrackIndex() - lowest);
    const TFrameRange& position = clip->GetPosition();
    clip->SetPosition(TFrameRange(position.first - earliest, position.last - earliest));
  }
}

// A rate that differs from the montage's wins over one that matches: in a 48000 montage, clips at
// 48000 and 44100 give 44100. If all known rates match, the result is that rate, and 0 means no
// clip had a known one.
qint32 ClipListSampleRate(const TMontage& montage, const TClipList& clips)
{
  qint32 first = 0;
  for (const TClip* clip : clips) {
    const TAbstractMedia* medium = clip->GetMediaReference().GetMedia();
    TSamplePattern pattern;
    if (!medium || !medium->GetMediaSamplePattern(pattern))
      continue;
    if (!first)
      first = pattern.GetSampleRate();
    if (pattern.GetSampleRate() != montage.GetSampleRate())
      return pattern.GetSampleRate();
  }
  return first;
}

bool ConfirmSampleRateMismatchPaste(const TMontage&, qint32)
{
  // g_interaction is used directly, so it must be set before an insert with a differing rate is
  // submitted.
  return g_interaction->Ask(
      {QCoreApplication::translate(
           "AudioMontage", "The audio you are about to paste in does not have the same sample rate as the "
                           "Audio Montage. The new samples will therefore play at the wrong pitch.\nDo you "
                           "want to proceed anyway?"),
       TQuestion::EButtons::kOkCancel, true});
}
