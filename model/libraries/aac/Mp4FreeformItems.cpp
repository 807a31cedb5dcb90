#include "model/libraries/aac/Mp4FreeformItems.h"

#include "model/file/Mpeg4Boxes.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr char kFreeformKey[] = "----:";
// A movie box of an audio file far larger than this is no box to rewrite.
constexpr qint64 kLargestMovieBox = 256 << 20;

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
  const auto found = FindMpeg4Box(payload, first, payload.size(), type);
  if (!found)
    return {};
  if (!*found) {
    const QByteArray child = add(QByteArray());
    return child.isEmpty() ? QByteArray() : payload + child;
  }
  const TMpeg4Box& box = **found;
  const QByteArray child = add(payload.mid(int(box.payload), int(box.end - box.payload)));
  if (child.isEmpty())
    return {};
  return payload.left(int(box.start)) + child + payload.mid(int(box.end));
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

QByteArray MovieBoxWithFreeformItems(const QByteArray& movie, const QList<TMp4FreeformItem>& items)
{
  const std::optional<TMpeg4Box> box = Mpeg4BoxAt(movie, 0, movie.size());
  if (!box || box->type != "moov" || box->end != movie.size())
    return {};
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
  const QByteArray grown = GrowChild(movie.mid(int(box->payload)), 0, "udta", userData);
  return grown.isEmpty() ? QByteArray() : Box("moov", grown);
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
    const std::optional<TMpeg4Box> box = Mpeg4BoxAt(file.read(16), 0, size - offset);
    if (!box)
      return false;
    if (box->type != "moov") {
      offset += box->end;
      continue;
    }
    // Only the last box can grow without moving what lies behind it.
    if (offset + box->end != size || box->end > kLargestMovieBox || !file.seek(offset))
      return false;
    const QByteArray grown = MovieBoxWithFreeformItems(file.read(box->end), items);
    return !grown.isEmpty() && file.seek(offset) && file.write(grown) == grown.size() && file.flush();
  }
  return false;
}
