// Tags that an independent tag library writes read here with the same texts,
// and tags written here read by that library, exiftool and ffprobe.
#include "model/formats/RiffMetadata.h"
#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/Id3FrameTexts.h"
#include "model/metadata/tags/Id3Pictures.h"
#include "model/metadata/tags/Mp4Tags.h"
#include "model/metadata/tags/ReplayGainTags.h"
#include "model/metadata/tags/TId3Tag.h"
#include "model/metadata/tags/TId3v1Tag.h"
#include "model/metadata/tags/tests/TagOracles.h"
#include "model/metadata/tags/tests/TagTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <array>

namespace {

// A solid 5 by 4 image. Tests call this again to get the expected bytes or size, so the encoder
// must give the same output for each call.
QByteArray Png()
{
  QImage image(5, 4, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// (id, description, text) of every frame with a text, sorted; pictures give
// their data in hex as text, as the script does.
QStringList OurFrames(const TId3Tag& tag)
{
  QStringList lines;
  // Frames in otherFrames take no part in the comparison; the PRIV frame is checked on its own.
  for (const TId3FrameMap* frames : {&tag.knownFrames, &tag.specialFrames})
    for (auto it = frames->cbegin(); it != frames->cend(); ++it) {
      QString description;
      const QString text = DecodeId3FrameText(it.key(), it.value(), &description);
      // The tag model holds an empty entry for each listed id that the file lacks; those must not
      // show up as frames.
      if (!text.isEmpty())
        lines.append(it.key() + '|' + description + '|' + text);
    }
  for (const QByteArray& payload : tag.pictures) {
    quint32 type = 0;
    QString description;
    QByteArray mime, raw;
    DecodeId3Picture(payload, type, description, mime, &raw);
    lines.append("APIC|" + description + '|' + raw.toHex());
  }
  // The maps order frames by id and the other reader has its own order, so both lists are sorted
  // before they are compared.
  lines.sort();
  return lines;
}

// Builds the same "id|description|text" lines as OurFrames from the other reader's JSON. The
// optional map receives the text encoding byte under "id|description", so a frame without a
// description is found under a key such as "TIT2|".
QStringList TheirFrames(const QJsonObject& read, QMap<QString, int>* encodings = nullptr)
{
  QStringList lines;
  for (const QJsonValue& value : read.value("frames").toArray()) {
    const QJsonObject frame = value.toObject();
    const QString id = frame.value("id").toString();
    if (frame.value("text").toString().isEmpty())
      continue;
    lines.append(id + '|' + frame.value("desc").toString() + '|' + frame.value("text").toString());
    if (encodings)
      encodings->insert(id + '|' + frame.value("desc").toString(), frame.value("encoding").toInt());
  }
  lines.sort();
  return lines;
}

QString Exif(const QJsonObject& tags, const QString& key)
{
  // Going through QVariant also turns JSON numbers into text; a plain toString() on the JSON value
  // would give an empty string for them.
  return tags.value(key).toVariant().toString();
}

// The tag this program writes for the reading tests of the others.
TId3Tag OurTag()
{
  // The constructor taking bytes is used on purpose: unlike the default one it fills in the empty
  // entries for the listed ids, as for a tag read from a file.
  TId3Tag tag{QByteArray()};
  const auto set = [&](const char* id, const QString& value, const QString& description = QString()) {
    // An inserted payload lands in front of the empty entry of its id, so value(id) finds the new
    // one.
    tag.knownFrames.insert(id, BuildId3FramePayload(id, description, value));
  };
  set("TIT2", QString::fromUtf8("Café ünïcode €"));
  set("TPE1", "Plain Artist");
  set("TALB", QString::fromUtf8("Albüm"));
  set("TRCK", "3/12");
  set("TCON", "Rock");
  set("TXXX", "calm", "Mood");
  set("WXXX", "http://shop.example/", "Shop");
  set("WOAR", "http://artist.example/");
  set("POPM", "7");
  // replace() overwrites an empty main comment that the constructor may have moved here, where
  // insert() would leave two entries.
  tag.specialFrames.replace("COMM", BuildId3CommentPayload("", "main comment"));
  // Its description keeps this comment among the known frames; a reader must not take it for the
  // main comment.
  tag.knownFrames.insert("COMM", BuildId3CommentPayload(QString::fromUtf8("über"), "described"));
  tag.specialFrames.insert("USLT", BuildId3LyricsPayload("line one\r\nline two"));
  tag.pictures.append(BuildId3PicturePayload("image/png", 3, QString::fromUtf8("cöver"), Png()));
  // Puts the placeholders in the model; they get their values after the tag has been turned into
  // bytes.
  AddReplayGainPlaceholders(tag);
  return tag;
}

} // namespace

// Covers four combinations, ID3v2.3 and 2.4 in an MP3 and in a WAV file. The whole frame list is
// compared with the library that wrote the tag, then three texts with exiftool, so that a
// misreading shared with one of them can still show.
TEST(Id3CrossRead, TagsWrittenByTheTagLibrary)
{
  const QString png = Png().toHex();
  for (const char* kind : {"mp3", "wav"})
    for (const char* version : {"3", "4"}) {
      SCOPED_TRACE(std::string(kind) + " 2." + version);
      const QString path = NewFile(QString("ref-%1-%2.%1").arg(kind, version),
                                   QString(kind) == "wav" ? CarrierWave() : CarrierMp3());
      Mutagen("write", {path, kind, version, "0", png});
      const QJsonObject theirs = Mutagen("read", {path, kind, "0"});
      // The version is a list such as 2, 3, 0; index 1 is the part that tells 2.3 from 2.4. The
      // assertion makes sure the file has the requested version before anything is compared.
      ASSERT_EQ(theirs.value("version").toArray().at(1).toInt(), QString(version).toInt());
      const TId3Tag ours(TTestEnvironment::ReadFile(path));
      EXPECT_EQ(OurFrames(ours), TheirFrames(theirs));
      // The length is given because the payload contains a zero byte, where a plain C string would
      // end.
      EXPECT_EQ(ours.otherFrames.value("PRIV"), QByteArray("x\0\1\2", 4));
      // The main comment is the one without description.
      EXPECT_EQ(DecodeId3FrameText("COMM", ours.specialFrames.value("COMM"), nullptr), "main comment");
      const QString group = QString("ID3v2_%1:").arg(version);
      const QJsonObject exif = ExifTool(path);
      EXPECT_EQ(Exif(exif, group + "Title"),
                DecodeId3FrameText("TIT2", ours.knownFrames.value("TIT2"), nullptr));
      EXPECT_EQ(Exif(exif, group + "Album"),
                DecodeId3FrameText("TALB", ours.knownFrames.value("TALB"), nullptr));
      EXPECT_EQ(Exif(exif, group + "Band"),
                DecodeId3FrameText("TPE2", ours.knownFrames.value("TPE2"), nullptr));
    }
}

TEST(Id3CrossRead, Id3v1WrittenByTheTagLibrary)
{
  const QString path = NewFile("ref-v1.mp3", CarrierMp3());
  Mutagen("write", {path, "mp3", "3", "1", Png().toHex()});
  const QByteArray bytes = TTestEnvironment::ReadFile(path);
  TId3v1Tag record;
  // The record occupies the last 128 bytes, and FromBytes takes exactly that many.
  ASSERT_TRUE(record.FromBytes(bytes.right(128)));
  const QJsonObject exif = ExifTool(path);
  EXPECT_EQ(TId3v1Tag::FieldText(record.artist, 30), "Plain Artist");
  EXPECT_EQ(TId3v1Tag::FieldText(record.artist, 30), Exif(exif, "ID3v1:Artist"));
  EXPECT_EQ(TId3v1Tag::FieldText(record.comment, 30), Exif(exif, "ID3v1:Comment"));
  // value() gives an empty string for an index outside the list, such as 255, so a missing genre
  // fails the comparison instead of reading out of range.
  EXPECT_EQ(Id3v1GenreNames().value(record.genre), Exif(exif, "ID3v1:Genre"));
  EXPECT_FALSE(record.IsEmpty());
  // The record at the end hides nothing of the ID3v2 tag in front.
  EXPECT_EQ(DecodeId3FrameText("TPE1", TId3Tag(bytes).knownFrames.value("TPE1"), nullptr), "Plain Artist");
}

// Follows the order used for rendered files: placeholders in the model, ToBytes, then patching the
// bytes. The result is put in front of MP3 data and into a WAV chunk, and three foreign readers
// must agree on it.
TEST(Id3CrossRead, TagsWrittenHereReadElsewhere)
{
  TId3Tag tag = OurTag();
  QByteArray bytes = tag.ToBytes();
  // Patching reads only indexes 2 and 5; the other values can stay zero.
  std::array<float, 6> loudness{};
  loudness[2] = -23.0f;
  // -6.0206 dB is a factor of 10^(-6.0206/20) = 0.5, hence the peak text "0.500000" below.
  loudness[5] = -6.0206f;
  PatchReplayGainTags(bytes, loudness);
  const QString mp3 = NewFile("ours.mp3");
  EXPECT_TRUE(TTestEnvironment::WriteFile(mp3, bytes + TTestEnvironment::ReadFile(CarrierMp3())));
  const QString wav = NewFile("ours.wav");
  EXPECT_TRUE(
      TTestEnvironment::WriteFile(wav, WaveWithId3Chunk(TTestEnvironment::ReadFile(CarrierWave()), bytes)));

  // Read back from the patched bytes, not taken from the model, so the list contains the measured
  // values in place of the placeholders.
  const QStringList expected = OurFrames(TId3Tag(bytes));
  for (const QString& path : {mp3, wav}) {
    SCOPED_TRACE(path.toStdString());
    QMap<QString, int> encodings;
    const QJsonObject theirs = Mutagen("read", {path, path.endsWith("wav") ? "wav" : "mp3", "0"});
    EXPECT_EQ(theirs.value("version").toArray(), QJsonArray({2, 3, 0}));
    EXPECT_EQ(TheirFrames(theirs, &encodings), expected);
    // UTF-16 where a text needs it, ISO-8859-1 otherwise.
    EXPECT_EQ(encodings.value("TIT2|"), 1);
    EXPECT_EQ(encodings.value("TPE1|"), 0);
    // Encoding 1 is expected although the text itself is plain: the "ü" in the description
    // decides, as one encoding byte covers both parts of the frame.
    EXPECT_EQ(encodings.value(QString::fromUtf8("COMM|über")), 1);
    EXPECT_EQ(encodings.value("COMM|"), 0);
    EXPECT_EQ(encodings.value("TXXX|REPLAYGAIN_TRACK_GAIN"), 0);
    // The two zeros that pad the value to ten bytes must not appear in the decoded text.
    EXPECT_TRUE(expected.contains("TXXX|REPLAYGAIN_TRACK_GAIN|+6.59 dB"));
    EXPECT_TRUE(expected.contains("TXXX|REPLAYGAIN_TRACK_PEAK|0.500000"));

    const QJsonObject exif = ExifTool(path);
    EXPECT_EQ(Exif(exif, "ID3v2_3:Title"), QString::fromUtf8("Café ünïcode €"));
    EXPECT_EQ(Exif(exif, "ID3v2_3:Artist"), "Plain Artist");
    EXPECT_EQ(Exif(exif, "ID3v2_3:Album"), QString::fromUtf8("Albüm"));
    // The lyrics were given with "\r\n" and are expected with "\n" alone.
    EXPECT_EQ(Exif(exif, "ID3v2_3:Lyrics"), "line one\nline two");
    EXPECT_EQ(Exif(exif, "ID3v2_3:PictureMIMEType"), "image/png");
    EXPECT_EQ(Exif(exif, "ID3v2_3:PictureDescription"), QString::fromUtf8("cöver"));

    const QJsonObject probe = FfprobeTags(path);
    EXPECT_EQ(probe.value("title").toString(), QString::fromUtf8("Café ünïcode €"));
    EXPECT_EQ(probe.value("artist").toString(), "Plain Artist");
    EXPECT_EQ(probe.value("album").toString(), QString::fromUtf8("Albüm"));
    EXPECT_EQ(probe.value("track").toString(), "3/12");
    EXPECT_EQ(probe.value("REPLAYGAIN_TRACK_GAIN").toString(), "+6.59 dB");
  }
}

namespace {

// Gives the first frame with the id, or an empty string if there is none; the check for absent
// frames relies on the latter.
QString TheirText(const QJsonObject& read, const QString& id)
{
  for (const QJsonValue& value : read.value("frames").toArray())
    if (value.toObject().value("id").toString() == id)
      return value.toObject().value("text").toString();
  return QString();
}

// Unsynchronises a tag body the way a writer does: FF before E0 or 00 gets a 00.
QByteArray Unsynchronised(const QByteArray& body)
{
  QByteArray out;
  for (int i = 0; i < body.size(); ++i) {
    out.append(body[i]);
    // FF E0 becomes FF 00 E0, and FF 00 becomes FF 00 00, so that a reader can drop the zero after
    // each FF without losing a real one. An FF at the very end gets nothing.
    if (uchar(body[i]) == 0xFF && i + 1 < body.size() && (uchar(body[i + 1]) >= 0xE0 || body[i + 1] == 0))
      out.append('\0');
  }
  return out;
}

} // namespace

TEST(Id3CrossRead, HandMadeFixtures)
{
  // What the tag library does not write: version 2.2, unsynchronisation,
  // extended headers, length indicators, compressed, encrypted and grouped
  // frames. Each case compares the frames that the other reader reads: the
  // tag library leaves grouped frames out, exiftool ignores a version 2.3
  // tag with an extended header; both leave encrypted frames out, as we do.
  const QByteArray title = Hex("00") + "Compressed title that repeats repeats repeats";
  // What remains is a bare zlib stream. The cases put the unpacked size in front themselves,
  // big-endian for version 2.3 and synchsafe for 2.4.
  const QByteArray packed = qCompress(title).mid(4); // qCompress puts a 4-byte length in front
  // A version 2.2 picture names its format with three letters instead of a MIME type; then come
  // the picture type, the description with its zero, and the data.
  const QByteArray pic = Hex("00") + "PNG" + Hex("03") + QByteArray("p\0", 2) + Png();
  // The FF E0 inside the title gives the unsynchronised case something to change; without such a
  // pair the bytes would come out the same.
  const QByteArray v23body =
      Frame("TIT2", Hex("00") + "Sync\xFF\xE0 title") + Frame("TPE1", Hex("00") + "Artist");
  struct Case
  {
    const char* name;
    QByteArray tag;
    QStringList mutagenIds;
    QStringList exifIds;
    // Id that neither reader may deliver. It is dereferenced, so a case without one uses "" and
    // not a null pointer.
    const char* absent;
  };
  // The extended header size differs by version: in 2.3 it leaves out its own four bytes, so 6 is
  // followed by six more bytes; in 2.4 it includes them, so 6 is followed by two. In the 2.4
  // artist frame the length indicator is 6 while seven bytes are stored, because the 00 after FF
  // drops out when the frame is read: 00 41 FF E0 72 74 remains. In the 2.3 case of the whole tag,
  // unsynchronisation runs over finished frames, so their headers keep the sizes from before.
  const Case cases[] = {
      {"v22",
       Tag(2, Frame22("TT2", Hex("00") + "Old title") + Frame22("TP1", Hex("01 FF FE 41 00 E9 00")) +
                  Frame22("COM", Hex("00") + "eng" + QByteArray("\0old comment", 12)) + Frame22("PIC", pic)),
       {"TIT2", "TPE1", "COMM", "APIC"},
       {"TIT2", "TPE1"},
       ""},
      {"v23 unsynchronised", Tag(3, Unsynchronised(v23body), 0x80), {"TIT2", "TPE1"}, {"TIT2", "TPE1"}, ""},
      {"v23 extended header",
       Tag(3, BigEndian32(6) + QByteArray(6, '\0') + v23body, 0x40),
       {"TIT2", "TPE1"},
       {},
       ""},
      {"v23 frame flags",
       Tag(3, Frame("TIT2", BigEndian32(quint32(title.size())) + packed, 0x80) +
                  Frame("TPE1", Hex("05") + Hex("00") + "Grouped", 0x20) +
                  Frame("TALB", Hex("01") + "secret", 0x40)),
       {"TIT2"},
       {"TIT2", "TPE1"},
       "TALB"},
      {"v24 frame flags",
       Tag(4,
           Synchsafe(6) + Hex("01 00") +
               Frame("TIT2", Synchsafe(quint32(title.size())) + packed, 0x09, true) +
               Frame("TPE1", Synchsafe(6) + Hex("00 41 FF 00 E0 72 74"), 0x03, true) +
               Frame("TCOM", Hex("05") + Hex("00") + "Grouped", 0x40, true) +
               Frame("TALB", Hex("01") + "secret", 0x04, true),
           0x40),
       {"TIT2", "TPE1"},
       {"TIT2", "TPE1", "TCOM"},
       "TALB"},
  };
  const QMap<QString, QString> exifNames = {{"TIT2", "Title"}, {"TPE1", "Artist"}, {"TCOM", "Composer"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = NewFile(QString("hand-%1.mp3").arg(QString(c.name).replace(' ', '-')));
    EXPECT_TRUE(TTestEnvironment::WriteFile(path, c.tag + TTestEnvironment::ReadFile(CarrierMp3())));
    const TId3Tag ours(TTestEnvironment::ReadFile(path));
    const QJsonObject theirs = Mutagen("read", {path, "mp3", "1"});
    const QJsonObject exif = ExifTool(path);
    // Byte 3, right behind "ID3", is the major version, which exiftool uses in its group name: 2
    // gives "ID3v2_2:".
    const QString group = QString("ID3v2_%1:").arg(int(c.tag[3]));
    const auto ourText = [&](const QString& id) {
      const QByteArray key = id.toLatin1();
      // The comment of the 2.2 tag has no description, so the constructor moved it out of
      // knownFrames and the lookup falls back to specialFrames.
      const TId3FrameMap& map = ours.knownFrames.contains(key) ? ours.knownFrames : ours.specialFrames;
      // value(0) gives an empty array when there is no picture, so the test fails with a message
      // instead of running past the list.
      return key == "APIC" ? QString(ours.pictures.value(0).toHex())
                           : DecodeId3FrameText(key, map.value(key), nullptr);
    };
    for (const QString& id : c.mutagenIds) {
      // Needed besides the comparison: two readers that both found nothing would compare as equal.
      EXPECT_FALSE(ourText(id).isEmpty()) << id.toStdString();
      // Comparing whole lines checks the picture's description as well as its data.
      if (id == "APIC")
        EXPECT_EQ(OurFrames(ours).filter("APIC|"), TheirFrames(theirs).filter("APIC|"));
      else
        EXPECT_EQ(ourText(id), TheirText(theirs, id)) << id.toStdString();
    }
    for (const QString& id : c.exifIds) {
      EXPECT_FALSE(ourText(id).isEmpty()) << id.toStdString();
      EXPECT_EQ(ourText(id), Exif(exif, group + exifNames.value(id))) << id.toStdString();
    }
    if (*c.absent) {
      EXPECT_TRUE(ourText(c.absent).isEmpty());
      EXPECT_TRUE(TheirText(theirs, c.absent).isEmpty());
    }
  }
}

// Goes from the atoms to an ID3v2 tag and back again. The atoms come from a file written by the
// tag library and are converted directly, so this tests the conversion and not the reading of MP4
// files.
TEST(Mp4CrossRead, AtomsOfAFileTaggedByTheTagLibrary)
{
  const QString path = NewFile("ref.m4a", CarrierM4a());
  Mutagen("mp4write", {path, Png().toHex()});
  TMp4Atoms atoms;
  for (const QJsonValue& value : Mutagen("mp4atoms", {path}).value("atoms").toArray()) {
    const QJsonArray pair = value.toArray();
    // Names and values travel as hex because they are raw bytes, such as the A9 in front of "nam",
    // which JSON text cannot carry unchanged.
    atoms.insert(QByteArray::fromHex(pair.at(0).toString().toLatin1()),
                 QByteArray::fromHex(pair.at(1).toString().toLatin1()));
  }
  // The conversion returns a metadata blob; the tag itself is the content of its "id3 " chunk.
  const QByteArray id3 = RiffMetadata::FindChunk(Mp4AtomsToId3Chunk(atoms), "id3 ");
  const TId3Tag tag(id3);
  const auto text = [&](const char* id) {
    return DecodeId3FrameText(id, tag.knownFrames.value(id), nullptr);
  };
  EXPECT_EQ(text("TIT2"), QString::fromUtf8("Título"));
  EXPECT_EQ(text("TPE1"), "Artist");
  // The binary atom must arrive as number and total in one text; the next line shows a number
  // without a total, which gets no slash.
  EXPECT_EQ(text("TRCK"), "3/12");
  EXPECT_EQ(text("TPOS"), "1");
  EXPECT_EQ(text("TBPM"), "120");
  EXPECT_EQ(DecodeId3FrameText("USLT", tag.specialFrames.value("USLT"), nullptr), "a\nb");
  EXPECT_EQ(DecodeId3FrameText("COMM", tag.specialFrames.value("COMM"), nullptr), "note");
  QStringList mimes;
  for (const QByteArray& picture : tag.pictures) {
    // Starts at a value that is not expected, so the check for 0 proves that the call set it.
    quint32 type = 99;
    QString description;
    QByteArray mime, raw;
    raw = SplitId3Picture(picture, type, description, mime);
    EXPECT_EQ(type, 0u);
    EXPECT_TRUE(description.isEmpty());
    mimes.append(mime + ' ' + QString::number(raw.size()));
  }
  // The atoms sit in a hash without a defined order, so the picture order is not part of the test.
  mimes.sort();
  EXPECT_EQ(mimes, (QStringList{"image/jpeg 8", "image/png " + QString::number(Png().size())}));
  // And back: the atoms of that tag carry the same texts.
  const TMp4Atoms again = Id3v2ToMp4Atoms(id3);
  // The way back delivers UTF-8 display texts, so "trkn" is now "3/12" and no longer the packed
  // numbers that went in.
  EXPECT_EQ(again.values("\xA9nam"), QList<QByteArray>{"T\xC3\xADtulo"});
  EXPECT_EQ(again.values("trkn"), QList<QByteArray>{"3/12"});
  EXPECT_EQ(again.values("covr").size(), 2);
}
