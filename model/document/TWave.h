#pragma once
// The audio-file document: one open audio file as the user edits it. Its
// audio is never edited in place: each channel is a virtual file of
// segments over physical files and silence, and edits only rearrange
// segments. Every change of the channels or of the cached iterators
// happens under the document mutex, which readers on other threads take
// too while they read.
//
// Error policy of the audio-file document: edits throw a TException that
// the command catches and shows, and the document is left as it was before
// the edit (no undo step is recorded); saving answers the framework's save
// results and never replaces the original with a failed write.
#include "foundation/core/TUndoable.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TVirtualWave.h"
#include "model/document/TWaveChannelStep.h"
#include "model/document/TWaveChannels.h"
#include "model/document/TWaveMedia.h"
#include "model/document/TWaveMemento.h"
#include "model/document/TWaveMetadataMemo.h"
#include "model/document/TWaveSampleReadAgent.h"
#include "model/document/TWaveSampleSource.h"
#include "model/document/TWaveSaveState.h"
#include "model/document/TWaveViewRequests.h"
#include "model/document/TWaveWorkingCopy.h"
#include "model/file/AudioFileKinds.h"
#include "model/file/TFileTypeInfo.h"

#include <QByteArray>
#include <QSharedPointer>

#include <memory>
#include <optional>
#include <vector>

class TAudioFile;
class TBackgroundWaveSave;
class TAudioFileFormatConfig;
class TWaveUndoMemento;
class TMarker;
struct TSamplerInfo;

class TWave : public TAudioObject, public TUndoable, public IMarkerDocument
{
  Q_OBJECT
public:
  // A document for an open audio file; with adopt the file's owner becomes
  // this document. The name defaults to the file's name. The memento, when
  // given, brings back the selection, channels and cursor it was closed with.
  TWave(TAudioFile* file, const QString& name, bool adopt, std::shared_ptr<TWaveMemento> memento = nullptr);
  // A document over a new file at the path, with room for the frames; its
  // audio counts as changed (nothing saved yet).
  TWave(const TFileName& path, const QString& name, EAudioFileKind createMode, frame_t frames, int channels,
        int sampleRate, int bits);
  // What a range copy takes.
  enum ECopyFlag
  {
    kCopyAllChannels = 0x1,
    kCopySelectedChannels = 0x4,
    kCopyGivenRange = 0x8,
    kCopySelection = 0x10
  };
  // A new document holding the audio of a range of the source (see
  // ECopyFlag); processAllIfNoSelection tells what a copy of the selection
  // takes when nothing is selected (by default the user's preference).
  TWave(const QString& name, TWave& source, bool toStereo, frame_t first, frame_t last, int copyFlags,
        quint64 channelMask, std::optional<bool> processAllIfNoSelection = std::nullopt);
  // An empty document: one new file with the pattern, or with twoMonoFiles
  // and a stereo pattern two new mono files.
  TWave(const TSamplePattern& pattern, bool twoMonoFiles, const QString& title);
  ~TWave() override;

  using TAudioObject::AsAudioFile;
  TWave* AsAudioFile() override { return this; }

  // The document as a medium that montage clips and players play, and the
  // publisher of its medium events (TWaveMedia.h).
  TWaveMedia& Media() const { return m_media; }
  // The document as the source its sample collectors read (TWaveSampleSource.h).
  TWaveSampleSource& SampleSource() const { return m_sampleSource; }
  // What the document asks of its current view (TWaveViewRequests.h).
  TWaveViewRequests& ViewRequests() const { return m_viewRequests; }

