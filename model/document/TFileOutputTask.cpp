#include "model/document/TFileOutputTask.h"

#include "foundation/core/IsMainThread.h"
#include "foundation/core/OnThrow.h"
#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/core/TemporaryFolders.h"
#include "foundation/core/UsersFileError.h"
#include "foundation/variables/TContextualVariableSet.h"
#include "model/audio/SampleConversion.h"
#include "model/document/TCodecWaveFormat.h"
#include "model/document/TFormatEncoder.h"
#include "model/document/TMarkerCompanionFile.h"
#include "model/document/TMessTerminateWaveRendering.h"
#include "model/document/TOutputFinishInfo.h"
#include "model/document/TRenderedAudioDelivery.h"
#include "model/document/TSafeAudioFileWriter.h"
#include "model/document/TWave.h"
#include "model/document/WrittenLoudnessMeter.h"
#include "model/file/AudioFileFormatRegistry.h"
#include "model/file/DocumentVariables.h"
#include "model/file/EAudioFileType.h"
#include "model/file/IAudioFileFormat.h"
#include "model/file/PeakFileFormat.h"
#include "model/file/PeakFiles.h"
#include "model/file/TAudioFile.h"
#include "model/file/TAudioFileLog.h"
#include "model/file/TMetaDataChunkList.h"
#include "model/file/TPeakFileBuilder.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/EChannelMode.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/MetaDataProcessOptions.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/metadata/riff/MetaDataChunkBuilder.h"
#include "model/metadata/riff/TAudioWriteRequest.h"
#include "model/metadata/riff/TWaveMetadataWriter.h"
#include "model/metadata/riff/WaveMarkerPreferences.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// The size of the chunks in which a file of known length is written: large
// enough that the system's cost of a write no longer counts, small enough
// that a full disk shows within a few blocks. Beside it the room for one
// block (a longer block makes the room grow).
constexpr qint64 kPendingChunkBytes = 0x10000;
constexpr qint64 kPendingSlackFrames = 8192;

// The one channel a preset that writes mono makes of a wider block: the
// left or the right channel alone, or the sum of every channel at the
// mode's gain (full, -3 dB, -6 dB). Other modes that end in one channel
// take the channels' mean. count is at least 2.
void MixToMono(int channelMode, const float* const* channels, int count, qint64 frames,
               std::vector<float>& mono)
{
  mono.assign(size_t(frames), 0.0f);
  if (channelMode == kChannelModeLeft || channelMode == kChannelModeDualMono ||
      channelMode == kChannelModeRight) {
    const float* from = channels[channelMode == kChannelModeRight ? 1 : 0];
    std::copy(from, from + frames, mono.begin());
    return;
  }
  float gain = 1.0f / float(count);
  switch (channelMode) {
  case kChannelModeMonoMix:
    gain = 1.0f;
    break;
  case kChannelModeMonoMix3dB:
    gain = 0.70710677f;
    break;
  case kChannelModeMonoMix6dB:
    gain = 0.5f;
    break;
  default:
    break;
  }
  for (int c = 0; c < count; ++c)
    for (qint64 i = 0; i < frames; ++i)
      mono[size_t(i)] += channels[c][i];
  for (float& sample : mono)
    sample *= gain;
}

TException CouldNotComplete(const TFileName& name)
{
  return TException(
      QCoreApplication::translate("QFile", "The file \"%1\" could not be completed.").arg(name.qString()));
}

} // namespace

struct TOutputMetadata
{
  TAudioWriteRequest request;
  TMetaDataChunkList header;
  TMetaDataChunkList trailing;
  TMetaDataProcessOptions options{};
  std::optional<QCryptographicHash> digest;
};

