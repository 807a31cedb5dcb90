/*
 * Opens, creates, reads and lists the audio files of the process. Opening goes from a request
 * through identification to the format's header reader; the file is then decoded to a copy,
 * replaced by a shadow copy, or opened for sample access and listed. Stored samples come from
 * memory, from a buffered file or from mapped pages, under the object's mutex. Deletion is
 * deferred: the last user to leave, or the departing owner, marks the file, and
 * DeletePendingAudioFiles later deletes it if it is still unused.
 */
#include "model/file/TAudioFile.h"

#include "foundation/core/OnThrow.h"
#include "foundation/core/TClassicBufferedFile.h"
#include "foundation/core/TExceptionThrower.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TMemoryBufferedFile.h"
#include "foundation/core/TMemoryFile.h"
#include "foundation/core/TMultiFileBuffer.h"
#include "foundation/core/TemporaryFolders.h"
#include "framework/appkit/TSettingsRequestType.h"
#include "framework/runtime/TAppRunState.h"
#include "framework/shell/AppEventTypes.h"
#include "framework/shell/AppLogging.h"
#include "model/audio/SampleConversion.h"
#include "model/file/AudioFileFormatRegistry.h"
#include "model/file/AudioFileOpening.h"
#include "model/file/DecodedCopies.h"
#include "model/file/EAudioFileType.h"
#include "model/file/FioHostIo.h"
#include "model/file/HeaderlessAudioFileConfig.h"
#include "model/file/Mpeg4AudioCodec.h"
#include "model/file/NonAudioContent.h"
#include "model/file/PeakFiles.h"
#include "model/file/TAudioFileLog.h"
#include "model/file/TPeakSlot.h"
#include "model/file/TStoredFrameBytes.h"

#include <QCoreApplication>
#include <QList>
#include <QLoggingCategory>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <vector>

// The dialogs this file asks for.
const TSettingsRequestType<THeaderlessSettingsRequest>
    kHeaderlessSettingsRequestType("model/file: raw audio settings");

namespace {

// The process-wide list of open audio files.
struct TOpenFiles
{
  // Recursive, because a file deleted inside DeletePendingAudioFiles unlists itself and takes the
  // mutex again on the same thread.
  QRecursiveMutex mutex;
  QList<TAudioFile*> files;
  // Read and set without the mutex, so that marking never waits for the list and a sweep with
  // nothing to do returns at once.
  std::atomic<bool> deletionsPending{false};
};

TOpenFiles& OpenFiles()
{
  static TOpenFiles* files = new TOpenFiles; // lives until exit; files may be unlisted late
  return *files;
}

bool IsShutdown()
{
  return TAppRunState::IsLateShutdown();
}

void ForgetFileInPlayback(TFile* file)
{
  if (file)
    g_audioFilePlaybackHook->ForgetFile(file);
}

QString UnknownFormatText(const TFileName& name)
{
  return QCoreApplication::translate("QFile",
                                     "The file cannot be opened. The format is unknown or $APP_NAME$ "
                                     "could not find a suitable decoder on your system.\n(%1)")
      .arg(name.FormatForMessage());
}

// The error of a failed open as the user reads it: the reader's own text
// when it names the file, else what failed on which file, then why.
TError OpenError(const TFileName& name, TError error)
{
  // Left without a text, so that a cancelled open still differs from a failed one.
  if (error.cancelled)
    return error;
  const QString what =
      QCoreApplication::translate("QFile", "The file \"%1\" could not be opened.").arg(name.qString());
  // A reader's "Bad header" for a.wav becomes the sentence naming a.wav, a blank line, then "Bad
  // header".
  if (error.IsSilent())
    error.text = what;
  else if (!error.text.contains(name.qString()) && !error.text.contains(name.FormatForMessage()))
    error.text = QStringLiteral("%1\n\n%2").arg(what, error.text);
  return error;
}

} // namespace

TAudioFilePreferences& AudioFilePreferences()
{
  static TAudioFilePreferences preferences;
  return preferences;
}

THook<IAudioFilePlaybackHook> g_audioFilePlaybackHook("model/file: playback engine");

// Each of the two functions asks the hook anew. Code that must unlock the very engine it locked
// takes the hook once, as DeletePendingAudioFiles does.
void LockAudioFilePlayback()
{
  g_audioFilePlaybackHook->LockEngine();
}

void UnlockAudioFilePlayback()
{
  g_audioFilePlaybackHook->UnlockEngine();
}

// Needs no terminator, as it reads at most four bytes. Space (32) to tilde (126) pass, so "fmt "
// is accepted and an id with a zero byte is not.
bool IsPrintableFourCC(const char* id)
{
  for (int i = 0; i < 4; ++i) {
    const auto c = static_cast<unsigned char>(id[i]);
    if (c < 32 || c > 126)
      return false;
  }
  return true;
}

// --- Construction ---

TAudioFile::TAudioFile(const TSamplePattern* pattern)
{
  if (pattern)
    TSamplePattern::operator=(*pattern);
  // Follows the copying of the pattern, because Reset fills the type's properties from this
  // object.
  Reset();
}

TAudioFile::TAudioFile(TWave* owner, int type, int formatId, const TSamplePattern* pattern)
    : TAudioFile(pattern)
{
  m_fileType = TFileTypeInfo(type, formatId);
  m_owner = owner;
}

TAudioFile::TAudioFile(const TFileName& name, EAudioFileKind kind, TWave* owner, int type, int formatId,
                       const TSamplePattern* pattern, std::unique_ptr<TFile> file, int64_t size)
    : TAudioFile(pattern)
{
  m_fileType = TFileTypeInfo(type, formatId);
  m_owner = owner;
  m_interleaved = true;
  // Set after the delegated constructor has run, since its Reset puts the kind back to unset.
  m_kind = kind == EAudioFileKind::kUnset ? EAudioFileKind::kDefault : kind;
  InitSized(size, std::move(file), name);
}

TAudioFile::TAudioFile(std::unique_ptr<TMemoryFile> memory, const TSamplePattern& pattern)
    : TAudioFile(&pattern)
{
  m_kind = EAudioFileKind::kMemory;
  m_interleaved = true;
  m_dataOffset = 0;
  const int frameBytes = GetBytesPerFrame();
  const int64_t size = memory ? memory->GetSize() : 0;
  // A partial frame at the end is not counted: 1003 bytes of 4-byte frames give 250. A frame size
  // of zero gives length 0 instead of a division by zero.
  SetLength(frameBytes > 0 ? size / frameBytes : 0);
  m_memory = std::move(memory);
}

