/*
 * Translates between ID3 frames and MP4 atoms, with one table of pairs serving both directions. On
 * the way out a parsed tag gives decoded texts as UTF-8 and pictures as bare image bytes. On the
 * way in the atoms fill a TId3Tag, whose bytes are wrapped in a RIFF chunk; there tempo, track and
 * disc are read as big-endian numbers and the other texts as UTF-8. User-defined texts bypass the
 * table and carry their name in the atom key.
 */
#include "model/metadata/tags/Mp4Tags.h"

#include "model/formats/RiffMetadata.h"
#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/Id3FrameTexts.h"
#include "model/metadata/tags/Id3Pictures.h"

namespace {

struct TMp4AtomTables
{
  QMap<QByteArray, QByteArray> toAtom;
  QMap<QByteArray, QByteArray> toFrame;
};

// Some literals are split after \xA9 because a hex escape takes in every hex digit that follows:
// the A of "ART" or the d of "day" would become part of it. No frame id and no atom name occurs
// twice, so the two maps are exact inverses; a repeated one would overwrite an entry.
const char* const kPairs[][2] = {
    {"TIT2", "\xA9nam"},
    {"TPE1", "\xA9"
             "ART"},
    {"TPE2", "aART"},
    {"TALB", "\xA9"
             "alb"},
    {"TIT1", "\xA9grp"},
    {"TCOM", "\xA9wrt"},
    {"COMM", "\xA9"
             "cmt"},
    {"TCON", "\xA9gen"},
    {"TYER", "\xA9"
             "day"},
    {"TRCK", "trkn"},
    {"TPOS", "disk"},
    {"TBPM", "tmpo"},
    {"TIT3", "desc"},
    {"USLT", "\xA9lyr"},
    {"APIC", "covr"},
    {"TENC", "\xA9"
             "enc"},
};

// Built once, also when two threads come first together.
const TMp4AtomTables& Tables()
{
  static const TMp4AtomTables tables = [] {
    TMp4AtomTables t;
    for (const auto& pair : kPairs) {
      t.toAtom.insert(pair[0], pair[1]);
      t.toFrame.insert(pair[1], pair[0]);
    }
    return t;
  }();
  return tables;
}

// The caller makes sure that at + 1 lies inside the bytes.
int BigEndian16(const QByteArray& bytes, int at)
{
  return uchar(bytes[at]) << 8 | uchar(bytes[at + 1]);
}

QString ValueText(const QByteArray& value)
{
  // Text ends at the first zero byte; what follows it is dropped.
  const int end = value.indexOf('\0');
  return QString::fromUtf8(end < 0 ? value : value.left(end));
}

QString NumberAndTotal(const QByteArray& value)
{
  // Number and total stand at bytes 2 and 4, so the value needs 6 bytes: 00 00 00 03 00 0C gives
  // "3/12", and with a total of 0 just "3".
  const int number = BigEndian16(value, 2), total = BigEndian16(value, 4);
  return total ? QStringLiteral("%1/%2").arg(number).arg(total) : QString::number(number);
}

// The text of the first frame of the id that has one.
QString FirstText(const TId3FrameMap& frames, const QByteArray& id)
{
  // Frames of one id lie side by side in the map, so the walk ends at the first other key.
  for (auto it = frames.constFind(id); it != frames.cend() && it.key() == id; ++it)
    if (const QString text = DecodeId3FrameText(id, it.value(), nullptr); !text.isEmpty())
      return text;
  return {};
}

} // namespace

QByteArray Mp4FreeformKey(const QString& name)
{
  return QByteArray(kMp4FreeformPrefix) + name.toUtf8();
}

const QMap<QByteArray, QByteArray>& Id3ToMp4AtomNames()
{
  return Tables().toAtom;
}

const QMap<QByteArray, QByteArray>& Mp4ToId3FrameIds()
{
  return Tables().toFrame;
}

// Calling this early moves the cost of building the tables away from the first lookup.
void InitMp4AtomTables()
{
  Tables();
}

QByteArray Mp4AtomForId3Frame(const QByteArray& id)
{
  // An id without a pair gives an empty name, which callers take as "no atom".
  return Id3ToMp4AtomNames().value(id);
}

TMp4Atoms Id3v2ToMp4Atoms(const QByteArray& bytes)
{
  return Id3TagToMp4Atoms(TId3Tag(bytes));
}

