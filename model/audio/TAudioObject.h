#pragma once

// The base of the audio documents (audio files and montages): edit cursor,
// selection, play-start and resume positions, the sample pattern, state
// flags, the being-processed counter and the playback requests. Playback,
// transport and views are reached through the hooks of AudioObjectHooks.h.
//
// Error policy of the audio value types and the document base: invalid
// values are clamped or refused with a false result; refusals the user must
// see go through the marker-message hook; nothing here throws.

#include "foundation/core/TMultithreadedObject.h"
#include "foundation/core/TResult.h"
#include "foundation/variables/TCdTrackVariables.h"
#include "framework/appkit/TDocument.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/EPlayKind.h"
#include "model/audio/TPlayRange.h"
#include "model/audio/TSamplePattern.h"

#include <QList>
#include <QPointer>

#include <atomic>
#include <memory>

class IMontageClip;
class TMarker;
class TMontage;
class TMarkerSequence;
class TTaggedInputStream;
class TTaggedOutputStream;
class TTimeFormat;
class TWave;
struct TSamplerInfo;

// The pre-roll and the post-roll of a play command in milliseconds (0:
// none). The transport's settings and the keys held when the command came
// decide them, so the caller hands them over.
struct TRollTimes
{
  int preRollMs = 0;
  int postRollMs = 0;
};

class TAudioObject : public TDocument, public TSamplePattern, public TMultithreadedObject
{
  Q_OBJECT
public:
  // Values of the state flags.
  enum EStateFlag
  {
    kStatePlayStartSet = 0x1,
    kStateCursorMovedByUser = 0x2,
    kStateRenderingCopy = 0x4 // a temporary copy made only for a rendering
  };
  // Forms of GetFormTitle.
  enum ETitleForm
  {
    kTitlePlain = 1,
    kTitleJob = 2,
    kTitleMessage = 3,
    kTitleEditWarning = 5
  };

  TAudioObject(const TSamplePattern& pattern, TDocFactory* factory, const QString& name = QString(),
               const QString& title = QString());
  // A new document with the cursor, selection, positions, pattern, flags
  // and playback settings of the source (the montage copy).
  TAudioObject(const TAudioObject& source, TDocFactory* factory, const QString& name = QString(),
               const QString& title = QString());
  ~TAudioObject() override;

  // --- Clips ---------------------------------------------------------------
  // What navigation and the transport's ranges and anchors ask of a
  // document's clips; a document without clips (an audio file) finds none.
  // The focused clip as last found; with refind, kept while it holds the
  // edit cursor, else the first audio clip holding it (on the focused track
  // when one is focused). Null when none.
  virtual IMontageClip* GetFocusedClip(bool refind = false) const;
  // The focused track's index; -1 none.
  virtual int GetFocusedTrack() const;
  // The clip with that unique id; 0 never matches.
  virtual IMontageClip* FindClipById(int id) const;
  // Clip searches over the clip list; a type of -1 and a track of -1 mean
  // any. A clip that meets the bound exactly is returned at once.
  // The smallest start at or after the position.
  virtual IMontageClip* FindClipStartingAtOrAfter(int clipType, frame_t position, int track = -1) const;
  // The greatest start at or before the position.
  virtual IMontageClip* FindClipStartingAtOrBefore(int clipType, frame_t position, int track = -1) const;
  // The greatest end before the position.
  virtual IMontageClip* FindClipEndingBefore(int clipType, frame_t position, int track = -1) const;
  // The smallest end among the clips whose end + 1 is at or after the position.
  virtual IMontageClip* FindClipEndingAtOrAfter(int clipType, frame_t position) const;
  // Appends every clip whose range holds the position, in clip-list order.
  virtual void CollectClipsAt(frame_t position, QList<IMontageClip*>& clips) const;