TFileOutputTask::TFileOutputTask(bool, const TSamplePattern& writerPattern,
                                 const TAudioFileFormatConfig& format, const QString& title, TWave* document,
                                 frame_t rangeStart, frame_t rangeEnd, frame_t expectedFrames,
                                 const TFileName& fileName, std::shared_ptr<TSamplerInfo> samplerInfo, int,
                                 const TOutputTextVariables& textVariables)
    : m_writerPattern(writerPattern), m_title(title), m_document(document), m_rangeStart(rangeStart),
      m_rangeEnd(rangeEnd), m_targetChannels(writerPattern.GetChannelMask()), m_finalName(fileName)
{
  m_filePattern = format.GetSamplePattern(writerPattern.GetChannelCount());
  m_channelMode = format.ChannelMode();
  m_filePattern.SetSampleRate(writerPattern.GetSampleRate());

  TAudioFileCreateRequest request;
  request.type = format.FileType();
  request.formatId = format.Format();
  request.writeMetadata = format.MetadataMode() >= 2;
  request.encoderSettings = format.EncoderSettings();
  request.lengthUnknown = expectedFrames <= 0;

  // A named output is written beside its name and moved there only once it
  // is complete, so that a failure never leaves half a file under it.
  if (!m_finalName.IsEmpty())
    m_finalName.Actualize();
  // The variables of the tags written with the file describe the file
  // being written: its name and its format, and the CD data and source its
  // caller gives. The task may be made off the main thread, so nothing of
  // the document is read here.
  m_textVariables = std::make_shared<TContextualVariableSet>();
  m_textVariables->SetCdTrack(textVariables.cd);
  m_textVariables->SetSourceFileName(textVariables.sourceFileName);
  m_textVariables->SetAudioFormat(VariableAudioFormatOf(m_filePattern));
  m_textVariables->SetDestFileName(m_finalName.qString());
  int64_t frames = std::max<frame_t>(expectedFrames, 0);
  const auto undo = OnThrow([&] {
    m_encoder.reset();
    m_file.reset();
    TFile::Delete(m_writtenName);
  });
  // What fails is told as the failure of the named output.
  TStatus made = ResultOfUsersFileWrite(m_finalName, [&] {
    // A folder that takes no new file is the failure of the named output.
    m_writtenName = NewSaveTemporaryName(
        TFileName(m_finalName.IsEmpty() ? GetTempPathNot(TFileName(), true) : m_finalName.GetPath()));
    TMetaDataChunkList* chunks = nullptr;
    const TFormatTraits traits = FormatTraitsOf(request.type);
    if (!m_finalName.IsEmpty() && traits.headerTakesRiffChunks && request.writeMetadata &&
        !FindFioFormat(format.Format())) {
      auto metadata = std::make_unique<TOutputMetadata>();
      metadata->request.format = request;
      metadata->request.format.metadata = format.Metadata();
      metadata->request.pattern = m_filePattern;
      metadata->request.samplerInfo = samplerInfo;
      metadata->request.metadataMode = format.MetadataMode();
      metadata->request.processOptions = format.ProcessOptions();
      metadata->request.variables = m_textVariables;
      if (MetadataWriterOf(metadata->request)
              .BuildChunks(metadata->request, metadata->header, metadata->trailing, metadata->options)) {
        if (metadata->options[kMetaDataMd5Option])
          metadata->digest.emplace(QCryptographicHash::Md5);
        chunks = &metadata->header;
        samplerInfo.reset(); // the loops come with the completion
        m_metadata = std::move(metadata);
      }
    }
    const FIO_TFormatInfo* registered = FindFioFormat(format.Format());
    m_takesRiffChunks = traits.headerTakesRiffChunks && !registered;
    // A codec chosen as the format of a Wave preset writes its data into a
    // Wave file whose format record it describes.
    std::optional<TCodecWaveFormat> wrapping;
    if (registered && traits.holdsCodecData) {
      wrapping.emplace(*registered, m_finalName.IsEmpty() ? m_writtenName : m_finalName, m_filePattern,
                       request.encoderSettings);
      request.waveFormat = wrapping->Record();
    }
    if (m_metadata)
      StartLoudness(format, request.type);
    m_file.reset(TAudioFile::CreateForWriting(m_writtenName, request, m_filePattern, chunks, {}, frames,
                                              samplerInfo ? &samplerInfo : nullptr));
    // Write-behind: the end of the writing waits until the data are on the
    // disk, before the file takes its final name.
    m_file->OpenFile(EAudioFileKind::kUnset, m_writtenName, TFile::kReadWrite | TFile::kWriteBehind);
    m_file->GetFile()->Seek(m_file->GetDataOffset());
    m_format = AudioFileFormatOfType(m_file->GetFileType().type);
    m_wrapped = wrapping.has_value();
    // Stored samples go to a file of known length in chunks; a recording
    // (length unknown) puts every block into its file at once, so that a
    // crash loses nothing that was recorded before it.
    if (!registered) {
      if (expectedFrames > 0)
        m_chunkBytes = kPendingChunkBytes;
      m_pending.resize(size_t(m_chunkBytes + kPendingSlackFrames * m_filePattern.GetBytesPerFrame()));
    }
    m_sources.reserve(size_t(std::max(m_filePattern.GetChannelCount(), writerPattern.GetChannelCount())));
    if (registered) {
      TFormatEncoderOutput output;
      output.metadata =
          request.writeMetadata && request.type == request.formatId ? format.Metadata() : QByteArray();
      StartLoudness(format, request.type);
      if (m_encoderReplayGain)
        output.metadata = Riff::WithReplayGainPlaceholders(output.metadata);
      output.title = m_finalName.IsEmpty() ? QString() : m_finalName.GetTitleQ(true);
      output.dataOffset = m_wrapped ? m_file->GetDataOffset() : 0;
      // The speaker layout the document's file names goes into the new file.
      const TAudioFile* source = document ? document->GetMainFile() : nullptr;
      output.speakerMask = source ? source->GetSpeakerMask() : 0;
      output.textResolver = [context = m_textVariables](QByteArray& text) {
        return TContextualVariableSet::ResolveBytes(context.get(), text);
      };
      m_encoder = std::make_unique<TFormatEncoder>(*registered, m_writtenName,
                                                   EncodesByName(registered) ? nullptr : m_file->GetFile(),
                                                   m_filePattern, format.EncoderSettings(), output);
    }
  });
  if (!made)
    std::move(made).Error().Throw();
}

