#pragma once

// The multitrack montage document: clips that play ranges of audio files on
// tracks, each clip, track and the output with its effect chain, the audio
// files the clips use, markers, CD data, notes, the saved view state and the
// per-montage options. Like every audio document it has a sample pattern, an
// edit cursor, a time selection and playback; it is its own undo history,
// and every change goes out as a typed signal of its notifier
// (TMontageChanges), some also as the document's own signals.
//
// The montage lock (the recursive mutex of the document) guards what the
// audio threads read: the clip list, the tracks, the output, the chains and
// the used files. Writers take it on the main thread; the streamer takes it
// for each block. Nothing asks the user or opens a file while it is held.

#include "foundation/core/TChiefOperator.h"
#include "foundation/core/TKeptSection.h"
#include "foundation/core/TResult.h"
#include "model/audio/TMarkerSequence.h"
#include "model/audio/TTimeFormat.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/montage/EMontageChange.h"
#include "model/montage/MontageRemote.h"
#include "model/montage/MontageTrackRouting.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TCdTrackInfo.h"
#include "model/montage/TCdWizardSettings.h"
#include "model/montage/TClipList.h"
#include "model/montage/TMontageChanges.h"
#include "model/montage/TMontageDocument.h"
#include "model/montage/TMontageLiveEdits.h"
#include "model/montage/TMontageMarkerSequence.h"
#include "model/montage/TMontageOptions.h"
#include "model/montage/TMontageSelection.h"
#include "model/montage/TMontageUsedFiles.h"

struct TMontageReadingContext;

#include <QList>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

// How the document was opened (the empty montage's constructor).
enum EMontageOpenMode
{
  kOpenFile = 0,
  kOpenWithoutFile = 1,
  kOpenTitled = 2
};

// The copy modes of ReplaceContent and CopyClipsFrom.
enum EMontageCopyMode
{
  kCopyNothing = 0,
  kCopyFocusedClip = 3,
  kCopySelectedClips = 2,
  kCopyAllClips = 4
};

// What ReplaceContent keeps of the montage it fills.
struct TMontageReplaceOptions
{
  bool useOwnOutputFormat = false;
  bool keepEffects = false;
  bool keepClips = false;
  bool keepMarkers = false;
};

// Filter flags of GetClipsInRange.
enum EMontageClipFilter
{
  kFilterStreamed = 0x1,
  kFilterAudible = 0x4,
  kFilterSelected = 0x8
};

// A save mode the montage file knows beyond the document's kinds: nothing
// is written.
constexpr int kMontageSaveNothing = 5;
// The save a montage makes of itself while it is closed.
constexpr int kMontageSaveWhileClosing = 8;

// What a montage is beside its content and options: its identity, where it
// came from, its notes and data folder, the master gain's place, its times.
struct TMontageProperties
{
  QString uniqueId;                             // "uid", a UUID in braces
  QString originId;                             // the unique id of the montage it was copied from
  QString notes;                                // "not"
  TFileName dataFolder{QStringLiteral("Data")}; // "ip3"
  int masterGainPosition = 0;                   // "gpm": 0 before the output chain, 1 after it
  qint64 modificationTime = 0;                  // "tlm", ms since 1970
  qint64 lastEditTime = 0;                      // of the last undoable step since opening
  bool useOwnOutputFormat = false;              // "uaf"
  // The format the montage's own files are written in, with the metadata
  // they carry (what the metadata window shows and edits for a montage).
  TAudioFileFormatConfig outputFormat; // "paf"
  qint32 platformCode = 2;             // "plt" as read (written as 2)
};

// The disc's CD-Text and whether CD-Text is written for the montage, the
// CD wizard's settings with the disc's UPC/EAN code ("cws") and the CD
// write targets ("csv").
struct TMontageCdData
{
  TCdTextInfo album;
  bool cdTextEnabled = true;
  TCdWizardSettings wizardSettings;
  std::vector<TCdWriteTarget> exportEntries;
};

// The montage's passing states.
struct TMontageFlags
{
  bool discardingContent = false;   // its clips are being deleted with it
  bool pluginsInstantiated = false; // once, never again cleared
  bool savedSinceOpening = false;
  bool closing = false;
  bool contextMenuOpen = false; // the track area's clip menu is open
  bool effectsWindowTargetChanged = false;
  bool noBackupOnSave = false; // the next save makes no backup copy
  bool loaded = false;         // a file has been read completely
  // Opened or made for the user through the factory (not a copy or a file
  // read for the program's own use): only such a montage is written by
  // its closing.
  bool userDocument = false;
};

