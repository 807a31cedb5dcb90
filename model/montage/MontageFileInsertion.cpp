/*
 * Turns audio files or open documents into clips of a montage. AddFilesAt opens the files and
 * hands the documents to InsertDocumentsAt; montage files go through AddMontageFilesAt, which
 * calls AddFilesAt again with their mixdowns. InsertDocumentsAt either builds clips for one track
 * and passes them to InsertClipListAt, or fills a distribution over several tracks.
 * DistributeAcrossTracks then calls InsertDocumentsAt again for each entry, so a change there has
 * to hold for the outer and the inner call. What was open before is noted before any file is
 * opened, because that decides what may be closed afterwards.
 */
#include "model/montage/MontageFileInsertion.h"

#include "framework/appkit/TDocManager.h"
#include "model/document/AudioFileDocuments.h"
#include "model/document/TWave.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/montage/ClipInsertOperations.h"
#include "model/montage/ClipPasting.h"
#include "model/montage/MontageFileClips.h"
#include "model/montage/MontageInsertionHelpers.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/ResampledCopies.h"
#include "model/montage/TMontage.h"
#include "model/montage/TrackOperations.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>

#include <algorithm>

namespace {

// DistributeAcrossTracks records under this template, so the tracks and clips it adds belong to
// one macro.
const TOperation::TTemplate kAddFilesAcrossTracks("TOp_AddFilesAccrossTracks", 8,
                                                  QT_TRANSLATE_NOOP("TOperation", "Insert file(s)"));

// One CD frame at 44.1 kHz: the clips of files added one after another
// start on this grid.
constexpr frame_t kCdFrame = 588;

QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

// A missing track counts as 0 channels. EnsureTrack relies on this: an index without a track never
// matches a real channel count, so a track is inserted there.
int ChannelsOf(const TMontage& montage, int track)
{
  const TAudioTrack* found = montage.GetTrack(track);
  return found ? found->GetChannelCount() : 0;
}

// The partner of a linked pair's first track, or -1; a second track of a
// pair is replaced by the first.
int PairPartner(const TMontage& montage, int& track)
{
  // Link 4 marks the first track of a pair and 5 the second. With 4 on track 2 and 5 on track 3, a
  // call with 3 sets the caller's variable to 2 and returns 3; a call with 2 leaves it alone and
  // also returns 3. The step back needs both halves, so a track that was moved always has a
  // partner.
  const TAudioTrack* target = montage.GetTrack(track);
  if (target && target->GetPairLink() == 5 && track > 0 && montage.GetTrack(track - 1)->GetPairLink() == 4)
    --track;
  const TAudioTrack* first = montage.GetTrack(track);
  const TAudioTrack* next = montage.GetTrack(track + 1);
  return first && first->GetPairLink() == 4 && next && next->GetPairLink() == 5 ? track + 1 : -1;
}

// Closes the documents opened for an insertion that no clip uses.
void CloseUnused(const QList<TWave*>& documents, const QSet<TWave*>& wereOpen, const TMontage& montage)
{
  // Clips refer to media and not to documents, so use is decided by comparing media addresses.
  QSet<const TAbstractMedia*> used;
  for (const TClip* clip : montage.Clips())
    used.insert(clip->GetMediaReference().GetMedia());
  // The list is the one the caller opened, not the request's copy in which resampled documents
  // were exchanged. An original whose resampled copy became the clip's source therefore counts as
  // unused and is closed. The validity test has to come before the document's medium is touched.
  for (TWave* document : documents)
    if (!wereOpen.contains(document) && TDocManager::Instance().IsValidDocument(document) &&
        !used.contains(&document->Media()))
      TDocManager::Instance().DeleteDocAsync(document);
}

// Needs a document of at least one frame, which InsertDocumentsAt checks first. Ranges include
// their last frame: 1000 frames placed at 588 give the source 0 to 999 and the position 588 to
// 1587. The caller keeps the clip in a local list and deletes it there after the insertion.
TClip* BuildClip(TMontage& montage, TWave& document, frame_t at, int track, int split)
{
  auto* clip = new TClip(&montage);
  clip->MediaReference() = TMediaReference(&document.Media(), nullptr);
  clip->SetName(document.GetTitle());
  // A split clip has one channel: mask 1 for the left, mask 2 for the right. Otherwise the clip
  // takes over the document's own count and mask.
  clip->SetChannelSet(split == kLeftChannel ? TChannelSet(1, 1)
                      : split == kRightChannel
                          ? TChannelSet(1, 2)
                          : TChannelSet(document.GetChannelCount(), document.GetChannelMask()));
  const frame_t length = document.GetLength();
  clip->SetSourceRange(TFrameRange(0, length - 1));
  clip->SetFadeReferenceRange(clip->GetSourceRange());
  clip->SetPosition(TFrameRange(at, at + length - 1));
  clip->SetTrackIndex(track);
  QMutexLocker lock(montage.GetMutex());
  clip->ResetVolumeEnvelope(MontageQueries::IsAutoCreateFadesEnabled(montage), false);
  return clip;
}

// The documents at another rate become their resampled copies; false when
// the user declined or a copy failed.
TStatus ReplaceByResampledCopies(TMontage& montage, QList<TWave*>& documents)
{
  // Collected first, so that one question covers all the files and none is asked when every rate
  // matches.
  QList<TWave*> mismatched;
  for (TWave* document : documents)
    if (document->GetSampleRate() != montage.GetSampleRate())
      mismatched << document;
  if (mismatched.isEmpty())
    return {};
  bool recreate = false;
  // The question also fills in recreate, which is handed to each resampling below.
  if (!AskResampleFiles(mismatched, montage.GetSampleRate(), recreate))
    return TError::Cancelled();
  // The copies go beside the montage: a montage never saved is saved first
  // (the user chooses the name), so that they never live in a temporary
  // folder.
  if (!montage.HasUserFileName())
    if (TStatus saved = montage.SaveUnderCurrentNameElseSelect(QString(), false, true, 0); !saved)
      return saved;
  for (TWave* document : mismatched) {
    TResult<TWave*> copy =
        ResampleFilesForMontage(montage, *document, WaveEditorPreferences().sampleRateQuality, recreate);
    if (!copy)
      return std::move(copy).Error();
    // Replacing in place keeps the order of insertion. A document listed twice is also in the
    // mismatched list twice: the first pass replaces its first entry, the second pass finds the
    // one that is left.
    documents.replace(int(documents.indexOf(document)), copy.Value());
  }
  return {};
}

// A new track at the index when the destination does not take the channels.
TStatus EnsureTrack(TMontage& montage, int index, int channels, int layout)
{
  // A track with the right channel count is used as it stands. One with another count is not
  // converted; a new track goes in at its index instead.
  if (ChannelsOf(montage, index) == channels)
    return {};
  TAudioTrack::TDispatch dispatch = TAudioTrack::kDefaultDispatch;
  // Layout 0 sets the two entries to 0 and -1, layout 1 sets them to 0 and 1, and every other
  // layout sets both to -1. The rest of the table keeps its defaults.
  dispatch[0][0] = layout == 0 || layout == 1 ? 0 : -1;
  dispatch[1][0] = layout == 1 ? 1 : -1;
  if (const TSubmitResult added =
          TOp_InsertNewTrack::Submit(montage, index, channels, EMediaType::kAudio, dispatch);
      !added)
    return added.Error();
  // The insertion has just succeeded, so there is at least one track and the upper bound cannot
  // fall below the lower one, which std::clamp requires. A focus of -1 becomes 0.
  const int focused = std::clamp(montage.GetFocusedTrack(), 0, montage.GetTrackCount() - 1);
  montage.SetFocusedTrack(focused);
  montage.Changes().PostFocusedTrack(focused, true);
  return {};
}

// Inserts each entry of the distribution by its own call of InsertDocumentsAt, all within one
// macro. For a split, the entries come in pairs: the even index is the left channel and the odd
// index the right channel of the same document. The inner requests keep the default layout, so
// they take the one-track way.
TResult<bool> DistributeAcrossTracks(TMontage& montage, const TInsertDocuments& request,
                                     const QList<TWave*>& distribution, bool split, int perPosition)
{
  montage.StartMacroRecording(kAddFilesAcrossTracks);
  QList<TClip*> left, right;
  frame_t position = request.position;
  bool taken = false;
  for (int i = 0; i < distribution.size(); ++i) {
    TWave* document = distribution[i];
    // For a split the offset alternates, so A, A, B, B from track 3 go to 3, 4, 3, 4. With two
    // documents per position, four documents get the offsets 0, 1, 0, 1. Otherwise each document
    // goes one track further down: 0, 1, 2, 3.
    const int offset = split && perPosition == 1 ? i % 2 : perPosition != 1 ? i % perPosition : i;
    const int destination = request.track + offset;
    const int channels = split ? 1 : document->GetChannelCount();
    if (TStatus track = EnsureTrack(montage, destination, channels, request.layout); !track) {
      // The recording started above has to be ended on this way out too, with false in place of
      // true, before the error is returned.
      montage.ValidateMacroRecording(false);
      return std::move(track).Error();
    }
    TInsertDocuments inner;
    inner.documents = {document};
    inner.position =
        request.positionTable.isEmpty() ? position : request.positionTable.value(i / perPosition);
    inner.track = destination;
    inner.rippleMode = i == 0 ? request.rippleMode : ERippleMode::kOff;
    inner.addAppendGap = request.addAppendGap;
    // Setting the channel keeps the inner call from looking for a pair again, which would move the
    // right channel's track back to the first one.
    inner.channelSplit = split ? (i % 2 == 0 ? kLeftChannel : kRightChannel) : kWholeDocument;
    // The insertion reports only whether it worked, so the new clips are found by comparing the
    // montage with this snapshot.
    const QSet<TClip*> before = GetClipSet(montage);
    TResult<bool> inserted = InsertDocumentsAt(montage, inner);
    // One successful entry is enough for the whole call to report true.
    taken = taken || (inserted && inserted.Value());
    if (split)
      for (TClip* clip : montage.Clips())
        if (!before.contains(clip))
          (i % 2 == 0 ? left : right) << clip;
    // Moves on only after the right half, so that both halves start on the same frame. If A has
    // 1000 frames and the start is 0, both clips of A lie at 0 and both clips of B at 1000.
    if (split && i % 2 == 1)
      position += document->GetLength();
  }
  // The nth left clip belongs to the nth right clip only if every half went in. With unequal
  // counts, the clips stay unlinked rather than being tied to the wrong partner.
  if (left.size() == right.size())
    for (int n = 0; n < left.size(); ++n) {
      left[n]->SetSecondId(right[n]->GetId());
      right[n]->SetSecondId(left[n]->GetId());
    }
  montage.ValidateMacroRecording(true);
  return taken;
}

} // namespace

