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
#include "foundation/core/TFileNameList.h"
#include "foundation/core/TUndoable.h"
#include "model/audio/TAbstractMedia.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/ISampleSource.h"
#include "model/document/TCachedIteratorTable.h"
#include "model/document/TSampleBlock.h"
#include "model/document/TVirtualWave.h"
#include "model/document/TWaveChannelStep.h"
#include "model/document/TWaveChannels.h"
#include "model/document/TWaveMemento.h"
#include "model/document/TWaveSampleReadAgent.h"
#include "model/file/AudioFileKinds.h"
#include "model/file/TFileTypeInfo.h"
#include "model/formats/TFormatMatchSource.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <vector>

class IWaveCursorControl;
class TAudioFile;
class TAudioFileFormatConfig;
class TOverwritePolicy;
class TWaveTemplate;
class TWaveUndoMemento;
class TFilePlacement;
class TView;
class TMarker;
struct TRangeProcessing;
struct TRedrawPoint;
struct TRenderedAudioDelivery;
struct TSamplerInfo;
struct TSampleAttributes;
class TConfig;
namespace Riff {
struct Chunk;
}

class TWave : public TAudioObject,
              public TUndoable,
              public TAbstractMedia,
              public ISampleSource,
              public IMarkerDocument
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

  // The factory that new documents report as theirs; the audio-file document
  // factory sets it when it is made.
  static void SetDocumentFactory(TDocFactory* factory);
  static TDocFactory* GetDocumentFactory();
  // The documents' side of the peak-file notices (TPeakFileSignaler),
  // connected while a TWavePeakFileNotices lives. Main thread.
  static void PeakFileProgress(TAudioFile* file, bool finished, double progress);
  static void PeakBuildBegun(QObject* object);
  static void PeakBuildEnded(QObject* object);

  // --- Channels --------------------------------------------------------------
  // Rebuilds the virtual files from the document's own audio files; channel
  // -1 rebuilds all.
  void BuildChannelsFromFiles(bool keepAsSaved, int channel = -1);
  // Makes every channel as long as channel 0 (the longest after matching).
  void MatchChannelLengths(bool rethrow, bool dropTrailingSilence);
  bool UsesAudioFile(const TAudioFile* file) const;
  // The largest frame count among the channels' sources and the name of the
  // first source that has it.
  frame_t GetLongestSourceName(TFileName& name) const;
  frame_t GetLength() const override;
  // The channels to change one by one (a list shared with a caller is
  // copied first); only the document itself adds or removes channels, so
  // that an undo step keeps only what changed.
  std::vector<TVirtualWave>& GetChannels() { return m_channels.EditChannels(); }
  const std::vector<TVirtualWave>& GetChannels() const { return m_channels.Read(); }
  // An undo step records what the edits change in the channels from now on.
  std::unique_ptr<TWaveChannelStep> BeginChannelStep() { return m_channels.BeginStep(); }
  void SettleChannelStep(TWaveChannelStep& step) const { m_channels.Settle(step); }
  void RevertChannelStep(TWaveChannelStep& step) { m_channels.Revert(step); }
  void AlsoRecordInChannelStep(TWaveChannelStep& step) { m_channels.AlsoRecordIn(step); }
  // A share of the whole channel list, without copying; taking it back
  // shares it until the next change.
  TSharedWaveChannels ShareChannels() const { return m_channels.Share(); }
  void AdoptChannels(const TSharedWaveChannels& channels) { m_channels.Adopt(channels); }
  std::vector<TVirtualWave>& GetSavedChannels() { return m_savedChannels; }
  TAudioFile* GetMainFile() const { return m_mainFile; }
  TAudioFile* GetSecondFile() const { return m_secondFile; }
  int GetFileCount() const { return m_fileCount; }
  quint64 GetEditChannelMask() const { return m_channelMask & GetChannelMask(); }
  void SetEditChannelMask(quint64 mask) { m_channelMask = mask; }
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
  quint64 GetProcessChannels() const { return GetEditChannels(); }
  quint64 GetActiveChannels() const { return GetEditChannels(); }
  quint64 GetSelectedChannels() const { return GetEditChannelMask(); }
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

  // --- Editor commands (TWaveCursorCommands.cpp) -------------------------------
  // Each with the control that issued it, which scrolls to the result.
  void SelectFromCursorToStart(IWaveCursorControl& control);
  void SelectFromCursorToEnd(IWaveCursorControl& control);
  void CursorStepBack(IWaveCursorControl& control, int stepKind, bool forceVisible);
  void CursorStepForward(IWaveCursorControl& control, int stepKind, bool forceVisible);
  void CursorToStart(IWaveCursorControl& control);
  void CursorToEnd(IWaveCursorControl& control);
  // While playing, playback moves there instead of the cursor.
  void CursorToSelectionStart(IWaveCursorControl& control);
  void CursorToSelectionEnd(IWaveCursorControl& control);
  // After playback stopped: the cursor goes back to where playback started
  // from, and the view follows (or stays, when asked to keep its place).
  void DoAfterStopCommand(frame_t reference, frame_t stop, bool wasPlaying, bool keepView, bool endReached,
                          bool returnToStart) override;

  // --- Process ranges and selection rules (TWaveProcessRules.cpp) --------------
  // Each query first leaves the selected-channel mask within the file's
  // channels (stored back). With no selection a command works on the whole
  // non-empty file only when the user's "ProcessAllIfNoSelection" is on.
  bool HasProcessRange() const;
  // A stereo file with both channels selected, or the whole of it.
  bool HasStereoProcessRange() const;
  // A selection of one channel, or the whole of a mono file.
  bool HasMonoProcessRange() const;
  // The left channel (and with secondChannel the right one too) selected.
  bool IsChannelSelected(bool secondChannel) const;
  bool SelectionCoversChannels(quint64 channels) const;
  bool BothChannelsSelected() const;
  bool HasSingleChannelSelection() const;
  // From the position to the selection end when it lies after, else to the
  // last frame; from the selection start when the position lies after it,
  // else from frame 0.
  void SelectFromPositionToEnd(frame_t position);
  void SelectFromStartToPosition(frame_t position);
  // Shows the document (placing it when it has no view), moves the cursor
  // to the range, selects it unless it is the whole file and not forced,
  // and zooms or scrolls as asked.
  void ShowRangeInView(const TFrameRange* range, frame_t cursorPosition, bool forceSelection,
                       const TFilePlacement& placement, double zoomFactor);
  bool IsNotBeingProcessed() const { return !IsBeingProcessed(); }
  // The refusal "... is already being edited." while a process runs on the file.
  TStatus CheckNotBeingProcessed() const;
  // Takes another rate or bit depth as the file's declared one (changed).
  void ApplyAudioAttributes(const TSamplePattern& pattern);
  // The hidden copy of the whole file and its markers that the loop tools
  // preview on, kept for one key; another key replaces it.
  TWave& GetWorkingCopy(qint32 key);

  // --- Zero crossings (TWaveZeroCrossing.cpp) --------------------------------
  // The first crossing of the kind (EZeroCrossingKind, in forward time)
  // from `from` toward `limit` in the channels, within the user's scan
  // range; from when there is none.
  frame_t FindZeroCrossing(int kind, quint64 channels, frame_t from, frame_t limit, int shift) const;
  // Direction >= 1 searches the start toward the end, >= 0 the end toward
  // the end; below, toward frame 0.
  void SnapSelectionToZeroCrossings(bool snapStart, bool snapEnd, int direction);
  frame_t SnapToZeroCrossing(frame_t position, quint64 channels, bool towardStart) const;

  // --- Markers, file type, sampler data ----------------------------------------
  TMarkerSequence* GetMarkerSequence() const override { return &m_markers; }
  // Marker edits check positions against the document's length and compare
  // with the markers as saved (TWaveMarkerDocument.cpp).
  frame_t GetMarkerLength(int a, int b) const override;
  const TMarkerSequence* GetSavedMarkerSequence() const override { return &m_savedMarkers; }
  void MarkersChanged(qint32 type) override;
  TWaveMarkerSequence& GetSavedMarkers() { return m_savedMarkers; }
  TFileTypeInfo& GetFileType() { return m_fileType; }
  // The format preset of the document's own, which the save and render
  // dialogs propose; none when the document goes by its file type.
  const std::shared_ptr<TAudioFileFormatConfig>& GetSaveFormat() const { return m_saveFormat; }
  void SetSaveFormat(std::shared_ptr<TAudioFileFormatConfig> format) { m_saveFormat = std::move(format); }
  const TFileTypeInfo& GetFileType() const { return m_fileType; }
  // The compressed wave format of the source file; empty for plain PCM.
  const QByteArray& GetCompressedFormat() const { return m_compressedFormat; }
  // The markers' companion file and the sampler record (WaveMarkerFiles.cpp).
  // Reads the markers from the configuration, or from the companion file
  // when none is given (a missing file is no error), adds the markers of the
  // main file's format reader and then those stored in the chunks of a WAVE
  // file (but none that would stand twice), then applies the main file's
  // sampler loops. Nothing happens without a name chosen by the user.
  void ReadMarkers(const TConfig* config = nullptr);
  // Reads the markers of the "pgmk" chunk inside the document's file;
  // nothing when the file's type record carries no metadata or the chunk is
  // missing.
  void ReadMarkerChunk();
  // Writes the companion file of name (see TMarkerCompanionFile::Write) while
  // the "WriteMrkMarkers" preference is on; a file that could not be written
  // answers its error.
  TStatus WriteMarkerFile(TMarkerSequence* markers, const TFileName& name, bool force, bool onlyIfNeeded,
                          TConfig* target = nullptr) const;
  // The "pgmk" chunk of the markers, scaled by ratio; none when no marker is
  // saved.
  std::unique_ptr<Riff::Chunk> BuildMarkerChunk(double ratio) const;
  // The sampler record of the loops (within first ... last when given),
  // scaled by ratio; none without loops.
  std::shared_ptr<TSamplerInfo> BuildSamplerInfo(frame_t first = -1, frame_t last = -2,
                                                 float ratio = 1.0f) const;
  // Shares the record (a copy moved back by shift when shift is not 0),
  // turns its loops into loop markers when there are none yet, and updates
  // the loop-marker flag.
  void ApplySamplerInfo(std::shared_ptr<TSamplerInfo> info, frame_t shift);
  // Scales the markers by ratio (when not 1; the document's own only with
  // clearUndo, when it now stands for the written file, else a copy written
  // for it), writes the companion file of name, makes the markers the saved
  // ones and, with clearUndo, clears the undo and redo lists.
  TStatus WriteMarkersScaled(const TFileName& name, bool force, bool onlyIfNeeded, bool clearUndo,
                             double ratio);
  std::shared_ptr<TSamplerInfo> GetSamplerInfo() const { return m_samplerInfo; }
  void SetSamplerInfo(std::shared_ptr<TSamplerInfo> info) { m_samplerInfo = std::move(info); }
  bool HasLoopMarkersFlag() const { return m_flags & kFlagLoopMarkers; }
  void SetLoopMarkersFlag(bool on)
  {
    m_flags = on ? (m_flags | kFlagLoopMarkers) : (m_flags & ~kFlagLoopMarkers);
  }
  float GetPeakProgress() const { return m_peakProgress; }
  bool IsCachedCopy() const;

  // --- Sample attributes and metadata services (TWaveMetadataServices.cpp) -----
  // The sample attributes (the key data of the sampler record); none when
  // the file has none.
  const TSampleAttributes* GetSampleAttributes() const;
  // The attributes to change, none when the file has none. A record the
  // document shares (with its file, say) is copied first, so that the
  // change stays the document's.
  TSampleAttributes* EditSampleAttributes();
  // Gives the document attributes with the values of a new record, or
  // removes them; the sampler record's loops stay in the markers.
  void SetHasSampleAttributes(bool on);
  // The frequency of the key note with its detune under the reference
  // pitch, as text; empty without sample attributes. A note above 127 (or
  // negative) counts as 127.
  QString GetMusicKeyText(double referencePitch = 440) const;
  // The sequencer project that recorded the file, as the iXML metadata
  // names it: read once per document and kept. The project is empty unless
  // the name is the path of an existing local file (the metadata comes from
  // outside: nothing else is taken, nothing is run); a caller that opens it
  // in another program shows the path to the user first.
  struct TSequencerProjectInfo
  {
    std::shared_ptr<const TFileName> project;
    double startTime = 0;
    double length = 0;
  };
  TSequencerProjectInfo ReadSequencerProjectInfo();
  // Whether a channel as last opened or saved (respectively as it is now)
  // has a segment over the file.
  bool SavedStateUsesFile(const TAudioFile* file) const;
  bool CurrentStateUsesFile(const TAudioFile* file) const;
  // The document's first file is the shadow copy of a file the sequencer
  // recorded.
  bool UsesShadowCopy() const;
  // The ISRC of the metadata (the aXML identifier "ISRC:...", else the ID3
  // "TSRC" frame), read once and kept; empty when there is none.
  QByteArray GetIsrc();

  // --- Working copy ------------------------------------------------------------
  TWave* GetWorkingCopy() const { return m_workingCopy.get(); }
  int GetWorkingCopyOwner() const { return m_workingCopyOwner; }
  void SetWorkingCopy(std::unique_ptr<TWave> copy, int owner);
  // Deletes the working copy when owner is 0 or the copy's owner.
  void DropWorkingCopy(int owner);

  // --- Closing -----------------------------------------------------------------
  using TAudioObject::IsBeingProcessed;
  // The refusal to close while the document is being processed; ok when it
  // is not.
  TStatus RefusalWhileProcessed() const;
  TStatus CanCloseDocument(int mode = kCloseAsk, bool flag = false) override;
  bool IsAttachedTo(const TFileName& name) const override;
  bool HasUnsavedChanges() const override;
  TUndoable* GetUndoable() override { return this; }
  std::shared_ptr<TDocMemento> GrabMemento() override;
  // Keeps the memento as the opening memento and takes its selection,
  // channels and cursor (TWaveApplyMemento.cpp).
  bool ApplyMemento(std::shared_ptr<TDocMemento> memento) override;
  const std::shared_ptr<TWaveMemento>& GetOpeningMemento() const { return m_openingMemento; }
  using TAudioObject::GetOwnerDocument;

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
  // The files a save under the name in the format writes: the name, or the
  // two mono files a format of two mono files makes of it, or under the
  // current name the two files of a document kept as two mono files.
  TFileNameList SaveOutputNames(const TFileName& name, const TFileFormat* format,
                                const TSaveMode& mode) const;
  // Whether every one of the names may be written, asked in order; stops at
  // the first refusal (a cancelled error when the user kept the file). After
  // the first name a policy that collects (2, 3) becomes (1, 2): the second
  // file of the pair is written silently.
  TStatus CanWriteSaveOutputs(const TFileNameList& names, const TFileFormat* format, const TSaveMode& mode,
                              TOverwritePolicy& policy);
  TString<char16_t> GetFileTitleForSaving(const TSaveMode& mode, int channel) const override;
  TStatus SaveUnderCurrentNameElseSelect(const QString& text, bool forceWholeSave, bool foreground,
                                         int exitContext) override;
  // Saves when there are unsaved changes; ok when nothing had to be saved
  // or the save succeeded.
  TStatus SaveIfModified();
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
  // The BWF time reference of a Wave document's "bext" chunk: -1 for other
  // types or without the chunk, 0 for a short chunk.
  qint64 GetBwfTimeReference() const override;
  // Stores it (adding the chunk when missing) and marks the document changed;
  // false for other types or when nothing changed.
  bool SetBwfTimeReference(qint64 reference) override;
  // A document opened only for the program's own use asks the document
  // manager to delete it, unless keep is set.
  void DeleteIfLimitedLife(bool keep);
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
                     int exitContext) override;
  // The same; when more than one file was written, destination becomes all
  // written names joined with "|".
  TStatus SaveDocumentToFile(const TFileFormat* format, TFileName& destination, TSaveMode& mode);
  // The dispatcher behind SaveToFile, on the preset already resolved.
  TStatus SaveWithFormat(const std::shared_ptr<TAudioFileFormatConfig>& preset, TFileName& destination,
                         TSaveMode& mode);
  // Whether saving in the mode makes the document take the written format.
  bool TakesSavedFormat(int modeKind, const TAudioFileFormatConfig& preset) const;
  // What a format preset takes from the document (type, stream, metadata).
  TFormatMatchSource GetFormatMatchSource() const;
  // The file name that goes with the save format (set by an encoded save).
  const TFileName& GetSaveName() const { return m_saveName; }
  void SetSaveName(const TFileName& name) { m_saveName = name; }
  // The format the framework proposes for a save in the mode: the
  // document's own save format (except for a save under the current name),
  // else one made from its file type (or the format the user keeps for the
  // next time, for a save under a new name). name takes the name that goes
  // with the save format (TWaveSaveAs.cpp).
  std::shared_ptr<TFileFormat> FileFormat(const TSaveMode& mode, TFileName* name) const override;
  // The name and format chosen through the save dialog of audio files.
  bool SelectNameAndFormatToSave(TFileSelector& selector, const QString& extension, TSaveMode& mode,
                                 bool canSaveCopy) override;
  // Asks through the template dialog for a template of this document: its
  // sample pattern, and the dialog's format when attached. name takes the
  // template's name; none when the dialog was cancelled.
  std::unique_ptr<TWaveTemplate> CreateTemplate(QString& name, bool& created);
  // A document of two mono files lists the names of both open files.
  bool UpdateFileNameList(const TFileName& name, int index) override;

  // --- Companion files, renaming and deleting (TWaveRename.cpp) -----------------
  // An audio file travels with its marker file ("mrk") and its peak files
  // ("gpk", "mpk"). Renaming is refused while background processes run and
  // for a document of two files; it stops playback first.
  TStatus CanStartRename() override;
  bool PrepareForRename() override;
  bool CanRenameFiles(bool report) override;
  // The audio file of the index and its companions move to the new name as
  // one (TFileMoveSet) while the playback engine's lock is held: on any
  // failure every file keeps its old name and the document reads its file
  // under that name again. A decoded document moves only the file the user
  // named and its marker file. The moved files are appended to the lists.
  TStatus RenameAudioFile(const TFileName& newName, QList<TFileName>& oldNames, QList<TFileName>& newNames,
                          int fileIndex);
  bool DoRenameAs(const TFileName& newName, QList<TFileName>& oldNames, QList<TFileName>& newNames,
                  int fileIndex) override;
  TStatus RenameFiles(const TFileName& newName, QList<TFileName>& oldNames,
                      QList<TFileName>& newNames) override;
  // When the old name is one of the document's audio files, its subscribers
  // hear that the file name changed.
  bool NotifyFileRenamed(const TFileName& oldName, const TFileName& newName) override;
  // After a save that the document takes, its metadata is read back from
  // the written file (what the writer made of it: checksums, versions),
  // and the main window hears of it when the document is shown there.
  // After a save under a new name the subscribers hear of the new name, as
  // after a rename.
  void UpdateAfterSuccesfulSaving(const TFileName& name, const TFileFormat* format,
                                  const TSaveMode& mode) override;
  // Tells the document manager (and through it the file lists) that the
  // document's file now goes by the new name; nothing when the names are
  // equal.
  static void NotifyRenamedAfterSaving(TDocument* document, const TFileName& oldName,
                                       const TFileName& newName);
  // Takes the metadata of the named file into the document's file type
  // record; false, and nothing changed, when the file cannot be read.
  bool TakeMetadataOfFile(const TFileName& name);
  // Each file with its two peak files and its marker file, in that order.
  bool IsDeletable(bool flag, QList<TFileName>* files) override;
  // The document's files and their existing marker files.
  bool GetBackupFileList(QList<TFileName>& files, bool flag1, bool flag2) override;
  static bool HasAudioFileExtension(const TFileName& name);
  // 16 for an untitled document or when the peak files of every audio file
  // are ready or being built, 4 when one of them cannot be had.
  int OpenPeakFiles(int peakKind);

  // --- Reverting and re-attaching (TWaveRevert.cpp) ------------------------------
  // Gives the document back the audio and markers of its saved files and
  // drops every edit and undo step. With changes the user is asked first
  // (Yes/No, Yes the default) unless noQuestion; false when nothing was
  // reverted.
  bool RevertToSaved() override { return RevertToSaved(false); }
  bool RevertToSaved(bool noQuestion);
  // Attaches the document to the files (the second one for a document of
  // two mono files): its channels, pattern, file type and markers are read
  // from them anew and every edit and undo step is dropped. Refused, with
  // the reason, while a process runs on the document.
  TStatus ReattachAudioFiles(TAudioFile* first, TAudioFile* second);
  // The same for one file, and the document's data changed signal.
  TStatus ReattachAudioFile(TAudioFile* file);
  // Undoes every undo step and drops the history; nothing while the
  // document or a process blocks it.
  void DiscardAllEdits();
  // "Only Markers" when the audio is as saved and only the markers changed.
  QString GetHintAboutChangedState() const;
  void OnUserOpeningAlreadyOpenedDocument() override;
  bool IsNotRawFile() const;
  bool IsMonoOrStereo() const { return GetChannelCount() < 3; }
  // Tells the views of the rate, resolution and channels and drops every
  // undo and redo step (after the document took another format).
  void AnnounceFormatAndClearUndo();

  // --- The edit clipboard (TWaveClipboard.cpp) -------------------------------
  // Copies first ... last of the channels into the edit clipboard (made by
  // the first copy) with the markers of the range; the k-th copied channel
  // lands in clipboard channel k. The system clipboard gets the range's text
  // for other programs. With updateRecord the clipboard's audio-range record
  // names the document. A failure is thrown after the clipboard's channels
  // were aligned again.
  static void CopyToAudioClipboard(TWave& document, frame_t first, frame_t last, quint64 channels,
                                   bool updateRecord);
  // The copy command: the selection of the edit channels, or the whole file
  // without one. False for the clipboard document itself or a busy document.
  static bool Copy(TWave& document);
  // The cut command: copies, then removes the selection from the channels it
  // covers as one undo step "Cut" (markers too when it covers every
  // channel). False when nothing was done.
  static TStatus Cut(TWave& document, bool recordUndo);
  bool IsClipboardDocument() const { return m_isClipboardDocument; }
  // A new clipboard document named "Clipboard" holding a copy of first ...
  // last of the source, in the clipboard's own sample format; with toStereo
  // it has two channels. It is no user document: it is never saved or listed
  // among the recent files.
  static std::unique_ptr<TWave> NewClipboardDocument(TWave& source, frame_t first, frame_t last,
                                                     bool toStereo);

  // --- Segment edits (TWaveSegmentEdits.cpp) ------------------------------------
  // Rearrangements of the channels' segments, instant whatever the range's
  // length: ranges are inclusive, masks pick the channels (bit 0 left), and
  // every edit is one undo step (with recordUndo) that leaves the channels
  // of equal length. Markers follow only an edit of every channel. A busy
  // document is refused ("This file is already being processed."), and so
  // is a delete of one channel in edit mode 1 (the Mid/Side display): the
  // refusal is returned for the command to show. A failure is thrown after
  // the document was put back.
  static TStatus DeleteRange(TWave& document, quint64 channels, frame_t start, frame_t end, int editMode,
                             bool recordUndo);
  // The range keeps its length as silence; markers stay.
  static TStatus Silence(TWave& document, quint64 channels, frame_t start, frame_t end, bool recordUndo);
  // end - start + 1 frames of silence at start; later markers (but the
  // given one) move on. With keepLengths the channels are not matched.
  static TStatus InsertSilence(TWave& document, quint64 channels, frame_t start, frame_t end, bool recordUndo,
                               bool keepLengths = false, const TMarker* markerNotToMove = nullptr);
  // Stereo files only: the channels trade the range, which is selected.
  static TStatus SwapStereoChannels(TWave& document, frame_t start, frame_t end, bool recordUndo);
  // Cuts the source range out of the source channels and inserts it at the
  // destination (counted after the cut) into the destination channels; the
  // moved range is selected there.
  static TStatus MoveRange(TWave& document, quint64 destinationChannels, frame_t destination,
                           quint64 sourceChannels, frame_t sourceStart, frame_t sourceEnd, bool recordUndo);
  // The source range becomes silence and its audio overwrites the channels
  // from the destination on; the result is selected.
  static TStatus PushRange(TWave& document, quint64 channels, frame_t destination, frame_t sourceStart,
                           frame_t sourceEnd, bool recordUndo);

  // --- Creating markers (TWaveMarkerCreation.cpp) ---------------------------------
  // One marker of the type at the position (negative: the document's context
  // position), placed by the control when one is given, as one undo step
  // "New Marker"; it becomes the only selected marker. Null when a process
  // runs on the file (the commands refuse that first, with its reason), when
  // a marker that may not share its place stands there, or when the list
  // merged or dropped it.
  static TMarker* CreateMarkerAt(TWave& document, frame_t position, qint32 type, QObject* control,
                                 const QString& name, const QString& comment);
  // In the focused audio-file view's wave control; none without one.
  TMarker* CreateMarker(qint32 type, const QString& name, frame_t position) override;
  // A start marker at the selection start and an end marker after its last
  // frame, both selected, as one undo step named by the start type (CD
  // tracks by the CD rules); false with an empty selection.
  TStatus CreateMarkerPair(qint32 startType, qint32 endType, const QString& startName, const QString& endName,
                           bool cdFlag) override;

  // --- Pasting and mixing (TWavePaste.cpp, TWaveMix.cpp, TWaveCrossfade.cpp) ----
  // How PasteAudio places the audio.
  enum EPasteFlag
  {
    kPasteReplaceSelection = 0x1, // covered channels lose the selection; the paste goes to its start
    kPasteOverwrite = 0x2,        // overwrite from the position instead of inserting; markers stay
    kPasteAtEnd = 0x4,
    kPasteAtStart = 0x8,         // unless kPasteAtEnd
    kPasteAddMarker = 0x10,      // a Temporary marker at the position (not at 0)
    kPasteKeepMarkers = 0x20,    // markers stay; the undo step holds audio only
    kPasteNoSourceMarkers = 0x40 // the target's markers still move
  };
  // The one way audio gets into a document: inserts (or overwrites with)
  // sourceFirst ... sourceLast of the source's channels in the source mask
  // into the target's channels in the target mask, as one undo step named
  // by the operation (recorded with recordUndo). A one-channel source fills
  // both channels. With notify the views are told, with selectAfter the
  // pasted range is selected. Refused, with the reason, when the target is
  // busy (with checkBusy) or the paste would go into one channel of the
  // Mid/Side display. A failure is thrown after the target was put back.
  static TStatus PasteAudio(TWave& target, frame_t position, quint64 targetChannels, int flags,
                            const TWave& source, frame_t sourceFirst, frame_t sourceLast,
                            quint64 sourceChannels, bool notify, bool selectAfter, bool recordUndo,
                            bool checkBusy, const QString& operationName);
  // Pastes the edit clipboard count times end to end, as one undo step:
  // over the selection (replacing it) or at the cursor, or with
  // kPasteAtEnd or kPasteAtStart there. Refused when the target is busy or
  // a copy is (PasteAudio), silently when the clipboard is empty, cancelled
  // when the user declined another sample rate (asked unless the caller
  // asked already).
  static TStatus PasteMultipleCopies(TWave& target, int flags, int count, bool askSampleRate = true);
  // Inserts first ... last of the source count times end to end at the
  // position of the target's edit channels, as one undo step.
  static TStatus GenerateMultipleCopies(TWave& target, const TWave& source, frame_t first, frame_t last,
                                        frame_t position, int count);
  // Mixes sourceFirst ... sourceLast into the target's channels from the
  // position: each sample becomes target × destinationGain + source ×
  // sourceGain; past the target's end the document grows. The source
  // channel bits pick the source channel of the left and right outputs (a
  // one-channel source feeds both). One undo step "Mix". False when the
  // user cancelled (nothing changed); a failure is thrown after the target
  // was put back. The caller checks that the target may be processed.
  static bool MixAudio(TWave& target, quint64 targetChannels, frame_t position, TWave& source,
                       quint64 sourceChannels, float destinationGain, float sourceGain, frame_t sourceFirst,
                       frame_t sourceLast, bool selectAfter, bool recordUndo);
  // Pastes first ... last of the source at start with a crossfade over
  // start ... end: the document fades out there, the beginning of the source
  // fades in and is mixed onto it, and the rest of the source is inserted
  // after end; one undo step "Paste and Crossfade". In the Mid/Side display
  // both channels must be chosen (they are then crossfaded as left and
  // right; the refusal of one channel is returned). A silent failure when
  // start = end, or when a fade or the mix failed or was cancelled: the
  // document is then as it was (without
  // recordUndo the caller's own step takes back what was done).
  static TStatus PasteAndCrossfade(TWave& document, quint64 channelMask, frame_t start, frame_t end,
                                   qint32 shape, TWave& source, frame_t first, frame_t last, int midSideMode,
                                   bool recordUndo);

  // --- Dropping audio (TWaveDrop.cpp) -------------------------------------------
  // Puts the source range of the source channels into the target's channels
  // at the position (snapped to a zero crossing with snap): a copy action
  // inserts a copy as one undo step "Insert Audio"; a move within one
  // document moves the range there (the position counts before the range
  // was taken out; a drop onto the range's own place with the same channels
  // changes nothing); a move from another document inserts it into the
  // target, then cuts exactly that range and those channels out of the
  // source into the edit clipboard. Another sample rate is asked about once,
  // before anything changes (declined: a cancelled error). A refusal or a
  // failure (whatever was thrown) is returned; nothing is thrown.
  static TStatus InsertAudioAt(TWave& source, Qt::DropAction action, quint64 sourceChannels,
                               const TFrameRange& range, TWave& target, quint64 targetChannels,
                               frame_t position, bool snap);

  // --- Range analyses (TWaveAnalyses.cpp) ---------------------------------------
  // The sample peaks (kind 0) or true peaks (kind 1) of start ... end of the
  // masked channels, linear: the first two of them (one channel: its value
  // twice). Sample peaks of the whole of an unedited file come from its
  // stored peaks (the Mid/Side set in edit mode 1) at once; otherwise a pass
  // "Finding peaks" in the edit mode measures them. The pass's failure or
  // cancel, with both 0, when it did not end.
  static TStatus FindPeaks(TWave& document, int kind, quint64 channelMask, frame_t start, frame_t end,
                           float& first, float& second, int editMode);
  // The peaks from the stored peak set (representation 2: the mid/side
  // set) alone: only for the whole document, when every masked channel is
  // one whole file channel that has the set. Outputs as FindPeaks gives them.
  static bool GetStoredPeaks(TWave& document, int representation, quint64 channelMask, frame_t start,
                             frame_t end, float& first, float& second);
  // The fundamental frequency in Hz of the first channel over the range (its
  // first second at most, read in the read mode); 0 when none is found.
  static float DetectPitch(TWave& document, const TFrameRange& range, int readMode);
  // Of the selection; refused ("Please select a range ...") without one.
  static TResult<float> DetectPitchOfSelection(TWave& document, int readMode);
  // Reads the range of the masked channels (the first eight) into the
  // caller's block, grown when it is too small; false when reading failed.
  static bool ReadRangeToBuffers(TWave& document, quint64 channelMask, const TFrameRange& range,
                                 TSampleBlock& block, int readMode);

  // --- Processing ranges and delivering rendered audio ---------------------------
  // Runs the request's block callback over its range and writes the output
  // through a file output task, which puts the result in place of the range
  // (one undo step named by the progress text when asked), into a new
  // document or into a named file (TWaveProcessRange.cpp). Success when the
  // processing and the finishing succeeded, with the warnings of the written
  // file's metadata; a cancel (a cancelled error) or a failure (its error,
  // naming the output and the cause; silent for a callback that refused)
  // leaves the document and its undo list as they were. Nothing thrown
  // leaves it.
  static TStatus ProcessRangeToFile(TWave& document, const TRangeProcessing& request);
  // A new mono document of first ... last of a stereo document: the sum of
  // its two channels, or with subtract the left less the right, scaled down
  // only as far as needed not to clip (TWaveMergeChannels.cpp). It is shown
  // at a valid placement; with another it is the caller's. A failure
  // answers its error.
  static TResult<TWave*> MergeChannels(TWave& document, frame_t first, frame_t last, bool subtract,
                                       int finishValue, const TFilePlacement& placement);
  // Runs an analysis callback over the range (with the margin around it) of
  // the channels in the mask; true when a pass ended with kDone. An empty
  // range, a cancel (a cancelled error), kFailed or a read error (its error)
  // fail.
  static TStatus AnalyseRange(TWave& document, quint64 channelMask, frame_t first, frame_t last,
                              qint32 margin, TAnalysisCallback callback, void* user, int readMode,
                              const QString& progressText, TExternalProgress progress = nullptr,
                              void* progressUser = nullptr, int cancelPolicy = 1);
  // Puts a written file where the delivery asks: in place of the target's
  // range, opened as a new document, copied into a new one, or inserted into
  // the insert target's audio file ("Insert recording"). Answers the new or
  // target document (null after inserting, or when the new document may not
  // be shown), or the error of a failure, which puts the target back and
  // records no undo step (TWaveDeliver.cpp).
  static TResult<TWave*> DeliverRenderedAudio(TRenderedAudioDelivery& delivery);
  // Replaces first ... last of this document's channels in the mask with the
  // source's audio, which is emptied (see ReplaceWaveRange).
  void ReplaceRangeFromDocument(frame_t first, frame_t last, quint64 channels, TWave* source, frame_t cut);
  // Fades the range of the channels in or out; shape -1 is the last shape
  // chosen for the direction (FadeProcessing.cpp).
  static TStatus Fade(TWave& document, quint64 channelMask, frame_t first, frame_t last, bool fadeIn,
                      qint32 shape, int midSideMode, bool recordUndo);
  // Multiplies the range of the channels by the linear gain, unclipped, as
  // one undo step "Change gain" ("Silence" for a gain of 0) (TWaveGain.cpp).
  static TStatus ChangeGain(TWave& document, quint64 channelMask, frame_t first, frame_t last,
                            int midSideMode, float gain);

  // --- Edits that compute new samples (TWaveSampleRewriting.cpp) ------------------
  // Each is one undo step over the range of the channels in the mask (bit 0
  // the first channel); a busy document is refused (the refusal returned),
  // and a failure is thrown after the document was put back. Edit mode 1 is the
  // Mid/Side display (read as mid and side, written back as left and right).
  // Reverses start ... end; a single frame is left alone (no step).
  static TStatus Reverse(TWave& document, quint64 channelMask, frame_t start, frame_t end, bool recordUndo);
  // The points (in increasing position order) joined by straight lines
  // replace the samples from the first point to the last one in the channel
  // of the mode (ERedrawChannels; negative: every channel); the other
  // channels keep theirs. Always recorded as "Redraw samples".
  static TStatus RedrawSamples(TWave& document, const TRedrawPoint* points, int count, int channelMode);
  static TStatus InvertPhase(TWave& document, quint64 channelMask, frame_t start, frame_t end, int editMode,
                             bool recordUndo);
  // The mean of each processed channel over the range: first and second,
  // and every one (in mask order, at least two) into offsets when given.
  // Not numbers over an empty range; a failed or cancelled read is returned.
  static TStatus MeasureDcOffset(TWave& document, quint64 channelMask, frame_t start, frame_t end,
                                 float& first, float& second, int editMode,
                                 std::vector<float>* offsets = nullptr);
  // Subtracts each processed channel's offset; always recorded.
  static TStatus RemoveDcOffset(TWave& document, quint64 channelMask, frame_t start, frame_t end,
                                int editMode, float first, float second);
  static TStatus RemoveDcOffset(TWave& document, quint64 channelMask, frame_t start, frame_t end,
                                int editMode, std::vector<float> offsets);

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
  int ReadBlockCached(TMultiFileBuffer* buffer, int readerId, frame_t start, int count, quint64 channelMask,
                      float** buffers, int column, const TFileAccessOptions* options, bool prefetch,
                      int transform, bool invert) override;
  void ReleaseCachedIterators(int readerId) override;
  int ReadThroughCollector(float** buffers, frame_t start, int count, int flag) override;

  // --- Media and view glue (TWaveMediaGlue.cpp) ---------------------------------
  // View notices: everything (1003, with flag 1004), a range (1005, or
  // 1006 for a negative position) and a value (1009).
  void NotifyViewsAll(bool flag);
  void NotifyViewsRange(frame_t position, frame_t end);
  void NotifyViewsValue(qint64 value);
  bool MovePlaybackTo(frame_t position);
  // Stores the selection without any notice.
  void SetSelectionRaw(frame_t start, frame_t end);
  void DeleteIfUnused();
  void GetFileNames(TFileName* first, TFileName* second, bool compact, QString* compactText) const override;
  bool IsUntitled() const override { return !HasUserFileName(); }
  // While set, the title leaves out the mark of unsaved changes.
  bool HidesChangeMark() const { return m_hidesChangeMark; }
  void SetHidesChangeMark(bool hide);
  QString GetMediaTitle() const override { return GetTitle(); }
  TFileName GetMediaFileName() const override;
  qint64 GetFileSize() const override;
  QDateTime GetFileDate() const override;
  bool HasChanges() const override { return HasUnsavedChanges(); }
  QByteArray GetUniqueId() const override { return GetIdBytes(); }
  QObject* GetMediaObject() const override { return const_cast<TWave*>(this); }
  void AddMediaUser() override { AddUserOfMe(); }
  int RemoveMediaUser() override
  {
    RemoveUserOfMe(2, true);
    return GetUserCount();
  }
  bool IsSharedMedia() const override { return true; }
  bool GetMediaSamplePattern(TSamplePattern& pattern) const override;
  frame_t GetMediaLength() const override { return GetLength(); }
  TMarkerSequence* GetMediaMarkerSequence() const override { return &m_markers; }

  // --- What collectors read ------------------------------------------------------
  void LockSamples() const override { Lock(); }
  void UnlockSamples() const override { Unlock(); }
  quint64 GetSourceChannelMask() const override { return GetChannelMask(); }
  frame_t GetSourceLength() const override { return GetLength(); }
  const TMarkerSequence* GetSourceMarkers() const override { return &m_markers; }
  TFrameRange GetSourceSelection() const override { return GetSelection(); }
  std::unique_ptr<TReadAgent> CreateSampleReader(const TChannelSet& channels,
                                                 const TFileAccessOptions& options) override;
  int ReadSamples(TReadAgent& reader, float** buffers, int offset, frame_t position, int count,
                  const TSampleReadFlags& flags, const TFileAccessOptions& options, int transform) override;
  int ReadSamplesExact(TReadAgent& reader, double** buffers, frame_t position, int count) override;
  TStoredFrameRuns GetStoredFrameRuns(quint64 channelMask, frame_t frames,
                                      const TSamplePattern& stored) const override;

