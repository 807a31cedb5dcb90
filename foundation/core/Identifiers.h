#pragma once

#include <QByteArray>
#include <QString>

// A new random UUID as text, without braces ("1b4e28ba-2fa1-11d2-883f-0016d3cca427").
QString NewUuid();

// The CRC-32 (zlib's) of a block, continuing from crc (0 for a new sum).
quint32 ComputeCrc32(const void* data, qint64 size, quint32 crc = 0);
quint32 ComputeCrc32(const QByteArray& data, quint32 crc = 0);
