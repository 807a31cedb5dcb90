#include "model/file/DecodedCopies.h"

#include "foundation/core/OnThrow.h"
#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TFileCache.h"
#include "foundation/core/TemporaryFolders.h"
#include "framework/shell/AppLogging.h"
#include "model/audio/SampleConversion.h"
#include "model/audio/TChannelSet.h"
#include "model/file/EAudioFileType.h"
#include "model/file/FioCapabilities.h"
#include "model/file/FioHostIo.h"
#include "model/file/IAudioFileFormat.h"
#include "model/file/TAudioFile.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Decoding runs in blocks of this many frames.
constexpr int32_t kDecodeBlockFrames = 2048;

// Frees the decoder on every path; the answer of its end is asked once.
class TDecoderHandle
{
public:
  TDecoderHandle(const FIO_TFormatInfo& format, FIO_THandle handle) : m_format(format), m_handle(handle) {}
  ~TDecoderHandle() { static_cast<void>(End()); }
  FIO_THandle Get() const { return m_handle; }
  // The decoder's end answer; 0 is success.
  int32_t End()
  {
    if (!m_handle)
      return 0;
    const int32_t answer = m_format.endDecoding ? m_format.endDecoding(m_handle) : 0;
    m_handle = nullptr;
    return answer;
  }

private:
  const FIO_TFormatInfo& m_format;
  FIO_THandle m_handle;
};

// A write of the copy failed: its system cause, read at once, goes with it.
[[noreturn]] void ThrowNotWritten(const TFileName& name)
{
  const int cause = errno;
  QString text =
      QCoreApplication::translate("QFile", "The file %1 could not be written.").arg(name.FormatForMessage());
  if (cause != 0)
    text = QCoreApplication::translate("QFile", "The file %1 could not be written (%2).")
               .arg(name.FormatForMessage(), QString::fromLocal8Bit(std::strerror(cause)));
  throw TException(text, 0, cause);
}

// The decoder's own answer of a failure: the format's code, named in the
// text for whoever reports it.
TError DecoderFailure(const TFileName& source, const FIO_TFormatInfo& format, int32_t code)
{
  TError error;
  error.text =
      QCoreApplication::translate("QFile", "The file %1 could not be decoded (the %2 decoder answered %3).")
          .arg(source.FormatForMessage(), QString::fromUtf8(format.name))
          .arg(code);
  error.code = code;
  return error;
}

TError NothingDecoded(const TFileName& source)
{
  return TError{QCoreApplication::translate("QFile", "The file %1 could not be decoded (it holds no audio).")
                    .arg(source.FormatForMessage())};
}

// Writes what the decoder delivers into a new Wave file of the pattern;
// answers the decoder's code when it failed (negative), 0 when it
// delivered nothing, else 1.
int32_t WriteDecodedWave(const FIO_TFormatInfo& format, FIO_THandle decoder,
                         const TFIO_FileProperties& properties, const TSamplePattern& pattern,
                         const TFileName& target)
{
  const int channels = pattern.GetChannelCount();
  const int bits = properties.bitsPerSample;
  // Decoders deliver little-endian samples whatever the file stores.
  const qint32 deliveredCode =
      SampleFormatCodeFromBits(bits, false, (properties.sampleFlags & kFioSampleUnsigned8) != 0);
  const qint32 fileCode = pattern.GetFormatCode();
  // Floats of a format with bit 0x40 come channel after channel.
  const bool planar = bits == -32 && (format.bitDepths & 0x40) != 0;
  const int deliveredBytes = SampleBytesOfCode(deliveredCode);
  const int fileFrameBytes = pattern.GetBytesPerFrame();

  TAudioFileCreateRequest request;
  request.lengthUnknown = true; // what the decoder delivers
  int64_t frames = 0;
  std::unique_ptr<TAudioFile> file(
      TAudioFile::CreateForWriting(target, request, pattern, nullptr, QByteArray(), frames));
  file->OpenFile(EAudioFileKind::kUnset, target, TFile::kReadWrite);
  TFile& out = *file->GetFile();

  std::vector<uint8_t> delivered(size_t(kDecodeBlockFrames) * channels * deliveredBytes);
  std::vector<uint8_t> stored(size_t(kDecodeBlockFrames) * fileFrameBytes);
  std::vector<double> values(kDecodeBlockFrames);
  int64_t written = 0;
  double progress = 0;
  for (;;) {
    const int32_t got = format.decode(decoder, delivered.data(), kDecodeBlockFrames, &progress, 0x7FFFFFFF);
    if (got < 0)
      return got;
    if (got == 0)
      break;
    const int32_t count = std::min(got, kDecodeBlockFrames);
    const uint8_t* block = delivered.data();
    if (deliveredCode == fileCode && !planar) {
      if (!out.WriteAt(file->GetDataOffset() + written, block, int64_t(count) * fileFrameBytes))
        ThrowNotWritten(target);
    } else {
      // Byte for byte in 64-bit floats, which hold every stored sample.
      for (int c = 0; c < channels; ++c) {
        if (planar)
          ConvertToDouble(block + size_t(c) * count * deliveredBytes, 0, 1, 0, count, values.data(),
                          deliveredCode);
        else
          ConvertToDouble(block, 0, channels, c, count, values.data(), deliveredCode);
        for (int32_t i = 0; i < count; ++i)
          WriteSampleFromDouble(stored.data(), int64_t(i) * channels + c, 1, fileCode, values[size_t(i)]);
      }
      if (!out.WriteAt(file->GetDataOffset() + written, stored.data(), int64_t(count) * fileFrameBytes))
        ThrowNotWritten(target);
    }
    written += int64_t(count) * fileFrameBytes;
  }
  if (written == 0)
    return 0;
  if (!file->FinishHeader(written) || !out.Close())
    ThrowNotWritten(target);
  return 1;
}

