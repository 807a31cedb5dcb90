#include "model/metadata/tags/Id3v2Reading.h"
#include "model/metadata/tags/TId3Tag.h"
#include "model/metadata/tags/tests/TagTestSupport.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

const QByteArray kTitle = Hex("00 41 42"); // "AB" in ISO-8859-1
const QByteArray kArtist = Hex("00 43");   // "C"

QByteArray Compress(const QByteArray& data)
{
  uLongf length = compressBound(uLong(data.size()));
  QByteArray out(int(length), '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(data.constData()),
           uLong(data.size()));
  out.resize(int(length));
  return out;
}

} // namespace

TEST(Id3v2Header, CompleteTagsOnly)
{
  const QByteArray tag = Tag(3, Frame("TIT2", kTitle));
  qint64 whole = 0;
  EXPECT_TRUE(CheckId3v2Header(tag.constData(), tag.size(), &whole));
  EXPECT_EQ(whole, tag.size());
  TWarningCatcher catcher;
  QByteArray bad = tag;
  bad[3] = char(0xFF);
  EXPECT_FALSE(CheckId3v2Header(bad.constData(), bad.size()));
  bad = tag;
  bad[4] = char(0xFF);
  EXPECT_FALSE(CheckId3v2Header(bad.constData(), bad.size()));
  bad = tag;
  bad[8] = char(0x80);
  EXPECT_FALSE(CheckId3v2Header(bad.constData(), bad.size()));
  EXPECT_FALSE(CheckId3v2Header(Tag(3, "").constData(), 10)); // size 0: no tag
  EXPECT_FALSE(CheckId3v2Header(tag.constData(), 9));
  EXPECT_TRUE(catcher.warnings().isEmpty());
  // One byte short: the one case that is reported.
  EXPECT_FALSE(CheckId3v2Header(tag.constData(), tag.size() - 1));
  EXPECT_EQ(catcher.warnings(), QStringList{"Badly formatted ID3v2 Meta-data. Information is ignored"});
}

TEST(Id3v2Scan, TagsInARowAndAroundOthers)
{
  const QByteArray first = Tag(3, Frame("TIT2", kTitle));
  const QByteArray second = Tag(4, Frame("TPE1", kArtist, 0, true));
  QByteArray id3v1(128, '\0');
  id3v1.replace(0, 3, "TAG");
  EXPECT_EQ(FindId3v2Tags(QByteArray()), QList<QByteArray>());
  EXPECT_EQ(FindId3v2Tags("xx" + first + "yy" + second), (QList<QByteArray>{first, second}));
  EXPECT_EQ(CollectId3v2Tags(first + second), first + second);
  // An ID3v1 record is jumped, a tag behind it is found; a header inside
  // the 128 bytes of "TAG" is hidden.
  EXPECT_EQ(FindId3v2Tags(id3v1 + first), QList<QByteArray>{first});
  QByteArray hiding = id3v1;
  hiding.replace(20, first.size(), first);
  EXPECT_TRUE(FindId3v2Tags(hiding).isEmpty());
  EXPECT_EQ(FindId3v2Tags("TAG" + first), QList<QByteArray>{first}); // fewer than 128 left: step on

  // A truncated tag warns once and the scan goes on to the next tag.
  TWarningCatcher catcher;
  const QByteArray cut = Tag(3, Frame("TIT2", kTitle) + QByteArray(40, '\0')).left(20);
  EXPECT_EQ(FindId3v2Tags(cut + first), QList<QByteArray>{first});
  EXPECT_EQ(catcher.warnings().size(), 1);
}

TEST(Id3v2Frames, Unsynchronisation)
{
  EXPECT_EQ(RemoveUnsynchronisation(Hex("FF 00 00 FF 00 FF FF 00 E0")), Hex("FF 00 FF FF FF E0"));
  // Version 2.3 reverses the whole tag, header sizes as stored: a payload
  // stored as FF 00 00 reads back FF 00.
  QByteArray synced = Tag(3, Frame("PRIV", Hex("61 FF 00 00 62")) + Frame("TIT2", kTitle), 0x80);
  synced[17] = 4; // the frame size before unsynchronisation
  TId3FrameMap frames = ReadId3v2Frames(synced);
  EXPECT_EQ(frames.value("PRIV"), Hex("61 FF 00 62"));
  EXPECT_EQ(frames.value("TIT2"), kTitle);
  // Version 2.4 per frame (format flag 0x02), then the length indicator goes.
  frames = ReadId3v2Frames(Tag(4, Frame("TIT2", Synchsafe(3) + Hex("00 FF 00 41"), 0x03, true)));
  EXPECT_EQ(frames.value("TIT2"), Hex("00 FF 41"));
  // Version 2.4 with the tag flag: every frame.
  frames = ReadId3v2Frames(Tag(4, Frame("TIT2", Hex("00 FF 00 41"), 0, true), 0x80));
  EXPECT_EQ(frames.value("TIT2"), Hex("00 FF 41"));
}