  // --- Kind and playback ---------------------------------------------------
  virtual bool IsMontage() const { return false; }
  virtual int GetAudioObjectKind() const { return 0; }
  // The document as the kind it is, for a window that shows what only that
  // kind has (an audio file's format and sample attributes, a montage's
  // output): each kind answers for itself, so no window casts on the kind.
  virtual TWave* AsAudioFile() { return nullptr; }
  virtual TMontage* AsMontage() { return nullptr; }
  const TWave* AsAudioFile() const { return const_cast<TAudioObject*>(this)->AsAudioFile(); }
  const TMontage* AsMontage() const { return const_cast<TAudioObject*>(this)->AsMontage(); }
  virtual bool IsBeingPlayed() const;
  bool IsPlaying() const { return IsBeingPlayed(); }
  // Stops the playback of the document, also one still starting, and waits
  // for the engine to let go of it.
  virtual void StopPlayback();
  // True before a sample collector is made for a playback of the document,
  // false once that playback ended.
  virtual void NotifyPlayback(bool starting) { Q_UNUSED(starting); }
  // Restarts a running playback of the document with its default range
  // (the engine's DefaultPlayRange).
  void RestartWithDefaultRange();
  void SetPlaybackRequest(const TPlayRange& range) { m_lastPlaybackRequest = range; }
  const TPlayRange& GetPlaybackRequest() const { return m_lastPlaybackRequest; }
  // The engine's position while the document plays (isPlaying set), else
  // the edit cursor.
  frame_t GetPlaybackPosition(bool* isPlaying = nullptr, int flags = 0) const;
  static frame_t GetPlaybackPosition(const TAudioObject* document, bool* isPlaying = nullptr, int flags = 0);
  // The clicked position while a context menu is open, else the playback
  // position.
  frame_t GetContextPosition() const;
  void SetContextMenuPosition(frame_t position) { m_contextMenuPosition = position; }
  // After a playback of the document ended: sets the play-start position
  // (see the definition for the rule). returnToStart holds whether the
  // position goes back to where the playback began, by the playback's own
  // request or by the transport's switch, which the engine reads for the
  // caller. Subclasses call it first, then move their cursor.
  virtual void DoAfterStopCommand(frame_t reference, frame_t stop, bool wasPlaying, bool fromStopMessage,
                                  bool endReached, bool returnToStart);
  // Moves the range's start back by the pre-roll (not below 0) and its end
  // on by the post-roll (not beyond length - 1).
  void ApplyPreAndPostRoll(TFrameRange& range, const TRollTimes& rolls) const;

  // --- Master section ------------------------------------------------------
  bool GetUseMasterSection() const { return m_useMasterSection; }
  // True when the flag changed; a running playback then restarts.
  bool SetUseMasterSection(bool use);
  void ToggleUseMasterSection() { SetUseMasterSection(!m_useMasterSection); }

  // --- Audio properties ----------------------------------------------------
  // Takes rate, format and channel count, each only when it differs, each
  // followed by its own signal.
  virtual void SetAudioProperties(const TSamplePattern& pattern);
  const TSamplePattern& GetSamplePattern() const { return *this; }

  // --- Positions and selection ---------------------------------------------
  virtual frame_t GetLength() const { return 0; }
  // The end including markers.
  virtual frame_t GetExtent() const { return GetLength(); }
  virtual frame_t GetScrollExtent() const { return GetExtent(); }
  frame_t GetCursor() const { return m_cursor; }
  // Moves the cursor (clamped to 0 ... length) and tells the views.
  virtual void SetCursor(frame_t position, BUserAction user);
  // As SetCursor, but never moves playback.
  virtual void SetCursorPosition(frame_t position, BUserAction user);
  void SetCursorMovedByUser(bool moved);
  bool IsCursorMovedByUser() const { return m_stateFlags & kStateCursorMovedByUser; }
  virtual frame_t SnapPosition(frame_t position) const { return position; }

  frame_t GetPlayStartPosition() const { return m_playStartPosition; }
  void SetPlayStartPosition(frame_t position);
  frame_t GetResumePosition() const { return m_resumePosition; }
  void SetResumePosition(frame_t position) { m_resumePosition = position; }
  void ResetResumePosition() { m_resumePosition = -1; }

