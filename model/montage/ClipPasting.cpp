/*
 * Brings clips or a piece of media into a montage track in one of thirteen paste modes, and erases
 * time ranges from clips. A paste checks its input first, then runs as one macro made of smaller
 * steps: inserting the material, splitting or erasing what lies there, settling crossfades and
 * moving what follows. A refusal that reaches the caller ends the macro with false, which takes
 * back the steps already made. Erasing works clip by clip through EraseRangeFromClip, and
 * MoveClipWithRipple closes or opens gaps. Both edit clips directly before recording the change,
 * and reverse that edit if the recording is refused.
 */
#include "model/montage/ClipPasting.h"

#include "model/audio/TAbstractMedia.h"
#include "model/montage/ClipInsertOperations.h"
#include "model/montage/ClipMoveOperations.h"
#include "model/montage/ClipOperationTemplates.h"
#include "model/montage/ClipOperations.h"
#include "model/montage/ClipSplitOperations.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TClipMoveSession.h"
#include "model/montage/TCrossfadeSession.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

const TOperation::TTemplate kPasteInsertClip("TOp_PasteInsertClip", 8,
                                             QT_TRANSLATE_NOOP("TOperation", "Paste-insert clip"));
const TOperation::TTemplate kPasteOverwriteClip("TOp_PasteOverwriteClip", 8,
                                                QT_TRANSLATE_NOOP("TOperation", "Paste-overwrite clip"));
const TOperation::TTemplate kPasteMixClip("TOp_PasteMixClip", 8,
                                          QT_TRANSLATE_NOOP("TOperation", "Paste-mix clip"));
const TOperation::TTemplate kDeleteSelectionRange("TOp_DeleteSelectionRange", 8,
                                                  QT_TRANSLATE_NOOP("TOperation",
                                                                    "Delete track selected range"));
const TOperation::TTemplate kDeleteTimeRange("TOp_DeleteTimeRange", 8,
                                             QT_TRANSLATE_NOOP("TOperation", "Delete Audio in time range"));

// The kind picks the name of the undo macro and the path taken: kOverwrite goes through Overwrite,
// the other two insert directly. Of those two, only kInsert can split the clip it is dropped into.
enum class EPasteKind
{
  kInsert,
  kOverwrite,
  kMix
};

// One paste mode. The overwriting path reads followingRipple and atSelection and inserts without
// ripple; the other path reads ripple and addAppendGap.
struct TModeRow
{
  EPasteKind kind;
  ERippleMode ripple; // of the insertion
  // Of the material after a replaced selection; none: it does not follow.
  std::optional<ERippleMode> followingRipple;
  bool addAppendGap;
  // The material goes to the start of the time selection if there is one, otherwise to the
  // caller's position. The selection is cleared afterwards.
  bool atSelection;
};

// Indexed by the mode; mode 13 takes the caller's ripple.
const TModeRow kModes[] = {
    {EPasteKind::kInsert, ERippleMode::kOff, std::nullopt, false, false},              // 1
    {EPasteKind::kInsert, ERippleMode::kTrack, std::nullopt, false, false},            // 2
    {EPasteKind::kInsert, ERippleMode::kAllTracks, std::nullopt, false, false},        // 3
    {EPasteKind::kOverwrite, ERippleMode::kOff, std::nullopt, false, false},           // 4
    {EPasteKind::kMix, ERippleMode::kOff, std::nullopt, false, false},                 // 5
    {EPasteKind::kMix, ERippleMode::kTrack, std::nullopt, false, false},               // 6
    {EPasteKind::kMix, ERippleMode::kTrack, std::nullopt, true, false},                // 7
    {EPasteKind::kMix, ERippleMode::kAllTracks, std::nullopt, false, false},           // 8
    {EPasteKind::kOverwrite, ERippleMode::kOff, ERippleMode::kOff, false, true},       // 9
    {EPasteKind::kOverwrite, ERippleMode::kOff, std::nullopt, false, true},            // 10
    {EPasteKind::kOverwrite, ERippleMode::kOff, ERippleMode::kTrack, false, true},     // 11
    {EPasteKind::kOverwrite, ERippleMode::kOff, ERippleMode::kAllTracks, false, true}, // 12
    {EPasteKind::kMix, ERippleMode::kOff, std::nullopt, false, false},                 // 13
};

