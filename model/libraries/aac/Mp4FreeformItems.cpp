#include "model/libraries/aac/Mp4FreeformItems.h"

#include <QFile>
#include <QtEndian>

#include <optional>

namespace {

constexpr char kFreeformKey[] = "----:";
// A movie box of an audio file far larger than this is no box to rewrite.
constexpr qint64 kLargestMovieBox = 256 << 20;

struct TBoxAt
{
  QByteArray type;
  int start = 0;   // of the header
  int payload = 0; // of the payload
  int end = 0;
};

std::optional<TBoxAt> BoxAt(const QByteArray& bytes, int offset, int end)
{
  if (end - offset < 8)
    return std::nullopt;
  const auto* at = reinterpret_cast<const uchar*>(bytes.constData() + offset);
  quint64 size = qFromBigEndian<quint32>(at);
  int header = 8;
  if (size == 1) {
    if (end - offset < 16)
      return std::nullopt;
    size = qFromBigEndian<quint64>(at + 8);
    header = 16;
  } else if (size == 0) {
    size = quint64(end - offset);
  }
  if (size < quint64(header) || size > quint64(end - offset))
    return std::nullopt;
  return TBoxAt{bytes.mid(offset + 4, 4), offset, offset + header, offset + int(size)};
}

// The child of the type among the boxes of [from, end); none when absent,
// and a failed read when a box does not fit.
std::optional<std::optional<TBoxAt>> FindChild(const QByteArray& bytes, int from, int end, const char* type)
{
  for (int offset = from; offset < end;) {
    const std::optional<TBoxAt> box = BoxAt(bytes, offset, end);
    if (!box)
      return std::nullopt;
    if (box->type == type)
      return box;
    offset = box->end;
  }
  return std::optional<TBoxAt>();
}

QByteArray Box(const char* type, const QByteArray& payload)
{
  QByteArray box(4, '\0');
  qToBigEndian<quint32>(quint32(8 + payload.size()), box.data());
  return box + QByteArray(type, 4) + payload;
}

QByteArray FullBox(const char* type, quint32 versionAndFlags, const QByteArray& payload)
{
  QByteArray head(4, '\0');
  qToBigEndian<quint32>(versionAndFlags, head.data());
  return Box(type, head + payload);
}

QByteArray ItemBytes(const TMp4FreeformItem& item)
{
  // A data box of type 1 (UTF-8 text) in locale 0.
  return Box("----", FullBox("mean", 0, item.space) + FullBox("name", 0, item.name) +
                         FullBox("data", 1, QByteArray(4, '\0') + item.text));
}

// The payload with the child box of the type grown by what add makes of
// its payload (the child made from an empty payload where it is missing);
// children start at first. Empty when the boxes do not read.
template <class TAdd> QByteArray GrowChild(const QByteArray& payload, int first, const char* type, TAdd add)
{
  const auto found = FindChild(payload, first, payload.size(), type);
  if (!found)
    return {};
  if (!*found) {
    const QByteArray child = add(QByteArray());
    return child.isEmpty() ? QByteArray() : payload + child;
  }
  const TBoxAt& box = **found;
  const QByteArray child = add(payload.mid(box.payload, box.end - box.payload));
  if (child.isEmpty())
    return {};
  return payload.left(box.start) + child + payload.mid(box.end);
}

} // namespace

QList<TMp4FreeformItem> Mp4FreeformItemsOf(const TAacTagAtoms& atoms)
{
  QList<TMp4FreeformItem> items;
  for (auto it = atoms.cbegin(); it != atoms.cend(); ++it) {
    if (!it.key().startsWith(kFreeformKey) || it.value().isEmpty())
      continue;
    const QByteArray rest = it.key().mid(int(sizeof kFreeformKey) - 1);
    const int colon = rest.indexOf(':');
    if (colon <= 0 || colon + 1 >= rest.size())
      continue;
    items.append({rest.left(colon), rest.mid(colon + 1), it.value()});
  }
  return items;
}

QByteArray MovieWithFreeformItems(const QByteArray& movie, const QList<TMp4FreeformItem>& items)
{
  QByteArray added;
  for (const TMp4FreeformItem& item : items)
    added += ItemBytes(item);
  const auto itemList = [&](const QByteArray& list) { return Box("ilst", list + added); };
  const auto metadata = [&](const QByteArray& meta) {
    // A full box: its version and flags come before its children.
    if (meta.isEmpty())
      return FullBox("meta", 0,
                     FullBox("hdlr", 0, QByteArray(4, '\0') + "mdirappl" + QByteArray(9, '\0')) +
                         itemList({}));
    const QByteArray grown = meta.size() < 4 ? QByteArray() : GrowChild(meta, 4, "ilst", itemList);
    return grown.isEmpty() ? QByteArray() : Box("meta", grown);
  };
  const auto userData = [&](const QByteArray& data) {
    const QByteArray grown = GrowChild(data, 0, "meta", metadata);
    return grown.isEmpty() ? QByteArray() : Box("udta", grown);
  };
  return GrowChild(movie, 0, "udta", userData);
}

bool AddMp4FreeformItems(const char* path, const QList<TMp4FreeformItem>& items)
{
  if (items.isEmpty())
    return true;
  QFile file(QFile::decodeName(path));
  if (!file.open(QIODevice::ReadWrite))
    return false;
  const qint64 size = file.size();
  for (qint64 offset = 0; offset + 8 <= size;) {
    if (!file.seek(offset))
      return false;
    const QByteArray header = file.read(16).leftJustified(16, '\0');
    quint64 length = qFromBigEndian<quint32>(header.constData());
    qint64 headerSize = 8;
    if (length == 1) {
      length = qFromBigEndian<quint64>(header.constData() + 8);
      headerSize = 16;
    } else if (length == 0) {
      length = quint64(size - offset);
    }
    if (length < quint64(headerSize) || length > quint64(size - offset))
      return false;
    if (header.mid(4, 4) != "moov") {
      offset += qint64(length);
      continue;
    }
    // Only the last box can grow without moving what lies behind it.
    if (offset + qint64(length) != size || qint64(length) > kLargestMovieBox ||
        !file.seek(offset + headerSize))
      return false;
    const QByteArray movie = file.read(qint64(length) - headerSize);
    if (movie.size() != qint64(length) - headerSize)
      return false;
    const QByteArray grown = MovieWithFreeformItems(movie, items);
    if (grown.isEmpty())
      return false;
    const QByteArray box = Box("moov", grown);
    return file.seek(offset) && file.write(box) == box.size() && file.flush();
  }
  return false;
}