// Picks the storage: the file handed over, else a new temporary file above kMemoryLimit, else
// memory. Size 0 together with a file means the file's own size.
void TAudioFile::InitSized(int64_t size, std::unique_ptr<TFile> file, const TFileName& name)
{
  if (size == 0 && file)
    size = file->GetSize();
  const int frameBytes = GetBytesPerFrame();
  SetLength(frameBytes > 0 ? size / frameBytes : 0);
  m_storedMapping.Close();
  if (file) {
    m_file = std::move(file);
  } else if (size > kMemoryLimit) {
    const TFileName folder(GetTempPathNot(name, true));
    m_file = std::make_unique<TFile>(folder, kModeNewStorage);
    // The storage must have its full size before RefreshSizeAndDate below, which cuts the length
    // to the frames the file holds.
    m_file->AdjustSizeOfFile(size);
  } else {
    m_memory = std::make_unique<TMemoryFile>(size);
  }
  RefreshSizeAndDate();
}

// Meant for a file that is not listed: m_listed is cleared without touching the list, so a listed
// file would stay there and the destructor would no longer remove it.
void TAudioFile::Reset()
{
  m_fileSize = 0;
  m_modificationTime = QDateTime();
  m_touchOnClose = false;
  m_flags = 0;
  m_samplerInfo.reset();
  m_peaksAllowed = true;
  m_memory.reset();
  m_storedMapping.Close();
  m_file.reset();
  m_frameCount = m_validFrameCount = 0;
  m_kind = EAudioFileKind::kUnset;
  m_peakState[0] = m_peakState[1] = kPeakIdle;
  m_users = 0;
  SetWaveFormat(nullptr);
  m_fileFormat = nullptr;
  m_listed = false;
  m_deleteOnClose = m_cachedCopy = m_freshShadowCopy = m_shadowCopy = false;
  m_sequencerProject = kNotTested;
  m_fileType.properties.Reset();
  m_fileType.FillPropertiesFromAudioFile(*this, false);
  m_dataOffset = 0;
  m_sampleCountPosition = 0;
  m_dataLengthPosition = -1;
}

// The order matters. Playback forgets the file before it is closed, the object leaves the list
// before its parts go, and the name is taken early because the touch needs it after closing.
TAudioFile::~TAudioFile()
{
  m_memory.reset();
  // Late in shutdown neither the playback hook nor the list nor the peak slots are used; the
  // members just release what they own.
  if (IsShutdown()) {
    SetWaveFormat(nullptr);
    return;
  }
  if (m_file)
    ForgetFileInPlayback(m_file.get());
  UnregisterOpenAudioFile(this);
  ReleasePeakSlots(*this, m_deleteOnClose || AudioFilePreferences().deletePeakFiles);
  if (m_file && m_deleteOnClose)
    m_file->SetDeleteOnClose(true);
  const TFileName name = m_file ? m_file->GetFileName() : TFileName();
  // The file's writers check their own close; here nothing is left to lose.
  if (m_file)
    static_cast<void>(m_file->Close());
  m_storedMapping.Close();
  m_file.reset();
  QDateTime touched;
  // Touching changes the audio file's time, so its peak files are given the same new time
  // afterwards.
  if (m_touchOnClose && !name.IsEmpty() && TFile::Touch(name, &touched))
    RestampPeakFilesOf(name, touched);
  SetWaveFormat(nullptr);
}

// The returned file is listed and thereby falls under deferred deletion: once it is marked and has
// neither users nor owner, DeletePendingAudioFiles deletes it.
TAudioFile* TAudioFile::CreateNew(TWave* owner, int type, int formatId, const TSamplePattern* pattern)
{
  auto file = new TAudioFile(owner, type, formatId, pattern);
  RegisterOpenAudioFile(file);
  return file;
}

TAudioFile* TAudioFile::CreateWithSize(const TFileName& name, EAudioFileKind kind, TWave* owner,
                                       const TSamplePattern& pattern, int64_t size)
{
  // No file is passed, so InitSized chooses between memory and a temporary file by the size in
  // bytes. The name itself is not opened; it goes to GetTempPathNot alone.
  auto file = new TAudioFile(name, kind, owner, kFileTypeRawLE, kFileTypeRawLE, &pattern, nullptr, size);
  RegisterOpenAudioFile(file);
  return file;
}

TAudioFile* TAudioFile::CreateFromMemoryFile(std::unique_ptr<TMemoryFile> memory,
                                             const TSamplePattern& pattern)
{
  auto file = new TAudioFile(std::move(memory), pattern);
  RegisterOpenAudioFile(file);
  return file;
}

TAudioFile* TAudioFile::CreateFromFloatBuffer(int channels, int64_t frames, const float* const* buffers,
                                              const TSamplePattern& pattern)
{
  // Whatever the caller's pattern says, the samples are stored as interleaved 32-bit floats. All
  // of this has to be set before the size is computed, as it decides the frame size: 2 channels
  // make 8 bytes.
  TSamplePattern floatPattern(pattern);
  floatPattern.ChannelSet().SetChannelCount(channels, -1);
  floatPattern.SetFormatCode(kFormatFloat32LE);
  floatPattern.SetInterleaved(true);
  const int64_t size = frames * floatPattern.GetBytesPerFrame();
  if (size <= kMemoryLimit) {
    auto memory = std::make_unique<TMemoryFile>(size);
    ConvertFromFloat(buffers, -1, 0, channels, frames, memory->GetData(), 0, kFormatFloat32LE);
    return CreateFromMemoryFile(std::move(memory), floatPattern);
  }
  TFileName name;
  {
    name = NewSaveTemporaryName(TFileName(GetTempPathNot(TFileName(), true)));
    // A failed write or close leaves no half-written temporary file behind.
    const auto undo = OnThrow([&] { TFile::Delete(name); });
    TFile out(name, kModeCreate);
    std::vector<char> block;
    // Keeps the memory needed small: a stereo block takes 65536 x 8 bytes, or 512 KB. The last
    // block holds just the remaining frames.
    const int64_t chunkFrames = 65536;
    for (int64_t first = 0; first < frames; first += chunkFrames) {
      const int64_t n = std::min(chunkFrames, frames - first);
      block.resize(size_t(n * floatPattern.GetBytesPerFrame()));
      ConvertFromFloat(buffers, -1, first, channels, n, block.data(), 0, kFormatFloat32LE);
      out.Write(block.data(), int64_t(block.size()));
    }
    // Checked because buffered data may fail to reach the disk as late as here; the exception then
    // makes the guard above delete the file.
    if (!out.Close())
      throw TException(QCoreApplication::translate("QFile", "The file %1 could not be written completely.")
                           .arg(name.FormatForMessage()));
  }
  // The file holds bare samples without a header, so patternAsIs skips identification and the
  // length comes from frames.
  TResult<TAudioFile*> file = OpenOrDecode({.name = name,
                                            .pattern = &floatPattern,
                                            .frames = frames,
                                            .origin = EAudioFileOrigin::kTemporary,
                                            .patternAsIs = true,
                                            .checkSequencerProject = true});
  if (!file) {
    TFile::Delete(name);
    file.Error().Throw();
  }
  // From here on closing removes the temporary file; before this point the error path has to
  // delete it by name.
  file.Value()->SetDeleteOnClose(true);
  return file.Value();
}