const TOperation::TTemplate& MacroOf(EPasteKind kind)
{
  return kind == EPasteKind::kInsert      ? kPasteInsertClip
         : kind == EPasteKind::kOverwrite ? kPasteOverwriteClip
                                          : kPasteMixClip;
}

QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

// Such clips stay where they are when others ripple, and they are not chosen as the clip that
// follows an edit.
bool IsFixed(const TClip& clip)
{
  return clip.HasFlag(TClip::kLocked) || clip.HasFlag(TClip::kTimeLocked);
}

// Being locked in time does not protect a clip from erasing; only the full lock does. Clips of
// other media types are left alone.
bool IsErasable(const TClip& clip)
{
  const EMediaType type = clip.GetMediaReference().GetMediaType();
  return (type == EMediaType::kAudio || type == EMediaType::kVideo) && !clip.HasFlag(TClip::kLocked);
}

// The material of the source, cut to the length when one is given (the
// fit-to-selection mode): clips that start after it are left out, the others
// end with it.
void FitClipsToLength(TClipList& clips, frame_t length)
{
  // The comparisons below measure from 0, so the clips must first be brought to normalized
  // positions.
  NormalizeClipPositions(clips);
  QList<TClip*> beyond;
  for (TClip* clip : clips) {
    if (clip->GetClipStart() >= length) {
      // Collected for later, because deleting from the list while the loop runs over it would
      // upset the iteration.
      beyond << clip;
      continue;
    }
    // Ranges include their last frame, so a length of 1000 ends at frame 999. A clip at 400 to
    // 1299 has an excess of 300: it becomes 400 to 999, and its source loses 300 frames at the end
    // as well.
    const frame_t excess = clip->GetClipEnd() - (length - 1);
    if (excess > 0) {
      clip->SetPosition(TFrameRange(clip->GetClipStart(), length - 1));
      const TFrameRange& source = clip->GetSourceRange();
      clip->SetSourceRange(TFrameRange(source.first, source.last - excess));
    }
  }
  for (TClip* clip : beyond)
    clips.Delete(clip);
}

// Submits the step that brings the material in; the inserted clips (none
// when nothing came in), or why the step was refused.
TResult<QList<TClip*>> SubmitMaterial(TMontage& montage, const TPasteSource& source, frame_t position,
                                      int track, ERippleMode ripple, bool addAppendGap, frame_t fitLength)
{
  // A piece of media becomes one new clip. For a fit length of 500, a source range of 100 to 2000
  // is cut to 100 to 599; a range that is already shorter stays as it is.
  if (source.media) {
    TFrameRange range = source.range;
    if (fitLength > 0)
      range.last = std::min(range.last, range.first + fitLength - 1);
    auto operation = std::unique_ptr<TOp_InsertNewClip>(new TOp_InsertNewClip(
        montage, *source.media, source.channels, range, position, track, ripple, source.name, addAppendGap));
    // The reference is taken before the pointer is moved away. It is read further down only if the
    // step was done.
    const TOp_InsertNewClip& step = *operation;
    TSubmitResult submitted = montage.SubmitOperation(std::move(operation));
    // A false result means a refusal with an error. A step that had nothing to change counts as
    // true, so WasDone is needed to tell it from one that did something.
    if (!submitted)
      return std::move(submitted).Error();
    return WasDone(submitted) ? QList<TClip*>{step.GetClip()} : QList<TClip*>();
  }
  TClipList fitted;
  const TClipList* clips = source.clips;
  const TMarkerSequence* markers = source.markers;
  std::optional<TMontageMarkerSequence> fittedMarkers;
  // FitClipsToLength shortens and deletes clips of the list it is given, so it works on copies and
  // leaves the source untouched for the next paste.
  if (fitLength > 0) {
    QList<const TClip*> sources, copies;
    for (const TClip* clip : *source.clips) {
      TClip* copy = clip->CopyForMontage(nullptr, false, nullptr);
      fitted.Append(copy);
      sources << clip;
      copies << copy;
    }
    FitClipsToLength(fitted, fitLength);
    clips = &fitted;
    // The markers follow the fitted copies.
    if (markers) {
      fittedMarkers.emplace(*markers);
      fittedMarkers->RebindToClipCopies(sources, copies);
      markers = &*fittedMarkers;
    }
  }
  auto operation = std::unique_ptr<TOp_CopyClips>(
      new TOp_CopyClips(montage, *clips, true, position, -1, track, ripple, addAppendGap, markers));
  const TOp_CopyClips& step = *operation;
  TSubmitResult submitted = montage.SubmitOperation(std::move(operation));
  // The copies served as a pattern for the step and go whatever its result. The caller gets the
  // clips the step inserted, not these.
  fitted.DeleteAll();
  if (!submitted)
    return std::move(submitted).Error();
  return WasDone(submitted) ? step.InsertedClips() : QList<TClip*>();
}

