#pragma once
// What the readers and writers of the marker chunks share: the byte helpers,
// the record layouts and one reader per chunk kind.
#include "model/audio/TMarker.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class TMetaDataChunkList;
namespace Riff {
struct Chunk;
}

namespace RiffMarkers {

using TMarkerList = std::vector<std::unique_ptr<TMarker>>;

constexpr int kCuePointSize = 24;
constexpr int kR64mRecordSize = 320;
// Identifies the record extension that carries type, flags, extra value and
// comment, "{4B846ADB-C691-4FDB-86C6-FE31AD6B44F8}" in RFC 4122 byte order.
extern const QByteArray kR64mExtensionId;

// A 32-bit little-endian value, 0 when it lies outside the bytes.
quint32 ReadU32(const QByteArray& bytes, qint64 offset);
void AppendU32(QByteArray& bytes, quint32 value);
// The bytes of the chunk its size declares, never more than it holds; with
// padded, the pad byte of an odd size counts when present.
QByteArray ChunkContent(const Riff::Chunk& chunk, bool padded = false);
// A file's type number, or 0 (generic) for a value no marker can have.
qint32 SanitisedMarkerType(qint64 type);
// Label and note texts are UTF-8 when they are valid UTF-8; anything else is
// taken as Windows-1252, the 8-bit code page that other programs' labels use.
QString DecodeMarkerText(const QByteArray& bytes);

// The markers each chunk kind gives, in the order they are to be added.
TMarkerList ReadR64mRecords(const QByteArray& content);
// Removes from the list the "adtl" sub-chunks of the cue points it reads.
TMarkerList ReadCuePoints(const QByteArray& content, TMetaDataChunkList& chunks);
TMarkerList ReadCartTimers(const QByteArray& content);

} // namespace RiffMarkers
