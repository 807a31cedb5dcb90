/*
 * Describes an audio stream and turns that description into byte counts, display texts and a
 * stored form. Channel layout and sample format are delegated to TChannelSet and TSampleFormat;
 * this class combines them with interleaving and rate. Code changes go through SetFormatCode,
 * which keeps the bit count in step. Write and Read must use the same keys and the same nesting of
 * sections.
 */
#include "model/audio/TSamplePattern.h"

#include "foundation/core/NumberTexts.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <QCoreApplication>

TSamplePattern::TSamplePattern(qint32 formatCode, int channels, bool interleaved, qint32 sampleRate)
    : m_format(formatCode), m_interleaved(interleaved), m_sampleRate(sampleRate)
{
  m_channels.SetChannelCount(channels, 0, 0);
}

TSamplePattern::TSamplePattern(qint32 formatCode, const TChannelSet& channels, bool interleaved,
                               qint32 sampleRate)
    : m_channels(channels), m_format(formatCode), m_interleaved(interleaved), m_sampleRate(sampleRate)
{
}

bool TSamplePattern::operator==(const TSamplePattern& other) const
{
  return m_interleaved == other.m_interleaved && m_sampleRate == other.m_sampleRate &&
         m_format.code == other.m_format.code && m_channels == other.m_channels;
}

void TSamplePattern::SetFormatCode(qint32 code)
{
  m_format.code = code;
  // The byte sizes and texts use the bit count, so code that changes the format code through
  // Format() has to call UpdateBits as well.
  m_format.UpdateBits();
}

bool TSamplePattern::SetSampleRate(qint32 rate)
{
  if (rate == m_sampleRate)
    return false;
  m_sampleRate = rate;
  return true;
}

// A non-interleaved frame is counted per channel buffer: 16-bit stereo gives 2 * 2 = 4 bytes
// interleaved, but 2 otherwise.
int TSamplePattern::GetBytesPerFrame() const
{
  const int bytes = m_format.GetBytesPerSample();
  return m_interleaved ? bytes * GetChannelCount() : bytes;
}

qint64 TSamplePattern::GetBytesForFrames(qint64 frames) const
{
  // The 64-bit frame count stands first, so the whole product is computed in 64 bits. 1000 frames
  // of 24-bit stereo take 1000 * 2 * 3 = 6000 bytes, interleaved or not.
  return frames * GetChannelCount() * m_format.GetBytesPerSample();
}

void TSamplePattern::SetFromRawFileConfig(qint32 sampleRate, int channels, int sampleFormatIndex,
                                          bool littleEndian)
{
  m_sampleRate = sampleRate;
  // The class stays; a plain set takes the type of its new count.
  m_channels.SetChannelCount(channels, m_channels.GetClass(), m_channels.GetType());
  // Byte-order pairs hold the little-endian code first.
  auto pick = [littleEndian](qint32 le, qint32 be) { return littleEndian ? le : be; };
  qint32 code;
  // Indices 0 to 3 are single-byte formats and ignore the byte order. Index 4 has no case of its
  // own and shares the 16-bit default with unknown indices.
  switch (sampleFormatIndex) {
  case 0:
    code = kFormatAlaw8;
    break;
  case 1:
    code = kFormatUlaw8;
    break;
  case 2:
    code = kFormatSigned8;
    break;
  case 3:
    code = kFormatUnsigned8;
    break;
  case 5:
    code = pick(kFormatInt20LE, kFormatInt20BE);
    break;
  case 6:
    code = pick(kFormatInt24LE, kFormatInt24BE);
    break;
  case 7:
    code = pick(kFormatInt32LE, kFormatInt32BE);
    break;
  case 8:
    code = pick(kFormatFloat32LE, kFormatFloat32BE);
    break;
  case 9:
    code = pick(kFormatFloat64LE, kFormatFloat64BE);
    break;
  default:
    code = pick(kFormatInt16LE, kFormatInt16BE);
    break;
  }
  SetFormatCode(code);
}

QString TSamplePattern::ChannelCountText(int channels)
{
  if (channels == 1)
    return QCoreApplication::translate("Audio", "Mono");
  if (channels == 2)
    return QCoreApplication::translate("Audio", "Stereo");
  return QCoreApplication::translate("Audio", "%1 ch").arg(channels);
}

QString TSamplePattern::GetDescription(bool shortForm) const
{
  const qint32 code = m_format.code;
  QString format;
  // The u-law and A-law flags are tested first because their codes also carry the 8-bit size flag
  // and would otherwise read "8 bit".
  if (code & kSampleUlaw)
    format = QStringLiteral("ulaw");
  else if (code & kSampleAlaw)
    format = QStringLiteral("alaw");
  else if (code & kSampleFloat)
    format = shortForm ? QCoreApplication::translate("Audio", "%1 bit F").arg(m_format.bits)
                       : QCoreApplication::translate("Audio", "%1 bit float").arg(m_format.bits);
  else
    format = SampleFormatBitsText(m_format.bits);
  return ChannelCountText(GetChannelCount()) + QLatin1Char(' ') + format;
}

QString TSamplePattern::GetSampleRateText(bool kHz) const
{
  return kHz ? KiloHertzText(m_sampleRate) : HertzText(m_sampleRate);
}

QString TSamplePattern::GetLongDescription() const
{
  // The signed count is needed here: -32 gives "32 bit Float", while 32 would read as integer PCM.
  return ChannelCountText(GetChannelCount()) + QStringLiteral(", ") +
         SampleFormatBitsText(m_format.GetSignedBits()) + QStringLiteral(", ") + GetSampleRateText(true);
}

const TSamplePattern& DefaultSamplePattern()
{
  // Built on the first call and then shared by all callers; copy it to get a pattern that can be
  // changed.
  static const TSamplePattern pattern(kFormatInt16LE, TChannelSet(2, 3, 0, TChannelSet::kTypeStereo), true,
                                      44100);
  return pattern;
}

namespace {
constexpr qint32 kDefaultStoredRate = 44100;
} // namespace

void TSamplePattern::Write(TTaggedOutputStream& stream, const char* tag) const
{
  TTaggedSectionScope scope(stream, tag);
  m_channels.Write(stream, "ch");
  {
    // The inner block closes the "at" section before the next values are written, so "int" and
    // "sr" land beside it, not inside it. Read mirrors this.
    TTaggedSectionScope format(stream, "at");
    stream.SetValue(static_cast<int>(m_format.code), "for");
  }
  stream.SetValue(m_interleaved, "int");
  stream.SetValue(static_cast<int>(m_sampleRate), "sr");
}

bool TSamplePattern::Read(TTaggedInputStream& stream, const char* tag)
{
  TTaggedSectionScope scope(stream, tag);
  if (!scope.Exists())
    return false;
  m_channels.Read(stream, "ch");
  // Stands when the "at" section is missing; a section without "for" gets the same code from the
  // default below.
  qint32 code = kFormatInt16LE;
  {
    TTaggedSectionScope format(stream, "at");
    if (format.Exists())
      code = stream.GetValue(static_cast<int>(kFormatInt16LE), "for");
  }
  // The bit count is not stored, so it is derived again here; a stored code of 0 or -1 turns into
  // 16-bit PCM on the way.
  SetFormatCode(code);
  m_interleaved = stream.GetValue(true, "int");
  m_sampleRate = stream.GetValue(static_cast<int>(kDefaultStoredRate), "sr");
  if (m_sampleRate <= 0)
    m_sampleRate = kDefaultStoredRate;
  return true;
}
