/*
 * Places audio in a montage and answers questions about its clips. The inserting functions work
 * out positions and source ranges, then leave the change itself to the paste, insert and submit
 * operations; where several of these belong together, a macro recording joins them into one undo
 * step. Positions are converted between montage and file by the distance between a clip's start
 * and its source start. Ranges include their last frame, which is why + 1 and - 1 appear wherever
 * a range is built or followed by another. The searches walk the montage's clip list and change
 * nothing.
 */
#include "model/montage/MontageInsertionHelpers.h"

#include "model/audio/EMarkerType.h"
#include "model/audio/TAbstractMedia.h"
#include "model/audio/TMarker.h"
#include "model/document/TWave.h"
#include "model/document/TWaveZeroCrossing.h"
#include "model/montage/ClipInsertOperations.h"
#include "model/montage/ClipPasting.h"
#include "model/montage/MarkerOperations.h"
#include "model/montage/MontageFileInsertion.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/TMontage.h"
#include "model/montage/TUsedMediaFile.h"
#include "model/montage/TrackOperations.h"

#include <QMutexLocker>

namespace {

const TOperation::TTemplate kTranscribeMarkers("TOp_TranscribeMarkers", 8,
                                               QT_TRANSLATE_NOOP("TOperation", "Create Markers"));
// The same step as the distribution of files over tracks.
const TOperation::TTemplate& AddFilesTemplate()
{
  return *TOperation::TTemplate::Find("TOp_AddFilesAccrossTracks");
}

// The channel masks have to be equal, not just the channel counts. A clip blocks the position only
// when it starts exactly there: one at 1000 rules out 1000 but not 1001.
bool TakesDocument(const TMontage& montage, int track, quint64 mask, frame_t position)
{
  const TAudioTrack* onTrack = montage.GetTrack(track);
  if (!onTrack || onTrack->GetMediaType() != EMediaType::kAudio || onTrack->GetMask() != mask)
    return false;
  for (const TClip* clip : montage.Clips())
    if (clip->GetTrackIndex() == track && clip->GetClipType() == 0 && clip->GetClipStart() == position)
      return false;
  return true;
}

} // namespace

// Of several clips with the same latest end, the first in list order wins; null when no clip
// matches.
TClip* FindLastClipOnTrack(const TMontage& montage, int track)
{
  TClip* last = nullptr;
  for (TClip* clip : montage.Clips())
    if ((track < 0 || clip->GetTrackIndex() == track) && (!last || clip->GetClipEnd() > last->GetClipEnd()))
      last = clip;
  return last;
}

TResult<bool> AppendMediaToTrack(TMontage& montage, const TAppendMedia& request)
{
  if (!request.document)
    return false;
  TWave& document = *request.document;
  const quint64 mask = document.GetChannelMask();
  // A start outside the tracks falls back to the first one: with 5 tracks, focused track 4 and
  // offset 1 give 5, so the search begins at 0.
  int start = (request.track < 0 ? montage.GetFocusedTrack() : request.track) + request.trackOffset;
  if (start < 0 || start >= montage.GetTrackCount())
    start = 0;
  int track = -1;
  // Goes from the start track to the last one; tracks before the start are not tried. Without a
  // given position the place differs per track, as it follows that track's last clip: an end of
  // 999 gives 1000.
  for (int i = start; i < montage.GetTrackCount() && track < 0; ++i) {
    const TClip* last = FindLastClipOnTrack(montage, i);
    const frame_t at = request.position >= 0 ? request.position : last ? last->GetClipEnd() + 1 : 0;
    if (TakesDocument(montage, i, mask, at))
      track = i;
  }
  const bool newTrack = track < 0;
  // The recording makes the new track and its clip one undo step. Once started it has to be closed
  // on every path, with false when the track or the clip did not come about.
  if (newTrack) {
    montage.StartMacroRecording(AddFilesTemplate());
    track = montage.GetTrackCount();
    const TSubmitResult added = TOp_InsertNewTrack::Submit(montage, track, document.GetChannelCount(),
                                                           EMediaType::kAudio, TAudioTrack::kDefaultDispatch);
    if (!added) {
      montage.ValidateMacroRecording(false);
      return added.Error();
    }
  }
  // Worked out again for the track finally chosen; a new track has no clips, which gives 0.
  const TClip* last = FindLastClipOnTrack(montage, track);
  const frame_t position = request.position >= 0 ? request.position : last ? last->GetClipEnd() + 1 : 0;
  TPasteSource source;
  source.media = &document.Media();
  source.channels = TChannelSet(document.GetChannelCount(), mask);
  source.range = TFrameRange(0, document.GetLength() - 1);
  TResult<TClip*> pasted =
      PasteClipAt(montage, source, position, track, kPasteMixWithRipple, nullptr, montage.GetRippleMode());
  // Closed before the error is returned below. A paste that gives no clip counts as a failure too,
  // even without an error.
  if (newTrack)
    montage.ValidateMacroRecording(pasted && pasted.Value());
  if (!pasted)
    return std::move(pasted).Error();
  if (request.moveCursor && pasted.Value())
    montage.SetCursor(pasted.Value()->GetClipEnd() + request.cursorOffset, false, true);
  // False without an error means that no clip was made.
  return pasted.Value() != nullptr;
}