// The view's zoom kept with the montage (the file's "ui" section).
struct TMontageViewZoom
{
  float horizontal = 1.0f;
  float vertical = 4.0f;
  int timeIndex = 0;
};

class TMontage : public TMontageDocument, public TChiefOperator
{
  Q_OBJECT
public:
  // The empty montage the file reader fills.
  TMontage(TDocument* owner, const TFileName& file, EMontageOpenMode mode);
  // A new montage with one track for the pattern (mono for one channel,
  // else stereo); its sample format is 16-bit PCM.
  TMontage(TDocument* owner, const TSamplePattern& pattern, int montageMode, const QString& title);
  // The tracks, output, snapshots, markers, notes, default fades and options
  // of the source; no clips, no used files, an empty history.
  TMontage(const TMontage& source, TDocument* owner);
  ~TMontage() override;

  using TAudioObject::AsMontage;
  TMontage* AsMontage() override { return this; }

  // --- IMontage ------------------------------------------------------------
  TClip* GetFocusedClip(bool refind = false) const override;
  int GetFocusedTrack() const override { return m_options.focusedTrack; }
  TClip* FindClipById(int id) const override;
  TClip* FindClipStartingAtOrAfter(int clipType, frame_t position, int track = -1) const override;
  TClip* FindClipStartingAtOrBefore(int clipType, frame_t position, int track = -1) const override;
  TClip* FindClipEndingBefore(int clipType, frame_t position, int track = -1) const override;
  TClip* FindClipEndingAtOrAfter(int clipType, frame_t position) const override;
  void CollectClipsAt(frame_t position, QList<IMontageClip*>& clips) const override;
  ERippleMode GetRippleMode() const override { return m_options.rippleMode; }
  TResult<bool> AddFilesAt(const TFileNameList& files, frame_t position, int track, ERippleMode rippleMode,
                           bool addAppendGap, bool suppressFades) override;

  // --- the audio document --------------------------------------------------
  bool HasSelectionOnTrack(int track) const override;
  bool HasStereoSelection() const override;
  void ClearSelection() override;
  frame_t GetPlayRangeEnd(frame_t from) const override;
  TFileName GetReferenceFileName() const override { return GetFileName(); }
  void SetCursorPosition(frame_t position, BUserAction user) override;
  frame_t GetScrollExtent() const override;
  frame_t GetLength() const override { return m_lastClipEnd + 1; }
  TMarkerSequence* GetMarkerSequence() const override { return &m_markers; }
  // An undoable new marker, attached to a clip when the montage attaches new
  // markers (see InsertMarker).
  [[nodiscard]] TResult<TMarker*> CreateMarker(qint32 type, const QString& name, frame_t position) override;
  // The montage is its own undo history.
  TChiefOperator* GetUndoHistory() override { return this; }
  // Remote controllers: the focused track's gain, mute and solo and the
  // nudge's edit targets; every other name is the audio document's. What the
  // user is to be told comes as SignalControllerOutcome.
  void ApplyControllerDelta(const QString& parameter, double value, int unit) override;
  void ApplyControllerValue(const QString& parameter, double value) override;
  double GetControllerValue(const QString& parameter) const override;

  // --- the montage's own ---------------------------------------------------
  // What changed, for the views; only the montage's own code posts on it.
  TMontageChanges& Changes() { return m_changes; }
  // The edits its windows make live, outside the history, each told once.
  TMontageLiveEdits& LiveEdits() { return m_liveEdits; }

  void InitState();
  void ResetOptions();
  void CopyOptionsFrom(const TMontage& other);

  void UpdateRangeFromClips();
  bool SetCursor(frame_t position, bool movePlayback, bool userAction);
  frame_t GetLastClipEnd() const { return m_lastClipEnd; }
  frame_t GetLargestEnd() const { return m_largestEnd; }

  void ReplaceContent(const TMontage& source, int mode, const TClip* oneClip, bool keepMarkers,
                      bool rememberSource, const TMontageReplaceOptions* options, bool keepTrackEffects,
                      bool keepOutputEffects);
  void CopyClipsFrom(const TMontage& source, TClipList& destination, TMontage* destinationMontage,
                     TMarkerSequence* destinationMarkers, bool shiftToOrigin, int mode, const TClip* oneClip,
                     bool rebindMarkers, int cloneOption);

