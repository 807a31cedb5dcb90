// The standard cue list: "cue " holds a count and 24-byte cue points (id,
// position, "data", chunk start 0, block start 0, sample offset); the
// "LIST"/"adtl" sub-chunks "labl", "note" and "ltxt" refer to a point by id.
// Written sub-chunk sizes count the pad byte, so every size written is even.
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarkerSequence.h"
#include "model/file/TMetaDataChunkList.h"
#include "model/metadata/riff/RiffMarkerChunks.h"
#include "model/metadata/riff/RiffMarkers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace RiffMarkers {

namespace {

constexpr int kSubChunkHeader = 8;
// A cue id and at least a text's zero byte.
constexpr quint32 kMinimumSubChunk = 5;
// Cue id, length and purpose of an "ltxt".
constexpr quint32 kRegionLengthBytes = 12;
// A cue point's sub-chunks are at most a label, a note and a region length.
constexpr int kSubChunksPerPoint = 3;

// The end type a start type is written with, or -1 for unpaired types.
qint32 WrittenPartnerType(qint32 type)
{
  switch (type) {
  case kMarkerCdTrackStart:
  case kMarkerLoopStart:
  case kMarkerExclusionStart:
  case kMarkerRegionStart:
  case kMarkerErrorStart:
  case kMarkerCorrectionStart:
    return type + 1;
  default:
    return -1;
  }
}

// These end types go in only as the partner of their start; error and
// correction ends stand alone as well.
bool IsWrittenOnlyAsPartner(qint32 type)
{
  return type == kMarkerTemporary || type == kMarkerCdTrackEnd || type == kMarkerLoopEnd ||
         type == kMarkerExclusionEnd || type == kMarkerRegionEnd;
}

void AppendSubChunk(QByteArray& list, const char* id, quint32 cueId, const QByteArray& rest)
{
  QByteArray content;
  AppendU32(content, cueId);
  content += rest;
  if (content.size() & 1)
    content.append('\0');
  list.append(id, 4);
  AppendU32(list, quint32(content.size()));
  list += content;
}

QByteArray Terminated(const QString& text)
{
  return text.toUtf8() + '\0';
}

QByteArray NoteText(const TMarker& marker, const TMarker* partner)
{
  QList<QByteArray> fields;
  const auto add = [&fields](const char* key, const QByteArray& value) { fields << key + ('=' + value); };
  const auto number = [](qint32 value) { return QByteArray::number(value); };
  const auto withoutTransient = [](qint32 flags) { return flags & ~qint32(kMarkerAddedLast); };
  if (marker.GetType() != 0)
    add("type", number(marker.GetType()));
  if (marker.GetExtra() != 0)
    add("extra", number(marker.GetExtra()));
  if (!marker.GetComment().isEmpty())
    add("comment", marker.GetComment().toUtf8());
  if (marker.GetFlags() != 0)
    add("flags", number(withoutTransient(marker.GetFlags())));
  if (partner) {
    add("name2", partner->GetName().toUtf8());
    add("type2", number(partner->GetType()));
    if (partner->GetExtra() != 0)
      add("extra2", number(partner->GetExtra()));
    if (!partner->GetComment().isEmpty())
      add("comment2", partner->GetComment().toUtf8());
    if (partner->GetFlags() != 0)
      add("flags2", number(withoutTransient(partner->GetFlags())));
  }
  return fields.join('|');
}

// A note value read the way strtoul reads it, kept in its low 32 bits, so a
// value written with a minus sign comes back as the same negative number.
qint32 NoteNumber(const QByteArray& value)
{
  const std::string text = value.toStdString();
  return qint32(quint32(std::strtoul(text.c_str(), nullptr, 10)));
}

// The text of a label or note: at most its size less 5 bytes, up to a zero.
QByteArray SubChunkText(const QByteArray& list, qint64 at, quint32 size)
{
  QByteArray text = list.mid(int(at + kSubChunkHeader + 4), int(size - kMinimumSubChunk));
  const int zero = text.indexOf('\0');
  return zero < 0 ? text : text.left(zero);
}

struct TCuePoint
{
  quint32 id = 0;
  std::unique_ptr<TMarker> marker;
  std::unique_ptr<TMarker> partner;

