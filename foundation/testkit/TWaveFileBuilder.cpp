/*
 * Assembles WAVE files in memory from free functions such as RawChunk() and a builder whose
 * setters mostly just record settings. Samples() converts at once with the channels and format set
 * so far, so those calls come before it. Bytes() joins the recorded chunks in file order and works
 * out the outer sizes; WriteTo() stores that result and stretches the file over audio that is only
 * counted. Both are const, so one builder can give the same file repeatedly.
 */
#include "foundation/testkit/TWaveFileBuilder.h"

#include <QFile>

#include <cmath>
#include <cstring>

namespace {

// The tail of the KSDATAFORMAT_SUBTYPE GUIDs after their first four bytes.
const char kSubFormatGuidTail[12] = {0x00, 0x00,       0x10, 0x00, char(0x80), 0x00,
                                     0x00, char(0xAA), 0x00, 0x38, char(0x9B), 0x71};

bool IsFloat(TWaveFileBuilder::ESampleFormat format)
{
  return format == TWaveFileBuilder::ESampleFormat::kFloat32 ||
         format == TWaveFileBuilder::ESampleFormat::kFloat64;
}

void AppendSample(QByteArray& data, TWaveFileBuilder::ESampleFormat format, int bytes, double value)
{
  using EFormat = TWaveFileBuilder::ESampleFormat;
  switch (format) {
  case EFormat::kUnsigned8:
    // 8-bit WAVE samples are unsigned around 128: -1 gives 1, 0 gives 128 and 1 gives 255.
    data.append(char(quint8(128 + std::lround(value * 127))));
    return;
  case EFormat::kFloat32: {
    const float sample = float(value);
    quint32 raw;
    std::memcpy(&raw, &sample, 4);
    data += U32(raw);
    return;
  }
  case EFormat::kFloat64: {
    quint64 raw;
    std::memcpy(&raw, &value, 8);
    char buffer[8];
    qToLittleEndian<quint64>(raw, buffer);
    data.append(buffer, 8);
    return;
  }
  case EFormat::kInt16:
  case EFormat::kInt24:
  case EFormat::kInt32: {
    // The largest positive value, 32767 for 2 bytes, scales both signs, so -1 gives -32767; 64
    // bits keep the shift for 4 bytes from overflowing.
    const double full = double((int64_t(1) << (8 * bytes - 1)) - 1);
    const int64_t sample = std::llround(value * full);
    // Lowest byte first: the 24-bit sample 0x123456 is stored as 56 34 12.
    for (int b = 0; b < bytes; ++b)
      data.append(char((sample >> (8 * b)) & 0xff));
    return;
  }
  }
}

// What a 32-bit size of an RF64 file says: "see ds64".
constexpr quint32 kSeeDs64 = 0xFFFFFFFFu;
// A "ds64" payload without a table: RIFF size, data size, sample count and
// the table's length, as the "JUNK" chunk that keeps room for it is long.
constexpr int kDs64Payload = 28;

} // namespace

QByteArray RawChunk(const char* id, const QByteArray& payload, qint64 declaredSize)
{
  QByteArray chunk(id, 4);
  // The size leaves out the header and the pad byte: 3 bytes of payload declare 3 and take 12 in
  // the file. The padding follows the real payload, whatever size is declared.
  chunk += U32(quint32(declaredSize >= 0 ? declaredSize : payload.size()));
  chunk += payload;
  if (payload.size() & 1)
    chunk += '\0';
  return chunk;
}

QByteArray FmtPayload(quint16 tag, quint16 channels, quint32 rate, quint16 bits)
{
  // Rounds up to whole bytes: 12 bits take 2, so a stereo block is 4 bytes.
  const quint16 block = quint16(channels * ((bits + 7) / 8));
  return U16(tag) + U16(channels) + U32(rate) + U32(rate * block) + U16(block) + U16(bits);
}

QByteArray ExtensiblePayload(quint16 channels, quint32 rate, quint16 bits, quint16 validBits, quint32 mask,
                             quint32 subFormat)
{
  // 22 counts what follows that field: 2 bytes of valid bits, 4 of mask and 16 of GUID.
  return FmtPayload(0xFFFE, channels, rate, bits) + U16(22) + U16(validBits) + U32(mask) + U32(subFormat) +
         QByteArray(kSubFormatGuidTail, 12);
}

