// Saving the document: every file is written completely under a temporary
// name beside its destination before anything on disk is replaced, so that
// a cancel, a full disk or a write error leaves the original and the
// document as they were.
#include "foundation/core/OnThrow.h"
#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "foundation/core/UsersFileError.h"
#include "foundation/dsp/SincResampler.h"
#include "foundation/variables/TContextualVariableSet.h"
#include "framework/appkit/ApplicationWindowState.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TFileHistorian.h"
#include "framework/appkit/TSaveMode.h"
#include "framework/appkit/TScopedProgress.h"
#include "framework/appkit/TThreadControllerModel.h"
#include "model/audio/TProcessingGuard.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/AudioFileHeaderBytes.h"
#include "model/document/ResampledSource.h"
#include "model/document/TBackgroundWaveSave.h"
#include "model/document/TSafeAudioFileWriter.h"
#include "model/document/TWave.h"
#include "model/document/TWaveMarkerFiles.h"
#include "model/document/TWaveSaver.h"
#include "model/document/TWrittenAheadFiles.h"
#include "model/document/WaveMarkerFiles.h"
#include "model/document/WaveSavingRules.h"
#include "model/document/WaveUndoTexts.h"
#include "model/file/DocumentVariables.h"
#include "model/file/PeakFileFormat.h"
#include "model/file/TAudioFile.h"
#include "model/file/TFileReplacement.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatMessages.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/WaveFormat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMutexLocker>

#include <optional>
#include <vector>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("QFile", text);
}

// The audio's write, then, when it succeeded, the next step's (the
// markers'): the first failure, or success with the warnings of both.
template <class Next> TStatus AndThen(TStatus first, Next&& next)
{
  if (!first)
    return first;
  TStatus second = next();
  if (!second) {
    second.AddWarnings(first.Warnings());
    return second;
  }
  first.AddWarnings(second.Warnings());
  return first;
}

// Holds the playback engine's mutex (when the engine exists) and then the
// document mutex, released in reverse order.
class TSaveLocks
{
public:
  explicit TSaveLocks(TWave& wave) : m_wave(wave)
  {
    LockAudioFilePlayback();
    m_wave.Lock();
  }
  ~TSaveLocks()
  {
    m_wave.Unlock();
    UnlockAudioFilePlayback();
  }

private:
  TWave& m_wave;
};

// The document's own file moved out of the way of the new one, still open
// for the document's reads until the new file is in place.
struct TMovedOwnFile
{
  TAudioFile* file = nullptr;
  TFileName name;
  TFileName aside;
  EAudioFileKind kind = EAudioFileKind::kUnset;
};

void MoveOwnFileAside(TMovedOwnFile& own, TFileReplacement& replacement)
{
  QMutexLocker lock(own.file->GetMutex());
  own.kind = own.file->GetKind();
  own.file->CloseFiles(false);
  // The name goes on holding the old audio until the new file is renamed
  // over it; the document reads the old audio through its second name.
  own.aside = replacement.KeepAside(own.name);
  own.file->OpenFile(own.kind, own.aside, TAudioFile::kModeSampleAccess);
  replacement.MoveAside(GetPeakFileName(EPeakFileKind::kAudioFile, own.name, false));
  replacement.MoveAside(GetPeakFileName(EPeakFileKind::kMontage, own.name, false));
}

// After the replacement was undone: the file reads from its own name again.
void ReopenOwnFile(TMovedOwnFile& own)
{
  if (own.aside.IsEmpty())
    return;
  // The save has failed already and says so; a file that does not open again
  // reads as missing, as any file that went away does.
  (void)ResultOf(QString(), [&] {
    QMutexLocker lock(own.file->GetMutex());
    own.file->CloseFiles(false);
    own.file->OpenFile(own.kind, own.name, TAudioFile::kModeSampleAccess);
  });
}

void DeleteIfAside(const TFileReplacement& replacement, const TFileName& name)
{
  const TFileName aside = replacement.AsideName(name);
  if (!aside.IsEmpty())
    TFile::Delete(aside);
}

bool HasName(const TAudioFile* file, const TFileName& name)
{
  return file && file->GetFile() && file->GetFile()->GetFileName() == name;
}

const FIO_TFormatInfo* RegisteredFormatOf(const TAudioFileFormatConfig& preset)
{
  return preset.FormatRecord() ? preset.FormatRecord() : FindFioFormat(preset.Format());
}