signals:
  void SignalUpdatedMusicKey();
  void SignalMarkerSelection();
  void SignalMarkerRenameRequest(TMarker* marker);
  void SignalMarkerCommentRequest(TMarker* marker);
  void SignalOperationDone(QString text, int recommendedReadTimeAsMs, int nElapsedSeconds);
  // What the document asks of its current view, which acts on it: zoom to
  // first ... last (value: the zoom's own), take a zoom factor (samples per
  // pixel), scroll so that a position is visible.
  void SignalZoomToRangeRequested(frame_t first, frame_t last, int value);
  void SignalZoomFactorRequested(double samplesPerPixel);
  void SignalPositionVisibleRequested(frame_t position, bool force);
  // Playback stopped and the cursor went back: the current view, when it is
  // visible, returns to the place it showed when playback started (keepView)
  // or centres on the cursor.
  void SignalPlaybackStoppedInView(bool keepView);
  // An undo step is recording the state it restores: the current view adds
  // its snapshot (zoom, scroll, cursor, selection) to it.
  void SignalRecordingViewState(TWaveUndoMemento& step);
  // An undo or redo restored a view state: the current view shows it.
  void SignalViewStateRestored(const IWaveViewSnapshot& snapshot);
  // The document's memento is being taken (the file is closed): each
  // audio-file view adds its snapshot, the current view its own memento and
  // its snapshot first.
  void SignalMementoGrabbed(TWaveMemento& memento);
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
  friend class TWaveMemento;
  static constexpr quint8 kFlagLoopMarkers = 0x2;

  // One output of a save: the whole document (channel -1) or one channel
  // as a mono file; appends the written names. A cancel answers a cancelled
  // error, a success the warnings of the written metadata. A TException
  // raised while the destination is replaced is thrown on, after everything
  // was put back, for the save's boundary to tell.
  TStatus WriteToFile(const TAudioFileFormatConfig& preset, const TFileName& destination, int channel,
                      const TSaveMode& mode, TFileNameList& written);
  // Each channel whose audio changed, back into its own mono file.
  TStatus WriteChangedChannels(TAudioFileFormatConfig& preset, bool keepMonoMode, const TSaveMode& mode,
                               TFileNameList& written);
  // Through the registered format's codec; the document keeps its files.
  TStatus EncodeToFile(const std::shared_ptr<TAudioFileFormatConfig>& preset, const TFileName& destination,
                       TSaveMode& mode, TFileNameList& written);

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
  static TSamplePattern CopyPattern(TWave& source, bool toStereo, int copyFlags, quint64 channelMask);

  TCachedIteratorTable m_cachedIterators;
  std::unique_ptr<TWave> m_workingCopy;
  int m_workingCopyOwner = 0;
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
  quint64 CleanSelectedChannels() const;
  mutable TWaveMarkerSequence m_markers;
  TWaveMarkerSequence m_savedMarkers;
  QByteArray m_compressedFormat;
  TFileTypeInfo m_fileType;
  std::shared_ptr<TAudioFileFormatConfig> m_saveFormat;
  int m_fileCount = 0;
  TAudioFile* m_mainFile = nullptr;
  TAudioFile* m_secondFile = nullptr;
  std::shared_ptr<TSamplerInfo> m_samplerInfo;
  std::optional<QByteArray> m_isrc;
  std::optional<TSequencerProjectInfo> m_sequencerProject;
  TFileName m_saveName;
  float m_peakProgress = 0.0f;
  TWaveChannels m_channels;
  std::vector<TVirtualWave> m_savedChannels;
};
