#include "model/file/Mpeg4AudioCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>

#include <optional>

namespace {

// The movie box of a long file holds tables of every packet; one far larger
// than any sound track needs is no movie box to read.
constexpr qint64 kLargestMovieBox = 64 << 20;

struct TBox
{
  QByteArray type;
  qint64 start = 0; // of the payload
  qint64 size = 0;  // of the payload
};

// The box that starts at offset within [offset, end) of the bytes; none when
// its header or its size does not fit.
std::optional<TBox> BoxAt(const QByteArray& bytes, qint64 offset, qint64 end)
{
  if (end - offset < 8)
    return std::nullopt;
  const auto* at = reinterpret_cast<const uchar*>(bytes.constData() + offset);
  quint64 size = qFromBigEndian<quint32>(at);
  qint64 header = 8;
  if (size == 1) {
    if (end - offset < 16)
      return std::nullopt;
    size = qFromBigEndian<quint64>(at + 8);
    header = 16;
  } else if (size == 0) {
    size = quint64(end - offset); // to the end of its container
  }
  if (size < quint64(header) || size > quint64(end - offset))
    return std::nullopt;
  return TBox{bytes.mid(int(offset) + 4, 4), offset + header, qint64(size) - header};
}

// The first box of the type among the boxes inside within.
std::optional<TBox> FindBox(const QByteArray& bytes, const TBox& within, const char* type)
{
  const qint64 end = within.start + within.size;
  for (qint64 offset = within.start; offset < end;) {
    const std::optional<TBox> box = BoxAt(bytes, offset, end);
    if (!box)
      return std::nullopt;
    if (box->type == type)
      return box;
    offset = box->start + box->size;
  }
  return std::nullopt;
}

// Follows the path of box types down from within.
std::optional<TBox> FindPath(const QByteArray& bytes, TBox within, std::initializer_list<const char*> path)
{
  for (const char* type : path) {
    const std::optional<TBox> box = FindBox(bytes, within, type);
    if (!box)
      return std::nullopt;
    within = *box;
  }
  return within;
}

// The sample entry type of the track when it is a sound track.
QByteArray SoundCodecOfTrack(const QByteArray& bytes, const TBox& track)
{
  const std::optional<TBox> handler = FindPath(bytes, track, {"mdia", "hdlr"});
  // version and flags, a predefined word, then the handler type.
  if (!handler || handler->size < 12 || bytes.mid(int(handler->start) + 8, 4) != "soun")
    return {};
  const std::optional<TBox> entries = FindPath(bytes, track, {"mdia", "minf", "stbl", "stsd"});
  // version and flags, the entry count, then the first entry's box.
  if (!entries || entries->size < 8)
    return {};
  const std::optional<TBox> entry = BoxAt(bytes, entries->start + 8, entries->start + entries->size);
  return entry ? entry->type : QByteArray();
}

// The movie box's payload, read from the top-level boxes of the file.
QByteArray MovieBox(QIODevice& file)
{
  const qint64 fileSize = file.size();
  bool first = true;
  for (qint64 offset = 0; offset + 8 <= fileSize;) {
    if (!file.seek(offset))
      return {};
    const QByteArray header = file.read(16);
    const std::optional<TBox> box = BoxAt(header + QByteArray(8, '\0'), 0, fileSize - offset);
    if (!box || (first && box->type != "ftyp"))
      return {};
    first = false;
    if (box->type == "moov") {
      if (box->size > kLargestMovieBox || !file.seek(offset + box->start))
        return {};
      const QByteArray payload = file.read(box->size);
      return payload.size() == box->size ? payload : QByteArray();
    }
    offset += box->start + box->size;
  }
  return {};
}

QString CodecName(const QByteArray& type)
{
  static const struct
  {
    const char* type;
    const char* name;
  } kNames[] = {{"alac", "ALAC (Apple Lossless)"},
                {"ac-3", "AC-3"},
                {"ec-3", "E-AC-3"},
                {"Opus", "Opus"},
                {"fLaC", "FLAC"},
                {".mp3", "MP3"},
                {"samr", "AMR"},
                {"lpcm", "PCM"},
                {"sowt", "PCM"},
                {"twos", "PCM"}};
  for (const auto& known : kNames)
    if (type == known.type)
      return QString::fromLatin1(known.name);
  QString printable;
  for (const char c : type)
    printable += c >= 0x20 && c < 0x7f ? QChar::fromLatin1(c) : QChar('?');
  return printable;
}

} // namespace

QByteArray Mpeg4AudioCodec(QIODevice& file)
{
  const QByteArray movie = MovieBox(file);
  for (qint64 offset = 0; offset < movie.size();) {
    const std::optional<TBox> box = BoxAt(movie, offset, movie.size());
    if (!box)
      return {};
    if (box->type == "trak")
      if (QByteArray codec = SoundCodecOfTrack(movie, *box); !codec.isEmpty())
        return codec;
    offset = box->start + box->size;
  }
  return {};
}

QString UnreadMpeg4CodecText(const TFileName& name)
{
  QFile file(name.qString());
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QByteArray codec = Mpeg4AudioCodec(file);
  if (codec.isEmpty() || codec == "mp4a")
    return {};
  return QCoreApplication::translate(
             "QFile", "The file holds audio of the codec \"%1\", which cannot be read: of MPEG-4 "
                      "files only AAC is read.\n(%2)")
      .arg(CodecName(codec), name.FormatForMessage());
}