  bool HasSelection() const { return m_selectionEnd >= m_selectionStart; }
  TFrameRange GetSelection() const { return {m_selectionStart, m_selectionEnd}; }
  frame_t GetSelectionStart() const { return m_selectionStart; }
  frame_t GetSelectionEnd() const { return m_selectionEnd; }
  frame_t GetSelectionLength() const { return HasSelection() ? m_selectionEnd - m_selectionStart + 1 : 0; }
  TFrameRange GetPreviousSelection() const { return m_previousSelection; }
  // Sets the selection (end inclusive) and emits SignalUpdatedSelectedRange
  // when it changed.
  virtual void SetSelection(frame_t start, frame_t end, BUserAction user);
  virtual bool HasSelectionOnTrack(int track) const
  {
    Q_UNUSED(track);
    return HasSelection();
  }
  virtual bool HasStereoSelection() const { return HasSelection() && (GetChannelMask() & 3) == 3; }
  // Empties the selection (0, -1) and keeps it as the previous selection.
  virtual void ClearSelection();
  bool IsWholeFileSelected() const;
  bool IsCursorAtSelectionEdge() const { return IsCursorAtSelectionStart() || IsCursorAtSelectionEnd(); }
  bool IsCursorAtSelectionStart() const { return HasSelection() && m_cursor == m_selectionStart; }
  bool IsCursorAtSelectionEnd() const { return HasSelection() && m_cursor == m_selectionEnd + 1; }
  // The selection end when a selection ends at or after `from`, else the length.
  virtual frame_t GetPlayRangeEnd(frame_t from) const;

  // --- Markers -------------------------------------------------------------
  virtual TMarkerSequence* GetMarkerSequence() const { return nullptr; }
  TMarkerSequence* GetMarkers() const { return GetMarkerSequence(); }
  // The last (first) visible marker of a type in the mask strictly before
  // (after) the playback position or the cursor; playback jumps to it while
  // the document plays, else the cursor moves there. Null when none.
  TMarker* GotoPreviousMarker(qint32 typeMask = -1);
  TMarker* GotoNextMarker(qint32 typeMask = -1);

  // A new marker of the type with the name at the position (-1 the context
  // position), made where the document's kind makes markers; the refusal,
  // with its reason where it has one, when none was made.
  [[nodiscard]] virtual TResult<TMarker*> CreateMarker(qint32 type, const QString& name, frame_t position)
  {
    Q_UNUSED(type);
    Q_UNUSED(name);
    Q_UNUSED(position);
    return TError{};
  }
  // A start and an end marker around the selection; a silent failure when
  // nothing changed, the refusal of a CD track the range may not become
  // (silent without cdFlag).
  virtual TStatus CreateMarkerPair(qint32 startType, qint32 endType, const QString& startName,
                                   const QString& endName, bool cdFlag)
  {
    Q_UNUSED(startType);
    Q_UNUSED(endType);
    Q_UNUSED(startName);
    Q_UNUSED(endName);
    Q_UNUSED(cdFlag);
    return TError{};
  }

  // --- Being processed -------------------------------------------------------
  void SetProcessingCount(qint32 count);
  static void SetProcessingCount(TAudioObject* document, qint32 count)
  {
    if (document)
      document->SetProcessingCount(count);
  }
  qint32 GetProcessingCount() const { return m_processingCount.load(); }
  // 0 -> 1 when the counter is 0; false and no change otherwise.
  virtual bool SetBeingProcessed();
  // Sets the counter to 0 and answers its previous value.
  virtual qint32 ClearBeingProcessed();
  qint32 ClearProcessingMark() { return ClearBeingProcessed(); }
  bool IsBeingProcessed() const { return m_processingCount.load() != 0; }
  bool IsBusy() const { return IsBeingProcessed(); }
  // Success when the counter is 0; otherwise the refusal "This file is
  // already being processed.", for the command to show.
  TStatus CanStartProcessing() const;
  TStatus CanBeProcessed() const { return CanStartProcessing(); }
  // The refusal of an operation on a document that is already being edited.
  TError BeingEditedError() const;

