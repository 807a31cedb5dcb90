#include "model/document/TSafeAudioFileWriter.h"

#include "foundation/core/OnThrow.h"
#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "foundation/core/UsersFileError.h"
#include "foundation/variables/TContextualVariableSet.h"
#include "model/audio/SampleConversion.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TCodecWaveFormat.h"
#include "model/document/TFormatEncoder.h"
#include "model/document/TSampleCollector.h"
#include "model/file/AudioFileFormatRegistry.h"
#include "model/file/PeakFileFormat.h"
#include "model/file/TAudioFile.h"
#include "model/file/TFileReplacement.h"
#include "model/file/TMetaDataChunkList.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/metadata/riff/TWaveMetadataWriter.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <optional>

#include <type_traits>
#include <vector>

namespace {

// Waiting for the end of the writing puts the data on the disk: the file
// must be complete there before its rename can be.
constexpr uint32_t kWrittenMode = TFile::kReadWrite | TFile::kWriteBehind;

void ThrowIfWriteProtected(const TFileName& name)
{
  if (TFile::IsWriteProtected(name))
    throw TException(
        QCoreApplication::translate("QFile", "The file \"%1\" is write-protected. You can therefore not save "
                                             "the changes. Try saving the file under another name.")
            .arg(name.qString()));
}

// Copied runs go in pieces of about this size: large enough that the copy
// costs little more than the disk, small enough for the progress to move.
constexpr int64_t kCopyBytes = 128 * 1024;

// Whether the written file stores the samples as the pattern's format code
// holds them in memory, so that stored bytes of a source in that format can
// be copied as they are.
bool StoresAsInMemory(const TAudioWriteRequest& request)
{
  const IAudioFileFormat* format = AudioFileFormatOfType(request.format.type);
  return !format || format->StoresAsInMemory(request.pattern.GetFormatCode());
}

// Writes the frames of the source into the created file; false when the
// user cancelled. Throws on a write error. TSample is float or double; the
// source reads at a position. The frames of the runs are copied from their
// files; a run that cannot be read there is converted from the source.
// The digest, when given, takes the sample bytes as they are written.
template <typename TSample, typename TSourceOf>
bool WriteBlocks(TAudioFile& file, const TAudioWriteRequest& request, const TSourceOf& source,
                 const TStoredFrameRuns& runs, const TSafeAudioFileWriter::TProgress& progress,
                 int64_t& dataBytes, QCryptographicHash* digest)
{
  const int channels = request.pattern.GetChannelCount();
  const int frameBytes = request.pattern.GetBytesPerFrame();
  const IAudioFileFormat* format = AudioFileFormatOfType(request.format.type);
  const int64_t blockFrames = int64_t(TSafeAudioFileWriter::kBlockFrames);
  const int64_t copyFrames = std::max<int64_t>(blockFrames, kCopyBytes / std::max(1, frameBytes));
  std::vector<std::vector<TSample>> buffers(static_cast<size_t>(channels), std::vector<TSample>(blockFrames));
  std::vector<TSample*> pointers;
  for (auto& buffer : buffers)
    pointers.push_back(buffer.data());
  QByteArray bytes(int((runs.empty() ? blockFrames : copyFrames) * frameBytes), '\0');

  TFile& disk = *file.GetFile();
  disk.Seek(file.GetDataOffset());
  auto run = runs.begin();
  int64_t done = 0;
  while (done < request.frames) {
    if (progress && !progress(done, request.frames))
      return false;
    while (run != runs.end() && run->start + run->length <= done)
      ++run;
    const bool inRun = run != runs.end() && run->start <= done;
    int64_t got = 0;
    if (inRun) {
      const int64_t wanted =
          std::min<int64_t>(copyFrames, std::min<int64_t>(run->start + run->length, request.frames) - done);
      const int64_t from = run->byteOffset + (done - run->start) * frameBytes;
      if (!digest) {
        // Straight from file to file; a frame cut short by the source's end
        // is written again below.
        const int64_t copied = disk.CopyFrom(run->file->Descriptor(), from, wanted * frameBytes);
        got = copied / frameBytes;
        disk.Seek(disk.GetPosition() - copied % frameBytes);
        done += got;
        if (got > 0)
          continue;
      }
      got = std::max<int64_t>(TFile::ReadAt(run->file->Descriptor(), from, bytes.data(), wanted * frameBytes),
                              0) /
            frameBytes;
    }
    if (got == 0) {
      int64_t wanted = std::min(blockFrames, request.frames - done);
      if (!inRun && run != runs.end())
        wanted = std::min<int64_t>(wanted, run->start - done);
      got = source(pointers.data(), done, wanted);
      if (got <= 0)
        break;
      if constexpr (std::is_same_v<TSample, double>)
        ConvertFromDouble(pointers.data(), channels, got, bytes.data(), request.pattern.GetFormatCode());
      else
        ConvertFromFloat(pointers.data(), channels, got, bytes.data(), request.pattern.GetFormatCode());
      if (format)
        format->ToStoredSamples(bytes.data(), got * channels, request.pattern.GetFormatCode());
    }
    disk.Write(bytes.constData(), got * frameBytes);
    if (digest)
      digest->addData(bytes.constData(), int(got * frameBytes));
    done += got;
  }
  dataBytes = done * frameBytes;
  return true;
}

// The metadata layer's chunks for a built-in Wave file: the header list
// goes in as the file's chunks and replaces what the writer would collect.
struct TWaveMetadata
{
  bool built = false;
  TMetaDataChunkList header;
  TMetaDataChunkList trailing;
  TMetaDataProcessOptions options{};
};

// Completes the metadata of the written file; what could not be completed
// is a warning of the destination's, the audio stays written.
QString Complete(const TFileName& written, const TAudioWriteRequest& request, const TWaveMetadata& metadata,
                 const QByteArray& digest)
{
  const QString warning = MetadataWriterOf(request).CompleteFile(written.qString(), request,
                                                                 metadata.trailing, digest, metadata.options);
  if (warning.isEmpty())
    return {};
  return TError::FromException(AsErrorOfUsersFile(TException(warning), request.destination)).text;
}

} // namespace

