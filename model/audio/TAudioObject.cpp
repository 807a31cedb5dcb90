/*
 * Holds an audio document's positions, selection and processing counter, and passes playback
 * requests to the engine through g_audioPlaybackHook. Cursor and selection changes are stored
 * first and then announced by a signal, so a slot reads the new values. While the document plays,
 * its position comes from the hook, otherwise from the cursor; marker jumps and the context
 * position build on that one answer. The clip queries and the cue sheet give empty answers here,
 * which subclasses override. The counter methods make their changes through
 * TMultithreadedAudioObjectList, and the destructor takes the document off that list.
 */
#include "model/audio/TAudioObject.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/CallSlotAsync.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TAudioControllerNotices.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/audio/TMultithreadedAudioObjectList.h"
#include "model/audio/WorkspaceBlocking.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {
// The document signals travel through queued connections too.
void RegisterAudioObjectMetaTypes()
{
  // The static's initializer runs once, even with several threads constructing documents; later
  // calls only test it. Queued connections need the pointer type registered because they copy the
  // signal's arguments.
  static const bool registered = [] {
    RegisterAudioCoreMetaTypes();
    qRegisterMetaType<const TAudioObject*>("const TAudioObject*");
    return true;
  }();
  Q_UNUSED(registered);
}
} // namespace

TAudioObject::TAudioObject(const TSamplePattern& pattern, TDocFactory* factory, const QString& name,
                           const QString& title)
    : TDocument(factory, name, title), TSamplePattern(pattern)
{
  RegisterAudioObjectMetaTypes();
}

TAudioObject::TAudioObject(const TAudioObject& source, TDocFactory* factory, const QString& name,
                           const QString& title)
    : TDocument(factory, name, title), TSamplePattern(source)
{
  RegisterAudioObjectMetaTypes();
  // The TDocument base is built from the factory and names, not from the source. The processing
  // counter, the blocking state and the context-menu position are not taken over, so a copy of a
  // document being processed starts with a counter of 0.
  m_cursor = source.m_cursor;
  m_playStartPosition = source.m_playStartPosition;
  m_resumePosition = source.m_resumePosition;
  m_selectionStart = source.m_selectionStart;
  m_selectionEnd = source.m_selectionEnd;
  m_previousSelection = source.m_previousSelection;
  // An atomic cannot be copied, so its value is loaded and stored.
  m_stateFlags = source.m_stateFlags.load();
  m_limitedLifeFlag = source.m_limitedLifeFlag;
  m_useMasterSection = source.m_useMasterSection;
  m_lastPlaybackRequest = source.m_lastPlaybackRequest;
  m_ownerDocument = source.m_ownerDocument;
  m_sourceDocument = source.m_sourceDocument;
  // Both documents share one record afterwards; a change made through either pointer shows in the
  // other.
  m_samplerRecord = source.m_samplerRecord;
  SetOriginatorId(source.GetOriginatorId());
}

TAudioObject::~TAudioObject()
{
  // The list of documents being processed must not name it any more.
  TMultithreadedAudioObjectList::Forget(this);
}

// --- Clips --------------------------------------------------------------------

IMontageClip* TAudioObject::GetFocusedClip(bool) const
{
  return nullptr;
}

int TAudioObject::GetFocusedTrack() const
{
  return -1;
}

IMontageClip* TAudioObject::FindClipById(int) const
{
  return nullptr;
}

IMontageClip* TAudioObject::FindClipStartingAtOrAfter(int, frame_t, int) const
{
  return nullptr;
}

IMontageClip* TAudioObject::FindClipStartingAtOrBefore(int, frame_t, int) const
{
  return nullptr;
}

IMontageClip* TAudioObject::FindClipEndingBefore(int, frame_t, int) const
{
  return nullptr;
}

IMontageClip* TAudioObject::FindClipEndingAtOrAfter(int, frame_t) const
{
  return nullptr;
}

void TAudioObject::CollectClipsAt(frame_t, QList<IMontageClip*>&) const {}

// --- Playback -----------------------------------------------------------------

bool TAudioObject::IsBeingPlayed() const
{
  return g_audioPlaybackHook->IsPlayingDocument(*this);
}

void TAudioObject::StopPlayback()
{
  // Also a start the engine's thread has not made the source of yet: what
  // follows a stop may change or delete the document.
  if (g_audioPlaybackHook->UsesDocument(*this))
    g_audioPlaybackHook->StopPlayback(*this);
}

void TAudioObject::RestartWithDefaultRange()
{
  if (IsBeingPlayed())
    g_audioPlaybackHook->RestartWithDefaultRange(*this);
}

frame_t TAudioObject::GetPlaybackPosition(bool* isPlaying, int flags) const
{
  // Asked once, so the flag handed back and the choice of position below agree even if playback
  // ends in between.
  const bool playing = IsBeingPlayed();
  if (isPlaying)
    *isPlaying = playing;
  return playing ? g_audioPlaybackHook->GetPlaybackPosition(*this, flags) : m_cursor;
}