// Reads the header without asking the user, and neither lists the file nor calls OpenFile. The
// wave format record belongs to this method until SetWaveFormat takes it, so a failure has to free
// it here.
TStatus TAudioFile::OpenToProbe(const TFileName& name, int riffFlag)
{
  void* waveFormat = nullptr;
  TStatus opened = ResultOf(QString(), [&] { Open(name, false, &waveFormat, nullptr, riffFlag, nullptr); });
  if (!opened) {
    std::free(waveFormat);
    return opened;
  }
  SetWaveFormat(waveFormat);
  return opened;
}

// Takes over a block that must come from malloc, since std::free releases it. Null just drops the
// old record, and passing the current one again does not free it.
void TAudioFile::SetWaveFormat(void* waveFormat)
{
  if (m_waveFormat != waveFormat)
    std::free(m_waveFormat);
  m_waveFormat = waveFormat;
}

// --- Identification ---

int IdentifyAudioFileType(const TFileName& name, const FIO_TFormatInfo** format,
                          const TSamplePattern* pattern)
{
  const TAudioFileIdentity identity = IdentifyAudioFile(name, pattern);
  if (format)
    *format = identity.format ? identity.format->Record() : nullptr;
  return identity.type;
}

// --- Opening ---

void TAudioFile::Open(const TFileName& name, bool ask, void** waveFormat, const TSamplePattern* pattern,
                      int riffFlag, TSpecialAudioFileConfig* rawSettings, bool* cancelled,
                      bool* notRecognised)
{
  // Both answers are cleared first, so that they hold a value even when an exception leaves the
  // method early.
  if (cancelled)
    *cancelled = false;
  if (notRecognised)
    *notRecognised = false;
  bool isCancelled = false;
  // Without both conditions an unrecognised file goes straight to the errors, with no question and
  // no fallback settings tried.
  const bool canAsk = ask && TAppRunState::HasWindowApplication();
  bool opened = false;
  // kModeAlways skips identification altogether, while kModeFallback uses its settings just when
  // identification has failed.
  if (rawSettings && rawSettings->mode == TSpecialAudioFileConfig::kModeAlways) {
    opened = OpenRaw(name, *rawSettings);
  } else {
    const TAudioFileIdentity identity = IdentifyAudioFile(name, pattern);
    // A file that cannot be read is not asked about: the error says why.
    if (!identity.format)
      TFile(name, TFile::kRead);
    // The header reader goes on from the file identification opened.
    m_openingIdentity = &identity;
    // Clears the borrowed pointer on every way out, also when ReadHeader throws; identity is a
    // local and would otherwise leave m_openingIdentity dangling.
    struct TLend
    {
      const TAudioFileIdentity*& slot;
      ~TLend() { slot = nullptr; }
    } lend{m_openingIdentity};
    // A reader that answers false counts as not having recognised the file, and the fallbacks
    // below get their turn. A record it has put into *waveFormat is the caller's to free if an
    // exception follows.
    if (identity.format && identity.format->ReadHeader(*this, name, identity.type, waveFormat, pattern)) {
      m_fileFormat = identity.format;
      opened = true;
    }
  }
  // Audio of a codec that no format reads is named, not asked about.
  if (!opened)
    if (const QString unread = UnreadMpeg4CodecText(name); !unread.isEmpty())
      TExceptionThrower::SetAndThrow(unread);
  // The order decides what the user meets: fallback settings come before any question, a layout
  // being restored counts as cancelled, known non-audio content is an error, and the dialog comes
  // last.
  if (!opened && canAsk) {
    if (rawSettings && rawSettings->mode == TSpecialAudioFileConfig::kModeFallback) {
      opened = OpenRaw(name, *rawSettings);
    } else if (TAppRunState::IsRestoringWindowLayout()) {
      isCancelled = true; // no question while the application starts or restores its layout
    } else if (const QString notAudio = NonAudioContentText(name); !notAudio.isEmpty()) {
      TExceptionThrower::SetAndThrow(notAudio); // no samples to ask about
    } else if (g_interaction.IsInstalled()) {
      // Without anyone to ask, the file is simply not recognised.
      THeaderlessSettingsRequest request(rawSettings);
      // Accepted settings can still fail in OpenRaw, for instance when the header size exceeds the
      // file. That ends as an unknown format, a dismissed dialog as cancelled.
      if (g_interaction->EditSettings(request))
        opened = OpenRaw(name, request.answer);
      else
        isCancelled = true;
    }
  }
  if (!opened) {
    if (notRecognised)
      *notRecognised = true;
    if (cancelled)
      *cancelled = isCancelled;
    // Cancelling leaves by an exception too, but without a text; *cancelled is what tells it from
    // a failure.
    if (isCancelled)
      TExceptionThrower::SetAndThrow();
    TExceptionThrower::SetAndThrow(UnknownFormatText(name));
  }
  // A registered key may fill all kFioKeySize bytes without a terminator, hence strnlen. Types
  // without a registered record use their default extension.
  m_fileType.key = m_fileType.format
                       ? QByteArray(m_fileType.format->key, int(strnlen(m_fileType.format->key, kFioKeySize)))
                       : BuiltInDefaultExtension(m_fileType.formatId);
}

