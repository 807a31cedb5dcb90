#pragma once
// One audio file on disk (or in memory) as the rest of the program sees it:
// its stream description, where its samples start, how many frames it holds,
// its metadata chunks, its file type record and its two peak slots. Samples
// are reached through the core library's multi-file buffer, into which the
// file registers its sample region on demand.
//
// Every file that a segment or document uses is in the process-wide list of
// open audio files. A file whose last user leaves is deleted later, on the
// main thread (DeletePendingAudioFiles), never from under a reader.
//
// Error policy of audio file access: opening and writing throw a TException
// with the user's text (or a silent one when the user cancelled or was told
// already); a file that cannot be made is never half-made, a failed close
// fails the write, and a stopped background build is a result, not an error.
#include "foundation/base/THook.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TMultithreadedObject.h"
#include "foundation/core/TResult.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/AudioFileKinds.h"
#include "model/file/IPhysicalAudioFile.h"
#include "model/file/TFileTypeInfo.h"
#include "model/file/TMetaDataChunkList.h"
#include "model/file/TSamplerInfo.h"
#include "model/file/TStoredBytesMapping.h"

#include <QDateTime>
#include <atomic>
#include <functional>
#include <memory>

class QObject;
class TFile;
class TMemoryFile;
class TPeakSlot;
class TSpecialAudioFileConfig;
class IAudioFileFormat;
struct TAudioFileIdentity;
class TWave;
struct TAudioFileCreateRequest;
struct TError;

// Where a file that is opened comes from.
enum class EAudioFileOrigin
{
  kOrdinary,   // a file of the user's
  kTemporary,  // the program's own, deleted with it
  kCachedCopy, // a copy in the file cache (decoded, or of a sequencer's recording)
};

// What TAudioFile::OpenOrDecode opens and how, by name; the defaults are
// those of an ordinary file opened for a document without asking.
struct TAudioFileOpenRequest
{
  EAudioFileKind kind = EAudioFileKind::kUnset;
  // Empty braces, so that callers naming only some fields draw no warning.
  TFileName name{};
  TFileName peakName{};
  bool ask = false;
  const TSamplePattern* pattern = nullptr;
  int64_t frames = 0;
  EAudioFileOrigin origin = EAudioFileOrigin::kOrdinary;
  bool monoOption = true;
  TSpecialAudioFileConfig* rawSettings = nullptr;
  bool patternAsIs = false;
  bool noDecoding = false;
  bool checkSequencerProject = false;
};

class TAudioFile : public TSamplePattern, public IPhysicalAudioFile, public TMultithreadedObject
{
public:
  // Open modes handed to TFile, by role.
  static constexpr uint32_t kModeRead = 0x2;
  static constexpr uint32_t kModeCreate = 0x10;
  // Samples read in blocks through the multi-file buffer.
  static constexpr uint32_t kModeSampleAccess =
      TFile::kRead | TFile::kSampleAccess | TFile::kCacheNormal | TFile::kBlockAccess; // 0xA022
  static constexpr uint32_t kModeSampleAccessTemporary =
      kModeSampleAccess | TFile::kOfTemporaryFile; // 0xA222
  // A new temporary file for samples, with its disk space reserved as it grows.
  static constexpr uint32_t kModeNewStorage = TFile::kSampleAccess | TFile::kPreallocate | TFile::kTemporary |
                                              TFile::kCacheNormal | TFile::kInTempFolder; // 0x20002C20
  // New audio data up to this size stays in memory.
  static constexpr int64_t kMemoryLimit = 4000;
  // The largest block a disk file registers with the multi-file buffer.
  static constexpr int64_t kMaxBlockSize = 0x80000;

  // Peak slot states.
  enum EPeakState
  {
    kPeakIdle = 64,
    kPeakQueued = 128,
    kPeakBuilding = 4,
  };