// Ten files are all named and the loop ends by itself; with eleven, index 10 is reached and the
// dots stand in for the last name.
QString RejectedFilesText(const QStringList& files)
{
  QString text =
      Tr("The following files were not inserted (check the number of channels and the sample rate):") + '\n';
  for (int i = 0; i < files.size(); ++i) {
    // Only when more were left out than are named.
    if (i == 10) {
      text += QStringLiteral("\n...");
      break;
    }
    text += QStringLiteral("\n\"%1\"").arg(files[i]);
  }
  return text;
}

// Takes the request by value because the track and the documents are changed on the way: a
// negative track is resolved, a pair's second track becomes its first, and resampled copies
// replace their originals. The caller's lists stay as they were.
TResult<bool> InsertDocumentsAt(TMontage& montage, TInsertDocuments request)
{
  if (request.documents.isEmpty())
    return false;
  if (request.track < 0)
    request.track = montage.GetFocusedTrack();
  // Has to run before the target is looked up, since it may change request.track.
  const int partner = request.channelSplit == kWholeDocument ? PairPartner(montage, request.track) : -1;
  const TAudioTrack* target = montage.GetTrack(request.track);
  if (!target)
    return false;
  if (target->GetMediaType() == EMediaType::kAudio)
    if (TStatus resampled = ReplaceByResampledCopies(montage, request.documents); !resampled)
      return std::move(resampled).Error();
  // The values -1, 0 and 1 all mean one track here; any other value means a track per document.
  int layout = request.layout == kLayoutDefault || request.layout == 0 || request.layout == 1
                   ? kLayoutOneTrack
                   : kLayoutTrackPerDocument;
  // Six documents with two positions make groups of three. With fewer documents than positions the
  // division gives 0, and the lower bound of 1 keeps the later division by this number valid.
  int perPosition = request.positionTable.isEmpty()
                        ? 1
                        : std::max<int>(1, int(request.documents.size() / request.positionTable.size()));
  bool split = false;
  QStringList rejected;
  QList<TWave*> distribution;
  TClipList clips;
  frame_t position = request.positionTable.isEmpty() ? request.position : request.positionTable.first();
  const frame_t gap = request.addAppendGap ? MontageQueries::GetDfmSamples(montage) : 0;
  for (int i = 0; i < request.documents.size(); ++i) {
    TWave* document = request.documents[i];
    const bool stereo = document->GetChannelCount() == 2;
    // The channels fit if the count equals the track's, if each document gets its own track, or if
    // a stereo document can be divided between a pair or is already being divided. Length and rate
    // must be right in every case; BuildClip could not form a range from an empty document.
    const bool accepted =
        (document->GetChannelCount() == target->GetChannelCount() || layout == kLayoutTrackPerDocument ||
         (stereo && (partner >= 0 || request.channelSplit != kWholeDocument))) &&
        document->GetLength() >= 1 && document->GetSampleRate() == montage.GetSampleRate();
    if (!accepted) {
      rejected << document->GetFileName().qString();
      continue;
    }
    // Both low mask bits must be set, so that there is a left and a right channel to divide. The
    // document is entered twice, and DistributeAcrossTracks tells the halves apart by even and odd
    // index.
    if (split || (request.channelSplit == kWholeDocument && partner >= 0 && target->GetChannelCount() == 1 &&
                  (document->GetChannelMask() & 3) == 3)) {
      split = true;
      distribution << document << document;
      perPosition = 1;
    } else if (layout == kLayoutTrackPerDocument) {
      distribution << document;
    } else {
      // When the table has no entry for this group, the running position is used.
      if (!request.positionTable.isEmpty())
        position = request.positionTable.value(i / perPosition, position);
      clips.Append(BuildClip(montage, *document, position, request.track, request.channelSplit));
      const frame_t next = position + document->GetLength() + gap;
      // Rounds up to the next grid point. A clip of 1000 frames at 0 without a gap gives (1000 +
      // 587) / 588 = 2, so the next one starts at 1176; an end at exactly 588 stays 588. The first
      // position is taken as given.
      position = (next + kCdFrame - 1) / kCdFrame * kCdFrame;
    }
  }
  TResult<bool> result(false);
  if (!split && layout == kLayoutOneTrack) {
    const frame_t start = request.positionTable.isEmpty() ? request.position : request.positionTable.first();
    result = !clips.IsEmpty() &&
             InsertClipListAt(montage, clips, start, request.track, request.rippleMode, request.addAppendGap);
  } else if (!distribution.isEmpty()) {
    result = DistributeAcrossTracks(montage, request, distribution, split, perPosition);
  }
  // Reached whether or not the clips were inserted, so the list never leaves its clips behind.
  clips.DeleteAll();
  if (!rejected.isEmpty())
    result.AddWarning(RejectedFilesText(rejected));
  return result;
}