TSafeAudioFileWriter::TSource TSafeAudioFileWriter::DocumentSource(ISampleSource& document,
                                                                   quint64 channelMask, int64_t frames)
{
  TFileAccessOptions options;
  options.Init(0x85, 65536, TFileAccessOptions::kNoLimit, 2);
  auto collector = std::make_shared<TSampleCollector>(false, document, TSampleCollector::kFloatFormat,
                                                      channelMask, options);
  {
    TSampleRangeList& ranges = collector->GetRangeList();
    QMutexLocker lock(ranges.GetMutex());
    ranges.AddRange(0, frames);
    ranges.Seek(0, false, true);
    ranges.CheckConsistency();
  }
  auto done = std::make_shared<int64_t>(0);
  return [collector, done, frames](float* const* channels, int64_t wanted) -> int64_t {
    const int count = int(std::min(wanted, frames - *done));
    if (count <= 0)
      return 0;
    if (collector->Read(const_cast<float**>(channels), 0, count, nullptr, {}) < 0)
      throw TException(QCoreApplication::translate("QFile", "The audio of the document could not be read."));
    *done += count;
    return count;
  };
}

TSafeAudioFileWriter::TExactSource
TSafeAudioFileWriter::DocumentExactSource(ISampleSource& document, quint64 channelMask, int64_t frames)
{
  TFileAccessOptions options;
  options.Init(0x85, 65536, TFileAccessOptions::kNoLimit, 2);
  std::shared_ptr<TReadAgent> reader = document.CreateSampleReader(TChannelSet(-1, channelMask), options);
  {
    // Whether the document reads exactly at all.
    double* none[1] = {nullptr};
    TSampleLocker lock(document);
    if (!reader || document.ReadSamplesExact(*reader, none, 0, 0) < 0)
      return {};
  }
  TExactSource exact;
  exact.read = [&document, reader, frames](double* const* channels, int64_t position,
                                           int64_t wanted) -> int64_t {
    const int count = int(std::min(wanted, frames - position));
    if (count <= 0)
      return 0;
    TSampleLocker lock(document);
    if (document.ReadSamplesExact(*reader, const_cast<double**>(channels), position, count) < 0)
      throw TException(QCoreApplication::translate("QFile", "The audio of the document could not be read."));
    return count;
  };
  exact.storedRuns = [&document, channelMask, frames](const TSamplePattern& stored) {
    return document.GetStoredFrameRuns(channelMask, frames, stored);
  };
  return exact;
}

