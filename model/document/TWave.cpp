/*
 * Builds an audio document on one or two audio files and keeps its channels as virtual files over
 * them. Each constructor runs InitCommon first, then takes or creates the files, fills the
 * channels where there is something to fill them with, and sets the state to ready last.
 * ReleaseResources undoes all of this, both for the destructor and for a constructor that throws.
 * Channels are changed and read under the document's mutex, while the lists of live and
 * peak-marked documents have no lock. Peak-file notices arrive at the end of the file and reach
 * the documents through those lists.
 */
#include "model/document/TWave.h"

#include "model/document/TBackgroundWaveSave.h"

#include "foundation/core/OnThrow.h"
#include "foundation/core/TResult.h"
#include "framework/appkit/TDocManager.h"
#include "framework/runtime/TAppRunState.h"
#include "model/audio/TMarker.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TAudioFileSegment.h"
#include "model/document/TBackgroundWaveSave.h"
#include "model/document/TMarkerCompanionFile.h"
#include "model/document/TViewSettingsCompanionFile.h"
#include "model/document/TWavePeakFileNotices.h"
#include "model/document/TWavePlaybackNotices.h"
#include "model/document/TWaveSignaler.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/WaveSelectionRules.h"
#include "model/document/WaveUndoSupport.h"
#include "model/file/EAudioFileType.h"
#include "model/file/PeakFiles.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutexLocker>

#include <algorithm>
#include <cstring>
#include <exception>

namespace {

TDocFactory* g_documentFactory = nullptr;

// The documents alive now, for the peak-file notices (main thread only).
std::vector<TWave*>& LiveDocuments()
{
  static std::vector<TWave*> documents;
  return documents;
}

// The documents whose being-processed mark a background peak build set, so
// that its end clears only a mark it set itself.
std::vector<QObject*>& PeakMarkedDocuments()
{
  static std::vector<QObject*> documents;
  return documents;
}

// The pattern of a range copy of the source (see TWave::ECopyFlag).
TSamplePattern CopyPattern(TWave& source, bool toStereo, int copyFlags, quint64 channelMask)
{
  TSamplePattern pattern = source.GetSamplePattern();
  if (toStereo) {
    pattern.ChannelSet().SetChannelCount(2);
  } else if (channelMask != 0) {
    // A copy of the second channel alone becomes a file with only a first channel, so mask 2 turns
    // into 1; other masks are kept.
    pattern.ChannelSet().SetMask(channelMask == 2 ? 1 : channelMask);
  } else if (copyFlags & TWave::kCopySelectedChannels) {
    // This changes the source too: its edit channel mask is set to the channels that are selected.
    if (source.HasSelection())
      source.SetEditChannelMask(source.GetSelectedChannels());
    if (source.GetSelectedChannels() != 3)
      pattern.ChannelSet().SetChannelCount(1);
  }
  return pattern;
}

// A copy of a WAVEFORMATEX record with its extra bytes.
QByteArray CopyWaveFormat(const void* format)
{
  if (!format)
    return {};
  const auto* bytes = static_cast<const char*>(format);
  quint16 extra = 0;
  // The size of the extra bytes is the 16-bit field at offset 16 of the 18-byte record, so 22
  // extra bytes give a copy of 40. It is read with memcpy because the pointer need not be aligned.
  std::memcpy(&extra, bytes + 16, sizeof extra);
  return QByteArray(bytes, 18 + extra);
}

} // namespace

void SetWaveDocumentFactory(TDocFactory* factory)
{
  // The constructors pass on the pointer as it is when they run, so the factory has to be set
  // before the first document is made.
  g_documentFactory = factory;
}

TWave::TWave(TAudioFile* file, const QString& name, bool adopt, std::shared_ptr<TWaveMemento> memento)
    : TAudioObject(*file, g_documentFactory, name.isEmpty() ? file->GetFileName().qString() : name,
                   QString()),
      TUndoable(0x7fffffff)
{
  // A constructor that throws never gets its destructor run, so this guard has to take the
  // document off the live list and let go of its files.
  const auto undo = OnThrow([&] { ReleaseResources(); });
  // Has to come before TakeMainFile: it resets the file pointers and the file count and sizes the
  // channel lists that BuildChannelsFromFiles indexes.
  InitCommon(std::move(memento));
  TakeMainFile(file, adopt);
  // Passing true also stores the channels as the saved state, so the document begins equal to its
  // file.
  BuildChannelsFromFiles(true, -1);
  m_state = kStateReady;
}