// Several clips go in through one operation. A single clip serves only as a description: its
// medium, channels, source range and name are read, while the position and track come from the
// arguments.
bool InsertClipListAt(TMontage& montage, const TClipList& clips, frame_t position, int track,
                      ERippleMode rippleMode, bool keepGap)
{
  if (clips.IsEmpty())
    return false;
  if (clips.Count() > 1)
    return WasDone(TOp_InsertFiles::Submit(montage, clips, true, position, track, rippleMode, keepGap));
  const TClip& clip = *clips.First();
  TPasteSource source;
  source.media = clip.GetMediaReference().GetMedia();
  source.channels = clip.GetChannelSet();
  source.range = clip.GetSourceRange();
  source.name = clip.GetName();
  if (!source.media)
    return false;
  // The wish for a gap comes first; only without it does the montage's own ripple mode choose
  // between the two other modes.
  const int mode = keepGap                                        ? kPasteMixRippleTrackWithGap
                   : montage.GetRippleMode() == ERippleMode::kOff ? kPasteMix
                                                                  : kPasteMixRippleTrack;
  TResult<TClip*> pasted = PasteClipAt(montage, source, position, track, mode);
  return pasted && pasted.Value();
}

namespace {

// The montage files as clips of their mixdowns; the mixdowns no clip took
// are removed again.
TResult<bool> AddMontageFilesAt(TMontage& montage, const TFileNameList& files, frame_t position, int track,
                                ERippleMode rippleMode, bool addAppendGap, bool suppressFades)
{
  TResult<TFileNameList> mixdowns = MakeMontageFileMixdowns(montage, files);
  if (!mixdowns)
    return std::move(mixdowns).Error();
  // The mixdowns are Wave files, so this second pass through AddFilesAt takes the ordinary way and
  // does not come back here.
  TResult<bool> added =
      AddFilesAt(montage, mixdowns.Value(), position, track, rippleMode, addAppendGap, suppressFades);
  QSet<QString> used;
  for (const TClip* clip : montage.Clips())
    if (const TAbstractMedia* medium = clip->GetMediaReference().GetMedia())
      used.insert(medium->GetMediaFileName().qString());
  // Runs before the result is returned, even if the insertion failed, so that unused mixdowns go
  // in that case too.
  for (const TFileName& mixdown : mixdowns.Value()) {
    if (!used.contains(mixdown.qString())) {
      QFile::remove(mixdown.qString());
      continue;
    }
    // Made for this montage: throwing its changes away takes the file along.
    if (auto* document = qobject_cast<TWave*>(TDocManager::Instance().FindDocument(mixdown)))
      document->Media().SetCreatedForMontage(true);
  }
  return added;
}

} // namespace