// The time selection becomes empty, kept as the previous one, no track in it.
void ClearTimeSelection(TMontage& montage)
{
  if (!montage.HasSelection())
    return;
  // Read before the selection is cleared, because the notice carries the old range.
  const TFrameRange old = montage.GetSelection();
  for (int i = 0; i < montage.GetTrackCount(); ++i)
    montage.GetTrack(i)->SetInTimeSelection(false);
  montage.ClearSelection();
  montage.Changes().PostTimeSelection(old);
}

// A move of distance 0 of the clip alone, as the view's gesture makes one:
// the clip gets its automatic crossfades with what it overlaps and snaps
// as the user set it, recorded as a step of the paste. The selection comes
// back as it was.
TSubmitResult SettleClip(TMontage& montage, TClip& clip, ERippleMode ripple, bool snapToWaveform)
{
  // The gesture has to act on this clip alone, so the other selected clips are put aside and
  // selected again afterwards. If the clip itself was selected, it is in this list too and gets
  // its selection back.
  QList<TClip*> selected;
  for (TClip* each : montage.Clips())
    if (each->IsSelected()) {
      selected << each;
      each->Deselect();
    }
  clip.Select();
  montage.InvalidateSelection();
  TClipMoveSession::TOptions options;
  options.snapToFades = MontageSettings().snapXFade;
  options.snapToWaveform = snapToWaveform && MontageSettings().snapXFadeToWaveform;
  options.snapToWaveformOfPreceding = MontageSettings().snapXFadeToWaveformEx;
  TSubmitResult settled = ESubmitted::kNothingToChange;
  {
    // The session ends with this block, before the selection is restored, so that it works with
    // the single selected clip throughout.
    TClipMoveSession move(clip, ripple, options);
    move.MoveTo(0);
    settled = move.Commit(false);
  }
  clip.Deselect();
  // The move may have taken clips out of the montage; those must not be touched again.
  for (TClip* each : selected)
    if (montage.Clips().IndexOf(each) >= 0)
      each->Select();
  montage.InvalidateSelection();
  return settled;
}

// The insert kind's split of the clip the new clip was dropped into: its
// right part starts where the new clip's fade-out begins.
TSubmitResult SplitAroundInserted(TMontage& montage, TClip& inserted, TClip& clipToSplit, frame_t position,
                                  ERippleMode ripple)
{
  // The cut falls in the middle of the new clip's fade-in. With a position of 10000 and a fade-in
  // of 400 it is made at 10200.
  const frame_t fadeIn = inserted.GetFadeInLength();
  const frame_t at = position + fadeIn / 2;
  // A cut less than a millisecond before the clip's end, or beyond it, would leave no useful right
  // part. At 44100 Hz the limit is 44 frames.
  if (at >= clipToSplit.GetClipEnd() - montage.GetSampleRate() / 1000)
    return ESubmitted::kNothingToChange;
  // A clip that cannot be split there is left whole: the new clip goes in
  // over it all the same.
  TClip* right = nullptr;
  if (!WasDone(TOp_SplitClip::Submit(montage, clipToSplit, at, fadeIn, &right)))
    return ESubmitted::kNothingToChange;
  // The right part overlaps exactly the fade-out. If the new clip covers 10000 to 19999 with a
  // fade-out of 400, the right part is moved to start at 19600.
  const frame_t start = inserted.GetClipEnd() - inserted.GetFadeOutLength() + 1;
  if (TSubmitResult moved = MoveClipWithRipple(montage, *right, start - right->GetClipStart(), ripple);
      !moved)
    return moved;
  return SettleClip(montage, *right, ripple, true);
}

