/*
 * Copies, cuts and pastes clips and audio ranges of montages. A copy builds a separate montage
 * document from the clips and, when that holds a single audio clip, also sends the clip's source
 * range to the audio clipboard; a cut is such a copy followed by a delete operation. Pasting looks
 * first at the recorded audio range and turns to the copied montage when that range is empty, so
 * the two sources must be cleared together before new clips are copied. The recorded range follows
 * the audio clipboard through signals, once FollowAudioClipboard has connected them.
 */
#include "model/montage/MontageClipboard.h"

#include "foundation/core/TResult.h"
#include "framework/appkit/IInteraction.h"
#include "framework/appkit/TDocManager.h"
#include "framework/runtime/TAppNotices.h"
#include "model/document/AudioClipboard.h"
#include "model/document/TAudioClipboardRecord.h"
#include "model/document/TWave.h"
#include "model/document/TWaveClipboard.h"
#include "model/montage/ClipInsertOperations.h"
#include "model/montage/ClipOperations.h"
#include "model/montage/ClipPasting.h"
#include "model/montage/MontageLifeCycle.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

namespace {

// QT_TRANSLATE_NOOP just marks the text for translation. This constant is built before main, when
// no translator is installed, so the text has to be translated later, where it is shown.
const TOperation::TTemplate kPasteStereoToMidSide("PasterStereoToMidSide", 8,
                                                  QT_TRANSLATE_NOOP("TOperation",
                                                                    "Paste Stereo to Mid/Side Tracks"));

QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

// Null when the clip's reference has no medium or the medium's owner is not an audio document; the
// callers then leave the audio clipboard alone.
TWave* DocumentOf(const TClip& clip)
{
  const TAbstractMedia* medium = clip.GetMediaReference().GetMedia();
  return medium ? qobject_cast<TWave*>(medium->GetOwnerDocument()) : nullptr;
}

QString MediaTypeName(int type)
{
  switch (type) {
  case 1:
    return Tr("Picture");
  case 2:
    return Tr("Video");
  case 3:
    return Tr("Text");
  default:
    return Tr("Audio");
  }
}

// The paste checks of a source of the channels (mask) on the track.
TStatus CheckFitsTrack(const TMontage& montage, int track, int mediaType, quint64 channels,
                       int sourceChannels, bool pair)
{
  const TAudioTrack* target = montage.GetTrack(track);
  if (!target)
    return TError{Tr("Nothing can be pasted there.")};
  if (mediaType != int(target->GetMediaType()))
    return TError{Tr("Media type mismatch: the clip is of type \"%1\" while the track is of type \"%2\".")
                      .arg(MediaTypeName(mediaType), MediaTypeName(int(target->GetMediaType())))};
  // The channel rules below concern audio tracks; for another type, matching the track's type is
  // enough.
  if (target->GetMediaType() != EMediaType::kAudio)
    return {};
  if ((channels & 2) && sourceChannels == 1)
    return TError{};
  // The two lowest bits are the channels compared: mask 3 counts as stereo, masks 1 and 2 as mono.
  const bool both = (channels & 3) == 3;
  if (target->GetChannelCount() == 2 && !both)
    return TError{
        Tr("The current clipboard contains mono audio data. You cannot paste it into a stereo track.")};
  // A linked pair may take stereo although its tracks are mono, because PasteInMontage then gives
  // each track one channel.
  if (!pair && target->GetChannelCount() == 1 && both)
    return TError{
        Tr("The current clipboard contains stereo audio data. You cannot paste it into a mono track.")};
  return {};
}

// The gap request wins over the montage's ripple mode. Without it, ripple off gives a plain mix
// and every other mode gives the track ripple.
int MixModeOf(const TMontage& montage, bool keepGap)
{
  return keepGap                                        ? kPasteMixRippleTrackWithGap
         : montage.GetRippleMode() == ERippleMode::kOff ? kPasteMix
                                                        : kPasteMixRippleTrack;
}

TStatus Pasted(const TResult<TClip*>& pasted)
{
  if (!pasted)
    return pasted.Error();
  return {};
}

} // namespace

TMontageClipboard& TMontageClipboard::Instance()
{
  // The copy is a document: the manager must outlive the clipboard.
  TDocManager::Instance();
  static TMontageClipboard clipboard;
  return clipboard;
}

TMontageClipboard::~TMontageClipboard()
{
  Clear();
}

void TMontageClipboard::FollowAudioClipboard()
{
  // A second call would connect the lambdas again and handle each signal twice.
  if (m_following)
    return;
  m_following = true;
  TAudioClipboardRecord& record = TAudioClipboardRecord::Instance();
  connect(&record, &TAudioClipboardRecord::SignalRecorded, this,
          [this](const TWave* media, frame_t first, frame_t last, qint64 channelMode) {
            // The record hands out a const document, but pasting needs its media through a
            // non-const one. The QPointer turns null when the document is deleted, which makes the
            // range empty.
            m_audio.document = const_cast<TWave*>(media);
            m_audio.range = TFrameRange(first, last);
            // A positive mode is taken as the channel mask itself. For 0 or less the document's
            // own mask stands in, so a document with mask 1 gives 1; without a document it is 3.
            m_audio.channels = channelMode > 0 ? quint64(channelMode) : media ? media->GetChannelMask() : 3;
          });
  connect(&record, &TAudioClipboardRecord::SignalCleared, this, [this] { m_audio = TAudioRangeInfo(); });
}

