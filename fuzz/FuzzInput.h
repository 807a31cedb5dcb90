#pragma once
// What the fuzz entries share: input written to a file of the sandbox, and
// tagged streams sealed with a correct checksum so that the readers behind
// the check are reached.
#include "model/metadata/tags/Mp4Tags.h"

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
// The bytes as an XML tagged stream whose root carries the CRC of its
// content, as a written stream has it (added when the root has none).
QByteArray SealedXmlTaggedStream(const QByteArray& bytes);
// A short stereo 16-bit WAVE file (1000 frames at the rate), for the entries that need an audio file
// beside their input.
QByteArray FuzzSmallWaveFile(int rate = 44100);
inline QByteArray FuzzBytes(const uint8_t* data, size_t size)
{
  return QByteArray(reinterpret_cast<const char*>(data), int(size));
}

// MP4 tag atoms as bytes, each a 32-bit big-endian size (with the 8-byte
// head), its name and its value, as an MP4 file lays them out.
TMp4Atoms Mp4AtomsOfBytes(const QByteArray& bytes);
QByteArray Mp4AtomBytes(const TMp4Atoms& atoms);