// Describes a headerless file from the settings and answers whether at least one whole frame is
// left. 1044 bytes with a header of 44, no tail and 4-byte frames give 250 frames. The file is not
// opened, just measured.
bool TAudioFile::OpenRaw(const TFileName& name, const TSpecialAudioFileConfig& settings)
{
  if (!settings.IsUsable())
    return false;
  SetFromRawFileConfig(settings.sampleRate, settings.channelCount, settings.sampleFormat,
                       settings.littleEndian);
  // The byte order is read from the format code, so this has to follow SetFromRawFileConfig.
  const int type = (GetFormatCode() & kSampleLittleEndian) ? kFileTypeRawLE : kFileTypeRawBE;
  m_fileType = TFileTypeInfo(type, type);
  m_fileType.FillPropertiesFromAudioFile(*this, AudioFileSampleTraits(type).bigEndian);
  m_fileFormat = AudioFileFormatOfType(type);
  m_dataOffset = settings.headerSize;
  const int64_t size = TFile::GetSize(name);
  if (size < 0)
    return false;
  const int frameBytes = GetBytesPerFrame();
  // Negative when header and tail together exceed the file; the test below turns that into length
  // 0 and so into false.
  const int64_t audioBytes = size - int64_t(settings.headerSize) - int64_t(settings.tailSize);
  SetLength(frameBytes > 0 && audioBytes > 0 ? audioBytes / frameBytes : 0);
  return m_frameCount > 0;
}

// The old mapping and file go before the new file is opened, so if that throws, the object has no
// file at all. With noRefresh the size, date and length stay as they were; otherwise the length is
// cut to what the file holds.
void TAudioFile::OpenFile(EAudioFileKind kind, const TFileName& name, uint32_t mode, bool noRefresh)
{
  m_kind = kind == EAudioFileKind::kUnset ? EAudioFileKind::kDefault : kind;
  m_storedMapping.Close();
  m_file.reset();
  m_file = std::make_unique<TFile>(name, mode);
  if (!noRefresh)
    RefreshSizeAndDate();
}

// Each step runs inside ResultOf, so its exceptions come back as the result's error. The
// unique_ptr owns the file until the last line, and every earlier way out destroys it, unless it
// was given away for decoding.
TResult<TAudioFile*> TAudioFile::OpenOrDecode(const TAudioFileOpenRequest& request)
{
  auto file = std::make_unique<TAudioFile>(request.pattern);
  file->m_cachedCopy = request.origin == EAudioFileOrigin::kCachedCopy;
  if (file->m_cachedCopy && LogAudioFileFormat().isInfoEnabled())
    qCInfo(LogAudioFileFormat) << "Cached file:" << request.name.qString();
  bool cancelled = false;
  TStatus header = ResultOf(QString(), [&] {
    // The caller vouches for pattern and length here, and the samples start at byte 0. No reader
    // is chosen, so m_fileFormat stays null and the decoding step is passed over.
    if (request.patternAsIs && request.pattern) {
      file->TSamplePattern::operator=(*request.pattern);
      file->m_fileType = TFileTypeInfo(0, 0);
      file->m_dataOffset = 0;
      file->SetLength(request.frames);
      return;
    }
    void* waveFormat = nullptr;
    {
      // Until SetWaveFormat takes the record nobody owns it, so what a reader has allocated before
      // a throw is freed here.
      const auto undo = OnThrow([&] { std::free(waveFormat); });
      file->Open(request.name, request.ask, &waveFormat, request.pattern, 0, request.rawSettings, &cancelled);
    }
    file->SetWaveFormat(waveFormat);
  });
  if (!header)
    return cancelled ? TError::Cancelled() : OpenError(request.name, std::move(header).Error());
  if (file->m_fileFormat && file->m_fileFormat->NeedsDecoding(*file)) {
    if (request.noDecoding)
      return TError{}; // not decoded, and nothing to tell
    // Taken out first, because the call gives the file away.
    IAudioFileFormat* format = file->m_fileFormat;
    TResult<TAudioFile*> copy =
        ResultOf(QString(), [&] { return format->DecodeToCachedCopy(std::move(file), request.name); });
    // A null copy without an error counts as a failure as well.
    if (!copy || !copy.Value())
      return OpenError(request.name, copy ? TError{} : std::move(copy).Error());
    return copy;
  }
  if (request.checkSequencerProject && file->HasSequencerProjectPath()) {
    // Let go before the cached copy is opened, which becomes an object of its own.
    file.reset();
    return ReopenOrCreateShadowCopy(request);
  }
  TStatus opened = ResultOf(QString(), [&] {
    file->OpenFile(request.kind, request.name,
                   request.origin == EAudioFileOrigin::kTemporary ? kModeSampleAccessTemporary
                                                                  : kModeSampleAccess);
    // Listed before the peaks are opened. If that throws, the unique_ptr destroys the file and the
    // destructor takes it off the list.
    RegisterOpenAudioFile(file.get());
    if (!request.peakName.IsEmpty())
      file->OpenPeakFile(EPeakFileKind::kAudioFile, false, &request.peakName, nullptr,
                         request.origin == EAudioFileOrigin::kTemporary);
  });
  if (!opened)
    return OpenError(request.name, std::move(opened).Error());
  return file.release();
}

// Asking goes through the formats, so the answer is kept. It must not be asked for before
// m_fileType is filled in, since an early answer would stay until Reset.
bool TAudioFile::HasSequencerProjectPath()
{
  if (m_sequencerProject == kNotTested) {
    const std::vector<IAudioFileFormat*> formats = AudioFileFormats();
    const bool named = std::any_of(formats.begin(), formats.end(), [this](const IAudioFileFormat* format) {
      return format->NamesSequencerProject(m_fileType);
    });
    m_sequencerProject = named ? 1 : 0;
  }
  return m_sequencerProject == 1;
}

// Opens a copy from the cache in place of the file itself, and copies the source first when the
// cached one is missing or older.
TResult<TAudioFile*> TAudioFile::ReopenOrCreateShadowCopy(const TAudioFileOpenRequest& request)
{
  const TFileName& name = request.name;
  if (LogExchange().isInfoEnabled())
    qCInfo(LogExchange) << "ReopenOrCreateShadowCopy" << name.qString();
  const TFileName cached = CachedCopyName(name);
  if (LogExchange().isInfoEnabled())
    qCInfo(LogExchange) << "Cached File:" << cached.qString();
  const QDateTime sourceTime = TFile::GetModifDateTime(name);
  const QDateTime copyTime =
      TFile::Exist(cached, TFile::kFileOnly) ? TFile::GetModifDateTime(cached) : QDateTime();
  // Equal times count as current. A copy of 10:05 serves a source of 10:00; once the source is
  // saved at 10:10 it is copied again. A source whose time cannot be read is copied each time.
  const bool reuse = sourceTime.isValid() && copyTime.isValid() && copyTime >= sourceTime;
  if (!reuse) {
    TStatus copied = ResultOf(QString(), [&] {
      TFile::EnsurePath(cached);
      if (!TFile::Copy(name, cached, true, false))
        TExceptionThrower::SetAndThrow();
    });
    if (!copied)
      return OpenError(name, std::move(copied).Error());
  }
  TAudioFileOpenRequest copyRequest = request;
  copyRequest.name = cached;
  copyRequest.origin = EAudioFileOrigin::kCachedCopy;
  // Ends the recursion: the copy carries the same project as its source, and OpenOrDecode would go
  // on to make a copy of the copy.
  copyRequest.checkSequencerProject = false;
  TResult<TAudioFile*> file = OpenOrDecode(copyRequest);
  if (file) {
    file.Value()->m_shadowCopy = true;
    file.Value()->m_freshShadowCopy = !reuse;
  }
  return file;
}