  TMarker& Partner()
  {
    if (!partner)
      partner = std::make_unique<TMarker>(QString(), QString(), marker->GetPosition());
    return *partner;
  }
};

// Applies the fields of a note; true when it held a type.
bool ApplyNote(const QByteArray& text, TCuePoint& point)
{
  bool typed = false;
  for (const QByteArray& field : text.split('|')) {
    // Only the first "=" separates, so a value keeps the ones it holds.
    const int equals = field.indexOf('=');
    if (equals < 0)
      continue;
    const QByteArray key = field.left(equals);
    const QByteArray value = field.mid(equals + 1);
    TMarker& marker = *point.marker;
    if (key == "type") {
      marker.SetType(SanitisedMarkerType(NoteNumber(value)));
      typed = true;
    } else if (key == "flags") {
      marker.SetFlags(NoteNumber(value));
    } else if (key == "extra") {
      marker.SetExtra(NoteNumber(value));
    } else if (key == "comment") {
      marker.SetComment(QString::fromUtf8(value));
    } else {
      TMarker& partner = point.Partner();
      if (key == "name2")
        partner.SetName(DecodeMarkerText(value));
      else if (key == "type2")
        partner.SetType(SanitisedMarkerType(NoteNumber(value)));
      else if (key == "flags2")
        partner.SetFlags(NoteNumber(value));
      else if (key == "extra2")
        partner.SetExtra(NoteNumber(value));
      else if (key == "comment2")
        partner.SetComment(QString::fromUtf8(value));
    }
  }
  return typed;
}

// Whether the sub-chunk at the offset is the point's and was used.
bool ConsumeSubChunk(const QByteArray& list, qint64 at, quint32 size, TCuePoint& point)
{
  if (ReadU32(list, at + kSubChunkHeader) != point.id)
    return false;
  const char* id = list.constData() + at;
  if (std::memcmp(id, "labl", 4) == 0) {
    QString name = DecodeMarkerText(SubChunkText(list, at, size));
    qint32 type = point.marker->GetType();
    if (TakeTypeTag(name, type))
      point.marker->SetType(type);
    point.marker->SetName(name);
    return true;
  }
  if (std::memcmp(id, "ltxt", 4) == 0) {
    if (size < kRegionLengthBytes || list.mid(int(at + kSubChunkHeader + 8), 4) != "rgn ")
      return false;
    const quint32 length = ReadU32(list, at + kSubChunkHeader + 4);
    if (point.partner)
      point.partner->SetPosition(point.partner->GetPosition() + length);
    else
      point.Partner().SetPosition(point.marker->GetPosition() + length);
    return true;
  }
  if (std::memcmp(id, "note", 4) == 0)
    return ApplyNote(SubChunkText(list, at, size), point);
  return false;
}

bool IsAssociatedDataList(const Riff::Chunk& chunk)
{
  return chunk.HasId("LIST") && chunk.size >= 4 && chunk.payload.startsWith("adtl");
}

// The "LIST"/"adtl" chunks of a file with their sub-chunks indexed by cue
// id, so that each cue point visits only its own sub-chunks: a file with
// many points and many sub-chunks costs no more than one walk over them.
// What the points use is cut out of the lists once they are all read.
class TAssociatedData
{
public:
  explicit TAssociatedData(TMetaDataChunkList& chunks) : m_chunks(chunks)
  {
    for (const auto& entry : chunks.Entries())
      if (IsAssociatedDataList(*entry))
        Index(*entry);
    // By cue id, each id's sub-chunks in the order they stand.
    m_byCueId.resize(m_subChunks.size());
    for (size_t i = 0; i < m_byCueId.size(); ++i)
      m_byCueId[i] = quint32(i);
    std::ranges::stable_sort(m_byCueId, {}, [this](quint32 i) { return m_subChunks[i].cueId; });
  }

  // The sub-chunks of the point, list by list and in their order; the walk
  // stops behind the list in which the point has used three.
  void Read(TCuePoint& point)
  {
    const int lists = int(m_lists.size());
    int consumed = 0;
    int walkedTo = lists - 1;
    // The classic algorithms: clang 14 cannot compile the range form of
    // equal_range over this library's subrange.
    const auto first =
        std::lower_bound(m_byCueId.begin(), m_byCueId.end(), point.id,
                         [this](quint32 index, quint32 id) { return m_subChunks[index].cueId < id; });
    const auto last = std::upper_bound(first, m_byCueId.end(), point.id, [this](quint32 id, quint32 index) {
      return id < m_subChunks[index].cueId;
    });
    if (first != last) {
      int current = -1;
      bool stopped = false;
      for (auto at = first; at != last; ++at) {
        const quint32 index = *at;
        TSubChunk& sub = m_subChunks[index];
        if (sub.list != current) {
          if (consumed >= kSubChunksPerPoint) {
            stopped = true;
            break;
          }
          current = sub.list;
        }
        if (!sub.consumed &&
            ConsumeSubChunk(m_lists[size_t(sub.list)].chunk->payload, sub.at, sub.size, point)) {
          sub.consumed = true;
          ++consumed;
        }
      }
      if (stopped || consumed >= kSubChunksPerPoint)
        walkedTo = current;
    }
    m_walkedLists = std::max(m_walkedLists, walkedTo + 1);
  }

