/*
 * Builds new montages from audio: from ranges of one document, from whole documents one after
 * another, or from a list of clips. The two builders that start from documents fill the montage
 * while its signals are blocked and post a single change afterwards. CreateMontageFromAudioRanges
 * places its clips itself in FillFromRanges, whereas CreateMontageFromAudioDocuments leaves that
 * to InsertDocumentsAt. CreateMontageFromClipList works with track and clip operations on copies.
 * All three clean the history after filling the montage.
 */
#include "model/montage/MontageFromAudio.h"

#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/document/TWave.h"
#include "model/montage/ClipInsertOperations.h"
#include "model/montage/ClipPasting.h"
#include "model/montage/MontageFileInsertion.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageFactory.h"
#include "model/montage/TrackOperations.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QSignalBlocker>

namespace {

// The document's markers inside the clip's source, at the clip's place.
void ImportSourceMarkers(TMontage& montage, const TWave& document, const TFrameRange& source, frame_t at)
{
  const TMarkerSequence* markers = document.GetMarkerSequence();
  if (!markers)
    return;
  for (int i = 0; i < markers->Count(); ++i) {
    const TMarker* marker = markers->At(i);
    if (!source.Contains(marker->GetPosition()))
      continue;
    // The document keeps its own marker; the montage receives a copy that it owns.
    auto copy = std::make_unique<TMarker>(*marker);
    // Keeps the marker's distance from the start of the clip: for a source from 1000 to 1999
    // placed at 5000, a marker at 1200 lands at 5200.
    copy->SetPosition(at + marker->GetPosition() - source.first);
    montage.GetMarkerSequence()->AddMarker(nullptr, std::move(copy));
  }
}

// One clip for each range of the request, one after another (or at the
// request's positions), then the montage as a build leaves it.
void FillFromRanges(TMontage& montage, const TMontageFromAudioRequest& request)
{
  TWave& document = *request.document;
  const TChannelSet layout(document.GetChannelCount(), document.GetChannelMask());
  frame_t position = 0;
  int made = 0;
  for (int j = 0; j < request.ranges.size(); ++j) {
    const TFrameRange& range = request.ranges[j];
    if (j < request.positions.size())
      position += request.positions[j];
    // A range that is empty or at another rate gets no clip, but its length still counts below, so
    // the later clips keep their places.
    if (document.GetSampleRate() == montage.GetSampleRate() && !range.IsEmpty()) {
      QMutexLocker lock(montage.GetMutex());
      // There may be fewer names than ranges; value() then gives an empty name where an index
      // would be out of bounds.
      montage.CreateClip(position, TMediaReference(&document.Media(), nullptr), request.names.value(j),
                         layout, range, 0, request.autoFades, false);
      if (request.importMarkers)
        ImportSourceMarkers(montage, document, range, position);
      ++made;
    }
    position += range.Length();
    // The standard gap applies only if the request has no positions at all.
    if (request.positions.isEmpty())
      position += MontageQueries::GetDfmSamples(montage);
  }
  montage.CleanupHistory(true);
  montage.Selection().DeselectAllClips();
  // If every range was skipped, the montage counts as unchanged.
  montage.SetChangedStatus(made > 0);
  montage.UpdateRangeFromClips();
}

// A template gives its set-up, never its clips; the documents go on a first
// track of their channels.
TStatus EmptyForNewContent(TMontage& montage, int channels)
{
  {
    QMutexLocker lock(montage.GetMutex());
    // The selection is dropped before the clips it may refer to are deleted. Markers and used
    // files follow, since what they keep depends on the clips that are left.
    montage.InvalidateSelection();
    montage.Clips().DeleteAll();
    ResolveClipMarkers(montage, false, true);
    montage.UsedFiles().PruneUnusedFiles();
  }
  montage.Options().focusedTrack = 0;
  const TAudioTrack* first = montage.GetTrack(0);
  // A fitting first track is kept with its set-up. Otherwise, or if there is no track, a new one
  // goes in at index 0, where the caller inserts the documents.
  if (first && first->GetChannelCount() == channels)
    return {};
  const TSubmitResult added =
      TOp_InsertNewTrack::Submit(montage, 0, channels, EMediaType::kAudio, TAudioTrack::kDefaultDispatch);
  if (!added)
    return added.Error();
  return {};
}

} // namespace

std::unique_ptr<TMontage> CreateMontageFromAudioRanges(const TMontageFromAudioRequest& request)
{
  std::unique_ptr<TMontage> montage =
      NewMontageFromPattern(request.document->GetSamplePattern(), request.title);
  {
    // Views hear of the montage once it is whole.
    const QSignalBlocker blocker(montage.get());
    FillFromRanges(*montage, request);
  }
  // Posted after the block has ended and the signals work again.
  montage->Changes().Post(EMontageChange::kBuiltFromAudioFiles);
  return montage;
}