TResult<TAudioFile*> TAudioFile::OpenWithSamplerInfo(const TFileName& name, const TFileName& peakName,
                                                     const TSamplePattern* pattern, int64_t frames,
                                                     EAudioFileOrigin origin,
                                                     std::shared_ptr<TSamplerInfo> samplerInfo)
{
  if (name.IsEmpty())
    return TError{};
  TResult<TAudioFile*> file = OpenOrDecode({.name = name,
                                            .peakName = peakName,
                                            .pattern = pattern,
                                            .frames = frames,
                                            .origin = origin,
                                            .checkSequencerProject = true});
  // Set after the open, so that it replaces what a header reader may have stored.
  if (file)
    file.Value()->SetSamplerInfo(std::move(samplerInfo));
  return file;
}

TResult<TAudioFile*> TAudioFile::FindOrOpen(const TFileName& name, EAudioFileKind kind, bool* opened,
                                            bool monoOption, bool openAnew, const TSamplePattern* pattern,
                                            TSpecialAudioFileConfig* rawSettings, bool noDecoding, bool ask)
{
  // Done before the search, so that it does not find a file that is about to be deleted.
  DeletePendingAudioFiles();
  if (opened)
    *opened = false;
  // An open file is returned as it is, whatever kind, pattern or raw settings were asked for, and
  // *opened stays false. A shadow copy is listed under its cache file's name, so its source is not
  // found here.
  if (!openAnew)
    if (TAudioFile* found = FindOpenAudioFile(name))
      return found;
  TResult<TAudioFile*> file = OpenOrDecode({.kind = kind,
                                            .name = name,
                                            .ask = ask,
                                            .pattern = pattern,
                                            .monoOption = monoOption,
                                            .rawSettings = rawSettings,
                                            .noDecoding = noDecoding,
                                            .checkSequencerProject = true});
  if (file && opened)
    *opened = true;
  return file;
}

// --- Creating ---

TAudioFile* TAudioFile::CreateForWriting(const TFileName& name, const TAudioFileCreateRequest& request,
                                         const TSamplePattern& pattern, TMetaDataChunkList* sourceChunks,
                                         const QByteArray& headerBytes, int64_t& frames,
                                         std::shared_ptr<TSamplerInfo>* samplerInfo)
{
  // Declared ahead of the guard, so that on a failure the guard can close the file first and then
  // delete it by name.
  std::unique_ptr<TAudioFile> file;
  const auto undo = OnThrow([&] {
    file.reset();
    TFile::Delete(name);
  });
  TFile::EnsurePath(name);
  file = std::make_unique<TAudioFile>(nullptr, request.type, request.formatId, &pattern);
  if (samplerInfo && *samplerInfo)
    file->m_samplerInfo = *samplerInfo;
  IAudioFileFormat* format = AudioFileFormatOfType(request.type);
  if (!format)
    TExceptionThrower::SetAndThrow(QCoreApplication::translate(
        "QFile", "This file has a format that is not currently supported by $APP_NAME$ for writing."));
  format->CreateFile(*file, name, request, pattern, sourceChunks, headerBytes, frames);
  file->m_fileFormat = format;
  file->m_flags |= kFlagCreatedForWriting;
  // Not listed here, unlike the files of CreateNew and CreateWithSize; FindOpenAudioFile finds it
  // once it is registered.
  return file.release();
}

// Completes the header when the amount of data is known. Formats without such a header answer true
// and keep their length; false means that there is no file or the format failed.
bool TAudioFile::FinishHeader(int64_t dataBytes, int64_t factFrames, const QByteArray& trailingMetadata)
{
  if (!m_file)
    return false;
  IAudioFileFormat* format = AudioFileFormatOfType(m_fileType.type);
  if (!format || !format->HasHeaderToFinish())
    return true; // headerless and registered formats have no header to complete here
  if (!format->FinishHeader(*this, *m_file, dataBytes, factFrames, trailingMetadata))
    return false;
  // 176400 bytes of 4-byte frames give 44100. The length is set before the refresh, which shortens
  // it again if the file holds fewer frames.
  const int frameBytes = GetBytesPerFrame();
  SetLength(frameBytes > 0 ? dataBytes / frameBytes : 0);
  RefreshSizeAndDate();
  return true;
}

// --- Sample access ---

namespace {
// Moves the request's piece to the bounds of the block [begin, end) that
// holds p, the memory of the requested source frame g, and points it there.
void PlacePiece(TSampleRegionRequest& request, char* p, const char* begin, const char* end, int64_t g,
                int frameBytes, int channels)
{
  // Kept before pieceStart moves, so that offsetInPiece can be worked out anew for the same frame.
  const int64_t requested = request.pieceStart + request.offsetInPiece;
  const int64_t framesAfter = (end - p) / frameBytes;
  const int64_t framesBefore = (p - begin) / frameBytes;
  // Say the block holds source frames 200 to 299, g is 250, and a segment of 400 frames starts at
  // 1000 with offset 0. 50 frames follow from g on and 50 lie before it, so the piece becomes 1200
  // to 1299 and the offset of frame 1250 becomes 50.
  const int64_t last = std::min(
      request.pieceEnd, std::min(request.segmentLength - 1, g + framesAfter - 1 - request.segmentOffset) +
                            request.segmentStart);
  const int64_t firstInPiece =
      std::max(request.pieceStart,
               std::max<int64_t>(0, g - framesBefore - request.segmentOffset) + request.segmentStart);
  request.pieceStart = firstInPiece;
  request.pieceEnd = last;
  // pieceEnd is the last frame itself, so this distance is one less than the number of frames: 99
  // for 1200 to 1299.
  request.pieceLength = last - firstInPiece;
  request.offsetInPiece = requested - firstInPiece;
  request.framePointer = p - request.offsetInPiece * frameBytes;
  // The channel's own sample in the frame, for every channel count.
  request.channelPointer = request.framePointer;
  // With 2 channels in 6-byte frames channel 1 starts at byte 3. An index out of range keeps the
  // start of the frame.
  if (request.channelIndex > 0 && request.channelIndex < channels)
    request.channelPointer += request.channelIndex * (frameBytes / channels);
}
} // namespace

