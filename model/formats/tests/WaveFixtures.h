#pragma once
// Hand-built RIFF/WAVE and AU files for the reader tests.
#include <QByteArray>
#include <QtEndian>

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

inline QByteArray Be32(quint32 value)
{
  QByteArray bytes(4, '\0');
  qToBigEndian<quint32>(value, bytes.data());
  return bytes;
}

inline QByteArray RawChunk(const char* id, const QByteArray& payload, qint64 declaredSize = -1)
{
  QByteArray chunk(id, 4);
  chunk += U32(quint32(declaredSize >= 0 ? declaredSize : payload.size()));
  chunk += payload;
  if (payload.size() & 1)
    chunk += '\0';
  return chunk;
}

inline QByteArray FmtPayload(quint16 tag, quint16 channels, quint32 rate, quint16 bits)
{
  const quint16 block = quint16(channels * ((bits + 7) / 8));
  return U16(tag) + U16(channels) + U32(rate) + U32(rate * block) + U16(block) + U16(bits);
}

inline QByteArray ExtensiblePayload(quint16 channels, quint32 rate, quint16 bits, quint16 validBits,
                                    quint32 mask, quint32 subFormat)
{
  static const char kTail[12] = {0x00, 0x00,       0x10, 0x00, char(0x80), 0x00,
                                 0x00, char(0xAA), 0x00, 0x38, char(0x9B), 0x71};
  return FmtPayload(0xFFFE, channels, rate, bits) + U16(22) + U16(validBits) + U32(mask) + U32(subFormat) +
         QByteArray(kTail, 12);
}

// A RIFF/WAVE file from its chunks; riffSizeDelta changes the RIFF size.
inline QByteArray WaveFile(const QByteArray& chunks, qint64 riffSizeDelta = 0)
{
  return QByteArray("RIFF", 4) + U32(quint32(4 + chunks.size() + riffSizeDelta)) + QByteArray("WAVE", 4) +
         chunks;
}

// 16-bit stereo PCM at 44100 Hz with `frames` frames of a ramp.
inline QByteArray PcmData(int frames, int channels = 2)
{
  QByteArray data;
  for (int i = 0; i < frames * channels; ++i)
    data += U16(quint16(i * 37));
  return data;
}

inline QByteArray SimpleWave(int frames = 100)
{
  return WaveFile(RawChunk("fmt ", FmtPayload(1, 2, 44100, 16)) + RawChunk("data", PcmData(frames)));
}

inline QByteArray AuFile(qint32 offset, qint32 size, qint32 encoding, qint32 rate, qint32 channels,
                         const QByteArray& data)
{
  QByteArray bytes(".snd", 4);
  bytes += Be32(quint32(offset)) + Be32(quint32(size)) + Be32(quint32(encoding)) + Be32(quint32(rate)) +
           Be32(quint32(channels));
  bytes += QByteArray(std::max(0, offset - 24), '\0');
  return bytes + data;
}