// A save under the current name first lets a registered codec check its
// settings (it replaces invalid ones by its defaults); false when it
// refuses.
bool LetCodecCheckSettings(TAudioFileFormatConfig& preset)
{
  const FIO_TFormatInfo* format = RegisteredFormatOf(preset);
  if (!format || !format->editSettings)
    return true;
  TFileProperties properties;
  properties.channels = ChannelCountOfChannelMode(preset.ChannelMode(), 2, 0);
  properties.sampleRate = preset.SampleRate();
  properties.bitsPerSample = preset.Bits();
  properties.SetEncoderSettings(preset.EncoderSettings());
  if (format->editSettings(ActiveWindowNativeId(), &properties, 1, nullptr) != 0)
    return false;
  preset.SetEncoderSettings(properties.GetEncoderSettings());
  return true;
}

// One output of a save as the writer takes it: the request in the preset's
// format with the document's speaker layout, chunks and markers, and what it
// reads of the document.
struct TSaveOutput
{
  TAudioWriteRequest request;
  quint64 channelMask = 0;
  int64_t sourceFrames = 0;
  // At another rate the file holds the frames the audio lasts at that rate,
  // converted; no stored sample reaches it as it is.
  bool converts = false;
  // Through a registered format's encoder, which cannot write in place.
  bool encodes = false;
};

// What the progress of writing a file of the output says.
QString WritingText(const TSaveOutput& output, const TFileName& name)
{
  return output.encodes ? Tr("Encoding file \"%1\"").arg(name.GetTitleQ(true))
                        : Tr("Writing file: %1").arg(name.GetAsTitleExThenPath());
}

TSaveOutput BuildSaveOutput(const TWave& document, const TAudioFileFormatConfig& preset,
                            const TFileName& destination, int channel, int index)
{
  TSaveOutput output;
  TAudioWriteRequest& request = output.request;
  request.destination = destination;
  request.format.type = preset.FileType();
  request.format.formatId = preset.Format();
  request.format.writeMetadata = preset.MetadataMode() >= 2;
  if (request.format.writeMetadata)
    request.format.metadata = preset.Metadata();
  request.format.encoderSettings = preset.EncoderSettings();
  request.metadataMode = preset.MetadataMode();
  request.processOptions = preset.ProcessOptions();
  request.pattern = preset.GetSamplePattern(channel < 0 ? document.GetChannelCount() : 1);
  // The speaker layout the document's file names goes back into the file.
  if (document.GetMainFile() &&
      CountBits64(document.GetMainFile()->GetSpeakerMask()) == request.pattern.GetChannelCount())
    request.format.speakerMask = document.GetMainFile()->GetSpeakerMask();
  // A Wave file saved as Wave keeps the channel mask it stored, whatever it
  // says (0, or fewer speakers than channels), while its channels stay.
  if (document.GetMainFile() && document.GetFileCount() == 1 && channel < 0 &&
      request.format.type == document.GetMainFile()->GetFileType().type &&
      FormatTraitsOf(request.format.type).storesChannelMask && document.GetMainFile()->GetWaveFormat() &&
      WaveFormat::Channels(document.GetMainFile()->GetWaveFormat()) == request.pattern.GetChannelCount())
    request.format.storedChannelMask = WaveFormat::StoredChannelMask(document.GetMainFile()->GetWaveFormat());
  if (request.pattern.GetSampleRate() == 0)
    request.pattern.SetSampleRate(document.GetSampleRate());
  // The texts of the tags take the values of their variables for the file
  // being written.
  auto variables = std::make_shared<TContextualVariableSet>();
  SetVariableDocument(*variables, &document, &request.pattern);
  variables->SetDestFileName(destination.qString());
  request.variables = std::move(variables);
  output.channelMask = document.GetChannelMask();
  output.sourceFrames = document.GetLength();
  if (channel >= 0) {
    output.channelMask = quint64(1) << channel;
    output.sourceFrames = document.GetChannels()[size_t(channel)].GetLength();
  }
  output.converts = request.pattern.GetSampleRate() != document.GetSampleRate();
  const FIO_TFormatInfo* registered = FindFioFormat(preset.Format());
  output.encodes = registered && !CanAccessInPlace(registered, preset.Bits());
  request.frames = output.converts
                       ? TSincResampler::OutputLength(output.sourceFrames, document.GetSampleRate(),
                                                      request.pattern.GetSampleRate())
                       : output.sourceFrames;
  request.sourceChunks = index == 0 && document.GetMainFile() &&
                                 document.GetFileType().type == preset.FileType() &&
                                 document.GetFileType().formatId == preset.Format()
                             ? &document.GetMainFile()->GetChunks()
                             : nullptr;
  request.samplerInfo = TWaveMarkerFiles::BuildSamplerInfo(document);
  request.markers = BuildEmbeddedMarkers(document, preset.SampleRate());
  return output;
}