  explicit TAudioFile(const TSamplePattern* pattern = nullptr);
  // Document form.
  TAudioFile(TWave* owner, int type, int formatId, const TSamplePattern* pattern);
  // Sized form: storage of `size` bytes, in memory up to kMemoryLimit, else a
  // new temporary file (or the given file, which the object takes over).
  TAudioFile(const TFileName& name, EAudioFileKind kind, TWave* owner, int type, int formatId,
             const TSamplePattern* pattern, std::unique_ptr<TFile> file, int64_t size);
  // Memory form: the memory file becomes the storage.
  TAudioFile(std::unique_ptr<TMemoryFile> memory, const TSamplePattern& pattern);
  ~TAudioFile() override;
  TAudioFile(const TAudioFile&) = delete;
  TAudioFile& operator=(const TAudioFile&) = delete;

  static TAudioFile* CreateNew(TWave* owner, int type, int formatId, const TSamplePattern* pattern);
  static TAudioFile* CreateWithSize(const TFileName& name, EAudioFileKind kind, TWave* owner,
                                    const TSamplePattern& pattern, int64_t size);
  static TAudioFile* CreateFromMemoryFile(std::unique_ptr<TMemoryFile> memory, const TSamplePattern& pattern);
  // 32-bit float samples of the buffers, in memory or in a temporary file.
  static TAudioFile* CreateFromFloatBuffer(int channels, int64_t frames, const float* const* buffers,
                                           const TSamplePattern& pattern);

  // --- Opening ---
  // Identifies the file and reads its header; throws on failure with the
  // cause (the file is missing or unreadable, its format unknown, its header
  // damaged), or silently when the user cancelled the headerless settings.
  void Open(const TFileName& name, bool ask, void** waveFormat, const TSamplePattern* pattern, int riffFlag,
            TSpecialAudioFileConfig* rawSettings, bool* cancelled = nullptr, bool* notRecognised = nullptr);
  // As Open without questions or a pattern, for a file that is only looked
  // at: the error names the cause, and the file keeps its Wave format record.
  [[nodiscard]] TStatus OpenToProbe(const TFileName& name, int riffFlag = 0);
  // Reads a headerless file with the settings; true when a frame results.
  bool OpenRaw(const TFileName& name, const TSpecialAudioFileConfig& settings);
  // Opens the disk file for sample access; throws when it cannot.
  void OpenFile(EAudioFileKind kind, const TFileName& name, uint32_t mode, bool noRefresh = false);
  // Files the sequencer recorded are not edited where they lie: they are
  // copied into the file cache, and the copy, reused while it is not older
  // than the source, is opened instead. Throws when the copy cannot be made.
  // Opens the copy with the request's settings, as a cached copy.
  static TResult<TAudioFile*> ReopenOrCreateShadowCopy(const TAudioFileOpenRequest& request);
  // A new registered file (the caller owns it) read in place or decoded into
  // a cached copy; else the error naming the file and the cause, cancelled
  // when the user cancelled the headerless settings, silent for a file that
  // needs decoding when the request forbids it. Never throws.
  static TResult<TAudioFile*> OpenOrDecode(const TAudioFileOpenRequest& request);
  // As OpenOrDecode; the opened file takes the sampler information. An empty
  // name is a silent error.
  static TResult<TAudioFile*> OpenWithSamplerInfo(const TFileName& name, const TFileName& peakName,
                                                  const TSamplePattern* pattern, int64_t frames,
                                                  EAudioFileOrigin origin,
                                                  std::shared_ptr<TSamplerInfo> samplerInfo);
  // The registered file of that name unless openAnew, else as OpenOrDecode.
  static TResult<TAudioFile*> FindOrOpen(const TFileName& name, EAudioFileKind kind, bool* opened,
                                         bool monoOption, bool openAnew, const TSamplePattern* pattern,
                                         TSpecialAudioFileConfig* rawSettings, bool noDecoding, bool ask);

