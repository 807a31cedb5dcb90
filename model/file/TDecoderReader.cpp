/*
 * Runs a registered format's decoder over one file and hands out its audio as float channels. The
 * constructor settles two choices that hold for the reader's life: whether the decoder opens the
 * file by path or reads through an open TFile, and whether its output needs converting. Read
 * follows the second choice for each block, and the destructor ends the decoding. A separate
 * function checks a file's rate and counts its frames.
 */
#include "model/file/TDecoderReader.h"

#include "foundation/core/GuardedCall.h"
#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "model/audio/SampleConversion.h"
#include "model/file/FioCapabilities.h"
#include "model/file/FioHostIo.h"
#include "model/file/TAudioFile.h"

#include <QCoreApplication>
#include <algorithm>
#include <new>

TDecoderReader::TDecoderReader(const TFileName& name, const TFileTypeInfo& type) : m_name(name), m_type(type)
{
  const FIO_TFormatInfo* format = m_type.format;
  const TFileProperties& properties = m_type.properties;
  if (!format || !format->initDecoding || !format->decode || properties.channels <= 0)
    throw TException(
        QCoreApplication::translate("QFile", "The file %1 cannot be decoded.").arg(name.FormatForMessage()));
  // Kept in a local so that the pointer in source stays valid through initDecoding.
  const QByteArray path = name.qString().toUtf8();
  FIO_TSource source = FIO_TSource(path.constData());
  if (!DecodesByName(format)) {
    // Held as a member because the decoder reads through it; the destructor ends the decoding
    // before members are destroyed.
    m_file = std::make_unique<TFile>(name, TAudioFile::kModeRead);
    source = FioSourceOf(m_file.get());
  }
  const int bits = properties.bitsPerSample;
  // Without conversion the decoder writes straight into the caller's float channels, so no buffer
  // is made.
  m_convert = !(bits == -32 && (format->bitDepths & 0x40));
  m_pattern.ChannelSet().SetChannelCount(properties.channels, -1);
  m_pattern.SetSampleRate(properties.sampleRate);
  m_pattern.Format().SetFromBits(bits, 1);
  m_pattern.SetInterleaved(m_convert);
  m_deliveredCode =
      SampleFormatCodeFromBits(bits, false, (properties.sampleFlags & kFioSampleUnsigned8) != 0);
  if (m_convert) {
    // Made now, not on the playback thread; without it Read delivers nothing.
    const int frameBytes = SampleBytesOfCode(m_deliveredCode) * properties.channels;
    // 16-bit stereo takes 4 bytes a frame, so 8192 bytes for 2048 frames.
    m_buffer.reset(new (std::nothrow) char[size_t(frameBytes) * kMaxBlockFrames]);
  }
  const TFIO_ContainerInfo whole{0, -1, 0, nullptr};
  m_handle = format->initDecoding(source, &m_type.properties, &whole);
  // The destructor does not run after this throw; the smart pointers release the file and the
  // buffer.
  if (!m_handle)
    throw TException(
        QCoreApplication::translate("QFile", "The file %1 cannot be decoded.").arg(name.FormatForMessage()));
}

TDecoderReader::~TDecoderReader()
{
  // A codec that fails to end its decoding has nothing left to give, and a
  // destructor no one to tell: the guard logs it.
  if (m_handle && m_type.format->endDecoding)
    (void)GuardedCall("codec end of decoding", [this] { m_type.format->endDecoding(m_handle); });
}

int TDecoderReader::Read(float* const* channels, int frames)
{
  // A request for 5000 frames yields at most 2048, so the caller has to loop.
  frames = std::min(frames, kMaxBlockFrames);
  if (frames <= 0)
    return 0;
  if (m_convert && !m_buffer)
    return 0; // the end of the stream: the decoder never gets a missing target
  double progress = 0;
  void* target =
      m_convert ? static_cast<void*>(m_buffer.get()) : static_cast<void*>(const_cast<float**>(channels));
  const int32_t got = m_type.format->decode(m_handle, target, frames, &progress, 0x7FFFFFFF);
  // The count is capped at the request, which keeps the conversion inside both buffers; 0 or a
  // negative result skips it and is returned as it is.
  if (got > 0 && m_convert)
    ConvertToFloat(m_buffer.get(), 0, m_pattern.GetChannelCount(), -1, std::min(got, int32_t(frames)),
                   channels, 0, -1, m_deliveredCode);
  return std::min(got, int32_t(frames));
}

int64_t GetFrameCountIfRateMatches(const TFileName& name, const TSamplePattern& pattern, bool rawCdAudio,
                                   bool* rateMismatch)
{
  if (rateMismatch)
    *rateMismatch = false;
  if (rawCdAudio) {
    const int64_t size = TFile::GetSize(name);
    // A size of 1000 bytes gives 250 frames, 1002 gives -1; the pattern's rate is not consulted
    // here.
    return size <= 0 || size % 4 != 0 ? -1 : size / 4;
  }
  // A file that does not open has no frame count that could match.
  TAudioFile file;
  if (!file.OpenToProbe(name, 1))
    return -1;
  if (file.GetSampleRate() == pattern.GetSampleRate())
    return file.GetFrameCount();
  if (rateMismatch)
    *rateMismatch = true;
  return -1;
}
