#pragma once
// The one maker of WAVE files for tests of every layer: a whole file from a
// channel count, a rate, a sample format and a signal, with an extensible
// header, extra chunks, the RF64 form, audio past 4 GiB left to a sparse
// file, or damaged fields on request; and the chunk-level pieces for tests
// that lay out a file by hand.
#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <functional>
#include <optional>

inline QByteArray U16(quint16 value)
{
  QByteArray bytes(2, '\0');
  qToLittleEndian<quint16>(value, bytes.data());
  return bytes;
}

inline QByteArray U32(quint32 value)
{
  QByteArray bytes(4, '\0');
  qToLittleEndian<quint32>(value, bytes.data());
  return bytes;
}

inline QByteArray U64(quint64 value)
{
  QByteArray bytes(8, '\0');
  qToLittleEndian<quint64>(value, bytes.data());
  return bytes;
}

// A chunk with its size field (declaredSize when not -1) and its pad byte.
QByteArray RawChunk(const char* id, const QByteArray& payload, qint64 declaredSize = -1);
// A "fmt " payload of 16 bytes; the block align counts whole bytes per sample.
QByteArray FmtPayload(quint16 tag, quint16 channels, quint32 rate, quint16 bits);
// A WAVE_FORMAT_EXTENSIBLE "fmt " payload of 40 bytes.
QByteArray ExtensiblePayload(quint16 channels, quint32 rate, quint16 bits, quint16 validBits, quint32 mask,
                             quint32 subFormat);
// "RIFF", its size, "WAVE", then the chunks; riffSizeDelta damages the size.
QByteArray WaveFile(const QByteArray& chunks, qint64 riffSizeDelta = 0);
// 16-bit PCM of a ramp, `frames` frames of `channels` channels.
QByteArray PcmData(int frames, int channels = 2);
// 16-bit stereo at 44100 Hz, `frames` frames of PcmData.
QByteArray SimpleWave(int frames = 100);

class TWaveFileBuilder
{
public:
  enum class ESampleFormat
  {
    kUnsigned8,
    kInt16,
    kInt24,
    kInt32,
    kFloat32,
    kFloat64,
  };
  // The file's outer form: plain RIFF; RIFF with a "JUNK" chunk first that
  // keeps room for "ds64" (as a writer that may pass 4 GiB leaves it); RF64,
  // whose 32-bit sizes say "see ds64" and whose "ds64" comes first; or RF64
  // without its "ds64" (a damaged file).
  enum class EForm
  {
    kRiff,
    kRiffWithRoomForDs64,
    kRf64,
    kRf64WithoutDs64,
  };
  // Sample values in -1..1 by frame and channel.
  using TSignal = std::function<double(int frame, int channel)>;

  TWaveFileBuilder& Channels(int channels);
  TWaveFileBuilder& Rate(int rate);
  TWaveFileBuilder& Format(ESampleFormat format);
  TWaveFileBuilder& Form(EForm form);
  // WAVE_FORMAT_EXTENSIBLE with this channel mask (any, 0 included); without
  // one, the first `channels` speakers.
  TWaveFileBuilder& Extensible(std::optional<quint32> mask = std::nullopt);
  // `frames` frames of the signal, converted to the sample format.
  TWaveFileBuilder& Samples(int frames, const TSignal& signal);
  // The data chunk's bytes as they are, for codec data or exact patterns.
  TWaveFileBuilder& Data(const QByteArray& bytes);
  // A data chunk of this many bytes whose audio is not held here: the sizes
  // count it, Bytes() ends with the data chunk's header, and WriteTo() makes
  // the file that long without writing the audio (a sparse file of zeros).
  TWaveFileBuilder& UnwrittenData(qint64 bytes);
  // Neither "fmt " nor "data": only the chunks given (a file no reader can
  // take as audio).
  TWaveFileBuilder& WithoutFormatOrData();
  // A whole "fmt " payload in place of the one the settings make (codecs).
  TWaveFileBuilder& FormatRecord(const QByteArray& payload);
  // A "fact" chunk of this frame count after "fmt ".
  TWaveFileBuilder& Fact(quint32 frames);
  // Extra chunks, as whole chunks (RawChunk), before "fmt ", between "fmt "
  // (or "fact") and "data", or after "data".
  TWaveFileBuilder& ChunksBeforeFormat(const QByteArray& chunks);
  TWaveFileBuilder& ChunksBeforeData(const QByteArray& chunks);
  TWaveFileBuilder& ChunksAfterData(const QByteArray& chunks);
  // Damaged fields for the tests of malformed headers.
  TWaveFileBuilder& DeclaredDataSize(quint32 bytes);
  TWaveFileBuilder& RiffSizeDelta(qint64 delta);

  int BytesPerSample() const;
  QByteArray FormatPayload() const;
  // The data chunk's size, written or not.
  qint64 DataSize() const;
  QByteArray Bytes() const;
  // Writes the file (with its unwritten data as a hole); false when it cannot.
  [[nodiscard]] bool WriteTo(const QString& path) const;

private:
  int m_channels = 2;
  int m_rate = 44100;
  ESampleFormat m_format = ESampleFormat::kInt16;
  EForm m_form = EForm::kRiff;
  qint64 m_unwrittenData = -1;
  bool m_formatAndData = true;
  bool m_extensible = false;
  std::optional<quint32> m_mask;
  QByteArray m_data;
  QByteArray m_formatRecord;
  bool m_hasFormatRecord = false;
  qint64 m_factFrames = -1;
  QByteArray m_beforeFormat;
  QByteArray m_beforeData;
  QByteArray m_afterData;
  qint64 m_declaredDataSize = -1;
  qint64 m_riffSizeDelta = 0;
};