frame_t TAudioObject::GetPlaybackPosition(const TAudioObject* document, bool* isPlaying, int flags)
{
  if (!document) {
    if (isPlaying)
      *isPlaying = false;
    return 0;
  }
  return document->GetPlaybackPosition(isPlaying, flags);
}

frame_t TAudioObject::GetContextPosition() const
{
  // Frame 0 is a valid clicked position; only a negative value means that no menu is open.
  return m_contextMenuPosition >= 0 ? m_contextMenuPosition : GetPlaybackPosition();
}

void TAudioObject::DoAfterStopCommand(frame_t reference, frame_t stop, bool wasPlaying, bool fromStopMessage,
                                      bool endReached, bool returnToStart)
{
  Q_UNUSED(fromStopMessage);
  // In these cases the play-start position and its flag stay as they are.
  if (wasPlaying || IsBlocking() || WorkspaceBlocking().modalWindowOpen)
    return;

  frame_t position;
  if (returnToStart)
    position = reference;
  else if (endReached) {
    // A stop within the last quarter second counts as having played to the end. At 48000 Hz with a
    // length of 480000 the limit is 468000: a stop at 400000 is kept, one at 470000 gives the
    // reference.
    const frame_t quarterSecond = GetSampleRate() / 4;
    position = stop >= 0 && stop < GetLength() - quarterSecond ? stop : reference;
  } else if (stop < 0) {
    // A negative stop means no stop position is known: the nearest playback-start marker at or
    // before the reference decides, then the selection start, which is 0 once the selection has
    // been cleared.
    const TMarkerSequence* markers = GetMarkerSequence();
    const TMarker* start =
        markers ? markers->FindAtOrBefore(reference, nullptr, false, MarkerTypeBit(kMarkerPlaybackStart))
                : nullptr;
    position = start ? start->GetPosition() : m_selectionStart;
  } else
    position = IsCursorMovedByUser() ? m_cursor : stop;
  SetPlayStartPosition(position);
}

void TAudioObject::ApplyPreAndPostRoll(TFrameRange& range, const TRollTimes& rolls) const
{
  // Whole frames of the time, as the transport counts its roll steps.
  const auto frames = [this](int ms) { return frame_t(std::trunc(GetSampleRate() * (ms * 0.001))); };
  // At 44100 Hz a pre-roll of 500 ms is 22050 frames: a range starting at 30000 then starts at
  // 7950, one starting at 10000 at 0.
  if (rolls.preRollMs > 0)
    range.first = std::max<frame_t>(0, range.first - frames(rolls.preRollMs));
  if (rolls.postRollMs > 0) {
    // The range's end is inclusive, hence length - 1; the outer max keeps it at 0 for an empty
    // document.
    const frame_t last = std::max<frame_t>(0, GetLength() - 1);
    range.last = std::min(last, range.last + frames(rolls.postRollMs));
  }
}

bool TAudioObject::SetUseMasterSection(bool use)
{
  if (use == m_useMasterSection)
    return false;
  m_useMasterSection = use;
  emit SignalUseMasterSection();
  if (IsBeingPlayed())
    CallSlotAsync(g_audioPlaybackHook->GetStopThenPlayAgainTarget(), "_StopThenPlayAgain");
  return true;
}

// --- Audio properties -----------------------------------------------------------

void TAudioObject::SetAudioProperties(const TSamplePattern& pattern)
{
  // Each property is stored and announced before the next is compared, so a directly connected
  // slot on this signal still reads the old format and channels if those differ too.
  if (SetSampleRate(pattern.GetSampleRate()))
    emit SignalUpdatedSampleRate();
  if (pattern.GetFormatCode() != GetFormatCode()) {
    SetFormatCode(pattern.GetFormatCode());
    emit SignalUpdatedBitFormat();
  }
  // The count alone is not enough: two patterns can both have two channels and yet differ in their
  // masks.
  if (pattern.GetChannelCount() != GetChannelCount() || pattern.GetChannelMask() != GetChannelMask()) {
    m_channels = pattern.ChannelSet();
    emit SignalUpdatedChannels();
  }
}

// --- Positions and selection ------------------------------------------------------

frame_t TAudioObject::ClampToDocument(frame_t position) const
{
  // The upper bound is the length itself, so the cursor can stand just behind the last frame. The
  // max keeps the bounds in order, which std::clamp requires.
  return std::clamp<frame_t>(position, 0, std::max<frame_t>(0, GetLength()));
}

void TAudioObject::StoreCursor(frame_t position, BUserAction user)
{
  // Ends feedback between views: a slot that sets the same position again emits nothing.
  if (position == m_cursor)
    return;
  m_cursor = position;
  emit SignalNewCursorPosition(this, user);
}