void TFileOutputTask::StartLoudness(const TAudioFileFormatConfig& format, int fileType)
{
  if (m_finalName.IsEmpty())
    return;
  bool wanted = false;
  if (m_metadata) {
    const TMetaDataProcessOptions& options = m_metadata->options;
    wanted = MetaDataProcess::IsSet(options, EMetaDataOption::writeLoudness) ||
             MetaDataProcess::IsSet(options, EMetaDataOption::replayGain);
  } else if (fileType == kFileTypeMpeg3 && format.MetadataMode() >= 2) {
    // An MP3 file carries its ID3v2 tag in front of the audio, which the
    // encoder patches once the values are known.
    const TMetaDataProcessOptions options =
        Riff::JoinedProcessOptions(format.ProcessOptions(), format.Metadata());
    m_encoderReplayGain = wanted = MetaDataProcess::IsSet(options, EMetaDataOption::replayGain);
  }
  if (!wanted)
    return;
  m_loudness =
      g_writtenLoudnessMeterHook->CreateMeter(m_filePattern.GetSampleRate(), m_filePattern.GetChannelCount());
  m_loudnessChannels.resize(size_t(m_filePattern.GetChannelCount()));
}

void TFileOutputTask::MeasureLoudness(const float* const* channels, qint64 frames)
{
  if (!m_loudness)
    return;
  constexpr qint64 kPiece = 1 << 20;
  std::copy_n(channels, m_loudnessChannels.size(), m_loudnessChannels.begin());
  for (qint64 done = 0; done < frames;) {
    const int n = int(std::min(frames - done, kPiece));
    m_loudness->Process(m_loudnessChannels.data(), n);
    for (const float*& channel : m_loudnessChannels)
      channel += n;
    done += n;
  }
}