QByteArray WaveFile(const QByteArray& chunks, qint64 riffSizeDelta)
{
  // The 4 is the word "WAVE"; the first 8 bytes of the file are not counted.
  return QByteArray("RIFF", 4) + U32(quint32(4 + chunks.size() + riffSizeDelta)) + QByteArray("WAVE", 4) +
         chunks;
}

QByteArray PcmData(int frames, int channels)
{
  QByteArray data;
  // The value steps by 37 per sample, not per frame, and wraps at 65536: sample 1772 holds 28.
  for (int i = 0; i < frames * channels; ++i)
    data += U16(quint16(i * 37));
  return data;
}

QByteArray SimpleWave(int frames)
{
  return TWaveFileBuilder().Data(PcmData(frames)).Bytes();
}

TWaveFileBuilder& TWaveFileBuilder::Channels(int channels)
{
  m_channels = channels;
  return *this;
}

TWaveFileBuilder& TWaveFileBuilder::Rate(int rate)
{
  m_rate = rate;
  return *this;
}

TWaveFileBuilder& TWaveFileBuilder::Format(ESampleFormat format)
{
  m_format = format;
  return *this;
}

TWaveFileBuilder& TWaveFileBuilder::Form(EForm form)
{
  m_form = form;
  return *this;
}

TWaveFileBuilder& TWaveFileBuilder::Extensible(std::optional<quint32> mask)
{
  m_extensible = true;
  m_mask = mask;
  return *this;
}

TWaveFileBuilder& TWaveFileBuilder::Samples(int frames, const TSignal& signal)
{
  m_data.clear();
  const int bytes = BytesPerSample();
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < m_channels; ++c)
      AppendSample(m_data, m_format, bytes, signal(f, c));
  return *this;
}

TWaveFileBuilder& TWaveFileBuilder::Data(const QByteArray& bytes)
{
  m_data = bytes;
  return *this;
}

TWaveFileBuilder& TWaveFileBuilder::UnwrittenData(qint64 bytes)
{
  m_data.clear();
  m_unwrittenData = bytes;
  return *this;
}

TWaveFileBuilder& TWaveFileBuilder::WithoutFormatOrData()
{
  m_formatAndData = false;
  return *this;
}

TWaveFileBuilder& TWaveFileBuilder::FormatRecord(const QByteArray& payload)
{
  m_formatRecord = payload;
  m_hasFormatRecord = true;
  return *this;
}

TWaveFileBuilder& TWaveFileBuilder::Fact(quint32 frames)
{
  m_factFrames = frames;
  return *this;
}

TWaveFileBuilder& TWaveFileBuilder::ChunksBeforeFormat(const QByteArray& chunks)
{
  // Repeated calls add up in call order.
  m_beforeFormat += chunks;
  return *this;
}

TWaveFileBuilder& TWaveFileBuilder::ChunksBeforeData(const QByteArray& chunks)
{
  m_beforeData += chunks;
  return *this;
}

TWaveFileBuilder& TWaveFileBuilder::ChunksAfterData(const QByteArray& chunks)
{
  m_afterData += chunks;
  return *this;
}

TWaveFileBuilder& TWaveFileBuilder::DeclaredDataSize(quint32 bytes)
{
  m_declaredDataSize = bytes;
  return *this;
}

TWaveFileBuilder& TWaveFileBuilder::RiffSizeDelta(qint64 delta)
{
  m_riffSizeDelta = delta;
  return *this;
}

int TWaveFileBuilder::BytesPerSample() const
{
  switch (m_format) {
  case ESampleFormat::kUnsigned8:
    return 1;
  case ESampleFormat::kInt16:
    return 2;
  case ESampleFormat::kInt24:
    return 3;
  case ESampleFormat::kInt32:
  case ESampleFormat::kFloat32:
    return 4;
  case ESampleFormat::kFloat64:
    return 8;
  }
  return 2;
}