void TAudioObject::SetCursor(frame_t position, BUserAction user)
{
  // Clamped before the comparison, so a request beyond the end does not move playback again when
  // the cursor already stands there.
  position = ClampToDocument(position);
  // Must come before StoreCursor, which overwrites the m_cursor this test compares with.
  if (IsBeingPlayed() && position != m_cursor)
    g_audioPlaybackHook->MovePlaybackTo(*this, position);
  StoreCursor(position, user);
}

void TAudioObject::SetCursorPosition(frame_t position, BUserAction user)
{
  StoreCursor(ClampToDocument(position), user);
}

void TAudioObject::SetCursorMovedByUser(bool moved)
{
  SetStateFlag(kStateCursorMovedByUser, moved);
}

void TAudioObject::SetPlayStartPosition(frame_t position)
{
  m_playStartPosition = position;
  // Position 0 is also the default, so the flag tells a position that was set from one that was
  // not.
  m_stateFlags |= kStatePlayStartSet;
}

void TAudioObject::SetSelection(frame_t start, frame_t end, BUserAction user)
{
  // An end equal to the start is a selection of one frame; only a smaller end empties it.
  if (end < start) {
    ClearSelection();
    return;
  }
  if (start == m_selectionStart && end == m_selectionEnd)
    return;
  m_selectionStart = start;
  m_selectionEnd = end;
  emit SignalUpdatedSelectedRange(this, user);
}

void TAudioObject::ClearSelection()
{
  // Without this return a second clear would overwrite the previous selection with an empty one.
  if (!HasSelection())
    return;
  m_previousSelection = GetSelection();
  m_selectionStart = 0;
  m_selectionEnd = -1;
  emit SignalUpdatedSelectedRange(this, false);
}

bool TAudioObject::IsWholeFileSelected() const
{
  // With a length of 1000 this is 0 to 999. HasSelection is needed for an empty document, where
  // the cleared selection 0, -1 would otherwise match.
  return HasSelection() && m_selectionStart == 0 && m_selectionEnd == GetLength() - 1;
}

frame_t TAudioObject::GetPlayRangeEnd(frame_t from) const
{
  // With 100 to 300 selected, a start from 200 gives 300, while one from 500 gives the document's
  // length.
  return HasSelection() && m_selectionEnd >= from ? m_selectionEnd : GetLength();
}

// --- Markers --------------------------------------------------------------------------

namespace {
// The marker jumps look back one second further while playing, so that a
// jump lands before the marker just passed.
TMarker* JumpToMarker(TAudioObject& document, TMarker* marker, bool playing)
{
  // Lets both callers pass on a search that found nothing.
  if (!marker)
    return nullptr;
  // Playback moves without touching m_cursor here; the flag comes from the same query as the
  // searched position.
  if (playing)
    g_audioPlaybackHook->MovePlaybackTo(document, marker->GetPosition());
  else
    document.SetCursor(marker->GetPosition(), true);
  return marker;
}
} // namespace

TMarker* TAudioObject::GotoPreviousMarker(qint32 typeMask)
{
  const TMarkerSequence* markers = GetMarkerSequence();
  if (!markers)
    return nullptr;
  bool playing = false;
  frame_t reference = GetPlaybackPosition(&playing);
  // With a marker at 96000 and playback at 100000, 48000 Hz gives a reference of 52000, so
  // repeated jumps get past that marker instead of returning to it.
  if (playing)
    reference -= GetSampleRate();
  return JumpToMarker(*this, markers->FindPrevious(reference, nullptr, true, typeMask), playing);
}

TMarker* TAudioObject::GotoNextMarker(qint32 typeMask)
{
  const TMarkerSequence* markers = GetMarkerSequence();
  if (!markers)
    return nullptr;
  bool playing = false;
  const frame_t reference = GetPlaybackPosition(&playing);
  return JumpToMarker(*this, markers->FindNext(reference, nullptr, true, typeMask), playing);
}

// --- Being processed ----------------------------------------------------------------------

void TAudioObject::SetProcessingCount(qint32 count)
{
  TMultithreadedAudioObjectList::ChangeCounter(*this, [&] { m_processingCount.store(count); });
}

bool TAudioObject::SetBeingProcessed()
{
  bool set = false;
  // The lambda writes to a local by reference, so this relies on ChangeCounter running it before
  // returning.
  TMultithreadedAudioObjectList::ChangeCounter(*this, [&] {
    qint32 expected = 0;
    // Test and change are one step, so of two threads claiming the document at once only one gets
    // true. A failed exchange writes the current count into expected and leaves the counter alone.
    set = m_processingCount.compare_exchange_strong(expected, 1);
  });
  return set;
}