// The document's samples for the channels of the mask, resampled when the
// output converts.
TSafeAudioFileWriter::TSource SaveSource(TWave& document, const TSaveOutput& output, quint64 mask)
{
  TSafeAudioFileWriter::TSource read =
      TSafeAudioFileWriter::DocumentSource(document.SampleSource(), mask, output.sourceFrames);
  if (!output.converts)
    return read;
  return ResampledSource(std::move(read), CountBits64(mask), document.GetSampleRate(),
                         output.request.pattern.GetSampleRate(), kSaveConversionQuality);
}

TSafeAudioFileWriter::TExactSource SaveExactSource(TWave& document, const TSaveOutput& output, quint64 mask)
{
  return output.converts
             ? TSafeAudioFileWriter::TExactSource{}
             : TSafeAudioFileWriter::DocumentExactSource(document.SampleSource(), mask, output.sourceFrames);
}

// The file of the destination that the save wrote ahead, when it did.
std::optional<TWrittenAheadFiles::TWritten> WrittenAhead(TWrittenAheadFiles* ahead,
                                                         const TFileName& destination)
{
  return ahead ? ahead->Take(destination) : std::nullopt;
}

TSafeAudioFileWriter::TProgress ReportTo(TScopedProgress& bar)
{
  return [&bar](int64_t done, int64_t) {
    bar.Report(done, 1);
    return !bar.IsCancelled();
  };
}

// The files a direct write of the output writes: one, or one mono file per
// channel for the modes that write several.
struct TDirectFile
{
  TAudioWriteRequest request;
  quint64 channelMask = 0;
};

std::vector<TDirectFile> DirectFilesOf(const TWave& document, const TSaveOutput& output,
                                       const TFileName& destination, int channelMode)
{
  QStringList names;
  TAudioFileFormatConfig::GetChannelModeFileNames(destination.qString(), names, channelMode);
  std::vector<TDirectFile> files;
  for (int i = 0; i < names.size(); ++i) {
    if (names.size() > 1 && i >= document.GetChannelCount())
      break;
    TDirectFile one{output.request, output.channelMask};
    if (names.size() > 1) {
      // One mono file per channel.
      one.request.destination = TFileName(names[i]);
      one.request.pattern.ChannelSet().SetChannelCount(1);
      one.request.sourceChunks = nullptr;
      one.channelMask = quint64(1) << i;
    }
    files.push_back(std::move(one));
  }
  return files;
}

// The document reads its own files through the layout they had when it
// opened them: replacing one underneath it would make it read other audio.
void RefuseOwnFiles(const TWave& document, const std::vector<TDirectFile>& files)
{
  for (const TDirectFile& file : files)
    if (HasName(document.GetMainFile(), file.request.destination) ||
        HasName(document.GetSecondFile(), file.request.destination))
      throw TException(Tr("The file \"%1\" is the document's own file. Save the copy under another name.")
                           .arg(file.request.destination.qString()));
}

// Direct writes never re-target the document: a copy, one channel of a
// one-file document, and the modes that write several files.
bool WritesDirectly(const TWave& document, const TAudioFileFormatConfig& preset, int channel,
                    const TSaveMode& mode)
{
  const int channelMode = preset.ChannelMode();
  return mode.kind == TSaveMode::kSaveCopy || (channel >= 0 && document.GetFileCount() != 2) ||
         channelMode == kChannelModeDualMono || channelMode == kChannelModeMultiMono ||
         channelMode == kChannelModeMultiStereo;
}

// Writes the output as it is, without re-targeting the document.
TStatus WriteDirectly(TWave& document, const TSaveOutput& output, const TFileName& destination,
                      int channelMode, TWrittenAheadFiles* ahead, TFileNameList& written)
{
  TStatus done;
  const std::vector<TDirectFile> files = DirectFilesOf(document, output, destination, channelMode);
  RefuseOwnFiles(document, files);
  for (const TDirectFile& one : files) {
    const TFileName& name = one.request.destination;
    const auto writtenAhead = WrittenAhead(ahead, name);
    TStatus wrote;
    if (writtenAhead) {
      wrote = TSafeAudioFileWriter::PutWrittenInPlace(*writtenAhead->replacement, writtenAhead->temporary,
                                                      name, writtenAhead->warnings);
    } else {
      TScopedProgress bar(one.request.frames, WritingText(output, name), TScopedProgress::kCanCancel);
      wrote = TSafeAudioFileWriter::Write(one.request, SaveSource(document, output, one.channelMask),
                                          ReportTo(bar), SaveExactSource(document, output, one.channelMask));
    }
    if (!wrote && !wrote.Error().cancelled)
      wrote.Error().Throw();
    if (!wrote)
      return wrote;
    done.AddWarnings(wrote.Warnings());
    written.append(name);
  }
  return done;
}

