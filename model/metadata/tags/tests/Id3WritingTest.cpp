/*
 * Checks the writing side from single encoded texts through frame payloads to whole tags. Exact
 * bytes are compared where the layout matters, and elsewhere the written tag is read back with the
 * frame reader or the model. Output is ID3v2.3 even when the input was 2.4, so sizes inside frames
 * are plain, texts use encoding 0 or 1, and only the tag size is synchsafe.
 */
#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/Id3FrameTexts.h"
#include "model/metadata/tags/Id3v2Reading.h"
#include "model/metadata/tags/Id3v2Writing.h"
#include "model/metadata/tags/TId3Tag.h"
#include "model/metadata/tags/tests/TagTestSupport.h"

#include <gtest/gtest.h>

TEST(Id3v2Writer, TagLayout)
{
  EXPECT_TRUE(BuildId3v2Tag({}, {}).isEmpty());
  TId3FrameMap frames;
  frames.insert("TIT2", Hex("00 41 00"));
  const QByteArray tag = BuildId3v2Tag(frames, {});
  // The tag size 0D is 13: a 10-byte frame header and 3 payload bytes, without the tag's own
  // 10-byte header.
  EXPECT_EQ(tag, Hex("49 44 33 03 00 00 00 00 00 0D") + "TIT2" + Hex("00 00 00 03 00 00 00 41 00"));
  // A 200-byte body: synchsafe 00 00 01 48.
  frames.clear();
  // 190 payload bytes and the 10-byte frame header make up the 200.
  frames.insert("PRIV", QByteArray(190, 'p'));
  EXPECT_EQ(BuildId3v2Tag(frames, {}).mid(6, 4), Hex("00 00 01 48"));
}

TEST(Id3v2Writer, OrderAndDroppedFrames)
{
  TId3Tag tag;
  // A payload with no bytes at all is dropped as well, so TXXX is absent from the ids below.
  tag.knownFrames.insert("TXXX", QByteArray());
  tag.knownFrames.insert("TIT2", Hex("00 41"));
  tag.knownFrames.insert("TALB", Hex("00"));                // empty text: dropped
  tag.knownFrames.insert("POPM", Hex("00 00 00 00 00 00")); // rating 0: dropped
  tag.knownFrames.insert("COMM", BuildId3CommentPayload("d", "other"));
  tag.specialFrames.insert("COMM", BuildId3CommentPayload("", "main"));
  tag.specialFrames.insert("USLT", Hex("00")); // not listed: written
  tag.otherFrames.insert("AAAA", "x");
  tag.otherFrames.insert("PRIV", "2");
  tag.otherFrames.insert("PRIV", "1"); // in front: "1" first
  tag.pictures = {"pic1", "pic2"};
  const TId3FrameMap read = ReadId3v2Frames(tag.ToBytes());
  QList<QByteArray> ids;
  const QByteArray bytes = tag.ToBytes();
  // Walks the raw bytes, so the file order is checked without help from the reader. The first
  // frame starts after the 10-byte tag header, and each step passes a 10-byte frame header and the
  // plain big-endian size stored in its bytes 4 to 7.
  for (int pos = 10; pos + 10 <= bytes.size();) {
    ids.append(bytes.mid(pos, 4));
    pos += 10 + bytes.mid(pos + 4, 4).toHex().toInt(nullptr, 16);
  }
  // Pictures come first, in list order; the rest follow sorted by id, whichever of the three maps
  // they came from.
  EXPECT_EQ(ids, (QList<QByteArray>{"APIC", "APIC", "AAAA", "COMM", "COMM", "PRIV", "PRIV", "TIT2", "USLT"}));
  // In the map read back, the last of several values under one id is the frame that stands first
  // in the file.
  EXPECT_EQ(read.values("COMM").last(), BuildId3CommentPayload("", "main")); // main comment first in file
  EXPECT_EQ(read.values("PRIV").last(), "1");
  EXPECT_EQ(read.values("APIC").last(), "pic1");
}