TFileOutputTask::~TFileOutputTask()
{
  if (!m_finished)
    Discard();
}

bool TFileOutputTask::Write(const float* const* channels, qint64 frames, void*, bool* accepted)
{
  if (accepted)
    *accepted = true;
  if (m_failed || !m_file || frames <= 0)
    return !m_failed;
  const int inChannels = m_writerPattern.GetChannelCount();
  const int outChannels = m_filePattern.GetChannelCount();
  std::vector<const float*>& sources = m_sources;
  sources.assign(channels, channels + inChannels);
  if (outChannels != inChannels) {
    // The preset writes another channel count: a mono file gets the channel
    // its mode names, a wider one repeats the last channel.
    if (outChannels == 1) {
      MixToMono(m_channelMode, channels, inChannels, frames, m_mixed);
      sources.assign(1, m_mixed.data());
    } else {
      sources.resize(size_t(outChannels), channels[inChannels - 1]);
    }
  }
  MeasureLoudness(sources.data(), frames);
  TStatus written = ResultOf(QString(), [&] {
    if (m_encoder) {
      m_encoder->Write(sources.data(), frames);
      m_framesWritten += frames;
      m_dataBytes += frames * m_filePattern.GetBytesPerFrame();
    } else {
      if (m_peaks)
        m_peaks->AddSamples(sources.data(), 0, frames);
      ConvertFromFloat(sources.data(), outChannels, frames, PendingRoom(frames),
                       m_filePattern.GetFormatCode());
      StoreBytes(frames);
    }
  });
  if (!written)
    Fail(written.Error());
  return written.IsOk();
}

bool TFileOutputTask::WriteDirect(const void* frames, qint64 count, qint32 formatCode)
{
  if (m_failed || !m_file || count <= 0)
    return !m_failed;
  const int channels = m_writerPattern.GetChannelCount();
  const auto asFloat = [&] {
    m_direct.resize(size_t(channels));
    m_directPointers.clear();
    for (std::vector<float>& channel : m_direct) {
      channel.resize(size_t(count));
      m_directPointers.push_back(channel.data());
    }
    ConvertToFloat(frames, 0, channels, -1, count, m_directPointers.data(), 0, -1, formatCode);
    return m_directPointers.data();
  };
  if (m_encoder || formatCode != m_filePattern.GetFormatCode() || channels != m_filePattern.GetChannelCount())
    return Write(asFloat(), count);
  // The meter takes float channels.
  if (m_loudness)
    MeasureLoudness(asFloat(), count);
  TStatus written = ResultOf(QString(), [&] {
    if (m_peaks)
      m_peaks->AddInterleavedSamples(frames, count, formatCode);
    std::memcpy(PendingRoom(count), frames, size_t(count * m_filePattern.GetBytesPerFrame()));
    StoreBytes(count);
  });
  if (!written)
    Fail(written.Error());
  return written.IsOk();
}

char* TFileOutputTask::PendingRoom(qint64 frames)
{
  const qint64 bytes = frames * m_filePattern.GetBytesPerFrame();
  if (m_pendingBytes + bytes > qint64(m_pending.size()))
    FlushPending();
  if (bytes > qint64(m_pending.size()))
    m_pending.resize(size_t(bytes));
  return m_pending.data() + m_pendingBytes;
}

void TFileOutputTask::StoreBytes(qint64 frames)
{
  char* bytes = m_pending.data() + m_pendingBytes;
  const qint64 count = frames * m_filePattern.GetBytesPerFrame();
  if (m_format)
    m_format->ToStoredSamples(bytes, frames * m_filePattern.GetChannelCount(), m_filePattern.GetFormatCode());
  if (m_metadata && m_metadata->digest)
    m_metadata->digest->addData(bytes, int(count));
  m_pendingBytes += count;
  m_pendingFrames += frames;
  m_framesWritten += frames;
  m_dataBytes += count;
  if (m_pendingBytes >= m_chunkBytes)
    FlushPending();
}

