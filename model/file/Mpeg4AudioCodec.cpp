#include "model/file/Mpeg4AudioCodec.h"

#include "foundation/core/TFile.h"
#include "model/file/Mpeg4Boxes.h"

#include <QCoreApplication>
#include <QFile>

#include <optional>

namespace {

// The movie box of a long file holds tables of every packet; one far larger
// than any sound track needs is no movie box to read.
constexpr qint64 kLargestMovieBox = 64 << 20;

// Follows the path of box types down from within; none when a box of the
// path is missing or does not fit.
std::optional<TMpeg4Box> FindPath(const QByteArray& bytes, TMpeg4Box within,
                                  std::initializer_list<const char*> path)
{
  for (const char* type : path) {
    const auto found = FindMpeg4Box(bytes, within.payload, within.end, type);
    if (!found || !*found)
      return std::nullopt;
    within = **found;
  }
  return within;
}

// The sample entry type of the track when it is a sound track.
QByteArray SoundCodecOfTrack(const QByteArray& bytes, const TMpeg4Box& track)
{
  const std::optional<TMpeg4Box> handler = FindPath(bytes, track, {"mdia", "hdlr"});
  // version and flags, a predefined word, then the handler type.
  if (!handler || handler->end - handler->payload < 12 || bytes.mid(int(handler->payload) + 8, 4) != "soun")
    return {};
  const std::optional<TMpeg4Box> entries = FindPath(bytes, track, {"mdia", "minf", "stbl", "stsd"});
  // version and flags, the entry count, then the first entry's box.
  if (!entries)
    return {};
  const std::optional<TMpeg4Box> entry = Mpeg4BoxAt(bytes, entries->payload + 8, entries->end);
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
    // The box's header, in a file of which it is the start.
    const std::optional<TMpeg4Box> box = Mpeg4BoxAt(file.read(16), 0, fileSize - offset);
    if (!box || (first && box->type != "ftyp"))
      return {};
    first = false;
    if (box->type == "moov") {
      const qint64 size = box->end - box->payload;
      if (size > kLargestMovieBox || !file.seek(offset + box->payload))
        return {};
      const QByteArray payload = file.read(size);
      return payload.size() == size ? payload : QByteArray();
    }
    offset += box->end;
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
    const std::optional<TMpeg4Box> box = Mpeg4BoxAt(movie, offset, movie.size());
    if (!box)
      return {};
    if (box->type == "trak")
      if (QByteArray codec = SoundCodecOfTrack(movie, *box); !codec.isEmpty())
        return codec;
    offset = box->end;
  }
  return {};
}

QString UnreadMpeg4CodecText(const TFileName& name)
{
  QFile file(name.qString());
  if (!TFile::OpenQFile(file))
    return {};
  const QByteArray codec = Mpeg4AudioCodec(file);
  if (codec.isEmpty() || codec == "mp4a")
    return {};
  return QCoreApplication::translate(
             "QFile", "The file holds audio of the codec \"%1\", which cannot be read: of MPEG-4 "
                      "files only AAC is read.\n(%2)")
      .arg(CodecName(codec), name.FormatForMessage());
}