  // --- Channels --------------------------------------------------------------
  // Rebuilds the virtual files from the document's own audio files; channel
  // -1 rebuilds all.
  void BuildChannelsFromFiles(bool keepAsSaved, int channel = -1);
  // Makes every channel as long as channel 0 (the longest after matching).
  void MatchChannelLengths(bool rethrow, bool dropTrailingSilence);
  bool UsesAudioFile(const TAudioFile* file) const;
  frame_t GetLength() const override;
  // The channels to change one by one (a list shared with a caller is
  // copied first); only the document itself adds or removes channels, so
  // that an undo step keeps only what changed.
  std::vector<TVirtualWave>& GetChannels() { return m_channels.EditChannels(); }
  const std::vector<TVirtualWave>& GetChannels() const { return m_channels.Read(); }
  // The channel list itself, for the undo support: a step records what the
  // edits change in the channels from its start on, and a share of the whole
  // list (without copying) can be taken back until the next change.
  TWaveChannels& Channels() { return m_channels; }
  const TWaveChannels& Channels() const { return m_channels; }
  // The channels and markers as saved, and what a save takes.
  TWaveSaveState& SaveState() const { return m_saveState; }
  TAudioFile* GetMainFile() const { return m_mainFile; }
  TAudioFile* GetSecondFile() const { return m_secondFile; }
  int GetFileCount() const { return m_fileCount; }
  // After a save: the file at the index (1 the right one of a pair of mono
  // files, else the main one) is the one written for it, owned by the
  // document, which reads it once its channels are rebuilt.
  void TakeWrittenFile(int index, TAudioFile* file);
  // After a pair of mono files was saved as one file: the document no
  // longer stands on the right one (the caller lets it go).
  void ForgetSecondFile();
  // Reverting: the document stands on the files (second the right one of a
  // pair of mono files, or none) instead of its own, which it lets go; its
  // channels are rebuilt over them as saved. The caller holds the mutex.
  void StandOnFiles(TAudioFile* first, TAudioFile* second);
  quint64 GetSelectedChannels() const { return m_channelMask & GetChannelMask(); }
  // The selected channels as stored, which a memento keeps as they are.
  quint64 GetEditChannelMask() const { return m_channelMask; }
  void SetEditChannelMask(quint64 mask) { m_channelMask = mask; }
  // The selected channels cleaned against the file's channels (a mono file
  // keeps only its one), stored so.
  quint64 CleanSelectedChannels() const;
  bool IsReady() const { return m_state == kStateReady; }

  // Makes the document's mono file and the given one (the right channel of
  // the same recording) one stereo document of two mono files.
  void PairSecondMonoFile(TAudioFile* file, const TFileName& name);

  // --- Selection and cursor (TWaveSelection.cpp) ------------------------------
  using TAudioObject::SetCursor;
  // The selection of the channels, clamped to the document; end < start
  // clears it. With repaint only the frames that changed are repainted.
  void SetSelection(frame_t start, frame_t end, quint64 channels, bool repaint, BUserAction user);
  void SetSelection(frame_t start, frame_t end, BUserAction user) override;
  // Keeps the selection as the last one and empties it (0, -1); with
  // repaint the old range is repainted.
  void ClearSelection() override { ClearSelection(true, false); }
  void ClearSelection(bool repaint, BUserAction user);
  // Moves the cursor (up to the scrollable extent, past the last frame) and
  // sets the channels; false when neither changed.
  bool SetCursor(quint64 channels, frame_t position, bool fullRepaint, bool userIntent);
  void MoveCursor(frame_t position, bool userIntent);
  // The selected channels while a selection exists, else all channels.
  quint64 GetEditChannels() const;
  // One rule under the names its callers know it by: edits, processing and
  // renderings of the selection all take its channels.
  quint64 GetProcessChannels() const { return GetEditChannels(); }
  quint64 GetActiveChannels() const { return GetEditChannels(); }
  TFrameRange GetProcessRange(bool processAllIfNoSelection, bool& wholeFile) const;
  // As the user's "ProcessAllIfNoSelection" preference asks.
  TFrameRange GetProcessRange(bool& wholeFile) const;
  // The channel's bit, or the other stereo channel's when only that one
  // holds audio.
  quint64 PreferredChannelMask(int channel) const;
  // Selects the region between markers around the position; with join it
  // is joined with the current selection.
  void SelectRegionAt(quint64 channels, frame_t position, bool repaint, bool join);
  // Stereo documents: the cursor channels cycle left, right, both.
  void ToggleCursorChannel();
  frame_t GetScrollExtent() const override;