QByteArray TWaveFileBuilder::FormatPayload() const
{
  if (m_hasFormatRecord)
    return m_formatRecord;
  const quint16 bits = quint16(8 * BytesPerSample());
  const quint16 channels = quint16(m_channels);
  // WAVE_FORMAT_IEEE_FLOAT or WAVE_FORMAT_PCM, as tag or as sub-format.
  const quint16 code = IsFloat(m_format) ? 3 : 1;
  if (!m_extensible)
    return FmtPayload(code, channels, quint32(m_rate), bits);
  // One bit per channel from the lowest: 2 channels give 0x3, 6 give 0x3F. The 64-bit shift keeps
  // 32 channels defined.
  const quint32 mask = m_mask.value_or(quint32((uint64_t(1) << m_channels) - 1));
  return ExtensiblePayload(channels, quint32(m_rate), bits, bits, mask, code);
}

qint64 TWaveFileBuilder::DataSize() const
{
  return m_unwrittenData >= 0 ? m_unwrittenData : m_data.size();
}

QByteArray TWaveFileBuilder::Bytes() const
{
  // Returns before the form is looked at, so the result is plain RIFF.
  if (!m_formatAndData)
    return WaveFile(m_beforeFormat, m_riffSizeDelta);
  const bool rf64 = m_form == EForm::kRf64 || m_form == EForm::kRf64WithoutDs64;
  const qint64 dataSize = DataSize();
  QByteArray chunks = m_beforeFormat + RawChunk("fmt ", FormatPayload());
  if (m_factFrames >= 0)
    chunks += RawChunk("fact", U32(quint32(m_factFrames)));
  chunks += m_beforeData;
  // An explicit size wins over the RF64 marker, which wins over the real size.
  const qint64 declared = m_declaredDataSize >= 0 ? m_declaredDataSize : rf64 ? kSeeDs64 : dataSize;
  // Nothing may follow the header of unwritten data, since WriteTo() lays the audio at the end;
  // m_afterData is left out then.
  if (m_unwrittenData >= 0)
    chunks += QByteArray("data", 4) + U32(quint32(declared));
  else
    chunks += RawChunk("data", m_data, declared) + m_afterData;

  QByteArray slot;
  if (m_form == EForm::kRiffWithRoomForDs64)
    slot = RawChunk("JUNK", QByteArray(kDs64Payload, '\0'));
  // The pad byte counts too: 5 bytes of audio take 6.
  const qint64 unwritten = m_unwrittenData >= 0 ? m_unwrittenData + (m_unwrittenData & 1) : 0;
  // "WAVE" (4) and the whole "ds64" chunk (28 + 8) come to 40 before the other chunks; only kRf64
  // uses this sum.
  const qint64 riffSize = 4 + kDs64Payload + 8 + chunks.size() + unwritten + m_riffSizeDelta;
  if (m_form == EForm::kRf64) {
    // Block align sits 12 bytes into the payload, after tag, channels, rate and byte rate (2 + 2 +
    // 4 + 4).
    const int blockAlign = qFromLittleEndian<quint16>(FormatPayload().constData() + 12);
    slot = RawChunk("ds64", U64(quint64(riffSize)) + U64(quint64(dataSize)) +
                                U64(quint64(blockAlign > 0 ? dataSize / blockAlign : 0)) + U32(0));
  }
  // WaveFile() counts only the bytes it is handed, so the unwritten audio goes in through the
  // delta.
  if (!rf64)
    return WaveFile(slot + chunks, m_riffSizeDelta + unwritten);
  return QByteArray("RF64", 4) + U32(kSeeDs64) + QByteArray("WAVE", 4) + slot + chunks;
}

bool TWaveFileBuilder::WriteTo(const QString& path) const
{
  QFile file(path);
  const QByteArray bytes = Bytes();
  // Opening for writing empties an old file, so the resize below only lengthens it and the gap
  // reads as zeros.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
    return false;
  // The audio and its pad byte, as the sizes count them.
  return m_unwrittenData < 0 || file.resize(bytes.size() + m_unwrittenData + (m_unwrittenData & 1));
}