void TFileOutputTask::FlushPending()
{
  if (m_pendingBytes == 0)
    return;
  const qint64 bytes = m_pendingBytes;
  const qint64 frames = m_pendingFrames;
  m_pendingBytes = m_pendingFrames = 0;
  const auto undo = OnThrow([&] {
    m_framesWritten -= frames;
    m_dataBytes -= bytes;
  });
  m_file->GetFile()->Write(m_pending.data(), bytes);
}

TError TFileOutputTask::UsersError(const TError& error) const
{
  return TError::FromException(
      AsErrorOfUsersFile(TException(error.text, error.code, error.systemError), m_finalName));
}

void TFileOutputTask::Fail(const TError& error)
{
  m_failed = true;
  m_error = UsersError(error);
}

void TFileOutputTask::MakePeakFile()
{
  if (m_finalName.IsEmpty() || m_encoder || !m_file || m_peaks || !PeakFilePreferences().buildWhileWriting)
    return;
  // Built beside the written file under a temporary name of its own, which
  // the next start deletes should the program be killed: the peaks go into
  // place with the audio, never before it.
  if (!ResultOf(QString(), [this] {
        m_peakName = NewSaveTemporaryName(TFileName(m_writtenName.GetPath()));
        m_peakFile = std::make_unique<TFile>(m_peakName, TFile::kCreate);
      })) {
    m_peakFile.reset();
    DiscardPeakFile();
    throw TException(
        QCoreApplication::translate("QFile", "The peak file (audio display) could not be created "
                                             "(\"%1\")")
            .arg(GetPeakFileName(EPeakFileKind::kAudioFile, m_finalName, PeakFilePreferences().centralFolder)
                     .qString()));
  }
  m_peaks = std::make_unique<TPeakFileBuilder>(nullptr);
  m_peaks->SetChannelCount(m_filePattern.GetChannelCount());
  m_peaks->SetOutputFile(m_peakFile.get());
}

void TFileOutputTask::SetDoneWhenWhole()
{
  m_waitForDisk = false;
  if (m_file && m_file->GetFile())
    m_file->GetFile()->EndWriteBehind();
}

void TFileOutputTask::FinishPeakFile()
{
  if (!m_peaks)
    return;
  // Peaks that cannot be finished are left out: the audio file builds them
  // when it is opened.
  const TResult<bool> finished = ResultOf(QString(), [this] {
    // The trailer names the audio file's time, which the rename keeps.
    const QDateTime written = QFileInfo(m_writtenName.qString()).lastModified();
    const bool built = m_peaks->Finish(written, m_framesWritten) && !m_peaks->IsTooShort();
    m_peaks.reset();
    m_peakFile->WaitEndOfCacheWriting();
    const bool closed = m_peakFile->Close();
    m_peakFile.reset();
    return built && closed;
  });
  if (!finished.ValueOr(false))
    DiscardPeakFile();
}

void TFileOutputTask::DiscardPeakFile()
{
  m_peaks.reset();
  m_peakFile.reset();
  if (!m_peakName.IsEmpty()) {
    TFile::Delete(m_peakName);
    UnlogFile(m_peakName, false);
  }
  m_peakName = TFileName();
}

void TFileOutputTask::Discard()
{
  m_finished = true;
  DiscardPeakFile();
  m_encoder.reset();
  if (m_file) {
    // The output is being thrown away: a close that fails loses nothing.
    (void)ResultOf(QString(), [this] { m_file->CloseFiles(false); });
    m_file.reset();
  }
  TFile::Delete(m_writtenName);
}