TWave::TWave(const TFileName& path, const QString& name, EAudioFileKind createMode, frame_t frames,
             int channels, int sampleRate, int bits)
    : TAudioObject(TSamplePattern(SampleFormatFromBits(bits, 1), channels, true, sampleRate),
                   g_documentFactory, name, QString()),
      TUndoable(0x7fffffff)
{
  const auto undo = OnThrow([&] { ReleaseResources(); });
  InitCommon();
  const TSamplePattern& pattern = GetSamplePattern();
  TakeMainFile(TAudioFile::CreateWithSize(path, createMode, this, pattern, pattern.GetBytesForFrames(frames)),
               false);
  // Unlike for an opened file, the channels are not stored as the saved state, which stays empty
  // here.
  BuildChannelsFromFiles(false, -1);
  m_state = kStateReady;
}

TWave::TWave(const QString& name, TWave& source, bool toStereo, frame_t first, frame_t last, int copyFlags,
             quint64 channelMask, std::optional<bool> processAllIfNoSelection)
    : TAudioObject(CopyPattern(source, toStereo, copyFlags, channelMask), g_documentFactory, name, QString()),
      TUndoable(0x7fffffff)
{
  const auto undo = OnThrow([&] { ReleaseResources(); });
  InitCommon();
  // The copy exists in no file the user has saved, so it counts as changed from the start.
  SetChangedStatus(true);
  CopyRangeFrom(source, toStereo, first, last, copyFlags, channelMask,
                processAllIfNoSelection.value_or(WaveEditorPreferences().processAllIfNoSelection));
  m_state = kStateReady;
}

void TWave::CopyRangeFrom(TWave& source, bool toStereo, frame_t first, frame_t last, int copyFlags,
                          quint64 channelMask, bool processAllIfNoSelection)
{
  // kCopyAllChannels overrides the mask given, and selected channels count only while the source
  // has a selection. A mask still 0 after that means all channels, so the copy never ends up
  // without a channel to take.
  quint64 copied = channelMask;
  if (copyFlags & kCopyAllChannels)
    copied = source.GetChannelMask();
  else if ((copyFlags & kCopySelectedChannels) && source.HasSelection())
    copied = source.GetSelectedChannels();
  if (copied == 0)
    copied = source.GetChannelMask();

  const TSamplePattern pattern = GetSamplePattern();
  m_mainFile = TAudioFile::CreateNew(this, kFileTypeWave, kFileTypeWave, &pattern);
  m_fileCount = 1;
  m_saveState.compressedFormat = CopyWaveFormat(m_mainFile->GetWaveFormat());
  m_fileType.AssignFromAudioFile(*m_mainFile);

  // With kCopyGivenRange the caller's first and last are used as they are. Otherwise both are
  // replaced, by the range ProcessRange makes of the selection or by the whole file, whose last
  // frame is its length minus 1.
  if (!(copyFlags & kCopyGivenRange)) {
    if (copyFlags & kCopySelection) {
      bool wholeFile = false;
      const TFrameRange range =
          ProcessRange(source.GetSelection(), source.GetLength(), processAllIfNoSelection, wholeFile);
      first = range.first;
      last = range.last;
    } else {
      first = 0;
      last = source.GetLength() - 1;
    }
  }

  // Both locks are held to the end of the function, so channels and markers are copied from one
  // state of the source.
  QMutexLocker sourceLock(source.GetMutex());
  QMutexLocker lock(GetMutex());
  auto copyChannel = [&](int from, int to) {
    std::unique_ptr<TVirtualAudioFile> piece(source.m_channels[size_t(from)].CopyRange(first, last));
    // No piece for the range leaves the target channel empty; MatchChannelLengths at the end deals
    // with channels of different length.
    if (piece)
      m_channels[size_t(to)].InsertCopy(piece.get(), 0);
  };
  // A single channel fills both sides: mask 1 copies channel 0 twice, mask 2 copies channel 1
  // twice. Mask 3 already has two channels and takes the other branch.
  if (toStereo && copied != 3) {
    const int from = (copied & 1) ? 0 : 1;
    copyChannel(from, 0);
    copyChannel(from, 1);
  } else {
    // Every chosen channel, in order: a file of more than two channels
    // keeps them all.
    int next = 0;
    // The mask has 64 bits, and a shift by 64 or more would be undefined, hence the limit. Chosen
    // channels are packed without gaps: mask 5 puts source channels 0 and 2 into channels 0 and 1,
    // as far as the copy has room for them.
    for (int from = 0; from < source.GetChannelCount() && from < 64 && next < GetChannelCount(); ++from)
      if (copied & (quint64(1) << from))
        copyChannel(from, next++);
  }
  if (first < last)
    for (int i = 0; i < source.m_markers.Count(); ++i) {
      const TMarker* marker = source.m_markers.At(i);
      // Marker positions become relative to the copy: with a range of 1000 to 4999, a marker at
      // 1500 lands at 500. Markers at first or before it, or past last, stay out.
      if (marker->GetPosition() <= first || marker->GetPosition() > last)
        continue;
      auto copy = std::make_unique<TMarker>(*marker);
      copy->SetPosition(marker->GetPosition() - first);
      m_markers.Append(std::move(copy));
    }
  m_markers.Sort();
  m_markers.RebuildRanges();
  MatchChannelLengths(true, true);
}