TEST(Id3v2Frames, SizesAndVersions)
{
  // Version 2.4 sizes are synchsafe unless a size byte has bit 7 set.
  QByteArray body =
      "TIT2" + Hex("00 00 02 01") + Hex("00 00") + QByteArray(257, 'a') + Frame("TPE1", kArtist);
  TId3FrameMap frames = ReadId3v2Frames(Tag(4, body));
  EXPECT_EQ(frames.value("TIT2").size(), 257);
  EXPECT_EQ(frames.value("TPE1"), kArtist);
  body = "TIT2" + Hex("00 00 01 80") + Hex("00 00") + QByteArray(384, 'a');
  EXPECT_EQ(ReadId3v2Frames(Tag(4, body)).value("TIT2").size(), 384);
  // Version 2.3 sizes are plain.
  body = "TIT2" + Hex("00 00 01 01") + Hex("00 00") + QByteArray(257, 'a');
  EXPECT_EQ(ReadId3v2Frames(Tag(3, body)).value("TIT2").size(), 257);
  // A size-0 frame is skipped, padding ends the frames.
  frames = ReadId3v2Frames(Tag(3, Frame("TIT3", "") + Frame("TIT2", kTitle) + QByteArray(30, '\0')));
  EXPECT_EQ(frames.keys(), QList<QByteArray>{"TIT2"});
  // Versions outside 2.2-2.4 are read like 2.3.
  EXPECT_EQ(ReadId3v2Frames(Tag(1, Frame("TIT2", kTitle))).value("TIT2"), kTitle);
}

TEST(Id3v2Frames, Version22Conversion)
{
  const QByteArray pic = Hex("00") + "PNG" + Hex("03") + QByteArray("d\0", 2) + "DATA";
  const QByteArray body = Frame22("TT2", kTitle) + Frame22("XYZ", "skipped") + Frame22("PIC", pic) +
                          Frame22("GIF", "x") + Frame22("PIC", Hex("00") + "BMP" + Hex("00 00") + "B") +
                          Frame22("PIC", "ab") + QByteArray(12, '\0');
  const TId3FrameMap frames = ReadId3v2Frames(Tag(2, body));
  EXPECT_EQ(frames.value("TIT2"), kTitle);
  const QList<QByteArray> pictures = frames.values("APIC");
  ASSERT_EQ(pictures.size(), 2);
  EXPECT_EQ(pictures[1], Hex("00") + "image/png" + Hex("00 03") + QByteArray("d\0", 2) + "DATA");
  EXPECT_EQ(pictures[0], Hex("00 00 00 00") + "B"); // unknown format: empty MIME type
  EXPECT_EQ(frames.size(), 3);
}

TEST(Id3v2Frames, ExtendedHeadersAreSkipped)
{
  // 2.3: size without its own 4 bytes; 2.4: synchsafe size counting itself.
  const QByteArray ext23 = BigEndian32(6) + Hex("00 00 00 00 00 00");
  EXPECT_EQ(ReadId3v2Frames(Tag(3, ext23 + Frame("TIT2", kTitle), 0x40)).value("TIT2"), kTitle);
  const QByteArray ext24 = Synchsafe(6) + Hex("01 00");
  EXPECT_EQ(ReadId3v2Frames(Tag(4, ext24 + Frame("TIT2", kTitle, 0, true), 0x40)).value("TIT2"), kTitle);
  // An extended header larger than the tag gives no frames, and says so.
  TWarningCatcher catcher;
  EXPECT_TRUE(ReadId3v2Frames(Tag(3, BigEndian32(5000) + Frame("TIT2", kTitle), 0x40)).isEmpty());
  EXPECT_TRUE(ReadId3v2Frames(Tag(4, Hex("7F 7F 7F 7F") + Frame("TIT2", kTitle), 0x40)).isEmpty());
  EXPECT_EQ(catcher.warnings().size(), 2);
}