// The files that TWaveSaver::WriteToFile writes for these arguments, as a
// save that writes them ahead writes them.
void AppendWrites(TWave& document, const TAudioFileFormatConfig& preset, const TFileName& destination,
                  int channel, const TSaveMode& mode, std::vector<TWrittenAheadFiles::TWrite>& writes)
{
  const int index = channel >= 0 && document.GetFileCount() == 2 ? channel : 0;
  const TSaveOutput output = BuildSaveOutput(document, preset, destination, channel, index);
  std::vector<TDirectFile> files = DirectFilesOf(document, output, destination, preset.ChannelMode());
  if (WritesDirectly(document, preset, channel, mode))
    RefuseOwnFiles(document, files);
  for (TDirectFile& file : files) {
    const QString progressText = WritingText(output, file.request.destination);
    writes.push_back({std::move(file.request), SaveSource(document, output, file.channelMask),
                      SaveExactSource(document, output, file.channelMask), progressText});
  }
}

// Every file the save writes, for a save that writes them all before it
// puts them in place. None for the saves that write nothing.
std::vector<TWrittenAheadFiles::TWrite> WritesOfSave(TWave& document, EWaveSaveCase saveCase,
                                                     const TAudioFileFormatConfig& preset,
                                                     const TFileName& destination, const TSaveMode& mode)
{
  std::vector<TWrittenAheadFiles::TWrite> writes;
  TAudioFileFormatConfig mono(preset);
  mono.SetChannelMode(kChannelModeLeft);
  switch (saveCase) {
  case EWaveSaveCase::kWholeDocument:
    AppendWrites(document, preset, destination, -1, mode, writes);
    break;
  case EWaveSaveCase::kEncode:
    // An encoded save writes directly (TWaveSaver::EncodeToFile).
    AppendWrites(document, preset, destination, -1, TSaveMode(TSaveMode::kSaveCopy), writes);
    break;
  case EWaveSaveCase::kOneChannel:
    AppendWrites(document, mono, destination, mode.channel == 2 ? 1 : 0, mode, writes);
    break;
  case EWaveSaveCase::kChangedChannelsInPlace:
    for (int i = 0; i < document.GetFileCount(); ++i) {
      const TAudioFile* file = i == 0 ? document.GetMainFile() : document.GetSecondFile();
      if (!file || document.Channels()[size_t(i)] == document.SaveState().channels[size_t(i)])
        continue;
      if (!file->GetFile())
        return {};
      AppendWrites(document, mono, file->GetFile()->GetFileName(), i, mode, writes);
    }
    break;
  default:
    break;
  }
  return writes;
}

// Writes the files on a thread of their own; the save ends once all are
// written.
TStatus StartBackgroundSave(TWave& document, const std::shared_ptr<TAudioFileFormatConfig>& preset,
                            const TFileName& destination, const TSaveMode& mode, TWrittenAheadFiles files)
{
  // Deleted on its thread's turn: the last reference may go inside its own
  // slot.
  QSharedPointer<TBackgroundWaveSave> save(new TBackgroundWaveSave(document, preset, destination, mode),
                                           &QObject::deleteLater);
  document.BeginBackgroundSave(save);
  TThreadControllerModel::Instance().SmartRegister(
      save, QCoreApplication::translate("TWave", "Saving %1").arg(destination.GetTitleQ(true)));
  save->Start(std::move(files));
  return {};
}

// Writes every file ahead in the foreground, each with its progress.
TStatus WriteAheadNow(TWrittenAheadFiles& files)
{
  for (int i = 0; i < files.Count(); ++i) {
    const TAudioWriteRequest& request = files.Request(i);
    TScopedProgress bar(request.frames, files.ProgressText(i), TScopedProgress::kCanCancel);
    if (TStatus written = files.WriteFile(i, ReportTo(bar)); !written)
      return written;
  }
  return {};
}

} // namespace

TStatus TWave::SaveToFile(const TFileFormat* format, const TFileName& destination, TSaveMode& mode, int)
{
  TFileName names = destination;
  return TWaveSaver::SaveDocumentToFile(*this, format, names, mode);
}