TEST(Id3v2Writer, ReadBackKeepsEveryFrameWithText)
{
  // Sizes below 128 look the same plain and synchsafe, so these frames also fit the 2.4 tag they
  // are put into.
  const QByteArray body = Frame("TIT2", Hex("00 41")) + Frame("TALB", Hex("00")) + Frame("APIC", "p") +
                          Frame("PRIV", "x") + Frame("COMM", BuildId3CommentPayload("", "c"));
  const TId3Tag tag(Tag(4, body));
  const TId3Tag again(tag.ToBytes());
  EXPECT_EQ(again.knownFrames.value("TIT2"), Hex("00 41"));
  // TALB held only its encoding byte, so it is not written; the value looked up afterwards is
  // empty.
  EXPECT_EQ(again.knownFrames.value("TALB"), QByteArray());
  EXPECT_EQ(again.pictures, QList<QByteArray>{"p"});
  EXPECT_EQ(again.otherFrames.value("PRIV"), "x");
  EXPECT_EQ(again.specialFrames.value("COMM"), BuildId3CommentPayload("", "c"));
  // Byte 3 is the major version: a model read from a 2.4 tag is written as 2.3.
  EXPECT_EQ(tag.ToBytes().at(3), char(3));
}

TEST(Id3v2Writer, Version24EncodingsBecomeUtf16)
{
  // ID3v2.3 has no encodings 2 and 3: such payloads are re-encoded, every
  // value kept; unknown frames and frames already in 0 or 1 stay as they are.
  const QByteArray body =
      Frame("TIT2", Hex("03") + QByteArray("Caf\xC3\xA9\0Two", 9), 0, true) +
      Frame("TXXX", Hex("02 00 64 00 00 00 E9"), 0, true) +
      Frame("COMM", Hex("03") + "deu" + QByteArray("d\0t\xC3\xA9xt", 8), 0, true) +
      Frame("WXXX", Hex("03") + QByteArray("\xC3\xA9\0http://x", 11), 0, true) +
      Frame("APIC", Hex("03") + QByteArray("image/png\0\x03\xC3\xA9\0DATA", 18), 0, true) +
      Frame("TPE1", Hex("00 41"), 0, true) + Frame("PRIV", Hex("03 C3 A9"), 0, true);
  const TId3FrameMap frames = ReadId3v2Frames(TId3Tag(Tag(4, body)).ToBytes());
  // Both values, "Café" and "Two", get a mark and a two-byte terminator of their own. Converting
  // the payload as one text would lose the second value or its mark.
  EXPECT_EQ(frames.value("TIT2"),
            Hex("01 FF FE 43 00 61 00 66 00 E9 00 00 00 FF FE 54 00 77 00 6F 00 00 00"));
  // Encoding 2 is big-endian, so 00 64 turns into 64 00 behind the little-endian mark.
  EXPECT_EQ(frames.value("TXXX"), Hex("01 FF FE 64 00 00 00 FF FE E9 00 00 00"));
  // The language stays three single bytes; only the description and the text are converted.
  EXPECT_EQ(frames.value("COMM"),
            Hex("01") + "deu" + Hex("FF FE 64 00 00 00 FF FE 74 00 E9 00 78 00 74 00 00 00"));
  // The encoding byte covers only the description. The URL is copied byte for byte, and no
  // terminator is added.
  EXPECT_EQ(frames.value("WXXX"), Hex("01 FF FE E9 00 00 00") + "http://x");
  EXPECT_EQ(frames.value("APIC"),
            Hex("01") + QByteArray("image/png\0\x03", 11) + Hex("FF FE E9 00 00 00") + "DATA");
  EXPECT_EQ(frames.value("TPE1"), Hex("00 41"));
  // The payload starts with 03, but in a private frame that byte is data and not an encoding.
  EXPECT_EQ(frames.value("PRIV"), Hex("03 C3 A9"));
  QString description;
  EXPECT_EQ(DecodeId3FrameText("COMM", frames.value("COMM"), &description), QString::fromUtf8("téxt"));
}

TEST(Id3v2Writer, OversizedTagIsRefused)
{
  TWarningCatcher catcher;
  TId3FrameMap frames;
  // With the 10-byte frame header the body is exactly 2^28 bytes, one more than four synchsafe
  // bytes of 7 bits can express.
  frames.insert("PRIV", QByteArray((1 << 28) - 10, 'x'));
  EXPECT_TRUE(BuildId3v2Tag(frames, {}).isEmpty());
  EXPECT_EQ(catcher.warnings().size(), 1);
  frames.clear();
  frames.insert("PRIV", QByteArray((1 << 28) - 11, 'x')); // body 2^28 - 1: the largest that fits
  const QByteArray tag = BuildId3v2Tag(frames, {});
  EXPECT_EQ(tag.mid(6, 4), Hex("7F 7F 7F 7F"));
}