TWave::TWave(const TSamplePattern& pattern, bool twoMonoFiles, const QString& title)
    : TAudioObject(pattern, g_documentFactory, QString(), title), TUndoable(0x7fffffff)
{
  const auto undo = OnThrow([&] { ReleaseResources(); });
  InitCommon();
  // Two mono files stand for a stereo document only when asked for; each gets the same pattern
  // reduced to one channel. The channels stay empty, as nothing has been recorded or inserted yet.
  if (pattern.GetChannelCount() == 2 && twoMonoFiles) {
    TSamplePattern mono = pattern;
    mono.ChannelSet().SetChannelCount(1);
    m_mainFile = TAudioFile::CreateNew(this, kFileTypeWave, kFileTypeWave, &mono);
    m_secondFile = TAudioFile::CreateNew(this, kFileTypeWave, kFileTypeWave, &mono);
    m_fileCount = 2;
  } else {
    m_mainFile = TAudioFile::CreateNew(this, kFileTypeWave, kFileTypeWave, &pattern);
    m_fileCount = 1;
  }
  m_saveState.compressedFormat = CopyWaveFormat(m_mainFile->GetWaveFormat());
  m_fileType.AssignFromAudioFile(*m_mainFile);
  m_state = kStateReady;
}

TWave::~TWave()
{
  // A save still writing reads the document: it stops before anything goes.
  if (m_backgroundSave)
    m_backgroundSave->Abandon();
  // Montages whose clips use the file let go of it first: they keep its
  // name and stop reading it.
  m_media.Changes().PostGoing();
  // A file the user had in a view opens again the way it was closed: later
  // in this run from the memento the document manager keeps (not while the
  // program ends, nothing would open it again), in a later run from its
  // companion file.
  if (IsReady() && HasUserFileName() && !GetViews().isEmpty() && !m_isClipboardDocument) {
    const bool running = TAppRunState::Phase() == EAppPhase::kRunning;
    const TWaveEditorPreferences& preferences = WaveEditorPreferences();
    // Without it the file opens as any file does.
    (void)ResultOf(QString(), [&] {
      // GrabMemento also stores the memento in m_openingMemento, which the companion file is
      // written from below. It asks the views through a signal, so it has to run before
      // DeleteViews.
      std::shared_ptr<TDocMemento> memento = GrabMemento();
      // Unsaved changes are thrown away: what was shown of them does not
      // fit the file on disk.
      if (preferences.saveViewSettings && !GetChangedStatus())
        (void)TViewSettingsCompanionFile::Write(*m_openingMemento, GetFileName(),
                                                preferences.viewSettingsInIndependentFolder);
      if (running)
        TDocManager::Instance().KeepClosedMemento(std::move(memento));
    });
  }
  // A failure here cannot be handed on: the destructor ends the program.
  DeleteViews(false);
  // The name is taken while the document still has its files; an empty name means that nothing is
  // deleted.
  const TFileName discarded = m_media.DiscardsFile() && HasUserFileName() ? GetFileName() : TFileName();
  ReleaseResources();
  // A file written only for montage changes that were thrown away goes with
  // them, with its marker file; the file is closed by now.
  if (!discarded.IsEmpty()) {
    QFile::remove(discarded.qString());
    QFile::remove(TMarkerCompanionFile::CompanionName(discarded).qString());
  }
}