const TMontage* TMontageClipboard::Copy() const
{
  // Null when nothing was copied, and also after the copy was deleted together with the other
  // documents.
  return qobject_cast<const TMontage*>(m_copy.data());
}

void TMontageClipboard::Clear()
{
  // The QPointer is already null if closing the documents deleted the copy, and deleting null does
  // nothing.
  delete m_copy.data();
  m_copy.clear();
  m_audio = TAudioRangeInfo();
}

void CopyClipsToClipboard(TMontage& montage, int copyMode)
{
  TMontageClipboard& clipboard = TMontageClipboard::Instance();
  // PasteInMontage prefers an audio range, so one left from an earlier copy would be pasted
  // instead of these clips.
  ClearAudioClipboard();
  clipboard.Clear();
  TMontageCopyRequest request;
  request.source = &montage;
  request.copyMode = copyMode;
  // The QPointer does not own the document: after release() it is Clear that deletes it.
  clipboard.m_copy = CreateCopy(request).release();
  emit clipboard.SignalMontageClipboardEvent();
  const TMontage& copy = *clipboard.Copy();
  if (copy.Clips().Count() != 1)
    return;
  const TClip& clip = *copy.Clips().First();
  TWave* document = DocumentOf(clip);
  if (clip.GetClipType() != 0 || !document)
    return;
  // Read from the copied clip, so the range is in frames of the audio file and not of the montage.
  const TFrameRange& source = clip.GetSourceRange();
  // The clips are on the montage clipboard; the audio copy is an extra,
  // whose failure leaves them there.
  (void)ResultOf(QString(), [&] {
    TWaveClipboard::CopyToAudioClipboard(*document, source.first, source.last, clip.GetChannelSet().GetMask(),
                                         true);
  });
  emit TAppNotices::Instance().SignalUpdatedAudioClipboard();
}

void CopyFocusedClip(TMontage& montage)
{
  CopyClipsToClipboard(montage, kCopyFocusedClip);
}

TSubmitResult CutActiveClip(TMontage& montage)
{
  TClip* active = montage.GetActiveClip();
  // Leaves before the copy, so that the clipboard keeps its content when there is nothing to cut.
  if (!active)
    return ESubmitted::kNothingToChange;
  CopyClipsToClipboard(montage, kCopyFocusedClip);
  return TOp_DeleteClips::Submit(montage, {active});
}

TSubmitResult CutSelectedClips(TMontage& montage)
{
  CopyClipsToClipboard(montage, kCopySelectedClips);
  return DeleteSelectedClips(montage, false);
}

TSubmitResult DeleteSelectedClips(TMontage& montage, bool ask)
{
  // Gathered in a list first, as the operation removes clips from the container walked here.
  QList<TClip*> selected;
  for (TClip* clip : montage.Clips())
    if (clip->IsSelected())
      selected << clip;
  if (selected.isEmpty())
    return ESubmitted::kNothingToChange;
  // A single clip is deleted without a question even when asking is on; with three selected, the
  // user is asked about 3 clips.
  if (ask && selected.size() >= 2 &&
      !g_interaction->Ask({Tr("%1 clips will be deleted. Are you sure?").arg(selected.size()),
                           TQuestion::EButtons::kOkCancel, true}))
    return TError::Cancelled();
  return TOp_DeleteClips::Submit(montage, selected);
}

bool CopyClipRangeToAudioClipboard(TMontage&, TClip& clip, TFrameRange& range)
{
  // Written back even when the answer is false, so callers must not count on their old range
  // afterwards.
  range = TFrameRange(std::max(range.first, clip.GetClipStart()), std::min(range.last, clip.GetClipEnd()));
  TWave* document = DocumentOf(clip);
  if (range.IsEmpty() || clip.GetClipType() != 0 || !document)
    return false;
  const TFrameRange& source = clip.GetSourceRange();
  // Moves montage frames to source frames. With the clip starting at 1000 and its source at 200,
  // the range 1500 to 2500 becomes 700 to 1700; both ends stop at the last source frame.
  const frame_t first = std::min(source.first + range.first - clip.GetClipStart(), source.last);
  const frame_t last = std::min(source.first + range.last - clip.GetClipStart(), source.last);
  if (!ResultOf(QString(), [&] {
        TWaveClipboard::CopyToAudioClipboard(*document, first, last, clip.GetChannelSet().GetMask(), true);
      }))
    return false;
  emit TAppNotices::Instance().SignalUpdatedAudioClipboard();
  return true;
}