bool InsertMediaRegions(TMontage& montage, TAbstractMedia& media, const QList<TFrameRange>& ranges,
                        const QStringList& names, frame_t position, int track, ERippleMode rippleMode,
                        int gapMs, bool defaultFades)
{
  TSamplePattern pattern;
  const TAudioTrack* target = montage.GetTrack(track);
  if (!target || !media.GetMediaSamplePattern(pattern) ||
      pattern.GetChannelCount() != target->GetChannelCount())
    return false;
  // The product is formed in 64 bits, as 100000 ms at 44100 Hz already exceeds an int. 2000 ms at
  // 44100 Hz are 88200 frames.
  const frame_t gap = frame_t(qint64(gapMs) * montage.GetSampleRate() / 1000);
  TClipList clips;
  frame_t running = 0;
  for (int i = 0; i < ranges.size(); ++i) {
    const TFrameRange& range = ranges[i];
    // Clip positions in the list are relative to the insertion position. With a negative gap that
    // position is subtracted first: a range starting at 5000, inserted at 2000, gets 3000 and so
    // lands at 5000 again.
    const frame_t start = gapMs < 0 ? range.first - position : running;
    auto* clip = new TClip(&montage);
    clip->MediaReference() = TMediaReference(&media, nullptr);
    clip->SetChannelSet(TChannelSet(pattern.GetChannelCount(), pattern.GetChannelMask()));
    // A missing name gives an empty one, so names may be shorter than ranges.
    clip->SetName(names.value(i));
    clip->SetSourceRange(range);
    clip->SetFadeReferenceRange(range);
    clip->SetPosition(TFrameRange(start, start + range.Length() - 1));
    clip->SetTrackIndex(track);
    {
      QMutexLocker lock(montage.GetMutex());
      clip->ResetVolumeEnvelope(defaultFades, false);
    }
    clips.Append(clip);
    // The + 1 steps past the inclusive end: a clip from 0 to 999 with a gap of 88200 frames puts
    // the next one at 89200.
    running = clip->GetClipEnd() + gap + 1;
  }
  const bool inserted = InsertClipListAt(montage, clips, position, track, rippleMode, false);
  // The clips in the list remain this function's to delete, whether or not the insertion worked.
  // The early return stands before the first one is made.
  clips.DeleteAll();
  return inserted;
}

int CreateMarkersFromClipSource(TMontage& montage, TClip& clip)
{
  const TAbstractMedia* medium = clip.GetMediaReference().GetMedia();
  // Without a medium or markers the loop does not run, and the result is 0.
  const TMarkerSequence* markers = medium ? medium->GetMediaMarkerSequence() : nullptr;
  const TFrameRange& source = clip.GetSourceRange();
  montage.StartMacroRecording(kTranscribeMarkers);
  int made = 0;
  for (int i = 0; markers && i < markers->Count(); ++i) {
    const TMarker& marker = *markers->At(i);
    // The frame just after the source still counts, so a marker that closes the range at its very
    // end is kept.
    if (marker.GetType() == kMarkerExclusionStart || marker.GetType() == kMarkerExclusionEnd ||
        marker.GetPosition() < source.first || marker.GetPosition() > source.last + 1)
      continue;
    // Moves the marker from file to montage time: at 1500 in the file, with a source from 1000 and
    // the clip at 8000, it goes to 8500.
    auto copy = std::make_unique<TMarker>(marker.GetName(), QString(),
                                          marker.GetPosition() + clip.GetClipStart() - source.first,
                                          marker.GetType());
    // Has to come before the submit, which takes the marker over.
    UpdateClipMarkerReference(montage, *copy, clip, kAnchorAutomatic, true);
    if (WasDone(TOp_AddMarker::Submit(montage, std::move(copy), nullptr)))
      ++made;
  }
  // Closed even when no marker was made, since the recording was started regardless.
  montage.ValidateMacroRecording(true);
  return made;
}