TEST(Id3v2Frames, CompressedEncryptedAndGroupedFrames)
{
  const QByteArray text = Hex("00") + QByteArray(300, 'z');
  const QByteArray packed = Compress(text);
  TWarningCatcher catcher;
  // 2.3: decompressed size, then encryption method, then group byte.
  QByteArray body = Frame("TIT2", BigEndian32(quint32(text.size())) + packed, 0x80) +
                    Frame("TPE1", Hex("07") + kArtist, 0x20) + Frame("TALB", Hex("01") + "secret", 0x40) +
                    Frame("TIT3", kTitle);
  TId3FrameMap frames = ReadId3v2Frames(Tag(3, body));
  EXPECT_EQ(frames.value("TIT2"), text);
  EXPECT_EQ(frames.value("TPE1"), kArtist);
  EXPECT_FALSE(frames.contains("TALB")); // encrypted: never carried on as if plain
  EXPECT_EQ(frames.value("TIT3"), kTitle);
  // 2.4: group byte, encryption method, data length indicator.
  body = Frame("TIT2", Synchsafe(quint32(text.size())) + packed, 0x09, true) +
         Frame("TPE1", Hex("07") + kArtist, 0x40, true) +
         Frame("TALB", Hex("07") + Synchsafe(2) + kArtist, 0x41, true) +
         Frame("TCOM", Hex("01") + "secret", 0x04, true) + Frame("TIT3", kTitle, 0, true);
  frames = ReadId3v2Frames(Tag(4, body));
  EXPECT_EQ(frames.value("TIT2"), text);
  EXPECT_EQ(frames.value("TPE1"), kArtist);
  EXPECT_EQ(frames.value("TALB"), kArtist);
  EXPECT_FALSE(frames.contains("TCOM"));
  EXPECT_EQ(frames.value("TIT3"), kTitle);
  // Data that does not inflate, or inflates past its stated size, are left out.
  body = Frame("TIT2", BigEndian32(400) + "not zlib", 0x80) + Frame("TPE1", BigEndian32(10) + packed, 0x80) +
         Frame("TIT3", kTitle);
  frames = ReadId3v2Frames(Tag(3, body));
  EXPECT_EQ(frames.keys(), QList<QByteArray>{"TIT3"});
  EXPECT_EQ(catcher.warnings().size(), 4);
}

TEST(Id3v2Model, EmptyBytes)
{
  const TId3Tag tag{QByteArray()};
  EXPECT_EQ(tag.knownFrames.size(), 47);
  EXPECT_FALSE(tag.knownFrames.contains("COMM"));
  for (const QByteArray& payload : tag.knownFrames)
    EXPECT_TRUE(payload.isEmpty());
  EXPECT_EQ(tag.specialFrames.size(), 1);
  EXPECT_EQ(tag.specialFrames.value("COMM"), QByteArray());
  EXPECT_TRUE(tag.pictures.isEmpty());
  EXPECT_TRUE(tag.otherFrames.isEmpty());
}

TEST(Id3v2Model, FramesSortedInFileOrder)
{
  const QByteArray named = Hex("00") + "eng" + QByteArray("d\0one", 5);
  const QByteArray main = Hex("00") + "eng" + QByteArray("\0two", 4);
  const QByteArray txxx1 = QByteArray("\0a\0"
                                      "1",
                                      4),
                   txxx2 = QByteArray("\0b\0"
                                      "2",
                                      4);
  const QByteArray body = Frame("TXXX", txxx1) + Frame("APIC", "p1") + Frame("COMM", named) +
                          Frame("COMM", main) + Frame("TXXX", txxx2) + Frame("APIC", "p2") +
                          Frame("COMM", main) + Frame("APIC", "p3") + Frame("USLT", "lyrics") +
                          Frame("TDRC", Hex("00 32")) + Frame("PRIV", "x");
  // Two tags: the frames of the first come first.
  const TId3Tag tag(Tag(3, body) + Tag(4, Frame("TIT2", kTitle, 0, true) + Frame("PRIV", "y", 0, true)));
  EXPECT_EQ(tag.pictures, (QList<QByteArray>{"p1", "p2", "p3"}));
  EXPECT_FALSE(tag.specialFrames.contains("APIC"));
  // The empty user entries stand in front of the tag's own.
  EXPECT_EQ(tag.knownFrames.values("TXXX"), (QList<QByteArray>{QByteArray(), txxx1, txxx2}));
  EXPECT_EQ(tag.knownFrames.values("WXXX"), QList<QByteArray>{QByteArray()});
  // The first comment without description moves, its copy with it.
  EXPECT_EQ(tag.knownFrames.values("COMM"), QList<QByteArray>{named});
  EXPECT_EQ(tag.specialFrames.values("COMM"), QList<QByteArray>{main});
  EXPECT_EQ(tag.specialFrames.value("USLT"), "lyrics");
  EXPECT_EQ(tag.knownFrames.value("TIT2"), kTitle);
  EXPECT_EQ(tag.knownFrames.values("TIT2").size(), 1);
  EXPECT_EQ(tag.otherFrames.values("PRIV"), (QList<QByteArray>{"x", "y"}));
  EXPECT_EQ(tag.otherFrames.value("TDRC"), Hex("00 32"));
  // Only described comments: no main comment.
  const TId3Tag described(Tag(3, Frame("COMM", named)));
  EXPECT_TRUE(described.specialFrames.isEmpty());
  EXPECT_EQ(described.knownFrames.values("COMM"), QList<QByteArray>{named});
}