TStatus TFileOutputTask::Complete(std::shared_ptr<const TMarkerSequence> embedded)
{
  const TFileName& usersFile = m_finalName.IsEmpty() ? m_writtenName : m_finalName;
  TStatus result = ResultOfUsersFileWrite(usersFile, [&] {
    TStatus completed;
    FlushPending();
    const TWrittenLoudness loudness = m_loudness ? m_loudness->Finish() : kLoudnessUnmeasured;
    m_loudness.reset();
    if (m_metadata)
      m_metadata->request.loudness = loudness;
    if (m_encoder) {
      // Values that were not measured blank their placeholders, which
      // would otherwise read as a gain of 0 dB.
      if (m_encoderReplayGain)
        m_encoder->SetReplayGain(loudness, m_finalName);
      m_encoder->SetTextResolver([context = m_textVariables](QByteArray& text) {
        return TContextualVariableSet::ResolveBytes(context.get(), text);
      });
      m_encoder->End();
      const bool finished =
          !m_wrapped || m_file->FinishHeader(m_encoder->DataBytes(), m_encoder->FramesWritten());
      m_encoder.reset();
      if (!finished)
        throw CouldNotComplete(m_finalName.IsEmpty() ? m_writtenName : m_finalName);
    } else if (!m_file->FinishHeader(m_dataBytes, m_framesWritten)) {
      throw CouldNotComplete(m_finalName.IsEmpty() ? m_writtenName : m_finalName);
    }
    m_file->GetFile()->WaitEndOfCacheWriting();
    if (!m_file->GetFile()->Close())
      throw CouldNotComplete(m_finalName.IsEmpty() ? m_writtenName : m_finalName);
    m_file->CloseFiles(false);
    m_file.reset();
    if (m_metadata && embedded)
      m_metadata->request.markers = std::move(embedded);
    if (m_metadata) {
      const QString warning =
          MetadataWriterOf(m_metadata->request)
              .CompleteFile(m_writtenName.qString(), m_metadata->request, m_metadata->trailing,
                            m_metadata->digest ? m_metadata->digest->result() : QByteArray(),
                            m_metadata->options);
      if (!warning.isEmpty())
        completed.AddWarning(UsersError(TError{warning}).text);
    } else if (embedded && m_takesRiffChunks) {
      // A Wave file without metadata of its own still carries its markers.
      TAudioWriteRequest request;
      request.pattern = m_filePattern;
      request.markers = std::move(embedded);
      const QString warning = MetadataWriterOf(request).CompleteFile(m_writtenName.qString(), request,
                                                                     TMetaDataChunkList(), QByteArray(), {});
      if (!warning.isEmpty())
        completed.AddWarning(UsersError(TError{warning}).text);
    }
    if (!m_finalName.IsEmpty()) {
      FinishPeakFile();
      TFile::Rename(m_writtenName, m_finalName);
      if (m_waitForDisk)
        TFile::SyncFolder(m_finalName);
      UnlogFile(m_writtenName, false); // the temporary name holds nothing any more
      m_writtenName = m_finalName;
      // Peaks of whatever the name held before describe other audio; the
      // ones built here take their place.
      const bool central = PeakFilePreferences().centralFolder;
      TFile::Delete(GetPeakFileName(EPeakFileKind::kAudioFile, m_finalName, false));
      const TFileName peaks = GetPeakFileName(EPeakFileKind::kAudioFile, m_finalName, central);
      TFile::Delete(peaks);
      if (!m_peakName.IsEmpty()) {
        // Peaks that could not move are left over: the audio is in place and
        // builds its peaks when it is opened.
        (void)ResultOf(QString(), [&] {
          TFile::EnsurePath(peaks);
          if (TFile::Rename(m_peakName, peaks, false))
            UnlogFile(m_peakName, false);
        });
        DiscardPeakFile();
      }
    }
    return completed;
  });
  if (!result)
    Discard();
  return result;
}

