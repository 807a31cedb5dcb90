#pragma once
// Chunk lists, marker sequences and their comparison for the marker tests.
#include "foundation/testkit/TWaveFileBuilder.h"
#include "model/audio/TMarkerSequence.h"
#include "model/audio/tests/TestAudioCorePreferences.h"
#include "model/file/TMetaDataChunkList.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>
#include <cstring>
#include <ostream>
#include <tuple>
#include <vector>

// The chunk list the WAVE reader makes of these chunks: each payload padded
// to an even length, the list type copied for "LIST" chunks.
inline void AppendChunks(TMetaDataChunkList& list, const QList<QByteArray>& chunks)
{
  for (const QByteArray& bytes : chunks) {
    const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + 4);
    auto chunk = std::make_unique<Riff::Chunk>(bytes.constData(), size);
    chunk->payload = bytes.mid(8);
    if (chunk->payload.size() & 1)
      chunk->payload.append('\0');
    if (chunk->HasId("LIST") && chunk->payload.size() >= 4)
      std::memcpy(chunk->listType, chunk->payload.constData(), 4);
    list.Append(std::move(chunk));
  }
}

// The ids (with list types) of the list's chunks, in order.
inline QList<QByteArray> ChunkIds(const TMetaDataChunkList& list)
{
  QList<QByteArray> ids;
  for (const auto& chunk : list.Entries())
    ids << (chunk->HasId("LIST") ? QByteArray(chunk->id, 4) + "/" + chunk->payload.left(4)
                                 : QByteArray(chunk->id, 4));
  return ids;
}

struct TMarkerRow
{
  frame_t position;
  qint32 type;
  QString name;
  QString comment;
  qint32 flags = 0;
  qint32 extra = 0;

  bool operator==(const TMarkerRow& o) const
  {
    return std::tie(position, type, name, comment, flags, extra) ==
           std::tie(o.position, o.type, o.name, o.comment, o.flags, o.extra);
  }
};

inline std::ostream& operator<<(std::ostream& out, const TMarkerRow& row)
{
  return out << "{" << row.position << ", " << row.type << ", \"" << row.name.toStdString() << "\", \""
             << row.comment.toStdString() << "\", " << row.flags << ", " << row.extra << "}";
}

inline std::vector<TMarkerRow> RowsOf(const TMarkerSequence& markers)
{
  std::vector<TMarkerRow> rows;
  for (int i = 0; i < markers.Count(); ++i) {
    const TMarker& m = *markers.At(i);
    rows.push_back({m.GetPosition(), m.GetType(), m.GetName(), m.GetComment(), m.GetFlags(), m.GetExtra()});
  }
  return rows;
}

inline TMarkerSequence SequenceOf(const std::vector<TMarkerRow>& rows)
{
  TMarkerSequence markers;
  for (const TMarkerRow& r : rows)
    markers.InsertSorted(std::make_unique<TMarker>(r.name, r.comment, r.position, r.type, r.flags, r.extra));
  return markers;
}

// Error and correction markers are saved while this lives.
class TSavedErrorMarkers : public TRestoredAudioCorePreferences
{
public:
  TSavedErrorMarkers() { AudioCorePreferences().SetSavesErrorMarkers(true); }
};