  // --- After playback ------------------------------------------------------------
  // After playback stopped: the cursor goes back to where playback started
  // from, and the view follows (or stays, when asked to keep its place).
  void DoAfterStopCommand(frame_t reference, frame_t stop, bool wasPlaying, bool keepView, bool endReached,
                          bool returnToStart) override;

  // --- Markers, file type, sampler data ----------------------------------------
  TMarkerSequence* GetMarkerSequence() const override { return &m_markers; }
  // Marker edits check positions against the document's length and compare
  // with the markers as saved (TWaveMarkerDocument.cpp).
  frame_t GetMarkerLength(int a, int b) const override;
  const TMarkerSequence* GetSavedMarkerSequence() const override { return &m_saveState.markers; }
  void MarkersChanged(qint32 type) override;
  // The markers as the edits change them.
  TWaveMarkerSequence& WaveMarkers() const { return m_markers; }
  // The marker file keeps the loop markers' flag of its own.
  bool HasLoopMarkersFlag() const { return m_flags & kFlagLoopMarkers; }
  void SetLoopMarkersFlag(bool on)
  {
    m_flags = on ? (m_flags | kFlagLoopMarkers) : (m_flags & ~kFlagLoopMarkers);
  }
  TFileTypeInfo& GetFileType() { return m_fileType; }
  const TFileTypeInfo& GetFileType() const { return m_fileType; }
  std::shared_ptr<TSamplerInfo> GetSamplerInfo() const { return m_samplerInfo; }
  void SetSamplerInfo(std::shared_ptr<TSamplerInfo> info) { m_samplerInfo = std::move(info); }
  // How far the building of a peak file of the document's has come; 0 when
  // none is being built.
  float GetPeakProgress() const { return m_peakProgress; }
  void SetPeakProgress(float progress) { m_peakProgress = progress; }
  // What the document read once from its file's metadata (TWaveMetadataMemo.h).
  TWaveMetadataMemo& MetadataMemo() const { return m_metadataMemo; }
  bool IsCachedCopy() const;

  // --- Working copy ------------------------------------------------------------
  TWaveWorkingCopy& WorkingCopy() { return m_workingCopy; }

  // --- Closing -----------------------------------------------------------------
  using TAudioObject::IsBeingProcessed;
  // The refusal to close while the document is being processed; ok when it
  // is not.
  TStatus RefusalWhileProcessed() const;
  TStatus CanCloseDocument(int mode = kCloseAsk, bool flag = false) override;
  bool IsAttachedTo(const TFileName& name) const override;
  bool HasUnsavedChanges() const override;
  TUndoable* GetUndoHistory() override { return this; }
  std::shared_ptr<TDocMemento> GrabMemento() override;
  // Keeps the memento as the opening memento and takes its selection,
  // channels and cursor (TWaveApplyMemento.cpp).
  bool ApplyMemento(std::shared_ptr<TDocMemento> memento) override;
  const std::shared_ptr<TWaveMemento>& GetOpeningMemento() const { return m_openingMemento; }
  using TAudioObject::GetOwnerDocument;

  // The ISRC of the file's metadata and a copy of the sample attributes,
  // shared by the copies of the CD data (null when the file has none)
  // (TWaveMetadataServices.cpp).
  void GetCdVariables(TCdTrackVariables& variables) const override;