TFileName TSafeAudioFileWriter::WriteTemporary(const TAudioWriteRequest& request, const TSource& source,
                                               const TProgress& progress, TFileReplacement& replacement,
                                               const TExactSource& exact, QStringList* warnings)
{
  const TFileName& destination = request.destination;
  const auto undo = OnThrow([&] { replacement.Restore(); });
  ThrowIfWriteProtected(destination);
  ThrowIfWriteProtected(GetPeakFileName(EPeakFileKind::kAudioFile, destination, false));

  const TFileName written = replacement.NewWrittenFile(destination);
  int64_t frames = request.frames;
  std::shared_ptr<TSamplerInfo> samplerInfo = request.samplerInfo;
  const FIO_TFormatInfo* encoder = FindFioFormat(request.format.formatId);
  TAudioFileCreateRequest createRequest = request.format;
  TMetaDataChunkList* sourceChunks = request.sourceChunks;
  const TFormatTraits traits = FormatTraitsOf(createRequest.type);
  TWaveMetadata metadata;
  if (!encoder && traits.headerTakesRiffChunks && createRequest.writeMetadata)
    metadata.built =
        MetadataWriterOf(request).BuildChunks(request, metadata.header, metadata.trailing, metadata.options);
  if (metadata.built) {
    // Loops and everything behind the audio come with the completion.
    createRequest.metadata.clear();
    sourceChunks = &metadata.header;
    samplerInfo.reset();
  }
  // A codec chosen as the format of a Wave preset writes its data into a
  // Wave file whose format record it describes.
  std::optional<TCodecWaveFormat> wrapping;
  if (encoder && traits.holdsCodecData) {
    wrapping.emplace(*encoder, destination, request.pattern, request.format.encoderSettings);
    createRequest.waveFormat = wrapping->Record();
  }
  std::unique_ptr<TAudioFile> file(TAudioFile::CreateForWriting(written, createRequest, request.pattern,
                                                                sourceChunks, {}, frames,
                                                                samplerInfo ? &samplerInfo : nullptr));
  if (encoder) {
    const FIO_TFormatInfo* format = encoder;
    // The registered format writes its own file from our samples.
    const bool byName = EncodesByName(format);
    if (!byName)
      file->OpenFile(EAudioFileKind::kUnset, written, kWrittenMode);
    // A codec inside a Wave file writes only its audio: the container
    // carries the tags.
    const bool ownFile = request.format.type == request.format.formatId;
    TFormatEncoderOutput output;
    output.metadata = request.format.writeMetadata && ownFile ? request.format.metadata : QByteArray();
    output.title = destination.GetTitleQ(true);
    output.dataOffset = wrapping ? file->GetDataOffset() : 0;
    output.speakerMask = request.format.speakerMask;
    if (request.variables)
      output.textResolver = [variables = request.variables](QByteArray& text) {
        return TContextualVariableSet::ResolveBytes(variables.get(), text);
      };
    int64_t encodedBytes = 0;
    // A lossless codec keeps the stored samples only when it gets them
    // exactly: 32-bit integers do not pass through float.
    const bool completed =
        TFormatEncoder::WriteAll(*format, written, byName ? nullptr : file->GetFile(), request.pattern,
                                 request.format.encoderSettings, request.frames, source, progress, output,
                                 &encodedBytes, exact ? exact.read : TFormatEncoder::TExactSource());
    if (!completed) {
      file->CloseFiles(false);
      replacement.Restore();
      return {};
    }
    if (wrapping && !file->FinishHeader(encodedBytes, request.frames))
      throw TException(QCoreApplication::translate("QFile", "The file \"%1\" could not be completed.")
                           .arg(destination.qString()));
    if (byName)
      TFile(written, TFile::kRead | TFile::kWriteBehind).WaitEndOfCacheWriting();
    if (!byName) {
      file->GetFile()->WaitEndOfCacheWriting();
      if (!file->GetFile()->Close())
        throw TException(QCoreApplication::translate("QFile", "The file \"%1\" could not be completed.")
                             .arg(destination.qString()));
    }
    file->CloseFiles(false);
    return written;
  }
  file->OpenFile(EAudioFileKind::kUnset, written, kWrittenMode);

  int64_t dataBytes = 0;
  std::optional<QCryptographicHash> digest;
  if (metadata.built && metadata.options[kMetaDataMd5Option])
    digest.emplace(QCryptographicHash::Md5);
  QCryptographicHash* hash = digest ? &*digest : nullptr;
  bool completed = false;
  if (exact) {
    const TStoredFrameRuns runs = exact.storedRuns && StoresAsInMemory(request)
                                      ? exact.storedRuns(request.pattern)
                                      : TStoredFrameRuns();
    completed = WriteBlocks<double>(*file, request, exact.read, runs, progress, dataBytes, hash);
  } else {
    const auto sequential = [&source](float* const* channels, int64_t, int64_t frames) {
      return source(channels, frames);
    };
    completed = WriteBlocks<float>(*file, request, sequential, {}, progress, dataBytes, hash);
  }
  if (!completed) {
    replacement.Restore(); // cancelled: deletes the partial file
    return {};
  }
  if (!file->FinishHeader(dataBytes, dataBytes / std::max(1, request.pattern.GetBytesPerFrame())))
    throw TException(QCoreApplication::translate("QFile", "The file \"%1\" could not be completed.")
                         .arg(destination.qString()));
  file->GetFile()->WaitEndOfCacheWriting();
  if (!file->GetFile()->Close())
    throw TException(QCoreApplication::translate("QFile", "The file \"%1\" could not be completed.")
                         .arg(destination.qString()));
  file->CloseFiles(false);
  // Completed before it is put in place: a failure here leaves the
  // destination as it was.
  if (metadata.built) {
    const QString warning = Complete(written, request, metadata, digest ? digest->result() : QByteArray());
    if (!warning.isEmpty() && warnings)
      warnings->append(warning);
  }
  return written;
}