TStatus TWaveSaver::SaveDocumentToFile(TWave& document, const TFileFormat* format, TFileName& destination,
                                       TSaveMode& mode)
{
  if (document.IsBeingProcessed())
    return TError::FromException(
        AsErrorOfUsersFile(TException(Tr("This file is already being processed.")), destination));
  if (mode.kind == TSaveMode::kExport)
    return TError{};
  // The progress bar lets events through between blocks: edits, a second
  // save or closing the document must wait until this save is done.
  TProcessingGuard guard(&document);

  // Views learn of the save whatever its outcome, also when it throws.
  struct TNotifyViews
  {
    TWave& wave;
    ~TNotifyViews() { wave.NotifyViews(0); }
  } notify{document};

  const auto* config = dynamic_cast<const TAudioFileFormatConfig*>(format);
  auto preset = config ? std::make_shared<TAudioFileFormatConfig>(*config)
                       : std::make_shared<TAudioFileFormatConfig>(document.GetFileType());
  const TFormatMatchSource source = TWaveSaver::GetFormatMatchSource(document);
  preset->MatchSource(&source, false);
  // A preset made from the document's file type brings no encoder settings:
  // the codec fills in its defaults, as for a save under the current name.
  if ((mode.kind == TSaveMode::kSave || preset->EncoderSettings().isEmpty()) &&
      !LetCodecCheckSettings(*preset))
    return TError::Cancelled();
  if (FormatTraitsOf(preset->Format()).metadataIsWaveHeader) {
    std::unique_ptr<Riff::Chunk> chunk = TWaveMarkerFiles::BuildMarkerChunk(document, 1.0);
    preset->SetMetadata(BuildAudioFileHeader(document.GetMainFile(),
                                             TWaveMarkerFiles::BuildSamplerInfo(document),
                                             document.GetSamplePattern(), chunk.get()));
  }
  return TWaveSaver::SaveWithFormat(document, preset, destination, mode);
}