// The clip after the replaced range that follows the new material.
TClip* FollowingClip(TMontage& montage, frame_t after, int track, ERippleMode ripple)
{
  // The clip with the earliest start behind the given frame wins; of several with the same start
  // it is the first in the list. Tracks are ignored only for kAllTracks.
  TClip* best = nullptr;
  for (TClip* clip : montage.Clips())
    if (!IsFixed(*clip) && clip->GetClipStart() > after &&
        (ripple == ERippleMode::kAllTracks || clip->GetTrackIndex() == track) &&
        (!best || clip->GetClipStart() < best->GetClipStart()))
      best = clip;
  return best;
}

// The first clip of the new material (none when nothing came in), or why a
// step was refused.
TResult<TClip*> Overwrite(TMontage& montage, const TModeRow& mode, const TPasteSource& source,
                          frame_t position, int track, int pasteMode)
{
  const TFrameRange selection = montage.GetSelection();
  const bool useSelection = mode.atSelection && montage.HasSelection();
  if (useSelection)
    position = selection.first;
  // A fit length of 0 means that nothing is cut, which is the case for the other modes and when
  // there is no selection.
  const frame_t fit = pasteMode == kPasteFitSelection && useSelection ? selection.Length() : 0;
  TResult<QList<TClip*>> submitted =
      SubmitMaterial(montage, source, position, track, ERippleMode::kOff, false, fit);
  if (!submitted)
    return std::move(submitted).Error();
  const QList<TClip*>& inserted = submitted.Value();
  // The null clip is not an error yet; PasteClipAt turns it into one and takes the macro back.
  if (inserted.isEmpty())
    return nullptr;
  TClip* first = inserted.first();
  const QSet<TClip*> fresh(inserted.begin(), inserted.end());
  // The old material stays under the fades, where the crossfades need it. A new clip at 1000 to
  // 4999 with fades of 200 replaces 1200 to 4799.
  TFrameRange replaced(first->GetClipStart() + first->GetFadeInLength(),
                       first->GetClipEnd() - first->GetFadeOutLength());
  if (useSelection && pasteMode != kPasteFitSelection)
    replaced =
        TFrameRange(selection.first + first->GetFadeInLength(), selection.last - first->GetFadeOutLength());
  TClip* rightPart = nullptr;
  if (!replaced.IsEmpty()) {
    // Gathered before the erasing starts, because erasing adds and removes clips of the montage.
    // The new clips are left out, or the paste would erase its own material.
    QList<TClip*> under;
    for (TClip* clip : montage.Clips())
      if (clip->GetTrackIndex() == track && IsErasable(*clip) && !fresh.contains(clip) &&
          clip->GetClipEnd() >= replaced.first && clip->GetClipStart() <= replaced.last)
        under << clip;
    for (TClip* clip : under) {
      // EraseRangeFromClip refuses a range that reaches outside the clip, so the range is cut down
      // to the clip first.
      const TFrameRange part(std::max(replaced.first, clip->GetClipStart()),
                             std::min(replaced.last, clip->GetClipEnd()));
      TClip* right = nullptr;
      EraseRangeFromClip(montage, *clip, part, true, &right);
      if (right && right->GetClipStart() > part.last)
        rightPart = right;
    }
  }
  {
    // The replacing modes that close up behind the new material move it
    // with free overlaps, so that a constrained crossfade trims nothing.
    qint32& crossfadeMode = montage.Options().crossfadeModeOverride;
    const qint32 oldMode = crossfadeMode;
    if (mode.followingRipple.value_or(ERippleMode::kOff) != ERippleMode::kOff &&
        (MontageQueries::GetIntSettingOrDefault(montage) & 0xC))
      crossfadeMode = kCrossfadeFreeOverlap;
    const TSubmitResult settled =
        SettleClip(montage, *first, ERippleMode::kOff, pasteMode == kPasteOverwrite);
    // Put back before the result is examined, so that a refusal does not leave the changed mode in
    // the montage's options.
    crossfadeMode = oldMode;
    // A refused step refuses the paste, whose macro then takes back the rest.
    if (!settled)
      return settled.Error();
  }
  if (mode.followingRipple && useSelection) {
    // Replacing the selection moves what was left of the clip after it; the other modes look for
    // the next clip behind the replaced range.
    TClip* follower = pasteMode == kPasteReplaceSelection
                          ? rightPart
                          : (montage.Clips().IsEmpty()
                                 ? nullptr
                                 : FollowingClip(montage, replaced.last, track, *mode.followingRipple));
    // The follower moves by the difference between the new clip's end and the selection's end. For
    // a selection of 1000 to 2999 and a new end of 4999 that is 2000. With a fade-out of 200 the
    // right part goes from 2800 to 4800 and so keeps its overlap of 200 frames. A shorter clip
    // gives a negative distance.
    if (follower && !fresh.contains(follower))
      if (TSubmitResult moved = MoveClipWithRipple(montage, *follower, first->GetClipEnd() - selection.last,
                                                   *mode.followingRipple);
          !moved)
        return std::move(moved).Error();
  }
  if (mode.atSelection)
    ClearTimeSelection(montage);
  return first;
}

} // namespace