  // Cuts the used sub-chunks out of their lists and removes the lists that
  // the points walked and left with nothing but their list type.
  void Finish()
  {
    for (auto sub = m_subChunks.rbegin(); sub != m_subChunks.rend(); ++sub) {
      if (!sub->consumed)
        continue;
      TList& list = m_lists[size_t(sub->list)];
      const qint64 span =
          std::min<qint64>(kSubChunkHeader + qint64(sub->size) + (sub->size & 1), list.end - sub->at);
      list.chunk->payload.remove(int(sub->at), int(span));
      list.chunk->size -= quint32(span);
    }
    for (int i = 0; i < m_walkedLists; ++i) {
      Riff::Chunk* chunk = m_lists[size_t(i)].chunk;
      if (chunk->size == 4)
        m_chunks.Entries().remove_if(
            [chunk](const std::unique_ptr<Riff::Chunk>& e) { return e.get() == chunk; });
    }
  }

private:
  struct TList
  {
    Riff::Chunk* chunk;
    qint64 end;
  };
  struct TSubChunk
  {
    quint32 cueId;
    int list;
    quint32 at;
    quint32 size;
    bool consumed = false;
  };

  // A sub-chunk too small to hold a cue id and a text, or running past the
  // list, ends the list's walk.
  void Index(Riff::Chunk& chunk)
  {
    const int list = int(m_lists.size());
    const qint64 end = std::min<qint64>(chunk.size, chunk.payload.size());
    m_lists.push_back({&chunk, end});
    qint64 at = 4;
    while (at + kSubChunkHeader <= end) {
      const quint32 size = ReadU32(chunk.payload, at + 4);
      if (size < kMinimumSubChunk || at + kSubChunkHeader + qint64(size) > end)
        break;
      m_subChunks.push_back({ReadU32(chunk.payload, at + kSubChunkHeader), list, quint32(at), size});
      at += std::min<qint64>(kSubChunkHeader + qint64(size) + (size & 1), end - at);
    }
  }

  TMetaDataChunkList& m_chunks;
  std::vector<TList> m_lists;
  std::vector<TSubChunk> m_subChunks;
  std::vector<quint32> m_byCueId; // indexes into m_subChunks
  int m_walkedLists = 0;
};

} // namespace

QList<QByteArray> BuildCueChunks(const TMarkerSequence& markers)
{
  QByteArray points;
  QByteArray adtl("adtl");
  quint32 id = 1;
  for (int i = 0; i < markers.Count(); ++i) {
    const TMarker& marker = *markers.At(i);
    if (!marker.IsPersistent() || IsWrittenOnlyAsPartner(marker.GetType()))
      continue;
    const qint32 partnerType = WrittenPartnerType(marker.GetType());
    const TMarker* partner = partnerType < 0 ? nullptr
                                             : markers.FindAtOrAfter(marker.GetPosition(), nullptr, false,
                                                                     MarkerTypeBit(partnerType));
    const quint32 position = quint32(marker.GetPosition());
    AppendU32(points, id);
    AppendU32(points, position);
    points.append("data", 4);
    AppendU32(points, 0);
    AppendU32(points, 0);
    AppendU32(points, position);
    AppendSubChunk(adtl, "labl", id, Terminated(marker.GetName()));
    const QByteArray note = NoteText(marker, partner);
    if (!note.isEmpty())
      AppendSubChunk(adtl, "note", id, note + '\0');
    if (partner) {
      QByteArray region;
      AppendU32(region, quint32(partner->GetPosition() - marker.GetPosition()));
      region.append("rgn ", 4);
      region.append(8, '\0'); // country, language, dialect, code page
      AppendSubChunk(adtl, "ltxt", id, region);
    }
    ++id;
  }
  if (points.isEmpty())
    return {};
  QByteArray cue("cue ");
  AppendU32(cue, quint32(4 + points.size()));
  AppendU32(cue, id - 1);
  QByteArray list("LIST");
  AppendU32(list, quint32(adtl.size()));
  return {cue + points, list + adtl};
}

TMarkerList ReadCuePoints(const QByteArray& content, TMetaDataChunkList& chunks)
{
  TMarkerList markers;
  // A count larger than the chunk holds is cut to the points present.
  const qint64 present = content.size() < 4 ? 0 : (content.size() - 4) / kCuePointSize;
  const qint64 count = std::min<qint64>(ReadU32(content, 0), present);
  TAssociatedData associated(chunks);
  for (qint64 i = 0; i < count; ++i) {
    const qint64 at = 4 + i * kCuePointSize;
    if (content.mid(int(at + 8), 4) != "data" || ReadU32(content, at + 12) != 0 ||
        ReadU32(content, at + 16) != 0)
      continue;
    const quint32 sampleOffset = ReadU32(content, at + 20);
    TCuePoint point;
    point.id = ReadU32(content, at);
    point.marker = std::make_unique<TMarker>(QString(), QString(),
                                             sampleOffset != 0 ? sampleOffset : ReadU32(content, at + 4));
    associated.Read(point);
    markers.push_back(std::move(point.marker));
    if (point.partner)
      markers.push_back(std::move(point.partner));
  }
  associated.Finish();
  return markers;
}

} // namespace RiffMarkers