  // Clips and tracks. The routines that change the clip list call
  // InvalidateSelection first.
  TClipList& Clips() { return m_clips; }
  const TClipList& Clips() const { return m_clips; }
  int GetTrackCount() const { return int(m_tracks.size()); }
  TAudioTrack* GetTrack(int index) const;
  TAudioTrack& OutputTrack() { return m_output; }
  const TAudioTrack& OutputTrack() const { return m_output; }
  void InvalidateSelection();
  int GetChangeCounter() const { return m_changeCounter; }
  // Puts a detached clip at the start on the track; markers bound to it in
  // markers are copied into the montage's, bound to it with their offsets.
  // Tells kClipPlaced with notify.
  void PlaceClip(TClip* clip, const TMarkerSequence* markers, frame_t start, int track, bool notify,
                 bool reveal);
  // A new clip for a used file, placed; an empty name takes the medium's.
  TClip* CreateClip(frame_t start, const TMediaReference& reference, const QString& name,
                    const TChannelSet& layout, const TFrameRange& source, int track, bool defaultFades,
                    bool notify);
  // Takes the clip out of the clip list without deleting it (tells kClipsRemoved).
  bool DetachClip(TClip* clip, bool deleteMarkers, bool notify);
  TClip* FindClipEndingAt(int type, frame_t end, int track) const;
  void GetClipsInRange(QList<TClip*>& clips, const TFrameRange& range, int track, int flags, int type,
                       bool allTypesAsRanges, bool includeExtensions) const;
  // Mode 4 keeps the end inside the extent first, others the start.
  bool ClampRangeToExtent(TFrameRange& range, int mode) const;
  // channelKind 1 mono, 2 stereo.
  bool CreateTrack(int index, int channelKind, EMediaType type, const TAudioTrack::TDispatch& dispatch,
                   bool notify);
  // A copy of the track at the index (appended past the end); the clips at
  // and below move down, the holder's clips join (on the new track with
  // putOnTrack), and the new track is focused.
  bool InsertTrack(int index, const TAudioTrack& track, TClipList* holder, bool putOnTrack, bool notify);
  // Takes the track out (its clips into clips when given, its record into
  // record when given), renumbers and routes the rest; the clips below move
  // up one track.
  void RemoveTrack(int index, TClipList* clips, bool notify, TAudioTrack* record);
  // The record at from goes to to, the ones between shift; clips follow.
  bool MoveTrack(int from, int to, bool notify);
  // Clips on the track (negative: the focused one); tracks of the media type.
  int CountClipsOnTrack(int index) const;
  int AudioTrackCount(EMediaType type) const;
  void RenumberTracks();
  bool HasDefaultTrackName(int index) const;
  void SetFocusedTrack(int index);
  TClip* GetActiveClip() const { return m_activeClip; }
  void SetActiveClip(TClip* clip, bool select);
  bool RevalidateActiveClip(bool reactivate);
  TMontageSelection& Selection() { return m_selection; }
  const TMontageSelection& Selection() const { return m_selection; }
  // Whether a streamer plays or renders the montage now. The streamer sets
  // itself under the montage's lock on the thread that plays; the windows
  // ask without it.
  bool IsStreaming() const { return m_streamer.load(std::memory_order_acquire) != nullptr; }
  void SetRunningStreamer(void* streamer) { m_streamer.store(streamer, std::memory_order_release); }

  TMontageUsedFiles& UsedFiles() { return m_usedFiles; }
  const TMontageUsedFiles& UsedFiles() const { return m_usedFiles; }
  // The pairs (removed id, kept id) of used files merged while reading.
  const QList<QPair<int, int>>* GetMediaIdRemap() const { return m_mediaIdRemap.get(); }
  void SetMediaIdRemap(std::unique_ptr<QList<QPair<int, int>>> remap) { m_mediaIdRemap = std::move(remap); }

  TMontageOptions& Options() { return m_options; }
  const TMontageOptions& GetOptions() const { return m_options; }
  TMontageProperties& Properties() { return m_properties; }
  const TMontageProperties& GetProperties() const { return m_properties; }
  TEnvelope& DefaultFade(int which) { return m_defaultFades[which]; }
  TMontageCdData& CdData() { return m_cd; }
  const TMontageCdData& GetCdData() const { return m_cd; }
  TMontageFlags& Flags() { return m_flags; }
  const TMontageFlags& GetFlags() const { return m_flags; }
  // The montage is modified outside its undo history (not zero).
  int GetChangedOutsideUndo() const { return m_changedOutsideUndo; }
  void MarkChangedOutsideUndo() { ++m_changedOutsideUndo; }
  // Nothing to save: as just saved, with an empty history (a new montage
  // made without content).
  void MarkUnchanged();
  const TTimeFormat& GetRulerFormat() const { return m_timeFormat; }
  // A view option: stored with the montage, outside its history; tells kViewOption.
  void SetRulerFormat(const TTimeFormat& format);
  bool GetTimeFormat(TTimeFormat& format) const override
  {
    format = m_timeFormat;
    return true;
  }
  // The disc's CD-Text and UPC/EAN code and the ISRC of the metadata of the
  // montage's own files; a montage has no sample attributes.
  void GetCdVariables(TCdTrackVariables& variables) const override;
  // The ISRC that the metadata of the montage's own files names, read from
  // the metadata on first use and kept while that metadata stays the same;
  // the metadata edit forgets it.
  QByteArray GetCachedIsrc() const;
  void ForgetCachedIsrc() { m_isrcCache.reset(); }
  QObject* GetAttachedView() const { return m_attachedView.data(); }
  void AttachView(QObject* view);

