#pragma once
// MP4 tag atoms of AAC files and the ID3v2 tag that the metadata blob keeps
// for them, converted both ways. The codec hands over the atoms' values:
// UTF-8 texts, "trkn"/"disk" as at least 6 bytes (number in bytes 2-3,
// total in 4-5, big-endian), "tmpo" as 2 bytes, "covr" as picture file
// bytes; when writing it receives display texts and picture bytes. The atom
// tables are built once, on first use, from any thread; the conversions run
// on the threads that read and write AAC files.
#include "model/metadata/tags/TId3Tag.h"

#include <QByteArray>
#include <QMap>
#include <QMultiHash>

// Atom name (4 bytes; "©" is the single byte 0xA9) → values. A freeform
// item ("----") of the iTunes space is named by its key: the prefix and
// the item's name in UTF-8; its value is a UTF-8 text.
using TMp4Atoms = QMultiHash<QByteArray, QByteArray>;
constexpr char kMp4FreeformPrefix[] = "----:com.apple.iTunes:";
// The key of the freeform item of the name.
QByteArray Mp4FreeformKey(const QString& name);

const QMap<QByteArray, QByteArray>& Id3ToMp4AtomNames();
const QMap<QByteArray, QByteArray>& Mp4ToId3FrameIds();
void InitMp4AtomTables();

// The atom of a frame id, or empty.
QByteArray Mp4AtomForId3Frame(const QByteArray& id);
// The atoms of the ID3v2 tags found anywhere in the bytes.
TMp4Atoms Id3v2ToMp4Atoms(const QByteArray& bytes);
TMp4Atoms Id3TagToMp4Atoms(const TId3Tag& tag);
// A metadata blob with one "id3 " chunk, or an empty blob when no frame results.
QByteArray Mp4AtomsToId3Chunk(const TMp4Atoms& atoms);