void TSafeAudioFileWriter::PutInPlace(TFileReplacement& replacement, const TFileName& written,
                                      const TFileName& destination)
{
  const TFileName destinationPeaks = GetPeakFileName(EPeakFileKind::kAudioFile, destination, false);
  replacement.Replace(written, destination);
  const TFileName writtenPeaks = GetPeakFileName(EPeakFileKind::kAudioFile, written, false);
  if (TFile::Exist(writtenPeaks))
    replacement.Replace(writtenPeaks, destinationPeaks);
  else
    replacement.MoveAside(destinationPeaks); // peaks of the old audio; built anew when needed
}

TStatus TSafeAudioFileWriter::Write(const TAudioWriteRequest& given, const TSource& source,
                                    const TProgress& progress, const TExactSource& exact)
{
  // A relative name would put the temporary file in another folder, perhaps
  // on another file system, and the final rename would no longer be one step.
  TAudioWriteRequest request = given;
  request.destination.Actualize();
  TFileReplacement replacement;
  QStringList warnings;
  TFileName temporary;
  const TStatus written = ResultOfUsersFileWrite(request.destination, [&]() -> TStatus {
    temporary = WriteTemporary(request, source, progress, replacement, exact, &warnings);
    return {};
  });
  if (!written)
    return written;
  if (temporary.IsEmpty())
    return TError::Cancelled();
  return PutWrittenInPlace(replacement, temporary, request.destination, warnings);
}

TStatus TSafeAudioFileWriter::PutWrittenInPlace(TFileReplacement& replacement, const TFileName& temporary,
                                                const TFileName& destination, const QStringList& warnings)
{
  TStatus placed = ResultOfUsersFileWrite(destination, [&]() -> TStatus {
    const auto undo = OnThrow([&] { replacement.Restore(); });
    const TFileName stalePeaks = GetPeakFileName(EPeakFileKind::kAudioFile, destination, false);
    PutInPlace(replacement, temporary, destination);
    const TFileName aside = replacement.AsideName(stalePeaks);
    replacement.Commit();
    if (!aside.IsEmpty())
      TFile::Delete(aside);
    return {};
  });
  if (placed)
    placed.AddWarnings(warnings);
  return placed;
}
