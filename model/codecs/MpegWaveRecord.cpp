/*
 * Stores the fields at fixed offsets in little-endian order, whatever the host's byte order; bytes
 * 32 to 39 keep what the caller put there.
 */
#include "model/codecs/MpegWaveRecord.h"

#include <QtEndian>

void WriteMpegWaveRecord(unsigned char* record, const TMpegWaveRecordFields& fields)
{
  qToLittleEndian<quint16>(0x0050, record);
  qToLittleEndian<quint16>(fields.channels, record + 2);
  qToLittleEndian<quint32>(fields.sampleRate, record + 4);
  qToLittleEndian<quint32>(fields.bytesPerSecond, record + 8);
  qToLittleEndian<quint16>(fields.blockAlign, record + 12);
  qToLittleEndian<quint16>(0, record + 14);
  // The bytes that follow the 18-byte basic Wave header: 40 - 18 = 22.
  qToLittleEndian<quint16>(22, record + 16);
  qToLittleEndian<quint16>(fields.layer, record + 18);
  qToLittleEndian<quint32>(fields.bitRate, record + 20);
  qToLittleEndian<quint16>(fields.mode, record + 24);
  qToLittleEndian<quint16>(fields.modeExtension, record + 26);
  qToLittleEndian<quint16>(0, record + 28);
  qToLittleEndian<quint16>(fields.flags, record + 30);
}