TStatus TWaveSaver::SaveWithFormat(TWave& document, const std::shared_ptr<TAudioFileFormatConfig>& preset,
                                   TFileName& destination, TSaveMode& mode)
{
  // Relative names would put temporary files elsewhere than beside their
  // destination, and would not compare equal to the document's own names.
  destination.Actualize();
  QElapsedTimer started;
  started.start();
  TFileNameList written;
  const TSamplePattern patternBefore = document.GetSamplePattern();

  const FIO_TFormatInfo* format = FindFioFormat(preset->Format());
  TWaveSaveFacts facts;
  facts.registeredFormat = format != nullptr;
  facts.bitsUnsupported =
      format && HasRestrictedBitDepths(format) && !SupportsBitDepth(format, preset->Bits());
  facts.inPlaceAtPresetBits = format && CanAccessInPlace(format, preset->Bits());
  facts.inPlaceAtDocumentBits = format && CanAccessInPlace(format, document.Format().GetSignedBits());
  facts.fileCount = document.GetFileCount();
  facts.saveMode = mode.kind;
  facts.channelSelection = mode.channel;
  const EWaveSaveCase saveCase = ChooseWaveSaveCase(facts);

  if (saveCase == EWaveSaveCase::kUnsupportedResolution)
    return TError::FromException(
        AsErrorOfUsersFile(TException(UnsupportedResolutionText(format, preset->Bits())), destination));
  // A save that writes more than one file writes them all before it puts
  // any in place, so that a failure or a stop on one leaves every file as it
  // was; in the background it writes even one file so. The save of the
  // background, back on this thread, finds its files written.
  TWrittenAheadFiles writtenNow;
  TWrittenAheadFiles* ahead = document.BackgroundSave() ? &document.BackgroundSave()->Files() : nullptr;
  if (!ahead) {
    std::vector<TWrittenAheadFiles::TWrite> writes;
    // A refusal found while the writes are gathered is told as the save's.
    const TStatus gathered = ResultOfUsersFileWrite(destination, [&]() -> TStatus {
      writes = WritesOfSave(document, saveCase, *preset, destination, mode);
      return {};
    });
    if (!gathered)
      return gathered;
    if (mode.background && !writes.empty())
      return StartBackgroundSave(document, preset, destination, mode, TWrittenAheadFiles(std::move(writes)));
    if (writes.size() > 1) {
      writtenNow = TWrittenAheadFiles(std::move(writes));
      if (TStatus written = WriteAheadNow(writtenNow); !written)
        return written.Error().IsSilent() ? TStatus(TError::Cancelled()) : written;
      ahead = &writtenNow;
    }
  }
  const bool otherName = mode.kind != TSaveMode::kSave;
  // Markers move with the audio to the written rate (taken before the
  // document takes the written file and its rate).
  const double rateRatio =
      preset->SampleRate() > 0 ? double(preset->SampleRate()) / document.GetSampleRate() : 1.0;
  // The boundary of the save: every failure becomes the error of its
  // result, told as the failure of the file the user chose. Nothing thrown
  // leaves it (it runs inside a command, an event handler). A silent error:
  // cancelled.
  TStatus outcome = ResultOfUsersFileWrite(destination, [&]() -> TStatus {
    switch (saveCase) {
    case EWaveSaveCase::kChangedChannelsInPlace: {
      const TFileName mainName = document.GetMainFile() ? document.GetMainFile()->GetFileName() : TFileName();
      return AndThen(
          TWaveSaver::WriteChangedChannels(document, *preset, !facts.registeredFormat, mode, ahead, written),
          [&] { return TWaveMarkerFiles::WriteMarkersScaled(document, mainName, false, false, true, 1.0); });
    }
    case EWaveSaveCase::kWholeDocument:
      // The undo steps go only when the document now stands for the written
      // file; a copy leaves them.
      if (facts.registeredFormat) {
        return AndThen(TWaveSaver::WriteToFile(document, *preset, destination, -1, mode, ahead, written),
                       [&] {
                         return TWaveMarkerFiles::WriteMarkersScaled(
                             document, destination, otherName, otherName,
                             TWaveSaver::TakesSavedFormat(document, mode.kind, *preset), rateRatio);
                       });
      } else if (document.GetFileCount() == 2) {
        return AndThen(TWaveSaver::WriteToFile(document, *preset, destination, -1, mode, ahead, written),
                       [&] {
                         return TWaveMarkerFiles::WriteMarkersScaled(
                             document, destination, true, true,
                             TWaveSaver::TakesSavedFormat(document, mode.kind, *preset), rateRatio);
                       });
      } else {
        const double ratio = rateRatio;
        // Several mono files are a copy: the document keeps its file.
        if (preset->ChannelMode() == kChannelModeDualMono || preset->ChannelMode() == kChannelModeMultiMono)
          mode.kind = TSaveMode::kSaveCopy;
        const bool other = mode.kind != TSaveMode::kSave;
        return AndThen(TWaveSaver::WriteToFile(document, *preset, destination, -1, mode, ahead, written),
                       [&] {
                         return TWaveMarkerFiles::WriteMarkersScaled(
                             document, destination, other, other,
                             TWaveSaver::TakesSavedFormat(document, mode.kind, *preset), ratio);
                       });
      }
    case EWaveSaveCase::kEncode:
      return AndThen(TWaveSaver::EncodeToFile(document, preset, destination, mode, ahead, written), [&] {
        return TWaveMarkerFiles::WriteMarkersScaled(
            document, destination, otherName, otherName,
            TWaveSaver::TakesSavedFormat(document, mode.kind, *preset), 1.0);
      });
    case EWaveSaveCase::kOneChannel: {
      TAudioFileFormatConfig mono(*preset);
      mono.SetChannelMode(kChannelModeLeft);
      return TWaveSaver::WriteToFile(document, mono, destination, mode.channel == 2 ? 1 : 0, mode, ahead,
                                     written);
    }
    default:
      return TError::Cancelled();
    }
  });
  const bool saved = outcome.IsOk();

  QStringList names;
  for (const TFileName& name : written)
    names << name.qString();
  const TFileName joined(names.join(QLatin1Char('|')));
  if (saved) {
    if (TWaveSaver::TakesSavedFormat(document, mode.kind, *preset)) {
      document.GetFileType().AssignFromFormat(*preset, preset->MetadataMode() < 2);
      document.SetChangedStatus(false);
      // The views measure time and show the format from the document's own
      // pattern, which the saved file may have changed.
      if (document.GetSamplePattern().GetSampleRate() != patternBefore.GetSampleRate())
        emit document.SignalUpdatedSampleRate();
      if (document.GetSamplePattern().GetFormatCode() != patternBefore.GetFormatCode())
        emit document.SignalUpdatedBitFormat();
    } else if (!joined.IsEmpty()) {
      const TDocFactory* factory = WaveDocumentFactory();
      TFileHistorian::Instance().AddRecentFile(joined, factory ? factory->Id() : QByteArray(), QDateTime(),
                                               QDateTime::currentDateTime(), 2);
    }
  }
  if (written.size() > 1)
    destination = joined;
  if (!outcome && outcome.Error().IsSilent())
    return TError::Cancelled();
  if (!outcome)
    return outcome;
  emit document.SignalOperationDone(
      QCoreApplication::translate("TWave", "File saved in %1").arg(OperationDurationText(started.elapsed())),
      4000, 0);
  return outcome;
}