// Every check that can fail on the input alone comes before the macro starts, so those returns
// have nothing to take back. After StartMacroRecording each way out must pass through
// ValidateMacroRecording.
TResult<TClip*> PasteClipAt(TMontage& montage, const TPasteSource& source, frame_t position, int track,
                            int pasteMode, TClip* clipToSplit, ERippleMode ripple)
{
  if (pasteMode < kPasteInsert || pasteMode > kPasteMixWithRipple || !montage.GetTrack(track) ||
      (!source.media && (!source.clips || source.clips->IsEmpty())))
    return TError{Tr("Nothing can be pasted there.")};
  // A rate of 0 stands for unknown, and then the user is not asked.
  qint32 rate = 0;
  TSamplePattern pattern;
  if (source.media && source.media->GetMediaSamplePattern(pattern))
    rate = pattern.GetSampleRate();
  else if (source.clips)
    rate = ClipListSampleRate(montage, *source.clips);
  // Asked before anything is locked: the playing thread waits for nobody.
  if (rate > 0 && rate != montage.GetSampleRate() && !ConfirmSampleRateMismatchPaste(montage, rate))
    return TError::Cancelled();
  // The channel count is compared only when the source names channels; an empty mask skips the
  // check.
  if (source.media && source.channels.GetMask() &&
      source.channels.GetChannelCount() != montage.GetTrack(track)->GetChannelCount())
    return TError{Tr("The destination track has the wrong number of channels.")};
  if (source.clips) {
    // The call is made for its verdict and the failure text; the offset is not used here.
    int offset = 0;
    QString failure;
    if (!FindCopyTrackOffset(montage, *source.clips, -1, track, offset, &failure))
      return TError{failure};
  }
  // The row is copied so that the caller's ripple can be put into it without changing the table.
  TModeRow mode = kModes[pasteMode - 1];
  if (pasteMode == kPasteMixWithRipple)
    mode.ripple = ripple;
  montage.StartMacroRecording(MacroOf(mode.kind));
  TClip* first = nullptr;
  if (mode.kind == EPasteKind::kOverwrite) {
    // No first clip and an error are different answers: the error is passed on here, the missing
    // clip is handled once for both paths below.
    TResult<TClip*> written = Overwrite(montage, mode, source, position, track, pasteMode);
    if (!written) {
      montage.ValidateMacroRecording(false);
      return std::move(written).Error();
    }
    first = written.Value();
  } else {
    TResult<QList<TClip*>> inserted =
        SubmitMaterial(montage, source, position, track, mode.ripple, mode.addAppendGap, 0);
    if (!inserted) {
      montage.ValidateMacroRecording(false);
      return std::move(inserted).Error();
    }
    // value(0) gives a null pointer for an empty list, where first() would be undefined.
    first = inserted.Value().value(0);
    TSubmitResult settled = ESubmitted::kDone;
    if (first && clipToSplit && mode.kind == EPasteKind::kInsert && source.media)
      settled = SplitAroundInserted(montage, *first, *clipToSplit, position, mode.ripple);
    // A refused split skips this and goes on to the rollback. The clip is settled only if the
    // montage still contains it.
    if (settled && first && montage.Clips().IndexOf(first) >= 0)
      settled = SettleClip(montage, *first, mode.ripple, true);
    if (!settled) {
      montage.ValidateMacroRecording(false);
      return settled.Error();
    }
  }
  // Nothing came in although no step was refused, so the macro is dropped and the caller gets an
  // error instead of an empty undo step.
  if (!first) {
    montage.ValidateMacroRecording(false);
    return TError{Tr("The clip could not be inserted.")};
  }
  montage.ValidateMacroRecording(true);
  return first;
}

// --- erasing -------------------------------------------------------------------------------