  // --- State -----------------------------------------------------------------
  qint32 GetStateFlags() const { return m_stateFlags; }
  void SetStateFlag(qint32 flag, bool on);
  bool IsRenderingCopy() const { return m_stateFlags & kStateRenderingCopy; }
  virtual bool IsBlocking() const { return m_blockingState != 0; }
  quint8 GetBlockingState() const { return m_blockingState; }
  void SetBlockingState(quint8 state) { m_blockingState = state; }
  qint32 GetLimitedLifeFlag() const { return m_limitedLifeFlag; }
  void SetLimitedLifeFlag(qint32 flag) { m_limitedLifeFlag = flag; }
  TDocument* GetOwnerDocument() const { return m_ownerDocument; }
  void SetOwnerDocument(TDocument* owner) { m_ownerDocument = owner; }
  TAudioObject* GetSourceDocument() const { return m_sourceDocument; }
  void SetSourceDocument(TAudioObject* source) { m_sourceDocument = source; }
  std::shared_ptr<TSamplerInfo> GetSamplerRecord() const { return m_samplerRecord; }
  void SetSamplerRecord(std::shared_ptr<TSamplerInfo> record) { m_samplerRecord = std::move(record); }

  // --- Texts, files, exports -------------------------------------------------
  QString GetFormTitle(int form) const;
  virtual TFileName GetReferenceFileName() const { return GetFileName(); }
  virtual bool GetTimeFormat(TTimeFormat& format) const
  {
    Q_UNUSED(format);
    return false;
  }
  // Fills what the document knows of the CD data of its texts (an audio
  // file its ISRC and sample attributes, a montage its disc's data); the
  // other fields stay as they are. Main thread.
  virtual void GetCdVariables(TCdTrackVariables& variables) const { Q_UNUSED(variables); }
  virtual bool WriteCueSheet(const TFileName& cueFile, const TFileName& imageFile, frame_t frameOffset,
                             bool rawImage) const;

  // --- Remote control ----------------------------------------------------------
  virtual void ApplyControllerDelta(const QString& parameter, double value, int unit);
  virtual void ApplyControllerValue(const QString& parameter, double value);
  // -1 for parameters the document does not know.
  virtual double GetControllerValue(const QString& parameter) const;

  // --- Stored form -------------------------------------------------------------
  // The selection ("sr": start and end) and the cursor ("ca") in the section.
  void WriteState(TTaggedOutputStream& stream, const char* section) const;
  void RestoreState(TTaggedInputStream& stream, const char* section);

signals:
  void SignalUpdatedSelectedRange(const TAudioObject* document, BUserAction user);
  void SignalNewCursorPosition(const TAudioObject* document, BUserAction user);
  void SignalPossibleStyleSwitch();
  void SignalMarkerUpdate();
  void SignalNewSize();
  void SignalUpdatedChannels();
  void SignalUpdatedBitFormat();
  void SignalUpdatedSampleRate();
  void SignalUseMasterSection();

public slots:
  void _ToggleUseMasterSection() { ToggleUseMasterSection(); }

protected:
  // Sets the cursor without clamping or playback and emits the signal when
  // it changed; the subclasses' cursor moves end here.
  void StoreCursor(frame_t position, BUserAction user);
  frame_t ClampToDocument(frame_t position) const;

  frame_t m_cursor = 0;
  frame_t m_playStartPosition = 0;
  frame_t m_resumePosition = -1;
  frame_t m_selectionStart = 0;
  frame_t m_selectionEnd = -1;
  TFrameRange m_previousSelection;
  frame_t m_contextMenuPosition = -1;
  // Read by the playback command thread as it starts a document (whether
  // the user moved the cursor) while the main thread sets other flags.
  std::atomic<qint32> m_stateFlags{0};
  quint8 m_blockingState = 0;
  qint32 m_limitedLifeFlag = 0;
  bool m_useMasterSection = true;
  TPlayRange m_lastPlaybackRequest;
  QPointer<TDocument> m_ownerDocument;
  QPointer<TAudioObject> m_sourceDocument;
  std::shared_ptr<TSamplerInfo> m_samplerRecord;

private:
  friend class TProcessingGuard;
  friend class TMultithreadedAudioObjectList;

  std::atomic<qint32> m_processingCount{0};
};

// The CD data of the texts about the document: the defaults, filled by the
// document's CD-variables operation; the defaults alone without a document.
// Main thread.
TCdTrackVariables CdTrackVariablesOf(const TAudioObject* document);

// A document of the manager as the audio file or the montage it answers it
// is; null for none and for the other kinds.
TWave* AudioFileOf(QObject* document);
const TWave* AudioFileOf(const QObject* document);
TMontage* MontageOf(QObject* document);