bool TWaveSaver::TakesSavedFormat(const TWave& document, int modeKind, const TAudioFileFormatConfig& preset)
{
  if (modeKind != 1 && modeKind != 2 && modeKind != 3 && modeKind != 5 && modeKind != 8)
    return false;
  if (preset.ChannelMode() == kChannelModeDualMono)
    return modeKind == TSaveMode::kSave && document.GetFileCount() == 2;
  return true;
}

TFormatMatchSource TWaveSaver::GetFormatMatchSource(const TWave& document)
{
  TFormatMatchSource source;
  source.kind = TFormatMatchSource::kAudioFile;
  source.fileType = document.GetFileType();
  source.hasPhysicalFile = document.GetMainFile() != nullptr;
  source.stream = document.GetSamplePattern();
  return source;
}

bool TWave::UpdateFileNameList(const TFileName& name, int index)
{
  if (m_fileCount == 2) {
    QList<TFileName> names;
    for (const TAudioFile* file : {m_mainFile, m_secondFile})
      if (file && file->GetFile())
        names << file->GetFile()->GetFileName();
    SetIsMounted(names, IsMounted());
    UpdateViewTitles();
    return true;
  }
  return index <= 0 ? TAudioObject::UpdateFileNameList(name, index) : false;
}

void TWave::TakeWrittenFile(int index, TAudioFile* file)
{
  (index == 1 ? m_secondFile : m_mainFile) = file;
  file->SetOwner(this);
}

void TWave::ForgetSecondFile()
{
  m_secondFile = nullptr;
  m_fileCount = 1;
}

TStatus TWaveSaver::WriteChangedChannels(TWave& document, TAudioFileFormatConfig& preset, bool keepMonoMode,
                                         const TSaveMode& mode, TWrittenAheadFiles* ahead,
                                         TFileNameList& written)
{
  TStatus done;
  for (int i = 0; i < document.GetFileCount(); ++i) {
    TAudioFile* file = i == 0 ? document.GetMainFile() : document.GetSecondFile();
    if (!file || document.Channels()[size_t(i)] == document.SaveState().channels[size_t(i)])
      continue;
    if (!file->GetFile())
      return TError::Cancelled();
    const TFileName name = file->GetFile()->GetFileName();
    TAudioFileFormatConfig fresh(preset);
    TAudioFileFormatConfig& mono = keepMonoMode ? preset : fresh;
    mono.SetChannelMode(kChannelModeLeft);
    TStatus wrote = TWaveSaver::WriteToFile(document, mono, name, i, mode, ahead, written);
    if (!wrote)
      return wrote;
    done.AddWarnings(wrote.Warnings());
  }
  return done;
}

TStatus TWaveSaver::EncodeToFile(TWave& document, const std::shared_ptr<TAudioFileFormatConfig>& preset,
                                 const TFileName& destination, TSaveMode& mode, TWrittenAheadFiles* ahead,
                                 TFileNameList& written)
{
  // The encoder gets the stored samples exactly, as a direct write hands
  // them on: a lossless codec keeps every one (32-bit integers do not pass
  // through float on the way). At another rate it gets them converted.
  TSaveMode direct(TSaveMode::kSaveCopy);
  const TStatus encoded = TWaveSaver::WriteToFile(document, *preset, destination, -1, direct, ahead, written);
  if (!encoded)
    return encoded;
  if (mode.TakesName() && TWaveSaver::TakesSavedFormat(document, mode.kind, *preset)) {
    // The document now stands for the encoded file, though it goes on
    // reading the audio from its old files: what it holds is saved.
    const TWaveChannelList& channels = document.Channels().Read();
    for (size_t c = 0; c < channels.size() && c < document.SaveState().channels.size(); ++c)
      document.SaveState().channels[c] = channels[c];
    document.MarkSavedState();
  } else {
    mode.kind = TSaveMode::kExport;
  }
  document.SaveState().format = preset;
  document.SaveState().name = destination;
  if (document.GetFileCount() == 2) {
    // The document goes on reading both files through its segments; only
    // the right one is no longer its own.
    LockAudioFilePlayback();
    if (TAudioFile* second = document.GetSecondFile(); second && second->GetOwner() == (&document))
      second->DetachFromDocument();
    document.ForgetSecondFile();
    document.SetInterleaved(true);
    UnlockAudioFilePlayback();
  }
  return encoded;
}