TFrameRange GetSelectedOrActiveClipRange(const TMontage& montage)
{
  TFrameRange range(0, -1);
  bool any = false;
  for (const TClip* clip : montage.Clips())
    if (clip->IsSelected()) {
      // The first selected clip replaces the initial range; merging with it would pull the start
      // to 0. Clips at 500 to 900 and 2000 to 2500 give 500 to 2500, the space between included.
      range = any ? TFrameRange(std::min(range.first, clip->GetClipStart()),
                                std::max(range.last, clip->GetClipEnd()))
                  : clip->GetPosition();
      any = true;
    }
  if (!any && montage.GetActiveClip())
    range = montage.GetActiveClip()->GetPosition();
  return range;
}

QSet<TClip*> GetClipSet(const TMontage& montage)
{
  QSet<TClip*> clips;
  for (TClip* clip : montage.Clips())
    clips.insert(clip);
  return clips;
}

// Matches by the id of the media reference, not by comparing media pointers.
QList<TClip*> GetClipsUsingMedia(const TMontage& montage, const TUsedMediaFile& entry)
{
  QList<TClip*> clips;
  for (TClip* clip : montage.Clips())
    if (clip->GetClipType() == 0 && clip->GetMediaReference().GetId() == entry.GetId())
      clips << clip;
  return clips;
}

// The ranges are copies and still tell the old places after clips have moved; the keys are
// pointers and hold only as long as the clips exist.
QHash<TClip*, TFrameRange> GetWholeFileClipRanges(const TMontage& montage)
{
  QHash<TClip*, TFrameRange> ranges;
  for (TClip* clip : montage.Clips())
    if (clip->IsWholeFile())
      ranges.insert(clip, clip->GetPosition());
  return ranges;
}

namespace {

// The audio clip holding the position, on the track given (any when
// negative).
const TClip* AudioClipAt(const TMontage& montage, frame_t position, int track)
{
  // Where clips overlap, the first in list order is taken. Both ends of a clip count as inside.
  for (const TClip* clip : montage.Clips())
    if (clip->GetClipType() == int(EMediaType::kAudio) && (track < 0 || clip->GetTrackIndex() == track) &&
        clip->GetClipStart() <= position && position <= clip->GetClipEnd())
      return clip;
  return nullptr;
}

} // namespace

frame_t SnapPosition(const TMontage& montage, frame_t position, bool towardStart)
{
  const TClip* clip = AudioClipAt(montage, position, montage.GetFocusedTrack());
  if (!clip)
    clip = AudioClipAt(montage, position, -1);
  const TAbstractMedia* medium = clip ? clip->GetMediaReference().GetMedia() : nullptr;
  // Null for a medium whose object is no TWave; the position is then returned as it came.
  const TWave* document = medium ? qobject_cast<const TWave*>(medium->GetMediaObject()) : nullptr;
  if (!document)
    return position;
  // Added to a montage position it gives the file position, subtracted it leads back. A source
  // from 1000 and a clip at 8000 give -7000: position 8200 is 1200 in the file, and a crossing at
  // 1195 comes back as 8195.
  const frame_t offset = clip->GetSourceRange().first - clip->GetClipStart();
  quint64 channels = clip->GetChannelSet().GetMask();
  // Sets one bit per channel: two channels give 3.
  if (channels == 0) // every channel of the file
    channels = (quint64(1) << document->GetChannelCount()) - 1;
  return TWaveZeroCrossing::SnapToZeroCrossing(*document, position + offset, channels, towardStart) - offset;
}

bool AdaptToChangedDocuments(TMontage& montage, const std::vector<TWave*>& documents)
{
  bool changed = false;
  // The |= below still makes the call after an earlier entry has changed, so each matching file is
  // adapted; a short-circuiting || would skip the rest.
  for (TWave* document : documents)
    for (const auto& entry : montage.UsedFiles())
      if (entry->reference.HasSharedMedium() && entry->reference.GetMedia() == &document->Media())
        changed |= montage.UsedFiles().AdaptClipsToMediaLength(*entry, true, true);
  if (changed)
    montage.MarkChangedOutsideUndo();
  return changed;
}