// Connects the source to the request's buffer slot and points the request at the wanted frame:
// memory if there is any, else mapped pages, else the buffered file. When no samples can be had,
// the piece keeps its old bounds.
void TAudioFile::RegisterSampleRegion(TSampleRegionRequest& request, int sampleWidth, bool backward,
                                      int64_t framesWanted)
{
  QMutexLocker lock(GetMutex());
  // Zero says that no mapped pages are in use. It is cleared each time because a request used
  // again may still hold an old value.
  request.mappedEnd = 0;
  if (!request.buffer)
    return;
  const int channels = GetChannelCount();
  // A width given by the caller replaces the stored one and sets the frame size too. If that
  // differs from the stored frame size, mapped pages are passed over below.
  const int width = sampleWidth > 0 ? sampleWidth : m_format.GetBytesPerSample();
  const int frameBytes = sampleWidth > 0 ? sampleWidth * channels : GetBytesPerFrame();
  if (width <= 0 || frameBytes <= 0)
    return;
  const int64_t first = request.firstFrameOffset;
  const int64_t start = first * frameBytes + m_dataOffset;
  const int64_t length = std::max<int64_t>(0, m_frameCount - first) * frameBytes;
  const int64_t requested = request.pieceStart + request.offsetInPiece;
  // From position to source frame: 1250, in a segment that starts at 1000 with offset 200, is
  // source frame 450.
  const int64_t g = requested - request.segmentStart + request.segmentOffset;
  int64_t blockSize = 0;
  if (m_memory) {
    TMemoryBufferedFile::Register(*request.buffer, request.slot, *m_memory, start, length, channels, width);
  } else if (m_file) {
    blockSize = std::min<int64_t>(request.options.blockSize, kMaxBlockSize);
    // Few wanted frames get a smaller block, rounded up to a multiple of 4096: 1000 frames of 4
    // bytes take 4096, 1100 frames take 8192.
    if (framesWanted > 0 && (request.options.mode & TFileAccessOptions::kShortReads) &&
        framesWanted * frameBytes < blockSize)
      blockSize = (framesWanted * frameBytes + 4095) / 4096 * 4096;
    // The pages hand out the blocks the buffer would cut, without a copy,
    // for the plain formats; the others (64-bit floats, big-endian samples)
    // keep the buffer's blocks, as before.
    request.registeredBlockSize = blockSize;
    if (request.acceptsMappedFrames && request.buffer->AllowsMappedFrames() &&
        frameBytes == GetBytesPerFrame() && GetPlainStoredFormat().code != 0 &&
        PlaceMappedPiece(request, g, frameBytes, blockSize))
      return;
    TClassicBufferedFile::Register(*request.buffer, request.slot, *m_file, start, length, channels, width,
                                   blockSize);
  } else {
    return;
  }
  request.registeredBlockSize = blockSize;
  TMultiFileBuffer::TBlockBounds bounds;
  // The bounds are those of the block around the pointer, and PlacePiece keeps the piece inside
  // them.
  char* p =
      request.buffer->GetVirtualPointer(request.slot, g * frameBytes + m_dataOffset, !backward, &bounds);
  if (!p)
    return;
  PlacePiece(request, p, bounds.begin, bounds.end, g, frameBytes, channels);
  request.formatCode = GetFormatCode();
  request.channelCount = channels;
}

// Called with the mutex held. A false answer leaves the piece untouched, so that the caller can go
// on with the buffer.
bool TAudioFile::PlaceMappedPiece(TSampleRegionRequest& request, int64_t g, int frameBytes, int64_t blockSize)
{
  // The blocks the buffer would cut the region into, so that the pieces
  // are the ones a walk through the buffer is given.
  const int64_t first = request.firstFrameOffset;
  if (g < first || g >= m_frameCount)
    return false;
  // At least one frame, even if a frame is larger than the block.
  const int64_t blockFrames = std::max<int64_t>(blockSize / frameBytes, 1);
  // With first 100 and blocks of 1024 frames, frame 2500 lies in the third block, which runs from
  // 2148 up to but not including 3172, or to the end of the file if that comes sooner.
  const int64_t begin = first + (g - first) / blockFrames * blockFrames;
  const int64_t end = std::min(m_frameCount, begin + blockFrames);
  const int64_t position = m_dataOffset + begin * frameBytes;
  const char* bytes = m_storedMapping.Find(m_file->GetDescriptor(), position, (end - begin) * frameBytes);
  if (!bytes)
    return false;
  // Read-only pages: the buffer reads, and its callers do not write.
  char* block = const_cast<char*>(bytes);
  PlacePiece(request, block + (g - begin) * frameBytes, block, block + (end - begin) * frameBytes, g,
             frameBytes, GetChannelCount());
  request.formatCode = GetFormatCode();
  request.channelCount = GetChannelCount();
  // The byte position in the file where the used pages end; ConfirmSampleRegion asks about it once
  // the samples have been used.
  request.mappedEnd = m_dataOffset + end * frameBytes;
  return true;
}

// Belongs after the use of a region's samples. It asks the mapping again whether the file still
// bears out the bytes up to mappedEnd, and false means that what was read must not be relied on.
// Regions from memory or the buffer need no such check.
bool TAudioFile::ConfirmSampleRegion(const TSampleRegionRequest& request)
{
  if (request.mappedEnd <= 0)
    return true;
  QMutexLocker lock(GetMutex());
  return m_file && m_storedMapping.Confirm(m_file->GetDescriptor(), request.mappedEnd);
}

// The bytes can go straight into the floats, because GetStoredFloatChannels answers above 0 just
// for packed floats in the machine's own byte order. out needs room for count times the channels.
int64_t TAudioFile::ReadStoredFloats(TMultiFileBuffer& buffer, int slot, int64_t first, int64_t count,
                                     float* out, int64_t blockSize)
{
  if (GetStoredFloatChannels() <= 0)
    return -1;
  return ReadStoredBytes(buffer, slot, first, count, reinterpret_cast<char*>(out), blockSize);
}