  // --- Creating ---
  // Creates the disk file of the request's type and answers the file whose
  // header describes it; deletes the disk file and throws on failure.
  static TAudioFile* CreateForWriting(const TFileName& name, const TAudioFileCreateRequest& request,
                                      const TSamplePattern& pattern, TMetaDataChunkList* sourceChunks,
                                      const QByteArray& headerBytes, int64_t& frames,
                                      std::shared_ptr<TSamplerInfo>* samplerInfo = nullptr);
  // Completes the header once dataBytes of audio were written through the
  // open file; false (or thrown with the reason) when it cannot.
  bool FinishHeader(int64_t dataBytes, int64_t factFrames = 0, const QByteArray& trailingMetadata = {});

  // --- Sample access ---
  void RegisterSampleRegion(TSampleRegionRequest& request, int sampleWidth, bool backward,
                            int64_t framesWanted) override;
  bool ConfirmSampleRegion(const TSampleRegionRequest& request) override;
  int64_t GetFrameCount() const override { return m_frameCount; }
  // Frames from `first` on of a file that stores little-endian 32-bit
  // floats, every channel interleaved as stored, straight into out through
  // the buffer's slot (the region registered in blocks of blockSize bytes,
  // as its block readers register it, so that cached blocks are shared and
  // stay right). The frames copied (fewer at the end; silence past the end
  // of a file that shrank), or -1 when the file stores another format or
  // cannot be read.
  int64_t ReadStoredFloats(TMultiFileBuffer& buffer, int slot, int64_t first, int64_t count, float* out,
                           int64_t blockSize) override;
  int GetStoredFloatChannels() const override;
  // The same for every plain format, the bytes as the file stores them:
  // what a reader that converts them itself takes.
  int64_t ReadStoredBytes(TMultiFileBuffer& buffer, int slot, int64_t first, int64_t count, char* out,
                          int64_t blockSize) override;
  TPlainStoredFormat GetPlainStoredFormat() const override;
  int64_t UseMappedStoredFrames(int64_t first, int64_t count, TStoredFramesUse use, void* context) override;
  std::shared_ptr<const TStoredFrameBytes> ShareStoredFrameBytes() override;
  // The frames a decoder delivers: for MPEG Layer-3 data in a Wave file
  // computed from the stored count and the format's byte rate, else the
  // count the format reported, else the stored count.
  int64_t GetDecodedFrameCount() const;
  TFileName FileName() const override { return GetFileName(); }
  TFileName GetFileName() const;
  TFile* GetFile() const { return m_file.get(); }
  TMemoryFile* GetMemoryStorage() const { return m_memory.get(); }

  // --- State ---
  int64_t GetFileSize();
  QDateTime GetModificationTime();
  void SetLength(int64_t frames);
  int64_t GetValidFrameCount() const { return m_validFrameCount; }
  int64_t GetDataOffset() const { return m_dataOffset; }
  void SetDataOffset(int64_t offset) { m_dataOffset = offset; }
  int64_t GetDataLengthPosition() const { return m_dataLengthPosition; }
  void SetDataLengthPosition(int64_t position) { m_dataLengthPosition = position; }
  int64_t GetSampleCountPosition() const { return m_sampleCountPosition; }
  void SetSampleCountPosition(int64_t position) { m_sampleCountPosition = position; }
  int64_t GetFactFrameCount() const { return m_factFrameCount; }
  void SetFactFrameCount(int64_t frames) { m_factFrameCount = frames; }
  // The speaker layout that the file's header names (a Wave file's
  // extensible channel mask), 0 when it names none. The channel set counts
  // channels by their index; this is what a save writes back.
  quint64 GetSpeakerMask() const { return m_speakerMask; }
  void SetSpeakerMask(quint64 mask) { m_speakerMask = mask; }
  void RefreshSizeAndDate();
  void CloseFiles(bool deleteFiles);
  EAudioFileKind GetKind() const { return m_kind; }