int EraseRangeFromClip(TMontage& montage, TClip& clip, const TFrameRange& range, bool leaveGap,
                       TClip** rightPart)
{
  if (rightPart)
    *rightPart = nullptr;
  const frame_t s = clip.GetClipStart(), e = clip.GetClipEnd();
  // The range has to lie inside the clip. Callers with a longer range cut it down beforehand.
  if (range.IsEmpty() || range.first < s || range.last > e)
    return kEraseNothing;
  if (range.first == s && range.last == e) {
    if (!WasDone(TOp_DeleteClips::Submit(montage, {&clip})))
      return kEraseNothing;
    return kEraseDeleted;
  }
  if (range.first == s || range.last == e) {
    // The state must be recorded before the clip is changed, since this is what undo goes back to.
    const TClipEditState before(clip);
    const TFrameRange sourceBefore = clip.GetSourceRange();
    const frame_t fadeInBefore = clip.GetFadeInLength(), fadeOutBefore = clip.GetFadeOutLength();
    const bool head = range.first == s;
    const frame_t cut = range.Length();
    {
      QMutexLocker lock(montage.GetMutex());
      const TFrameRange& source = clip.GetSourceRange();
      // Position and source lose the same number of frames at the same end. Erasing 1000 to 1499
      // from a clip at 1000 to 4999 leaves 1500 to 4999, and its source starts 500 frames later.
      clip.SetPosition(head ? TFrameRange(s + cut, e) : TFrameRange(s, e - cut));
      clip.SetSourceRange(head ? TFrameRange(source.first + cut, source.last)
                               : TFrameRange(source.first, source.last - cut));
      // A fade must not be longer than what remains of its clip.
      clip.SetFadeInLengthValue(std::min(clip.GetFadeInLength(), clip.GetLength()));
      clip.SetFadeOutLengthValue(std::min(clip.GetFadeOutLength(), clip.GetLength()));
      montage.UpdateRangeFromClips();
    }
    // A refused step puts the clip back: nothing is erased that undo cannot return.
    if (!WasDone(ResizeClips(montage, {before}, std::nullopt, false, false))) {
      QMutexLocker lock(montage.GetMutex());
      clip.SetPosition(TFrameRange(s, e));
      clip.SetSourceRange(sourceBefore);
      clip.SetFadeInLengthValue(fadeInBefore);
      clip.SetFadeOutLengthValue(fadeOutBefore);
      montage.UpdateRangeFromClips();
      return kEraseNothing;
    }
    // After the head is cut, the clip itself is the part behind the range.
    if (head && rightPart)
      *rightPart = &clip;
    return head ? kEraseHead : kEraseTail;
  }
  if (!leaveGap) {
    if (!WasDone(TOp_SplitCutClip::Submit(montage, clip, range)))
      return kEraseNothing;
    return kEraseMiddleGapClosed;
  }
  // The middle is erased in a single step that also creates the right part. As above, the
  // reference is read only after the step was done.
  auto erase = std::unique_ptr<TOp_SplitEraseClip>(new TOp_SplitEraseClip(montage, clip, range, true));
  const TOp_SplitEraseClip& step = *erase;
  if (!WasDone(montage.SubmitOperation(std::move(erase))))
    return kEraseNothing;
  if (rightPart)
    *rightPart = step.RightPart();
  return kEraseMiddleGapLeft;
}

namespace {

// Erases the range from the erasable clips of the track; the part after the
// range that was left of a clip, if any.
TClip* EraseOnTrack(TMontage& montage, const TFrameRange& range, int track)
{
  QList<TClip*> concerned;
  for (TClip* clip : montage.Clips())
    if ((track < 0 || clip->GetTrackIndex() == track) && IsErasable(*clip) &&
        clip->GetClipEnd() >= range.first && clip->GetClipStart() <= range.last)
      concerned << clip;
  TClip* after = nullptr;
  for (TClip* clip : concerned) {
    const TFrameRange part(std::max(range.first, clip->GetClipStart()),
                           std::min(range.last, clip->GetClipEnd()));
    TClip* right = nullptr;
    EraseRangeFromClip(montage, *clip, part, true, &right);
    if (right)
      after = right;
  }
  return after;
}

} // namespace

