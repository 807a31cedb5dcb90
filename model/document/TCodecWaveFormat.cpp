/*
 * Asks a codec for the format record of its data in a WAVE file and owns that record until
 * destruction. Codecs that cannot supply one are refused first, then channel counts and rates the
 * codec does not hold, and the record itself is checked last.
 */
#include "model/document/TCodecWaveFormat.h"

#include "foundation/core/TException.h"
#include "model/document/CodecCapacity.h"
#include "model/file/FioCapabilities.h"
#include "model/file/TFileProperties.h"
#include "model/formats/WaveFormat.h"

#include <QCoreApplication>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("QFile", text);
}

} // namespace

TCodecWaveFormat::TCodecWaveFormat(const FIO_TFormatInfo& codec, const TFileName& destination,
                                   const TSamplePattern& pattern, const QByteArray& encoderSettings)
{
  const QString file = destination.qString();
  const QString format = QString::fromUtf8(codec.name);
  // Must precede the call of codec.waveFormat below, which may be null here. Both texts go into
  // one arg call, so a "%2" within the file name is not replaced.
  if (!codec.waveFormat || !codec.initEncoding || EncodesByName(&codec))
    throw TException(Tr("The file \"%1\" cannot be saved: the format \"%2\" cannot be stored in a WAVE file.")
                         .arg(file, format));
  const int channels = pattern.GetChannelCount();
  const int rate = pattern.GetSampleRate();
  RefuseWhatTheCodecDoesNotHold(codec, file, channels, rate);
  TFileProperties properties;
  properties.channels = channels;
  properties.sampleRate = rate;
  properties.bitsPerSample = pattern.Format().GetSignedBits();
  properties.format = &codec;
  properties.SetEncoderSettings(encoderSettings);
  m_record = codec.waveFormat(&properties);
  // A record of other channels or another rate would describe other audio.
  if (!m_record || WaveFormat::Channels(m_record) != channels ||
      int(WaveFormat::SampleRate(m_record)) != rate) {
    // The destructor does not run for an object whose constructor throws, so the refused record is
    // released here.
    FioRelease(m_record);
    m_record = nullptr;
    throw TException(Tr("The file \"%1\" cannot be saved: the format \"%2\" cannot be stored in a WAVE file.")
                         .arg(file, format));
  }
}

TCodecWaveFormat::~TCodecWaveFormat()
{
  FioRelease(m_record);
}