TDocFactory* WaveDocumentFactory()
{
  return g_documentFactory;
}

void TWave::InitCommon(std::shared_ptr<TWaveMemento> memento)
{
  // Listed before the document is complete, but PeakFileProgress passes over documents that are
  // not ready.
  LiveDocuments().push_back(this);

  m_openingMemento = std::move(memento);
  if (m_openingMemento) {
    m_selectionStart = m_openingMemento->m_selectionStart;
    m_selectionEnd = m_openingMemento->m_selectionEnd;
    m_channelMask = m_openingMemento->m_channelMask;
    m_cursor = m_openingMemento->m_cursor;
  } else {
    m_cursor = 0;
    // An end below the start means no selection; -1 and -2 are the pair BuildChannelsFromFiles
    // also uses to clear it.
    m_selectionStart = -1;
    m_selectionEnd = -2;
    m_channelMask = 3;
  }
  m_state = kStateBeingMade;
  // A mono document gets two entries as well, because BuildChannelsFromFiles clears channel 1
  // whatever the channel count is.
  const int entries = std::max(2, GetChannelCount());
  m_channels.resize(size_t(entries));
  m_saveState.channels.resize(size_t(entries));
  m_samplerInfo.reset();
  m_fileCount = 0;
  m_mainFile = m_secondFile = nullptr;
  SetMaxOperations(0x7fffffff);
  m_workingCopy.Drop(0);
  m_saveState.compressedFormat.clear();
  m_flags &= ~quint8(0x7);
  m_peakProgress = 0.0f;
}

void TWave::TakeMainFile(TAudioFile* file, bool adopt)
{
  m_mainFile = file;
  m_fileCount = 1;
  // Ownership decides what happens at the end: ReleaseResources detaches only files whose owner is
  // this document.
  if (adopt)
    file->SetOwner(this);
  m_saveState.compressedFormat = CopyWaveFormat(file->GetWaveFormat());
  m_fileType.AssignFromAudioFile(*file);
}

void TWave::ReleaseResources()
{
  // Also the end of a failed constructor: no notice may reach it any more.
  auto& live = LiveDocuments();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  auto& marked = PeakMarkedDocuments();
  marked.erase(std::remove(marked.begin(), marked.end(), static_cast<QObject*>(this)), marked.end());
  // Also a playback still starting: its source is made from what goes here.
  StopPlayback();
  m_workingCopy.Drop(0);
  m_samplerInfo.reset();
  {
    QMutexLocker lock(GetMutex());
    // Cached iterators go before the channels they walk, since an iterator must not outlive its
    // file. Both happen under the lock, so that no ReadBlock is under way meanwhile.
    m_media.DropCachedIterators();
    m_channels.clear();
    m_saveState.channels.clear();
  }
  ClearUndoRedoMementos(true);
  // Goes over the addresses of the two members so that both end up null. A file that belongs to
  // another owner is only forgotten, not detached.
  for (TAudioFile** file : {&m_mainFile, &m_secondFile}) {
    if (*file && (*file)->GetOwner() == this)
      (*file)->DetachFromDocument();
    *file = nullptr;
  }
  m_fileCount = 0;
  m_saveState.compressedFormat.clear();
  m_markers.DeleteMarkers(-1);
  m_saveState.markers.DeleteMarkers(-1);
}