TStatus TFileOutputTask::Finish(bool commit, TOutputFinishInfo* info, bool, TFileNameList* names)
{
  if (m_finished)
    return TError{};
  if (!commit || (m_failed && (!m_keepWrittenOnFailure || m_framesWritten == 0))) {
    Discard();
    if (m_failed)
      return m_error;
    return {};
  }
  // A named file carries its markers inside when its type can, and in its
  // companion file; a temporary result hands them to its new document.
  const bool named = !m_finalName.IsEmpty();
  std::shared_ptr<const TMarkerSequence> embedded;
  if (named && info && info->markers && WaveMarkerPreferences().MarkersGoIntoRiff())
    embedded = std::make_shared<const TMarkerSequence>(*info->markers);
  TStatus completed = Complete(std::move(embedded));
  if (!completed)
    return completed;
  m_finished = true;
  if (names)
    names->append(m_writtenName);
  if (named)
    if (TStatus companion = WriteCompanionMarkers(info ? info->markers.get() : nullptr); !companion)
      completed.AddWarning(companion.Error().text);
  if (!info || !info->openResult)
    return completed;
  TStatus delivered = Deliver(*info);
  delivered.AddWarnings(completed.Warnings());
  return delivered;
}

TStatus TFileOutputTask::WriteCompanionMarkers(const TMarkerSequence* markers) const
{
  // Without markers, a companion file left by what the name held before
  // would give the new audio its markers: it goes.
  TMarkerSequence written = markers ? *markers : TMarkerSequence();
  return TMarkerCompanionFile::Write(&written, m_finalName, true, true, nullptr,
                                     WaveMarkerPreferences().writeMrkMarkers);
}

TStatus TFileOutputTask::Deliver(TOutputFinishInfo& info)
{
  auto delivery = std::make_shared<TRenderedAudioDelivery>();
  delivery->startTime = info.startTime;
  delivery->placement = info.placement;
  delivery->target = m_document;
  if (m_document)
    delivery->originator = m_document->GetId();
  delivery->first = m_rangeStart;
  delivery->last = m_rangeEnd;
  delivery->channels = m_targetChannels;
  delivery->markers = std::move(info.markers);
  delivery->notInPlace = info.newDocument;
  delivery->selectResult = info.reselect;
  delivery->undoable = info.undo;
  delivery->openResult = true;
  delivery->useMasterSection = info.masterSectionMode;
  delivery->name = m_title;
  delivery->markerMode = info.finishMode;
  delivery->insertTarget = info.insertTarget;
  delivery->replacements = info.replacements;
  // A temporary result is deleted with the last segment that uses it.
  const bool temporary = m_finalName.IsEmpty();
  TResult<TAudioFile*> rendered = TAudioFile::OpenOrDecode(
      {.name = m_writtenName,
       .frames = -1,
       .origin = temporary ? EAudioFileOrigin::kTemporary : EAudioFileOrigin::kOrdinary,
       .monoOption = false,
       .noDecoding = !temporary});
  if (!rendered) {
    // The written file does not read back: its cause is the delivery's.
    if (temporary)
      TFile::Delete(m_writtenName);
    return std::move(rendered).Error();
  }
  delivery->renderedFile = rendered.Value();
  if (temporary)
    delivery->renderedFile->SetDeleteOnClose(true);

  if (IsMainThread()) {
    TMessTerminateWaveRendering message(delivery, false);
    TMainThreadVitalMessageManager::Execute(&message);
    if (!message.Outcome())
      return message.Outcome().Error();
    info.producedDocument = message.Outcome().Value();
    // A new document that may not be shown was refused where it was asked.
    return delivery->delivered ? TStatus() : TStatus(TError{});
  }
  // The documents belong to the main thread: the delivery runs there and
  // tells its failure to the finishing record's receiver.
  TMainThreadVitalMessageManager::PostOrExecute(
      new TMessTerminateWaveRendering(delivery, true, info.deliveryFailed));
  return {};
}