// Settles track and position before it branches, so the second pass for mixdowns receives finished
// values.
TResult<bool> AddFilesAt(TMontage& montage, const TFileNameList& files, frame_t position, int track,
                         ERippleMode rippleMode, bool addAppendGap, bool suppressFades)
{
  if (track < 0)
    track = montage.GetFocusedTrack();
  const TAudioTrack* target = montage.GetTrack(track);
  if (!target || files.isEmpty() || target->GetMediaType() != EMediaType::kAudio)
    return false;
  // Compared in lower case, so WAV and wav count as the same type. Since all the files share one
  // type from here on, looking at the first is enough to recognise montage files below.
  const QString extension = files.first().GetExtension().toLower();
  for (const TFileName& file : files)
    if (file.GetExtension().toLower() != extension)
      return TError{Tr("You can only add multiple files at the same time if they have the same file type.")};
  // The last clip's end is its last frame, hence the 1. With an end at 999 and a gap of 500, the
  // new clip starts at 1500 and the frames 1000 to 1499 stay free.
  if (position < 0)
    position = montage.GetLastClipEnd() + MontageQueries::GetDfmSamples(montage) + 1;
  if (IsMontageFileName(files.first()))
    return AddMontageFilesAt(montage, files, position, track, rippleMode, addAppendGap, suppressFades);
  // Must be collected before the files are opened; afterwards, old and new documents could not be
  // told apart.
  QSet<TWave*> wereOpen;
  for (const TFileName& file : files)
    if (auto* open = qobject_cast<TWave*>(TDocManager::Instance().FindStayingDocument(file)))
      wereOpen.insert(open);
  // The fades of the new clips follow the caller for the time of the call.
  quint8& fades = montage.Options().autoCreateFadesOverride;
  // This is a reference into the montage's options, so the old value has to be put back below. For
  // that reason an error is kept in the result and no path returns before the value is restored.
  const quint8 oldFades = fades;
  fades = suppressFades ? 0 : MontageQueries::IsAutoCreateFadesEnabled(montage) ? 1 : 0;
  QList<TWave*> documents;
  TResult<int> opened = OpenAudioFilesAsDocuments(files, documents, false);
  TResult<bool> result(false);
  if (!opened) {
    result = std::move(opened).Error();
  } else {
    TInsertDocuments request;
    request.documents = documents;
    request.position = position;
    request.track = track;
    request.rippleMode = rippleMode;
    request.addAppendGap = addAppendGap;
    result = InsertDocumentsAt(montage, request);
    CloseUnused(documents, wereOpen, montage);
  }
  fades = oldFades;
  return result;
}