  TFileTypeInfo& GetFileType() { return m_fileType; }
  const TFileTypeInfo& GetFileType() const { return m_fileType; }
  // While Open has a format read the header: what identifying the file
  // found, with the file still open and its head; null otherwise.
  const TAudioFileIdentity* GetOpeningIdentity() const { return m_openingIdentity; }
  TMetaDataChunkList& GetChunks() { return m_chunks; }
  // Appends a chunk; chunks collected for another file type go first.
  void AddMetaDataChunk(std::unique_ptr<Riff::Chunk> chunk);
  // Whether the disk file is this file's own or one of its peak files.
  bool OwnsFile(const TFile* file) const;
  bool IsMonoOrStereo() const { return GetChannelCount() < 3; }
  std::shared_ptr<TSamplerInfo> GetSamplerInfo() const { return m_samplerInfo; }
  void SetSamplerInfo(std::shared_ptr<TSamplerInfo> info) { m_samplerInfo = std::move(info); }
  // The Wave format record of compressed data (owned), or null.
  const void* GetWaveFormat() const { return m_waveFormat; }
  void SetWaveFormat(void* waveFormat);

  TWave* GetOwner() const { return m_owner.load(); }
  void SetOwner(TWave* owner) { m_owner.store(owner); }
  bool IsListed() const { return m_listed.load(); }
  bool IsCachedCopy() const { return m_cachedCopy; }
  // Set when ReopenOrCreateShadowCopy has just made the copy, not reused one.
  bool IsFreshShadowCopy() const { return m_freshShadowCopy; }
  // Opened through ReopenOrCreateShadowCopy: a copy of a file the sequencer
  // recorded, opened in its place.
  bool IsShadowCopy() const { return m_shadowCopy; }
  // Whether the file's type record names the sequencer project that
  // recorded it, as a registered format reads the record; asked once. Main
  // thread.
  bool HasSequencerProjectPath();
  void SetDeleteOnClose(bool on) { m_deleteOnClose = on; }
  bool GetDeleteOnClose() const { return m_deleteOnClose; }
  // Set after the file's metadata was rewritten in place: destruction then
  // touches the disk file.
  void SetTouchOnClose(bool on) { m_touchOnClose = on; }
  bool IsCreatedForWriting() const { return m_flags & kFlagCreatedForWriting; }
  bool IsPendingDeletion() const { return m_flags.load() & kFlagPendingDeletion; }
  int GetPeakState(int slot) const { return m_peakState[slot]; }
  void SetPeakState(int slot, int state) { m_peakState[slot] = state; }
  bool ArePeaksAllowed() const { return m_peaksAllowed; }
  void SetPeaksAllowed(bool allowed) { m_peaksAllowed = allowed; }
  // Slot 0: the audio-file peaks, slot 1: the montage peaks.
  TPeakSlot& GetPeakSlot(int slot);
  // The peaks of the kind (montage or audio file), checked or built
  // (see PeakFiles.h): 1 ready, 0 building in the background, -1 none.
  int OpenPeakFile(EPeakFileKind kind, bool async, const TFileName* peakName = nullptr,
                   QObject* document = nullptr, bool temporary = false, bool rebuild = false,
                   const TFileName* oldPeakName = nullptr);

  // --- Users ---
  void AddUser() { ++m_users; }
  int GetUserCount() const { return m_users.load(); }
  // False when the file is now marked for deletion.
  bool ReleaseUser(bool queueDeletion);
  bool DetachFromDocument();

  // --- The list of open audio files (its own recursive mutex) ---
  static void RegisterOpenAudioFile(TAudioFile* file);
  static void UnregisterOpenAudioFile(TAudioFile* file);
  static TAudioFile* FindOpenAudioFile(const TFileName& name);
  static void DeletePendingAudioFiles();
  static int CountOpenAudioFiles();
  // Visits every listed file while holding the list's lock.
  static void ForEachOpenAudioFile(const std::function<void(TAudioFile&)>& visit);

private:
  static constexpr uint8_t kFlagCreatedForWriting = 0x1;
  static constexpr uint8_t kFlagPendingDeletion = 0x2;