void TWave::RebuildChannel(int index, TAudioFile* file, int fileChannel)
{
  TVirtualWave& channel = m_channels[size_t(index)];
  channel.Clear();
  m_saveState.channels[size_t(index)].Clear();
  // The whole file becomes one segment starting at position 0. Without a file, or with one that
  // has no frames, the channel and its saved state stay empty.
  if (file && file->GetFrameCount() > 0)
    channel.InsertSegment(new TAudioFileSegment(file, 0, file->GetFrameCount(), fileChannel), 0);
}

void TWave::BuildChannelsFromFiles(bool keepAsSaved, int channel)
{
  // GetLength and MatchChannelLengths lock the same mutex again while it is held here, so it has
  // to be a recursive one.
  QMutexLocker lock(GetMutex());
  // Undo steps describe edits to the channels that are about to be replaced, so they go first.
  ClearUndoRedoMementos(true);
  const int count = GetChannelCount();
  // A channel of -1 rebuilds all of them, any other value just that one; this test covers both -1
  // and 0.
  if (channel <= 0)
    RebuildChannel(0, m_mainFile, 0);
  if (channel == -1 || channel == 1) {
    // The second channel comes from the second file when there are two, otherwise from the main
    // file. In a mono document there is no file for it, and the entry is only cleared.
    TAudioFile* file = count >= 2 ? (m_fileCount == 2 ? m_secondFile : m_mainFile) : nullptr;
    m_channels[1].Clear();
    m_saveState.channels[1].Clear();
    // A mono file, such as the second of a pair, has its samples in file channel 0; a file with
    // more channels supplies channel 1.
    if (file)
      RebuildChannel(1, file, file->GetChannelCount() == 1 ? 0 : 1);
  }
  // Document channels beyond those of the file wrap around: channel 5 on a file of 4 channels
  // reads file channel 1. The lower bound of 1 keeps the remainder from dividing by zero.
  for (int c = 2; c < count; ++c)
    if (channel == -1 || channel == c)
      RebuildChannel(c, m_mainFile, m_mainFile ? c % std::max(1, m_mainFile->GetChannelCount()) : 0);
  if (keepAsSaved) {
    // Lengths are matched before the copy below, so that the saved state holds the same channels
    // as the document.
    MatchChannelLengths(true, true);
    for (int c = 0; c < count; ++c)
      if (channel == -1 || channel == c)
        m_saveState.channels[size_t(c)] = m_channels[size_t(c)];
  }
  const frame_t length = GetLength();
  // The cursor may stand just behind the last frame, but the end of a selection is a frame inside
  // it. With a length of 1000, a cursor at 1000 stays while a selection ending at 1000 is dropped.
  if (m_cursor > length)
    m_cursor = 0;
  if (m_selectionEnd >= length) {
    m_selectionStart = -1;
    m_selectionEnd = -2;
    m_cursor = 0;
  }
  // The mask may come from a memento or from the default of 3, so channels the document does not
  // have are taken out. A mono document whose mask still names the second channel gets its only
  // channel.
  m_channelMask &= GetChannelMask();
  if ((m_channelMask & 2) && count == 1)
    m_channelMask = 1;
}

void TWave::MatchChannelLengths(bool rethrow, bool dropTrailingSilence)
{
  QMutexLocker lock(GetMutex());
  const auto match = [&] {
    const int count = GetChannelCount();
    // Every channel is matched against channel 0. If channel 0 changes length for the third one,
    // the second, matched earlier, no longer fits; the second pass evens that out. With two
    // channels one pass is enough, and with one the loop does nothing.
    const int passes = count >= 3 ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
      for (int c = 1; c < count; ++c)
        m_channels[0].MatchLength(m_channels[size_t(c)], dropTrailingSilence);
  };
  if (rethrow) {
    match();
    return;
  }
  // A caller that is undoing a failure has the failure to report already.
  (void)ResultOf(QString(), match);
}