// The documents belong to whoever opened them, so those that get no clip stay open. Unlike in
// AddFilesAt, a negative position is not turned into the end of the montage.
TResult<bool> AddOpenDocumentsAt(TMontage& montage, const QList<TWave*>& documents, frame_t position,
                                 int track)
{
  if (documents.isEmpty())
    return false;
  TInsertDocuments request;
  request.documents = documents;
  request.position = position;
  request.track = track;
  request.rippleMode = montage.GetRippleMode();
  return InsertDocumentsAt(montage, request);
}

TResult<bool> InsertFileAtEnd(TMontage& montage, const TFileName& file)
{
  // Asked before opening, so that a failed paste closes the document only if this call opened it.
  const bool wasOpen = TDocManager::Instance().FindStayingDocument(file) != nullptr;
  QList<TWave*> documents;
  if (TResult<int> opened = OpenAudioFilesAsDocuments({file}, documents, false); !opened)
    return std::move(opened).Error();
  TWave& document = *documents.first();
  TPasteSource source;
  source.media = &document.Media();
  source.channels = TChannelSet(document.GetChannelCount(), document.GetChannelMask());
  source.range = TFrameRange(0, document.GetLength() - 1);
  source.name = QFileInfo(file.qString()).completeBaseName();
  const frame_t position = montage.GetLastClipEnd() + MontageQueries::GetDfmSamples(montage) + 1;
  // Pastes directly and does not go through InsertDocumentsAt. Without a focused track the clip
  // goes to track 0.
  TResult<TClip*> pasted =
      PasteClipAt(montage, source, position, std::max(montage.GetFocusedTrack(), 0), kPasteMix);
  if (!pasted && !wasOpen)
    TDocManager::Instance().DeleteDocAsync(&document);
  if (!pasted)
    return std::move(pasted).Error();
  return pasted.Value() != nullptr;
}

// These texts are looked up in the TMontage context, so Tr with its AudioMontage context would not
// find their translations.
QString GetRippleModeText(const TMontage& montage)
{
  switch (montage.GetRippleMode()) {
  case ERippleMode::kTrack:
    return QCoreApplication::translate("TMontage", "Ripple: <b>Selected Track</b>");
  case ERippleMode::kAllTracks:
    return QCoreApplication::translate("TMontage", "Ripple: <b>All Tracks</b>");
  default:
    return QCoreApplication::translate("TMontage", "Ripple: <b>OFF</b>");
  }
}

int FirstSelectedTrack(const TMontage& montage)
{
  for (int i = 0; i < montage.GetTrackCount(); ++i)
    if (montage.GetTrack(i)->IsInTimeSelection())
      return i;
  return -1;
}