  // --- Titles and saving rules (TWaveTitles.cpp) -----------------------------
  // The framework's questions, answered for documents kept as two mono
  // files, decoded documents and documents whose markers alone changed.
  QString GetTitle(int options = 0) const override;
  // The framework's decorated title of the document's file; empty when
  // onlyWithUserName asks for a name the user chose and there is none.
  QString GetUserFileTitle(int options, bool onlyWithUserName) const;
  QString GetSaveQueryMessage(int options) const override;
  QString GetFileSelectorCaptionForSaveAs(int channel) const override;
  bool IsNewFileName(const TFileName& name) const override;
  TStatus CheckSaveName(TFileName& name, const TFileFormat* format, const TSaveMode& mode) override;
  // Refuses the name of another open document, and asks before an existing
  // file other than the document's own is replaced: each file the save
  // writes (both mono files of a pair) is asked for in turn.
  TStatus CanSaveWithName(const TFileName& name, const TFileFormat* format, const TSaveMode& mode) override;
  TString<char16_t> GetFileTitleForSaving(const TSaveMode& mode, int channel) const override;
  TStatus SaveUnderCurrentNameElseSelect(const QString& text, bool forceWholeSave, bool foreground,
                                         BExitContext exitContext) override;
  // Decoded from a compressed file, or of a registered format that cannot
  // be read in place at the document's bit depth.
  bool IsDecoded() const;

  // --- Texts ------------------------------------------------------------------
  // The document's information with the format of its file (the original
  // and the decoded one for an encoded source) and the cached copy.
  QString GetInfo(int options) const override;
  // The format description alone.
  QString GetFormatText() const;
  int GetTabColor(int colour, bool ignoreChangeStatus) const override;
  // A document opened only for the program's own use (playing a file).
  void SetHasLimitedLife(bool limited) override
  {
    SetLimitedLifeFlag(limited);
    TAudioObject::SetHasLimitedLife(limited);
  }

  // --- Saving (TWaveSave.cpp) ---------------------------------------------------
  // Writes the document in the format's preset (the document's own type
  // without one), resolved against the document. How it is written follows
  // the format and the document's files: as one file, channel by channel
  // back into the two files of a dual-mono document, as one channel, or
  // through a codec. Every file is written completely under a temporary name
  // beside its destination before anything on disk is replaced, so a cancel,
  // a full disk or a write error leaves the destination and the document as
  // they were. A request in mode 7 (after an encoded save), or while the
  // document is being processed, is refused, and so is a preset whose bit
  // depth its registered format cannot write. Nothing thrown leaves the save:
  // a failure is the error of the result, told as the failure of the file the
  // user chose; a cancel is a cancelled error.
  TStatus SaveToFile(const TFileFormat* format, const TFileName& destination, TSaveMode& mode,
                     BExitContext exitContext) override;
  // The format the framework proposes for a save in the mode: the
  // document's own save format (except for a save under the current name),
  // else one made from its file type (or the format the user keeps for the
  // next time, for a save under a new name). name takes the name that goes
  // with the save format (TWaveSaveAs.cpp).
  std::shared_ptr<TFileFormat> FileFormat(const TSaveMode& mode, TFileName* name) const override;
  // The name and format chosen through the save dialog of audio files.
  bool SelectNameAndFormatToSave(TFileSelector& selector, const QString& extension, TSaveMode& mode,
                                 BSaveAsCanSaveCopy canSaveCopy) override;
  // A document of two mono files lists the names of both open files.
  bool UpdateFileNameList(const TFileName& name, int index) override;

  // --- Saving in the background (TWaveBackgroundSaving.cpp) -------------------
  // As the user's "BackgroundFileSaving" asks.
  bool SavesInForeground() const override;
  // From the start of a background save until it has put its file in place
  // and the document took it; the titles then end in " [LOCKED WHILE
  // SAVING]".
  bool IsLockedWhileSaving() const override { return m_backgroundSave != nullptr; }
  void WaitUntilSaved() override;
  void BeginBackgroundSave(const QSharedPointer<TBackgroundWaveSave>& save);
  void EndBackgroundSave();
  TBackgroundWaveSave* BackgroundSave() const { return m_backgroundSave.data(); }
  // A document made only to be saved (a selection saved as a new file) goes
  // once its save in the background is done.
  void SetDeletesItselfWhenSaved(bool deletes) { m_deletesItselfWhenSaved = deletes; }
  bool DeletesItselfWhenSaved() const { return m_deletesItselfWhenSaved; }