// Fills both lists in step, so that a name and its range share an index. Any kind other than
// kMarkerRegionStart gives one range: the one passed in or the whole document.
void AudioDocumentRanges(const TWave& document, const TFrameRange* range, int splitKind,
                         QList<TFrameRange>& ranges, QStringList& names)
{
  ranges.clear();
  names.clear();
  if (splitKind != kMarkerRegionStart) {
    ranges << (range ? *range : TFrameRange(0, document.GetLength() - 1));
    names << document.GetTitle(TDocument::kTitleDecorated);
    return;
  }
  const TMarkerSequence* markers = document.GetMarkerSequence();
  // Pairs starts and ends in the order of the sequence. Starts at 100 and 300 followed by ends at
  // 500 and 700 give one range, 300 to 499: the second start replaces the first, and the last end
  // finds nothing open. A region without an end gives no range.
  bool open = false;
  frame_t start = 0;
  QString name;
  for (int i = 0; markers && i < markers->Count(); ++i) {
    const TMarker* marker = markers->At(i);
    // Markers outside the range are passed over, so a region counts only if both its start and its
    // end lie inside.
    if (range && !range->Contains(marker->GetPosition()))
      continue;
    if (marker->GetType() == kMarkerRegionStart) {
      open = true; // a start while one is open replaces it
      start = marker->GetPosition();
      name = marker->GetName();
    } else if (marker->GetType() == kMarkerRegionEnd && open) {
      ranges << TFrameRange(start, marker->GetPosition() - 1);
      names << name;
      open = false;
    }
  }
}

// Sets no positions, so the clips follow one another with the standard gap.
std::unique_ptr<TMontage> BuildMontageFromAudioDocument(TWave& document, const TFrameRange* range,
                                                        bool importMarkers, int splitKind)
{
  TMontageFromAudioRequest request;
  request.document = &document;
  request.importMarkers = importMarkers;
  AudioDocumentRanges(document, range, splitKind, request.ranges, request.names);
  return CreateMontageFromAudioRanges(request);
}

// Takes over the template if there is one; otherwise the first document gives the sample pattern.
// An error destroys the montage. If no document fits, that is not an error: the montage comes back
// without clips and the warnings name the files.
TResult<std::unique_ptr<TMontage>> CreateMontageFromAudioDocuments(const QList<TWave*>& documents,
                                                                   std::unique_ptr<TMontage> fromTemplate)
{
  if (documents.isEmpty())
    return TError{QCoreApplication::translate("AudioMontage", "There is no opened audio file.")};
  std::unique_ptr<TMontage> montage =
      fromTemplate ? std::move(fromTemplate)
                   : NewMontageFromPattern(documents.first()->GetSamplePattern(), QString());
  TResult<bool> inserted(false);
  {
    // Views hear of the montage once it is whole.
    const QSignalBlocker blocker(montage.get());
    if (TStatus emptied = EmptyForNewContent(*montage, documents.first()->GetChannelCount()); !emptied)
      return std::move(emptied).Error();
    // Switched off for the insertion only. The result is checked further down, after this value
    // has been reset, so a failure cannot skip the reset.
    montage->Options().autoCreateFadesOverride = 0;
    TInsertDocuments request;
    request.documents = documents;
    request.track = 0;
    request.rippleMode = montage->GetRippleMode();
    inserted = InsertDocumentsAt(*montage, request);
    montage->Options().autoCreateFadesOverride = TMontageOptions::kAutoCreateFadesGlobal;
    montage->CleanupHistory(true);
    montage->Selection().DeselectAllClips();
    montage->SetChangedStatus(montage->Clips().Count() > 0);
  }
  if (!inserted)
    return std::move(inserted).Error();
  montage->Changes().Post(EMontageChange::kBuiltFromAudioFiles);
  TResult<std::unique_ptr<TMontage>> result(std::move(montage));
  result.AddWarnings(inserted.Warnings());
  return result;
}

TResult<std::unique_ptr<TMontage>> CreateMontageFromClipList(const TSamplePattern& pattern,
                                                             const TClipList& clips, frame_t length)
{
  auto montage = std::make_unique<TMontage>(nullptr, pattern, 0, QString());
  montage->Flags().loaded = true;
  TClipList copies;
  // Works on copies, so the caller's clips and their montage are not changed.
  for (const TClip* clip : clips)
    copies.Append(clip->CopyForMontage(nullptr, false, nullptr));
  NormalizeClipPositions(copies);
  // A track for every track the clips use, each with the channels of the
  // first clip on it.
  for (const TClip* clip : copies) {
    const int channels = clip->GetChannelSet().GetChannelCount();
    if (clip->GetTrackIndex() == 0 && montage->GetTrackCount() == 1 &&
        montage->GetTrack(0)->GetChannelCount() != channels)
      montage->GetTrack(0)->SetChannelCount(channels);
    // A track that cannot be added leaves the clip on the last track there is.
    while (montage->GetTrackCount() < clip->GetTrackIndex() + 1)
      if (!WasDone(TOp_InsertNewTrack::Submit(*montage, montage->GetTrackCount(), channels,
                                              EMediaType::kAudio, TAudioTrack::kDefaultDispatch)))
        break;
  }
  if (!copies.IsEmpty()) {
    const TSubmitResult inserted =
        TOp_InsertFiles::Submit(*montage, copies, true, 0, 0, ERippleMode::kOff, false);
    // Deleted before the error is looked at, so that both ways out release the copies.
    copies.DeleteAll();
    if (!inserted)
      return inserted.Error();
  }
  const frame_t end = montage->GetLastClipEnd();
  // A length of 0 or less means no limit. The end is the last frame in use: with a length of 1000,
  // an end at 999 fits, while an end at 1499 has the frames 1000 to 1499 erased.
  if (length > 0 && end >= length)
    EraseRangeInAllTracks(*montage, TFrameRange(length, end));
  montage->CleanupHistory(true);
  return montage;
}