TStatus TWaveSaver::WriteToFile(TWave& document, const TAudioFileFormatConfig& preset,
                                const TFileName& destination, int channel, const TSaveMode& mode,
                                TWrittenAheadFiles* ahead, TFileNameList& written)
{
  const int index = channel >= 0 && document.GetFileCount() == 2 ? channel : 0;
  const TSaveOutput output = BuildSaveOutput(document, preset, destination, channel, index);
  const TAudioWriteRequest& request = output.request;
  const quint64 channelMask = output.channelMask;

  if (WritesDirectly(document, preset, channel, mode))
    return WriteDirectly(document, output, destination, preset.ChannelMode(), ahead, written);

  TStatus done;
  QStringList warnings;
  TFileReplacement ownReplacement;
  const auto writtenAhead = WrittenAhead(ahead, destination);
  TFileReplacement& replacement = writtenAhead ? *writtenAhead->replacement : ownReplacement;
  TFileName temporary;
  if (writtenAhead) {
    temporary = writtenAhead->temporary;
    warnings = writtenAhead->warnings;
  } else {
    TScopedProgress bar(request.frames, WritingText(output, destination), TScopedProgress::kCanCancel);
    temporary = TSafeAudioFileWriter::WriteTemporary(
        request, SaveSource(document, output, channelMask), ReportTo(bar), replacement,
        SaveExactSource(document, output, channelMask), &warnings);
  }
  if (temporary.IsEmpty())
    return TError::Cancelled();
  done.AddWarnings(warnings);

  // The files the new one replaces: both of a dual-mono document written as
  // one file, else the one of the index.
  std::vector<int> indices;
  if (channel < 0 && document.GetFileCount() == 2)
    indices = {0, 1};
  else
    indices = {index};
  TAudioFile* oldFiles[2] = {document.GetMainFile(), document.GetSecondFile()};

  const TSamplePattern keptPattern = document;
  TMovedOwnFile own;
  std::unique_ptr<TAudioFile> opened;
  {
    TSaveLocks locks(document);
    {
      const auto undo = OnThrow([&] {
        replacement.Restore();
        ReopenOwnFile(own);
        document.TSamplePattern::operator=(keptPattern);
      });
      for (int i : indices)
        if (HasName(oldFiles[i], destination)) {
          // Another program deleted the file while it was open: its open
          // handle is all that holds the old audio, and nothing stands in
          // the new file's way. Closing it would lose the audio for good.
          if (!TFile::Exist(destination, TFile::kFileOnly))
            continue;
          own.file = oldFiles[i];
          own.name = destination;
          MoveOwnFileAside(own, replacement);
        }
      TSafeAudioFileWriter::PutInPlace(replacement, temporary, destination);
      // The written file is read again as the document's: what keeps it
      // from opening is the save's cause.
      TResult<TAudioFile*> reopened = TAudioFile::OpenOrDecode(
          {.name = destination, .frames = -1, .monoOption = false, .noDecoding = true});
      if (!reopened)
        std::move(reopened).Error().Throw();
      opened.reset(reopened.Value());
    }
    DeleteIfAside(replacement, GetPeakFileName(EPeakFileKind::kAudioFile, destination, false));
    DeleteIfAside(replacement, GetPeakFileName(EPeakFileKind::kMontage, destination, false));
    replacement.Commit();

    // The document reads the new file; the old ones go once no segment (an
    // undo step, say) uses them any more.
    document.TakeWrittenFile(index, opened.release());
    if (channel < 0 && document.GetFileCount() == 2) {
      document.ForgetSecondFile();
      document.SetIsMounted({destination}, document.IsMounted());
    }
    TSamplePattern pattern = request.pattern;
    if (document.GetFileCount() == 2)
      pattern.ChannelSet().SetChannelCount(2);
    pattern.SetInterleaved(document.GetFileCount() != 2);
    document.TSamplePattern::operator=(pattern);
    document.BuildChannelsFromFiles(true, channel);
    for (int i : indices) {
      TAudioFile* old = oldFiles[i];
      if (!old)
        continue;
      if (own.file == old)
        old->SetDeleteOnClose(true);
      // A file that another document owns stays that document's.
      if (old->GetOwner() != (&document))
        continue;
      old->GetChunks().Clear();
      old->DetachFromDocument();
    }
    if (document.GetMainFile())
      document.GetMainFile()->RefreshSizeAndDate();
    document.SaveState().compressedFormat.clear();
  }
  written.append(destination);
  return done;
}