// Erases the range and, with ripple, closes the gap as one undo step. Erasing 2000 to 2999 from a
// clip at 0 to 9999 leaves 0 to 1999 and 3000 to 9999; the second part then moves back by 1000 and
// lies at 2000 to 8999.
TSubmitResult DeleteSelectionRange(TMontage& montage, const TFrameRange& range, int track,
                                   ERippleMode rippleMode)
{
  montage.StartMacroRecording(kDeleteSelectionRange);
  TClip* after = EraseOnTrack(montage, range, track);
  if (rippleMode != ERippleMode::kOff && !range.IsEmpty()) {
    // What follows the range closes the gap: the part left after it, else
    // the next clip.
    TClip* follower =
        after ? after
              : FollowingClip(montage, range.last, track,
                              rippleMode == ERippleMode::kAllTracks || track < 0 ? ERippleMode::kAllTracks
                                                                                 : ERippleMode::kTrack);
    if (follower)
      if (TSubmitResult moved = MoveClipWithRipple(montage, *follower, -range.Length(), rippleMode); !moved) {
        // The erased parts come back with the refusal.
        montage.ValidateMacroRecording(false);
        return moved;
      }
  }
  ClearTimeSelection(montage);
  // The answer of the macro tells whether there is something to undo, which becomes the result of
  // the call.
  return montage.ValidateMacroRecording(true) ? ESubmitted::kDone : ESubmitted::kNothingToChange;
}

// Leaves the gap open and keeps the time selection, unlike DeleteSelectionRange.
void DeleteTimeRange(TMontage& montage, const TFrameRange& range, int track)
{
  montage.StartMacroRecording(kDeleteTimeRange);
  EraseOnTrack(montage, range, track);
  montage.ValidateMacroRecording(true);
}

void EraseRangeInAllTracks(TMontage& montage, const TFrameRange& range)
{
  // The macro around the loop makes the whole erasure one undo step, however many clips and tracks
  // it touches.
  montage.StartMacroRecording(kEraseRangeInAllTracksTemplate);
  for (int track = 0; track < montage.GetTrackCount(); ++track)
    EraseOnTrack(montage, range, track);
  montage.ValidateMacroRecording(true);
}

// Orders by start, then track, then id, and returns a negative, zero or positive number. Two clips
// with the same start on tracks 0 and 1 compare as -1. The id settles the remaining ties, so 0
// means equal ids.
int CompareClipsByPosition(const TClip& a, const TClip& b)
{
  if (a.GetClipStart() != b.GetClipStart())
    return a.GetClipStart() < b.GetClipStart() ? -1 : 1;
  if (a.GetTrackIndex() != b.GetTrackIndex())
    return a.GetTrackIndex() < b.GetTrackIndex() ? -1 : 1;
  return a.GetId() < b.GetId() ? -1 : a.GetId() > b.GetId() ? 1 : 0;
}

TSubmitResult MoveClipWithRipple(TMontage& montage, TClip& clip, frame_t delta, ERippleMode rippleMode)
{
  if (delta == 0)
    return ESubmitted::kNothingToChange;
  // The positions are noted before anything moves, because the step needs the old ones. The given
  // clip comes first; with ripple, the movable clips that start with it or later join it.
  TClipPositionList positions{TClipPosition(clip)};
  if (rippleMode != ERippleMode::kOff)
    for (TClip* other : montage.Clips())
      if (other != &clip && !IsFixed(*other) && other->GetClipStart() >= clip.GetClipStart() &&
          (rippleMode == ERippleMode::kAllTracks || other->GetTrackIndex() == clip.GetTrackIndex()))
        positions.emplace_back(*other);
  // The clips are listed separately because the positions are handed over to the step, while the
  // way back may still need the clips.
  QList<TClip*> moved;
  for (const TClipPosition& position : positions)
    moved << position.clip;
  const auto shift = [&](frame_t by) {
    QMutexLocker lock(montage.GetMutex());
    for (TClip* each : std::as_const(moved)) {
      const TFrameRange& now = each->GetPosition();
      each->SetPosition(TFrameRange(now.first + by, now.last + by));
    }
    montage.UpdateRangeFromClips();
  };
  // The clips must have moved before the submission, since the step's first Execute only checks
  // and announces the change. The null clip and the -1 say that no source was slid.
  shift(delta);
  TSubmitResult recorded = MoveClips(montage, std::move(positions), nullptr, -1, false);
  // A refused step leaves nothing moved that undo could not return.
  if (!recorded)
    shift(-delta);
  return recorded;
}