  void Reset();
  void InitSized(int64_t size, std::unique_ptr<TFile> file, const TFileName& name);
  void MarkForDeletion();

  void* m_waveFormat = nullptr;
  IAudioFileFormat* m_fileFormat = nullptr; // the format that read or created the header
  const TAudioFileIdentity* m_openingIdentity = nullptr;
  std::atomic<TWave*> m_owner{nullptr};
  std::atomic<bool> m_listed{false};
  std::atomic<int> m_users{0};
  bool m_deleteOnClose = false;
  bool m_cachedCopy = false;
  bool m_freshShadowCopy = false;
  bool m_shadowCopy = false;
  uint8_t m_sequencerProject = kNotTested;
  static constexpr uint8_t kNotTested = 255;
  std::unique_ptr<TFile> m_file;
  // The file's pages for UseMappedStoredFrames and the pieces of sample
  // regions handed out in place, mapped when first used;
  // closed whenever m_file goes or changes.
  TStoredBytesMapping m_storedMapping;
  // Points the request at the block of the requested source frame g in the
  // file's pages; false where they do not hold it (not mapped, past the
  // mapping, given up).
  bool PlaceMappedPiece(TSampleRegionRequest& request, int64_t g, int frameBytes, int64_t blockSize);
  EAudioFileKind m_kind = EAudioFileKind::kUnset;
  std::unique_ptr<TMemoryFile> m_memory;
  std::atomic<int> m_peakState[2] = {kPeakIdle, kPeakIdle}; // also set by the peak build thread
  std::unique_ptr<TPeakSlot> m_peakSlots[2];
  bool m_peaksAllowed = true;
  int64_t m_fileSize = 0;
  QDateTime m_modificationTime;
  int64_t m_dataLengthPosition = -1;
  int64_t m_sampleCountPosition = 0;
  int64_t m_dataOffset = 0;
  int64_t m_frameCount = 0;
  int64_t m_validFrameCount = 0;
  int64_t m_factFrameCount = 0;
  quint64 m_speakerMask = 0;
  TMetaDataChunkList m_chunks;
  std::shared_ptr<TSamplerInfo> m_samplerInfo;
  bool m_touchOnClose = false;
  TFileTypeInfo m_fileType;
  std::atomic<uint8_t> m_flags{0};
};

// The type number of the file, 0 when it is not recognised; the registered
// format that recognised it goes to format.
int IdentifyAudioFileType(const TFileName& name, const FIO_TFormatInfo** format,
                          const TSamplePattern* pattern);

// Whether every byte of a chunk id lies between 32 and 126.
bool IsPrintableFourCC(const char* id);

// Preferences the physical file reads (the preferences layer sets them).
struct TAudioFilePreferences
{
  int defaultSampleRate = 8000; // of headerless u-law and a-law files
  bool deletePeakFiles = false;
  bool warnOnMalformedHeader = true;
  bool padAudioFiles = false;
  // "Riff-64": Wave files may pass 4 GiB, written as RF64.
  bool riff64 = true;
};
TAudioFilePreferences& AudioFilePreferences();

// What the physical file asks of the playback engine: its main mutex and
// the call that makes it stop using a file. Neutral: there is no engine.
// Main thread.
class IAudioFilePlaybackHook
{
public:
  virtual ~IAudioFilePlaybackHook() = default;
  virtual void LockEngine() {}
  virtual void UnlockEngine() {}
  virtual void ForgetFile(TFile* file) {}
};
extern THook<IAudioFilePlaybackHook> g_audioFilePlaybackHook;
// Hold the engine's mutex (when there is an engine) while the files the
// playback thread reads are replaced.
void LockAudioFilePlayback();
void UnlockAudioFilePlayback();