TEST(Id3TextEncoding, Encode)
{
  EXPECT_EQ(EncodeId3Text(QString::fromUtf8("é"), 1), Hex("FF FE E9 00 00 00"));
  EXPECT_EQ(EncodeId3Text("abc", 0), Hex("61 62 63 00"));
  EXPECT_EQ(EncodeId3Text("", 0), Hex("00"));
  EXPECT_EQ(EncodeId3Text("", 1), Hex("FF FE 00 00"));
  // The euro sign does not exist in ISO-8859-1 and becomes a question mark, 3F.
  EXPECT_EQ(EncodeId3Text(QString::fromUtf8("a€"), 0), Hex("61 3F 00"));
  EXPECT_FALSE(Id3TextNeedsUnicode(""));
  EXPECT_FALSE(Id3TextNeedsUnicode("plain"));
  // é would fit ISO-8859-1, yet it already calls for Unicode.
  EXPECT_TRUE(Id3TextNeedsUnicode(QString::fromUtf8("é")));
}

TEST(Id3FramePayloads, Layouts)
{
  struct Case
  {
    const char* id;
    QString description;
    QString value;
    const char* hex;
  };
  // With no email address, a POPM payload is a lone zero, the rating byte and four zero counter
  // bytes. Ratings are held to 0 to 10, so 12 gives FF and -3 gives 00; text that is no number
  // counts as 0, but an empty value gives no payload. In comments CR LF becomes a single 0A, and a
  // text of white space alone gives no payload either.
  const Case cases[] = {
      {"TXXX", "Mood", "calm", "00 4D 6F 6F 64 00 63 61 6C 6D 00"},
      {"TIT2", "", QString::fromUtf8("Café"), "01 FF FE 43 00 61 00 66 00 E9 00 00 00"},
      {"TIT2", QString::fromUtf8("é"), "A", "01 FF FE 41 00 00 00"}, // the unwritten description counts
      {"WXXX", "Shop", "abc", "00 53 68 6F 70 00 61 62 63 00"},
      {"WXXX", QString::fromUtf8("é"), QString::fromUtf8("aé€"), "01 FF FE E9 00 00 00 61 E9 3F 00"},
      {"WCOM", "", "abc", "61 62 63 00"},
      {"POPM", "", "7", "00 B2 00 00 00 00"},
      {"POPM", "", "12", "00 FF 00 00 00 00"},
      {"POPM", "", "-3", "00 00 00 00 00 00"},
      {"POPM", "", "x", "00 00 00 00 00 00"},
      {"POPM", "", "", ""},
      {"COMM", "", "a\r\nb", "00 65 6E 67 00 61 0A 62 00"},
      {"COMM", "", " \r\n\r ", ""},
      {"USLT", "ignored", "la", "00 65 6E 67 00 6C 61 00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildId3FramePayload(c.id, c.description, c.value), Hex(c.hex))
        << c.id << " " << c.value.toStdString();
  // The byte is n × 255 / 10 with the fraction cut off: 7 gives 178.5, stored as 178. Reading
  // back, 178 × 10 / 255 is 6.98 and rounds to 7.
  const int bytes[11] = {0, 25, 51, 76, 102, 127, 153, 178, 204, 229, 255};
  for (int n = 0; n <= 10; ++n) {
    QString shown;
    EXPECT_EQ(uchar(BuildId3FramePayload("POPM", "", QString::number(n), &shown)[1]), bytes[n]);
    EXPECT_EQ(shown, QString::number(n));
    // The shown rating survives the byte: round(byte × 10 / 255) = n.
    EXPECT_EQ(n ? DecodeId3FrameText("POPM", BuildId3FramePayload("POPM", "", shown), nullptr) : "",
              n ? shown : "");
  }
  QString shown;
  BuildId3FramePayload("POPM", "", "12", &shown);
  // The caller gets the limited rating back, so that what it shows agrees with the stored byte.
  EXPECT_EQ(shown, "10");
  EXPECT_EQ(BuildId3PicturePayload("image/png", 3, "", "D"),
            Hex("00 69 6D 61 67 65 2F 70 6E 67 00 03 00 44"));
}
