#pragma once
// What the fuzz entries share: input written to a file of the sandbox, and
// tagged streams sealed with a correct checksum so that the readers behind
// the check are reached.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Writes the bytes to a file of that title in the sandbox's input folder and
// answers its full name.
QString FuzzInputFile(const QString& title, const uint8_t* data, size_t size);
QString FuzzInputFile(const QString& title, const QByteArray& bytes);
// The bytes as a binary tagged stream whose last four bytes hold the CRC of
// the rest, as a written stream has them.
QByteArray SealedTaggedStream(const uint8_t* data, size_t size);
inline QByteArray FuzzBytes(const uint8_t* data, size_t size)
{
  return QByteArray(reinterpret_cast<const char*>(data), int(size));
}