  // The master gain and where it applies, each one undoable step.
  TSubmitResult ChangeGeneralGain(float gain);
  TSubmitResult ChangeGeneralGainPrePost(int position);

  // The montage file's body ("am") and view section ("ui"); the reading
  // context while a file is read.
  void WriteState(TTaggedOutputStream& stream, const char* tag, int index) const;
  bool RestoreState(TTaggedInputStream& stream, TMontageReadingContext& context, const char* tag, int index);
  void WriteViewZoom(TTaggedOutputStream& stream, const char* tag) const;
  bool ReadViewZoom(TTaggedInputStream& stream, const char* tag);
  // Writes the montage file crash-safely; the error names the file. While
  // closing, the closing mode decides whether and how it is written.
  [[nodiscard]] TStatus Save(const TFileName& file, int saveMode, bool closing);
  // Changed, changed outside the history, or the history moved since the save.
  bool IsMontageModified() const;

  // A montage that belongs to another document, with unsaved changes, undoes
  // every step of its history.
  void RevertIfOwned();
  // A new rate (the ruler's too) marks the montage changed and tells kSampleRate.
  bool ChangeSampleRate(qint32 rate);
  // The montage's closing mode, or the global one while it has none.
  int GetUnmodifiedClosingMode() const;
  void ResetUnmodifiedClosingMode() { m_closingModeOverride = 0; }

  // The history-discard counter the audio-file document reads.
  static int GetHistoryDiscardDepth();

signals:
  void SignalClipSelection();
  void SignalActiveClip(TMontage* montage);
  void SignalMarkerSelection();
  void SignalSelectedEnvelopePoint();
  void SignalMovedOrResizedClips();
  void SignalModifiedActiveClipEnvelope();
  void SignalDeletedsClips();
  void SignalPluginsAreInstantiated(bool error);
  void SignalAllPluginsBypassed();
  // A remote controller's value was carried out: the messages, the nudge
  // target's announcement and the nudge's view work for the active view.
  void SignalControllerOutcome(const TControllerOutcome& outcome);

public slots:
  bool _InstantiateEffects(bool canShowProgress);

protected:
  // The undo history's hooks.
  void OnOperationDone(qint64 operationId) override;
  void OnHistoryMoved() override;
  void BeginHistoryDiscard() override;
  void EndHistoryDiscard() override;

private:
  void ConnectDocumentSignals();
  void CheckActiveClip();
  void BuildDefaultFades();

  TMontageChanges m_changes;
  TMontageLiveEdits m_liveEdits{*this};
  TMontageUsedFiles m_usedFiles{*this};
  std::vector<std::unique_ptr<TAudioTrack>> m_tracks;
  TAudioTrack m_output;
  std::unique_ptr<QList<QPair<int, int>>> m_mediaIdRemap;
  mutable TMontageMarkerSequence m_markers;
  QPointer<QObject> m_attachedView;
  qint64 m_undoIdAtLastSave = 0;
  TTimeFormat m_timeFormat;
  qint32 m_closingModeOverride = -1;
  frame_t m_lastClipEnd = -1;
  frame_t m_largestEnd = 0;
  TEnvelope m_defaultFades[4]; // fade-in, crossfade fade-in, fade-out, crossfade fade-out
  TMontageOptions m_options;
  TMontageFlags m_flags;
  TMontageProperties m_properties;
  TClip* m_activeClip = nullptr;
  int m_saveDepth = 0;
  TMontageSelection m_selection{*this};
  TMontageCdData m_cd;
  int m_rememberedActiveClipId = 0;
  int m_changedOutsideUndo = 0;
  std::atomic<void*> m_streamer{nullptr};
  TClipList m_clips;
  int m_changeCounter = 0;
  TMontageViewZoom m_viewZoom;
  // The ISRC and the metadata it was read from.
  struct TIsrcCache
  {
    QByteArray metadata;
    QByteArray isrc;
  };
  mutable std::optional<TIsrcCache> m_isrcCache;
};