bool TWave::UsesAudioFile(const TAudioFile* file) const
{
  QMutexLocker lock(GetMutex());
  // Looks at the current channels only, not at the saved state or the undo steps.
  return std::any_of(m_channels.begin(), m_channels.end(),
                     [file](const TVirtualWave& channel) { return channel.UsesSource(file); });
}

frame_t TWave::GetLength() const
{
  QMutexLocker lock(GetMutex());
  // Channel 0 speaks for all of them, as MatchChannelLengths matches the others to it. After
  // ReleaseResources there are no channels left and the length is 0.
  return m_channels.empty() ? 0 : m_channels[0].GetLength();
}

bool TWave::IsCachedCopy() const
{
  return m_mainFile && m_mainFile->GetFile() && m_mainFile->IsCachedCopy();
}

TStatus TWave::RefusalWhileProcessed() const
{
  // An empty status means no objection; a status made from an error tests false, which is what
  // CanCloseDocument checks for.
  if (!IsBeingProcessed())
    return {};
  return TError{QCoreApplication::translate("QFile", "%1 is being processed. It cannot be closed now.")
                    .arg(GetTitle(1))};
}

TStatus TWave::CanCloseDocument(int mode, bool flag)
{
  // A save in the background holds the document as processed until its end.
  WaitUntilSaved();
  if (TStatus refusal = RefusalWhileProcessed(); !refusal)
    return refusal;
  return TAudioObject::CanCloseDocument(mode, flag);
}

bool TWave::IsAttachedTo(const TFileName& name) const
{
  if (TAudioObject::IsAttachedTo(name))
    return true;
  if (m_mainFile && m_mainFile->GetFile() && m_mainFile->GetFileName() == name)
    return true;
  // The second file counts only while the document is made of two files.
  return m_fileCount == 2 && m_secondFile && m_secondFile->GetFile() && m_secondFile->GetFileName() == name;
}

bool TWave::HasUnsavedChanges() const
{
  // Three signs are joined, so one of them is enough: what the base class reports, channels or
  // markers away from the saved state, or an edit that can still be undone.
  return TAudioObject::HasUnsavedChanges() || !IsAtSavedState() || GetNumUndoableOperations() > 0;
}

QString TWave::GetFormatText() const
{
  QString text = AudioFileTypeName(m_fileType.type, m_fileType.format);
  const uint32_t bitRate = m_fileType.properties.bitRate;
  // A bit rate of 128000 adds "128 kbps", unless the type name already gives a rate. A rate of 0
  // means none is known for the format and adds nothing.
  if (bitRate != 0 && !text.contains("kbps"))
    text += ", " + QString::asprintf("%d kbps", int(bitRate / 1000));
  return text;
}

QString TWave::GetInfo(int) const
{
  const bool encoded = m_fileType.properties.bitRate != 0;
  QString text = TAudioObject::GetInfo(0) + "\n\n";
  if (encoded)
    text += QCoreApplication::translate("TWave", "Original file: ");
  text += GetFormatText() + "\n";
  if (encoded)
    text += QCoreApplication::translate("TWave", "Decoded file: ");
  // The main file is itself a sample pattern and describes what the samples on disk look like; the
  // document's own pattern stands in only when there is no file.
  const TSamplePattern& pattern =
      m_mainFile ? static_cast<const TSamplePattern&>(*m_mainFile) : GetSamplePattern();
  text += pattern.GetDescription(false) + ", " + pattern.GetSampleRateText(true);
  if (IsCachedCopy())
    text +=
        "\n\n" +
        QCoreApplication::translate("TWave", "Cached file: \"%1\"").arg(m_mainFile->GetFileName().qString());
  return text;
}

int TWave::GetTabColor(int colour, bool ignoreChangeStatus) const
{
  // Cached copies of decoded files are told apart by their tab.
  if (IsCachedCopy())
    colour = 1;
  return TAudioObject::GetTabColor(colour, ignoreChangeStatus);
}