qint32 TAudioObject::ClearBeingProcessed()
{
  qint32 previous = 0;
  TMultithreadedAudioObjectList::ChangeCounter(*this, [&] { previous = m_processingCount.exchange(0); });
  return previous;
}

TStatus TAudioObject::CanStartProcessing() const
{
  // Only a look at the counter, which claims nothing; SetBeingProcessed does the claiming and can
  // still answer false afterwards.
  if (!IsBeingProcessed())
    return {};
  return TError{QCoreApplication::translate("QFile", "This file is already being processed.")};
}

TError TAudioObject::BeingEditedError() const
{
  return TError{QCoreApplication::translate("QFile",
                                            "This operation is not possible because \"%1\" is already "
                                            "being edited.")
                    .arg(GetFormTitle(kTitleEditWarning))};
}

// --- State --------------------------------------------------------------------------------------

void TAudioObject::SetStateFlag(qint32 flag, bool on)
{
  // Each branch is a single atomic operation, so a flag changed by another thread at the same
  // moment is not lost.
  if (on)
    m_stateFlags |= flag;
  else
    m_stateFlags &= ~flag;
}

// --- Texts, exports -------------------------------------------------------------------------------

QString TAudioObject::GetFormTitle(int form) const
{
  // The plain and job forms, like unknown values, take the default title.
  switch (form) {
  case kTitleMessage:
  case kTitleEditWarning:
    return GetTitle(kTitleWithExtension);
  default:
    return GetTitle(0);
  }
}

bool TAudioObject::WriteCueSheet(const TFileName&, const TFileName&, frame_t, bool) const
{
  return false;
}

// --- Remote control -----------------------------------------------------------------------------

// The views and the transport bar stand above the document: it tells them
// what the controller asks, and they act.
void TAudioObject::ApplyControllerDelta(const QString& parameter, double value, int unit)
{
  TAudioControllerNotices& notices = TAudioControllerNotices::Instance();
  if (parameter == QLatin1String("MoveCursor")) {
    // The sign becomes the direction and the size the amount: -2.5 is sent as direction 2 with
    // 2.5. A value of 0 is still sent, with direction 0.
    const int direction = value > 0 ? 1 : value < 0 ? 2 : 0;
    emit notices.SignalMoveCursorRequested(this, direction, unit, std::abs(value));
  } else if (parameter == QLatin1String("GotoPrevAnchor"))
    emit notices.SignalAnchorStepRequested(false);
  else if (parameter == QLatin1String("GotoNextAnchor"))
    emit notices.SignalAnchorStepRequested(true);
  else if (parameter == QLatin1String("CursorForwards"))
    emit notices.SignalCursorStepRequested(this, true);
  else if (parameter == QLatin1String("CursorBackwards"))
    emit notices.SignalCursorStepRequested(this, false);
}

void TAudioObject::ApplyControllerValue(const QString& parameter, double value)
{
  Q_UNUSED(parameter);
  Q_UNUSED(value);
}

double TAudioObject::GetControllerValue(const QString& parameter) const
{
  Q_UNUSED(parameter);
  return -1;
}

// --- Stored form ------------------------------------------------------------------------------------

void TAudioObject::WriteState(TTaggedOutputStream& stream, const char* section) const
{
  TTaggedSectionScope scope(stream, section);
  stream.SetValue(static_cast<long long>(m_selectionStart), "sr", 0);
  stream.SetValue(static_cast<long long>(m_selectionEnd), "sr", 1);
  stream.SetValue(static_cast<long long>(m_cursor), "ca");
}

void TAudioObject::RestoreState(TTaggedInputStream& stream, const char* section)
{
  TTaggedSectionScope scope(stream, section);
  // A missing section leaves the current selection and cursor untouched.
  if (!scope.Exists())
    return;
  // Missing entries fall back to an empty selection and cursor 0. The fields are set directly,
  // without clamping to the length or signals.
  m_selectionStart = stream.GetValue(0LL, "sr", 0);
  m_selectionEnd = stream.GetValue(-1LL, "sr", 1);
  m_cursor = stream.GetValue(0LL, "ca");
}

TCdTrackVariables CdTrackVariablesOf(const TAudioObject* document)
{
  TCdTrackVariables variables;
  if (document)
    document->GetCdVariables(variables);
  return variables;
}

TWave* AudioFileOf(QObject* document)
{
  // qobject_cast gives null for a null pointer as well as for an object of another class.
  auto* audio = qobject_cast<TAudioObject*>(document);
  return audio ? audio->AsAudioFile() : nullptr;
}

const TWave* AudioFileOf(const QObject* document)
{
  // The cast only serves to reuse the overload above; the result is const again on return.
  return AudioFileOf(const_cast<QObject*>(document));
}

TMontage* MontageOf(QObject* document)
{
  auto* audio = qobject_cast<TAudioObject*>(document);
  return audio ? audio->AsMontage() : nullptr;
}