TResult<TAudioFile*> OpenCopy(const TFileName& copyName, const TFileTypeInfo& type)
{
  TAudioFileOpenRequest request;
  request.name = copyName;
  request.origin = EAudioFileOrigin::kCachedCopy;
  request.noDecoding = true;
  TResult<TAudioFile*> opened = TAudioFile::OpenOrDecode(request);
  if (TAudioFile* copy = opened.ValueOr(nullptr)) {
    copy->GetFileType() = type;
    // The layout the source file names, which the copy's header need not.
    const quint64 mask = type.properties.formatValues[kFioSpeakerMaskValue];
    if (mask != 0 && CountBits64(mask) == copy->GetChannelCount())
      copy->SetSpeakerMask(mask);
  }
  return opened;
}

} // namespace

TFileName CachedCopyName(const TFileName& source)
{
  const TFileCacheBuilder cache(GetTempPathNot(source, true));
  return cache.GetEncodedFileName(TFileCacheInfo(source));
}

TResult<TAudioFile*> DecodeToCachedFile(const TFileName& name, const TFileTypeInfo& type,
                                        const TFileName& outputName, const TFIO_ContainerInfo* container)
{
  const FIO_TFormatInfo* format = type.format;
  if (!format || !format->initDecoding || !format->decode)
    return TError{
        QCoreApplication::translate("QFile", "The file %1 could not be decoded (its format has no decoder).")
            .arg(name.FormatForMessage())};
  if (LogAudioFileFormat().isInfoEnabled())
    qCInfo(LogAudioFileFormat) << "Decode File:" << name.qString();
  const TFileName target = outputName.IsEmpty() ? CachedCopyName(name) : outputName;
  if (outputName.IsEmpty() && TFile::Exist(target, TFile::kFileOnly))
    if (TResult<TAudioFile*> copy = OpenCopy(target, type))
      return copy; // decoded before, from the same source

  // The boundary of the decoding: what reading the source or writing the
  // copy throws becomes the error of the result.
  const QString what =
      QCoreApplication::translate("QFile", "The file %1 could not be decoded.").arg(name.FormatForMessage());
  return ResultOf(what, [&]() -> TResult<TAudioFile*> {
    TFileProperties properties = type.properties;
    const TFIO_ContainerInfo whole{0, -1, 0, nullptr};
    std::unique_ptr<TFile> source;
    const QByteArray path = name.qString().toUtf8();
    FIO_TSource from = FIO_TSource(path.constData());
    if (!DecodesByName(format)) {
      source = std::make_unique<TFile>(name, TAudioFile::kModeRead);
      from = FioSourceOf(source.get());
    }
    TDecoderHandle decoder(*format, format->initDecoding(from, &properties, container ? container : &whole));
    if (!decoder.Get() || properties.channels <= 0 || properties.sampleRate <= 0)
      return NothingDecoded(name);

    TSamplePattern pattern;
    pattern.ChannelSet().SetChannelCount(properties.channels, -1);
    pattern.SetSampleRate(properties.sampleRate);
    pattern.Format().SetFromBits(properties.bitsPerSample, 1);
    pattern.SetInterleaved(true);

    // Written under a name of its own first: a copy under the final name is
    // always complete.
    const TFileName partial(target.qString() + QStringLiteral(".part"));
    {
      const auto undo = OnThrow([&] { TFile::Delete(partial); });
      TFile::EnsurePath(target);
      const int32_t delivered = WriteDecodedWave(*format, decoder.Get(), properties, pattern, partial);
      const int32_t ended = decoder.End();
      if (delivered <= 0 || ended != 0) {
        TFile::Delete(partial);
        if (delivered < 0)
          return DecoderFailure(name, *format, delivered);
        if (ended != 0)
          return DecoderFailure(name, *format, ended);
        return NothingDecoded(name);
      }
      source.reset();
      TFile::Rename(partial, target);
    }
    TResult<TAudioFile*> copy = OpenCopy(target, type);
    if (copy && LogAudioFileFormat().isInfoEnabled())
      qCInfo(LogAudioFileFormat) << "Decoded File:" << target.qString();
    return copy;
  });
}