int64_t TAudioFile::ReadStoredBytes(TMultiFileBuffer& buffer, int slot, int64_t first, int64_t count,
                                    char* out, int64_t blockSize)
{
  QMutexLocker lock(GetMutex());
  const int channels = GetChannelCount();
  const int frameBytes = GetBytesPerFrame();
  if (GetPlainStoredFormat().code == 0 || first < 0)
    return -1;
  // Cannot divide by zero, as a plain format has at least one channel.
  const int sampleBytes = frameBytes / channels;
  const int64_t length = m_frameCount * frameBytes;
  if (m_memory)
    TMemoryBufferedFile::Register(buffer, slot, *m_memory, m_dataOffset, length, channels, sampleBytes);
  else if (m_file)
    TClassicBufferedFile::Register(buffer, slot, *m_file, m_dataOffset, length, channels, sampleBytes,
                                   std::min<int64_t>(blockSize, kMaxBlockSize));
  else
    return -1;
  // 500 frames asked for from frame 800 of 1000 become 200; a start beyond the end becomes 0.
  count = std::clamp<int64_t>(count, 0, std::max<int64_t>(0, m_frameCount - first));
  const int64_t copied = buffer.ReadBytes(slot, m_dataOffset + first * frameBytes, count * frameBytes, out);
  // A copy that stops inside a frame counts just the whole frames before it.
  return copied < 0 ? -1 : copied / frameBytes;
}

// Lends the mapped bytes to the callback without copying. It runs with the mutex held and must not
// keep the pointer. Zero tells the caller to read the frames in another way.
int64_t TAudioFile::UseMappedStoredFrames(int64_t first, int64_t count, TStoredFramesUse use, void* context)
{
  QMutexLocker lock(GetMutex());
  const int frameBytes = GetBytesPerFrame();
  if (GetPlainStoredFormat().code == 0 || m_memory || !m_file || first < 0)
    return 0;
  count = std::clamp<int64_t>(count, 0, std::max<int64_t>(0, m_frameCount - first));
  const int64_t position = m_dataOffset + first * frameBytes;
  const char* bytes =
      count > 0 ? m_storedMapping.Find(m_file->GetDescriptor(), position, count * frameBytes) : nullptr;
  if (!bytes)
    return 0;
  use(context, bytes, count);
  // The callback has already run when this fails, so on 0 the caller has to discard what the
  // callback made of the bytes.
  return m_storedMapping.Confirm(m_file->GetDescriptor(), position + count * frameBytes) ? count : 0;
}

std::shared_ptr<const TStoredFrameBytes> TAudioFile::ShareStoredFrameBytes()
{
  QMutexLocker lock(GetMutex());
  if (GetPlainStoredFormat().code == 0 || m_memory || !m_file || m_file->GetDescriptor() < 0)
    return nullptr;
  // A duplicate stays open when m_file is closed, so the bytes outlive this object. Both
  // descriptors share one file position, so a seek through one moves the other.
  const int descriptor = ::fcntl(m_file->GetDescriptor(), F_DUPFD_CLOEXEC, 0);
  if (descriptor < 0)
    return nullptr;
  return std::make_shared<const TStoredFrameBytes>(descriptor, m_dataOffset, GetBytesPerFrame());
}

TPlainStoredFormat TAudioFile::GetPlainStoredFormat() const
{
  const int channels = GetChannelCount();
  const qint32 code = GetFormatCode();
  int sampleBytes = 0;
  switch (code) {
  case kFormatUnsigned8:
  case kFormatSigned8:
  case kFormatSigned8LE:
    sampleBytes = 1;
    break;
  case kFormatInt16LE:
    sampleBytes = 2;
    break;
  case kFormatInt24LE:
    sampleBytes = 3;
    break;
  case kFormatInt32LE:
  case kFormatFloat32LE:
    sampleBytes = 4;
    break;
  default:
    return {};
  }
  // Samples must be packed without gaps: 2 channels of 24 bits in 8-byte frames are refused, since
  // 2 x 3 is 6.
  if (channels <= 0 || GetBytesPerFrame() != channels * sampleBytes)
    return {};
  return {code, channels, GetBytesPerFrame()};
}

int TAudioFile::GetStoredFloatChannels() const
{
  const int channels = GetChannelCount();
  // The machine's byte order counts too, because ReadStoredFloats copies the bytes unchanged.
  const bool stored = Q_BYTE_ORDER == Q_LITTLE_ENDIAN && GetFormatCode() == kFormatFloat32LE &&
                      channels > 0 && GetBytesPerFrame() == channels * int(sizeof(float));
  return stored ? channels : 0;
}

// Takes the first source that has an answer: the byte rate of an MPEG Layer-3 record, then the
// count in the properties, then the stored length.
int64_t TAudioFile::GetDecodedFrameCount() const
{
  constexpr quint16 kTagMpegLayer3 = 0x55;
  if (m_waveFormat) {
    const auto* record = static_cast<const uchar*>(m_waveFormat);
    // A wave format record has its tag at byte 0 and the average bytes per second at byte 8. The
    // length is taken as bytes here: 160000 at 16000 a second and 44100 Hz make 441000 frames.
    const quint32 bytesPerSecond = qFromLittleEndian<quint32>(record + 8);
    // A record without a byte rate cannot say how long the audio is.
    if (qFromLittleEndian<quint16>(record) == kTagMpegLayer3 && bytesPerSecond > 0)
      return int64_t(GetSampleRate()) * m_frameCount / int64_t(bytesPerSecond);
  }
  if (m_fileType.properties.frameCount != 0)
    return m_fileType.properties.frameCount;
  return m_frameCount;
}

TFileName TAudioFile::GetFileName() const
{
  return m_file ? m_file->GetFileName() : TFileName();
}

// --- State ---

int64_t TAudioFile::GetFileSize()
{
  // Zero stands for not read yet, so an empty file is asked again on each call. The refresh can
  // also shorten the length.
  if (m_fileSize == 0)
    RefreshSizeAndDate();
  return m_fileSize;
}

QDateTime TAudioFile::GetModificationTime()
{
  // The size serves as the sign for both values, since RefreshSizeAndDate sets them together.
  if (m_fileSize == 0)
    RefreshSizeAndDate();
  return m_modificationTime;
}

// Sets the valid count as well, so a smaller one set before is lost.
void TAudioFile::SetLength(int64_t frames)
{
  m_frameCount = frames;
  m_validFrameCount = frames;
}

void TAudioFile::RefreshSizeAndDate()
{
  if (!m_file)
    return;
  m_fileSize = m_file->GetSize();
  const int frameBytes = GetBytesPerFrame();
  // With data at byte 44, 1000 frames of 4 bytes need 4044 bytes; a file of 3044 is cut to 750
  // frames. A longer file does not lengthen anything.
  if (frameBytes > 0 && m_fileSize < m_dataOffset + m_frameCount * frameBytes)
    SetLength(std::max<int64_t>(0, (m_fileSize - m_dataOffset) / frameBytes));
  m_modificationTime = m_file->GetModifDateTime();
}