  // --- Companion files, renaming and deleting (TWaveRename.cpp) -----------------
  // An audio file travels with its marker file ("mrk") and its peak files
  // ("gpk", "mpk"). Renaming is refused while background processes run and
  // for a document of two files; it stops playback first.
  TStatus CanStartRename() override;
  bool PrepareForRename() override;
  bool CanRenameFiles(bool report) override;
  bool DoRenameAs(const TFileName& newName, QList<TFileName>& oldNames, QList<TFileName>& newNames,
                  int fileIndex) override;
  TStatus RenameFiles(const TFileName& newName, QList<TFileName>& oldNames,
                      QList<TFileName>& newNames) override;
  // When the old name is one of the document's audio files, its subscribers
  // hear that the file name changed.
  bool NotifyFileRenamed(const TFileName& oldName, const TFileName& newName) override;
  // Tells the document manager (and through it the file lists) that the
  // document's file now goes by the new name; nothing when the names are
  // equal.
  static void NotifyRenamedAfterSaving(TDocument* document, const TFileName& oldName,
                                       const TFileName& newName);
  // After a save that the document takes, its metadata is read back from
  // the written file (what the writer made of it: checksums, versions),
  // and the main window hears of it when the document is shown there.
  // After a save under a new name the subscribers hear of the new name, as
  // after a rename.
  void UpdateAfterSuccesfulSaving(const TFileName& name, const TFileFormat* format,
                                  const TSaveMode& mode) override;
  // Each file with its two peak files and its marker file, in that order.
  bool IsDeletable(bool flag, QList<TFileName>* files) override;
  // The document's files and their existing marker files.
  bool GetBackupFileList(QList<TFileName>& files, bool flag1, bool flag2) override;

  // --- Reverting (TWaveRevert.h does the work) ----------------------------------
  // Gives the document back the audio and markers of its saved files and
  // drops every edit and undo step. With changes the user is asked first
  // (Yes/No, Yes the default) unless noQuestion; false when nothing was
  // reverted.
  bool RevertToSaved() override;
  void OnUserOpeningAlreadyOpenedDocument() override;

  // --- The edit clipboard (TWaveClipboard.h) ---------------------------------------
  bool IsClipboardDocument() const { return m_isClipboardDocument; }
  // The document that holds the edit clipboard's audio is never copied from
  // nor cut, and never opens a view of its own.
  void MarkAsClipboardDocument() { m_isClipboardDocument = true; }

  // --- Creating markers (TWaveMarkerCreation.cpp) ---------------------------------
  // Placed as a view places new markers (PlaceNewMarker); the dialogs that
  // ask act on the active audio object.
  [[nodiscard]] TResult<TMarker*> CreateMarker(qint32 type, const QString& name, frame_t position) override;
  // A start marker at the selection start and an end marker after its last
  // frame, both selected, as one undo step named by the start type (CD
  // tracks by the CD rules); false with an empty selection.
  TStatus CreateMarkerPair(qint32 startType, qint32 endType, const QString& startName, const QString& endName,
                           bool cdFlag) override;

  // --- Notices -----------------------------------------------------------------
  void NotifyDataChanged();
  void NotifyViewsAfterEdit(bool flag);
  // After the audio changed: the data-changed signal, then playback drops
  // what it read ahead (through a main-thread message, never directly), and
  // the new-size signal when the length changed.
  void SignalDataChangedAndFlushPlayback(bool emitNewSize);
  void EmitMarkerUpdate() { emit SignalMarkerUpdate(); }