TSubmitResult CutClipRange(TMontage& montage, TClip& clip, const TFrameRange& range)
{
  // A copy, since the clamping writes to its argument, and the deletion must cover exactly the
  // frames that were copied.
  TFrameRange clamped = range;
  const int track = clip.GetTrackIndex();
  if (!CopyClipRangeToAudioClipboard(montage, clip, clamped))
    return ESubmitted::kNothingToChange;
  bool anyTrack = false;
  for (int i = 0; i < montage.GetTrackCount(); ++i)
    anyTrack = anyTrack || montage.GetTrack(i)->IsInTimeSelection();
  if (anyTrack)
    return DeleteSelectionRange(montage, clamped, track, montage.GetRippleMode());
  // The montage stays unchanged, but the range has been copied to the audio clipboard by now.
  return ESubmitted::kNothingToChange;
}

TStatus PasteClips(TMontage& montage, const TMontage& copy, frame_t position, int track, bool keepGap)
{
  if (copy.Clips().IsEmpty())
    return {};
  if (copy.Clips().Count() == 1) {
    const TClip& clip = *copy.Clips().First();
    if (TStatus fits = CheckFitsTrack(montage, track, clip.GetClipType(), clip.GetChannelSet().GetMask(),
                                      clip.GetChannelSet().GetChannelCount(), false);
        !fits)
      return fits;
    TPasteSource source;
    source.clips = &copy.Clips();
    source.markers = copy.GetMarkerSequence();
    return Pasted(PasteClipAt(montage, source, position, track, MixModeOf(montage, keepGap)));
  }
  int offset = 0;
  QString failure;
  // Called for its answer: on failure its text becomes the error, and no operation is submitted.
  if (!FindCopyTrackOffset(montage, copy.Clips(), -1, track, offset, &failure))
    return TError{failure};
  const TSubmitResult pasted = montage.SubmitOperation(std::unique_ptr<TOp_CopyClips>(
      new TOp_CopyClips(montage, copy.Clips(), true, position, -1, track, montage.GetRippleMode(), false,
                        copy.GetMarkerSequence())));
  if (!pasted)
    return pasted.Error();
  // A submission can go without an error and still change nothing; the user is told of that too.
  if (!WasDone(pasted))
    return TError{Tr("The clips could not be pasted.")};
  return {};
}

TStatus PasteInMontage(TMontage& montage, int track, frame_t position)
{
  const TMontageClipboard& clipboard = TMontageClipboard::Instance();
  const TAudioRangeInfo audio = clipboard.AudioRange();
  if (audio.IsEmpty()) {
    if (clipboard.Copy())
      return PasteClips(montage, *clipboard.Copy(), position, track, false);
    return {};
  }
  TWave& document = *audio.document;
  // The document may have become shorter since the copy. The last frame is included, so a range of
  // 0 to 999 needs a length of 1000; otherwise nothing is pasted and no error is given.
  if (document.GetLength() < audio.range.last + 1)
    return {};
  quint64 channels = audio.channels & document.GetChannelMask();
  // A stereo range on a linked mono pair: its channels on the pair's tracks.
  int first = track;
  const TAudioTrack* target = montage.GetTrack(track);
  // Links 4 and 5 mark the first and second track of a pair. A paste aimed at track 3, the second
  // one, therefore starts at track 2.
  if (target && target->GetPairLink() == 5 && track > 0 && montage.GetTrack(track - 1)->GetPairLink() == 4)
    first = track - 1;
  const TAudioTrack* next = montage.GetTrack(first + 1);
  const bool pair = document.GetChannelMask() == 3 && montage.GetTrack(first) &&
                    montage.GetTrack(first)->GetPairLink() == 4 && next && next->GetPairLink() == 5;
  // A pair takes both channels, even if one alone was copied; otherwise the paste returns to the
  // track asked for.
  if (pair)
    channels = 3;
  else
    first = track;
  if (TStatus fits = CheckFitsTrack(montage, first, 0, channels, document.GetChannelCount(), pair); !fits)
    return fits;
  const int mode = MixModeOf(montage, false);
  TPasteSource source;
  source.media = &document.Media();
  source.range = audio.range;
  if (!pair) {
    source.channels = TChannelSet(CountBits64(channels), channels);
    return Pasted(PasteClipAt(montage, source, position, first, mode, nullptr, montage.GetRippleMode()));
  }
  // Joins both pastes into one undo step. Nothing may return between here and
  // ValidateMacroRecording, or the recording would stay open.
  montage.StartMacroRecording(kPasteStereoToMidSide);
  // Mask 1 goes to the pair's first track and, below, mask 2 to the second.
  source.channels = TChannelSet(1, 1);
  TResult<TClip*> left =
      PasteClipAt(montage, source, position, first, mode, nullptr, montage.GetRippleMode());
  source.channels = TChannelSet(1, 2);
  TResult<TClip*> right =
      PasteClipAt(montage, source, position, first + 1, mode, nullptr, montage.GetRippleMode());
  montage.ValidateMacroRecording(left && right);
  // When both pastes failed, the first one's error is reported.
  return !left ? Pasted(left) : Pasted(right);
}

bool CanPasteInMontage()
{
  const TMontageClipboard& clipboard = TMontageClipboard::Instance();
  // Tests just that there is a source; PasteInMontage may still refuse it because of the track or
  // its channels.
  return !clipboard.AudioRange().IsEmpty() || clipboard.Copy() != nullptr;
}