void TWave::NotifyDataChanged()
{
  emit SignalDataChanged();
  emit SignalPossibleStyleSwitch();
  NotifyViews(0);
}

void TWave::SignalDataChangedAndFlushPlayback(bool emitNewSize)
{
  emit SignalDataChanged();
  // Tells playback that the document's audio is different, which NotifyDataChanged does not do.
  emit TWavePlaybackNotices::Instance().SignalAudioChanged(this);
  if (emitNewSize)
    emit SignalNewSize();
}

void TWave::NotifyViewsAfterEdit(bool flag)
{
  emit SignalPossibleStyleSwitch();
  NotifyViews(0, 0, 0, flag);
}

std::shared_ptr<TDocMemento> TWave::GrabMemento()
{
  auto memento = std::make_shared<TWaveMemento>(*this);
  emit ViewRequests().SignalMementoGrabbed(*memento);
  // The newest memento replaces the one the document was opened with; the caller and the document
  // share it.
  m_openingMemento = memento;
  return memento;
}

std::unique_ptr<TUndoMemento> TWave::RestoreUndoMemento(TUndoMemento& memento, bool redo)
{
  return RestoreWaveUndoStep(*this, memento, redo);
}

void TWave::OnUndoStepRecorded(TUndoMemento* memento, bool quiet)
{
  if (memento)
    OnWaveUndoStepRecorded(*this, *memento, quiet);
}

void TWave::OnAfterUndoRedo(bool redo)
{
  OnWaveAfterUndoRedo(*this, redo ? GetNextRedoMemento() : GetLastUndoMemento());
}

// --- Reading ---

std::unique_ptr<TWaveSampleReadAgent> TWave::CreateReadAgent(const TChannelSet& channels,
                                                             const TFileAccessOptions& options) const
{
  return std::make_unique<TWaveSampleReadAgent>(channels, options, GetChannelCount());
}

int TWave::ReadBlock(TWaveSampleReadAgent& agent, float** buffers, int column, frame_t start, int count,
                     bool prefetch, const TFileAccessOptions* options, int transform, bool invert) const
{
  // Held for the whole block, so BuildChannelsFromFiles and ReleaseResources, which take the same
  // mutex, cannot replace the channels halfway through a read.
  QMutexLocker lock(GetMutex());
  return agent.ReadBlock(m_channels, buffers, column, start, count, prefetch, options, transform, invert);
}

// --- Peak-file notices (TWavePeakFileNotices.h), here beside the list of live documents ---

void TWavePeakFileNotices::PeakFileProgress(TAudioFile* file, bool finished, double progress)
{
  for (TWave* document : LiveDocuments()) {
    // Several documents can use the same audio file, so the loop goes on after a match. Documents
    // still being made are passed over.
    if (!document->IsReady() || !document->UsesAudioFile(file))
      continue;
    // A finished build shows as 0, the same value as before a build; while it runs, a progress of
    // 1.3 is cut to 1.
    document->SetPeakProgress(finished ? 0.0f : float(std::clamp(progress, 0.0, 1.0)));
    document->NotifyViews(0);
    if (document == TWaveSignaler::Instance().GetActiveWave())
      emit TWaveSignaler::Instance().SignalUpdatedPeakFile();
  }
}

void TWavePeakFileNotices::PeakBuildBegun(QObject* object)
{
  auto* document = qobject_cast<TWave*>(object);
  // Only a successful SetBeingProcessed puts the document on the list. If the mark was refused,
  // PeakBuildEnded finds no entry and leaves the document as it is.
  if (document && document->SetBeingProcessed())
    PeakMarkedDocuments().push_back(object);
}

void TWavePeakFileNotices::PeakBuildEnded(QObject* object)
{
  auto& marked = PeakMarkedDocuments();
  // The object is compared by address and not used until it is found. ReleaseResources takes a
  // document off the list when it goes, so a build that ends after its document finds nothing and
  // returns.
  const auto found = std::find(marked.begin(), marked.end(), object);
  if (found == marked.end())
    return;
  marked.erase(found);
  if (auto* document = qobject_cast<TWave*>(object))
    document->ClearBeingProcessed();
}