  // --- Reading -----------------------------------------------------------------
  std::unique_ptr<TWaveSampleReadAgent> CreateReadAgent(const TChannelSet& channels,
                                                        const TFileAccessOptions& options) const;
  // Reads through the agent; takes the document mutex.
  int ReadBlock(TWaveSampleReadAgent& agent, float** buffers, int column, frame_t start, int count,
                bool prefetch, const TFileAccessOptions* options, int transform, bool invert) const;

  // --- Playback, the raw selection and the change mark (TWaveMediaGlue.cpp) ---
  bool MovePlaybackTo(frame_t position);
  // Stores the selection without any notice.
  void SetSelectionRaw(frame_t start, frame_t end);
  // While set, the title leaves out the mark of unsaved changes.
  bool HidesChangeMark() const { return m_hidesChangeMark; }
  void SetHidesChangeMark(bool hide);

signals:
  void SignalUpdatedMusicKey();
  void SignalMarkerSelection();
  void SignalOperationDone(QString text, int recommendedReadTimeAsMs, int nElapsedSeconds);
  // The document's metadata changed (a save read it back from the file).
  void SignalMetadataChanged();

public slots:
  // A changed document without a view gets one (a hidden document that an
  // operation changed is shown to the user).
  void _OpenViewIfChanged();

protected:
  // Undo hooks, answered by the document's undo support.
  std::unique_ptr<TUndoMemento> RestoreUndoMemento(TUndoMemento& memento, bool redo) override;
  void OnUndoStepRecorded(TUndoMemento* memento, bool quiet) override;
  void OnAfterUndoRedo(bool redo) override;

private:
  static constexpr quint8 kFlagLoopMarkers = 0x2;

  // The first step of every constructor.
  void InitCommon(std::shared_ptr<TWaveMemento> memento = nullptr);
  void TakeMainFile(TAudioFile* file, bool adopt);
  // Frees everything the document holds; also the cleanup of a failed
  // constructor.
  void ReleaseResources();
  // Channel index's virtual file over all of the file's frames of fileChannel.
  void RebuildChannel(int index, TAudioFile* file, int fileChannel);
  void CopyRangeFrom(TWave& source, bool toStereo, frame_t first, frame_t last, int copyFlags,
                     quint64 channelMask, bool processAllIfNoSelection);

  mutable TWaveMedia m_media{*this};
  mutable TWaveSampleSource m_sampleSource{*this};
  mutable TWaveViewRequests m_viewRequests;
  TWaveWorkingCopy m_workingCopy;
  // Being made until its constructor has finished, then ready.
  enum EState
  {
    kStateBeingMade = 0,
    kStateReady = 1
  };
  int m_state = kStateBeingMade;
  std::shared_ptr<TWaveMemento> m_openingMemento;
  quint8 m_flags = 0;
  bool m_isClipboardDocument = false;
  bool m_hidesChangeMark = false;
  // The selected channels; queries clean it against the file's channels.
  mutable quint64 m_channelMask = 3;
  mutable TWaveMarkerSequence m_markers;
  TFileTypeInfo m_fileType;
  int m_fileCount = 0;
  TAudioFile* m_mainFile = nullptr;
  TAudioFile* m_secondFile = nullptr;
  std::shared_ptr<TSamplerInfo> m_samplerInfo;
  mutable TWaveMetadataMemo m_metadataMemo;
  mutable TWaveSaveState m_saveState;
  QSharedPointer<TBackgroundWaveSave> m_backgroundSave;
  bool m_deletesItselfWhenSaved = false;
  float m_peakProgress = 0.0f;
  TWaveChannels m_channels;
};

// The factory that new audio-file documents report as theirs; the audio-file
// document factory sets it when it is made.
void SetWaveDocumentFactory(TDocFactory* factory);
TDocFactory* WaveDocumentFactory();