// The object stays on the list, but without m_file it is no longer found by name. A file held in
// memory is left as it is. The peak states go back to idle because their slots are released here.
void TAudioFile::CloseFiles(bool deleteFiles)
{
  if (!m_file)
    return;
  ForgetFileInPlayback(m_file.get());
  if ((deleteFiles || m_deleteOnClose) && !m_file->ShouldBeDeletedOnClose())
    m_file->SetDeleteOnClose(true);
  static_cast<void>(m_file->Close()); // as in the destructor: the writers checked theirs
  m_storedMapping.Close();
  m_file.reset();
  ReleasePeakSlots(*this, deleteFiles || m_deleteOnClose);
  m_peakState[0] = m_peakState[1] = kPeakIdle;
}

void TAudioFile::AddMetaDataChunk(std::unique_ptr<Riff::Chunk> chunk)
{
  // The chunks belong to one file type, so those collected for another type are dropped before the
  // first new one is added.
  if (m_chunks.GetFileType() != m_fileType.type)
    m_chunks.Clear();
  m_chunks.SetFileType(m_fileType.type);
  m_chunks.Append(std::move(chunk));
}

bool TAudioFile::OwnsFile(const TFile* file) const
{
  // Without this test null would match an object that has no file open.
  if (!file)
    return false;
  if (file == m_file.get())
    return true;
  for (const auto& peaks : m_peakSlots)
    if (peaks && peaks->GetFile() == file)
      return true;
  return false;
}

// Any number but 1 means slot 0, so the index stays within the two slots. A slot is made on first
// use, which is why OwnsFile has to expect empty ones.
TPeakSlot& TAudioFile::GetPeakSlot(int slot)
{
  std::unique_ptr<TPeakSlot>& peaks = m_peakSlots[slot == 1 ? 1 : 0];
  if (!peaks)
    peaks = std::make_unique<TPeakSlot>();
  return *peaks;
}

int TAudioFile::OpenPeakFile(EPeakFileKind kind, bool async, const TFileName* peakName, QObject* document,
                             bool temporary, bool rebuild, const TFileName* oldPeakName)
{
  return OpenAudioFilePeaks(*this, kind, async, peakName, document, temporary, rebuild, oldPeakName);
}

// --- Users ---

void TAudioFile::MarkForDeletion()
{
  // The file's own flag comes before the shared one, so that a sweep started by the shared one
  // finds the file marked.
  m_flags |= kFlagPendingDeletion;
  OpenFiles().deletionsPending = true;
  // postEvent may be called from any thread and takes ownership of the event. Without an
  // application the file waits for the next call of DeletePendingAudioFiles.
  if (QCoreApplication* application = QCoreApplication::instance())
    QCoreApplication::postEvent(application, new QEvent(EventTypeAudioFileToDelete()));
}

// False means that the file is marked and can be deleted at any moment, so the caller must not
// touch it again. A file that still has an owner is not marked, however few users it has.
bool TAudioFile::ReleaseUser(bool queueDeletion)
{
  // The last user to leave (on any thread) is the one that marks the file.
  const int left = --m_users;
  if (left == 0 && queueDeletion && !m_owner.load()) {
    MarkForDeletion();
    return false;
  }
  return true;
}

bool TAudioFile::DetachFromDocument()
{
  // The owner is cleared before the users are counted, because a sweep keeps a file with an owner.
  // A file still in use is marked later, by ReleaseUser.
  m_owner = nullptr;
  if (m_users.load() == 0) {
    MarkForDeletion();
    return false;
  }
  return true;
}

// --- The list of open audio files ---

void TAudioFile::RegisterOpenAudioFile(TAudioFile* file)
{
  TOpenFiles& open = OpenFiles();
  {
    QMutexLocker lock(&open.mutex);
    // Registering again changes nothing, so a file cannot be on the list twice.
    if (file->m_listed)
      return;
    open.files.append(file);
    file->m_listed = true;
  }
}

void TAudioFile::UnregisterOpenAudioFile(TAudioFile* file)
{
  // Files that were never listed are destroyed without taking the list's mutex.
  if (!file->m_listed || IsShutdown())
    return;
  TOpenFiles& open = OpenFiles();
  {
    QMutexLocker lock(&open.mutex);
    open.files.removeOne(file);
    file->m_listed = false;
  }
}

// Files held in memory have no name and never match. The result does not count as a user and the
// lock ends with the return, so until the caller adds a user a sweep can delete a marked file.
TAudioFile* TAudioFile::FindOpenAudioFile(const TFileName& name)
{
  TOpenFiles& open = OpenFiles();
  QMutexLocker lock(&open.mutex);
  for (TAudioFile* file : open.files)
    if (file->m_file && file->m_file->GetFileName() == name)
      return file;
  return nullptr;
}

int TAudioFile::CountOpenAudioFiles()
{
  TOpenFiles& open = OpenFiles();
  QMutexLocker lock(&open.mutex);
  return open.files.size();
}

// The visitor runs with the list locked. It may call the other functions of the list, as the mutex
// is recursive, but must not add or remove files, which would upset the walk.
void TAudioFile::ForEachOpenAudioFile(const std::function<void(TAudioFile&)>& visit)
{
  TOpenFiles& open = OpenFiles();
  QMutexLocker lock(&open.mutex);
  for (TAudioFile* file : open.files)
    visit(*file);
}

// Takes the engine's lock before the list's mutex. Other code that needs both has to keep this
// order, or two threads can block each other.
void TAudioFile::DeletePendingAudioFiles()
{
  TOpenFiles& open = OpenFiles();
  if (!open.deletionsPending)
    return;
  // The same answer locks and unlocks, even if another is installed meanwhile.
  IAudioFilePlaybackHook& playback = g_audioFilePlaybackHook.Get();
  playback.LockEngine();
  {
    QMutexLocker lock(&open.mutex);
    open.deletionsPending = false;
    // Starts again after each deletion, because the destructor removes the file from the very list
    // being walked. With A, B and C listed and B due, B goes, then A and C are looked at again,
    // and a pass without a deletion ends the loop.
    for (bool again = true; again;) {
      again = false;
      for (TAudioFile* file : open.files) {
        // A file that got a user again after it was marked stays.
        if (file->IsPendingDeletion() && file->m_users.load() == 0 && !file->m_owner.load()) {
          delete file; // unlists itself
          again = true;
          break;
        }
      }
    }
    // What is left was kept for a user or an owner. The old mark is taken off, and the file is
    // marked anew when the last of them leaves.
    for (TAudioFile* file : open.files)
      file->m_flags &= uint8_t(~kFlagPendingDeletion);
  }
  playback.UnlockEngine();
}