TMp4Atoms Id3TagToMp4Atoms(const TId3Tag& tag)
{
  TMp4Atoms atoms;
  for (const TId3FrameMap* frames : {&tag.knownFrames, &tag.specialFrames})
    for (auto it = frames->cbegin(); it != frames->cend(); ++it) {
      // "TXXX" has no pair and drops out here; its frames are handled further down, where their
      // names are needed.
      const QByteArray atom = Mp4AtomForId3Frame(it.key());
      if (atom.isEmpty() || it.value().isEmpty())
        continue;
      // Empty texts are left out, as the ID3v2 writer leaves them out.
      const QString text = DecodeId3FrameText(it.key(), it.value(), nullptr);
      if (!text.isEmpty())
        atoms.insert(atom, text.toUtf8());
    }
  // ID3v2.4 keeps the year in its recording time, which the tag model
  // carries among the frames it does not list.
  if (!atoms.contains(Mp4AtomForId3Frame("TYER")))
    if (const QString date = FirstText(tag.otherFrames, "TDRC"); !date.isEmpty())
      atoms.insert(Mp4AtomForId3Frame("TYER"), date.toUtf8());
  // User-defined texts become freeform items of the same name.
  for (auto it = tag.knownFrames.constFind("TXXX"); it != tag.knownFrames.cend() && it.key() == "TXXX";
       ++it) {
    QString name;
    const QString text = DecodeId3FrameText("TXXX", it.value(), &name);
    // A nameless text would get a key made of the prefix alone, so it is left out.
    if (!name.isEmpty() && !text.isEmpty())
      atoms.insert(Mp4FreeformKey(name), text.toUtf8());
  }
  for (const QByteArray& payload : tag.pictures) {
    quint32 type = 0;
    QString description;
    QByteArray mime;
    // Only the picture data go into the atom; type, description and MIME type are read and
    // dropped.
    const QByteArray bytes = SplitId3Picture(payload, type, description, mime);
    if (!bytes.isEmpty())
      atoms.insert("covr", bytes);
  }
  return atoms;
}

QByteArray Mp4AtomsToId3Chunk(const TMp4Atoms& atoms)
{
  TId3Tag tag;
  for (auto it = atoms.cbegin(); it != atoms.cend(); ++it) {
    const QByteArray& value = it.value();
    // Tested before the table, which has no entry for freeform keys and would drop them.
    if (it.key().startsWith(kMp4FreeformPrefix)) {
      const QString name = QString::fromUtf8(it.key().mid(int(qstrlen(kMp4FreeformPrefix))));
      if (!name.isEmpty() && !value.isEmpty())
        tag.knownFrames.insert("TXXX", BuildId3FramePayload("TXXX", name, ValueText(value)));
      continue;
    }
    const QByteArray id = Mp4ToId3FrameIds().value(it.key());
    if (id.isEmpty() || value.isEmpty())
      continue;
    if (id == "APIC") {
      // Fewer than 4 bytes are no picture of any format.
      if (value.size() >= 4) {
        // A PNG file has these letters at bytes 1 to 3 of its signature; any other picture is
        // labelled as JPEG.
        const QByteArray mime = value.mid(1, 3) == "PNG" ? "image/png" : "image/jpeg";
        tag.pictures.append(BuildId3PicturePayload(mime, 0, QString(), value));
      }
    } else if (id == "COMM") {
      tag.specialFrames.insert(id, BuildId3CommentPayload(QString(), ValueText(value)));
    } else if (id == "USLT") {
      QString text = ValueText(value);
      // Lone carriage returns become full line ends, "a\rb" turning into "a\r\nb". A text that
      // already has line feeds is left alone, as its "\r\n" would become "\r\n\n".
      if (!text.contains(QLatin1Char('\n')))
        text.replace(QLatin1Char('\r'), QStringLiteral("\r\n"));
      tag.specialFrames.insert(id, BuildId3LyricsPayload(text));
    } else if (id == "TBPM") {
      // Tempo is taken only as a 16-bit number: 00 78 gives "120". Other lengths are skipped.
      if (value.size() == 2)
        tag.knownFrames.insert(id,
                               BuildId3FramePayload(id, QString(), QString::number(BigEndian16(value, 0))));
    } else if (id == "TRCK" || id == "TPOS") {
      // NumberAndTotal reads up to byte 5, so shorter values are skipped.
      if (value.size() >= 6)
        tag.knownFrames.insert(id, BuildId3FramePayload(id, QString(), NumberAndTotal(value)));
    } else {
      tag.knownFrames.insert(id, BuildId3FramePayload(id, QString(), ValueText(value)));
    }
  }
  const QByteArray bytes = tag.ToBytes();
  // A tag without frames gives no bytes, and then no chunk is made either, rather than one with an
  // empty body.
  return bytes.isEmpty() ? QByteArray() : RiffMetadata::BuildChunk(bytes, "id3 ");
}
