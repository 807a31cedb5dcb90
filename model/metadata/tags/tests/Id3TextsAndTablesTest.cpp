/*
 * Checks the frame id tables and the decoding of text payloads, without building whole tags. The
 * decoding tests go from the inside out: a bare text in a given encoding, then a text with its
 * terminator and the remaining bytes, then a complete frame payload whose id decides the layout.
 * Most checks are rows of hex input with the expected text.
 */
#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/Id3FrameTables.h"
#include "model/metadata/tags/Id3FrameTexts.h"
#include "model/metadata/tags/tests/TagTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(Id3FrameTables, ListedHandledAndMappedIds)
{
  EXPECT_EQ(Id3FrameDisplayNames().size(), 48);
  EXPECT_EQ(Id3FrameOrder().size(), 20);
  // The two handled ids that are not listed, USLT and APIC, match the difference between 48 and
  // 50.
  EXPECT_EQ(Id3HandledFrameIds().size(), 50);
  EXPECT_EQ(Id3v22FrameIds().size(), 46);
  EXPECT_EQ(Id3FrameDisplayName("TIT2"), "Title");
  EXPECT_EQ(Id3FrameDisplayName("WPUB"), "Publishers official webpage");
  // User frames are listed with an empty name; lyrics and pictures are
  // handled but not listed; an ID3v2.4 time frame, a private frame and a
  // lower-case id are neither.
  for (const char* id : {"TXXX", "WXXX"}) {
    EXPECT_TRUE(IsId3ListedFrame(id));
    EXPECT_TRUE(Id3FrameDisplayName(id).isEmpty());
  }
  for (const char* id : {"USLT", "APIC"}) {
    EXPECT_FALSE(IsId3ListedFrame(id));
    EXPECT_TRUE(Id3HandledFrameIds().contains(id));
  }
  for (const char* id : {"TDRC", "PRIV", "tit2"}) {
    EXPECT_FALSE(IsId3ListedFrame(id));
    EXPECT_FALSE(Id3HandledFrameIds().contains(id));
  }
  EXPECT_EQ(MapId3v22FrameId("TOA"), "TOPE");
  EXPECT_EQ(MapId3v22FrameId("TOT"), "TOAL");
  EXPECT_EQ(MapId3v22FrameId("TRK"), "TRCK");
  EXPECT_EQ(MapId3v22FrameId("PIC"), "APIC");
  EXPECT_TRUE(MapId3v22FrameId("XYZ").isEmpty());
}

TEST(Id3FrameTables, DisplayOrder)
{
  QList<QByteArray> ids = {"TXXX", "TIT2", "TALB", "COMM", "POPM", "AAAA", "TIT3", "WXXX"};
  std::sort(ids.begin(), ids.end(), Id3FrameOrderLess);
  // The order is not alphabetical: TIT2 and TIT3 come before TALB, and AAAA comes only after POPM.
  // The user frames TXXX and WXXX close the list.
  EXPECT_EQ(ids, (QList<QByteArray>{"TIT2", "TIT3", "TALB", "POPM", "AAAA", "COMM", "TXXX", "WXXX"}));
  // std::sort needs a strict order; a comparison that called an id less than itself would make the
  // sort undefined.
  EXPECT_FALSE(Id3FrameOrderLess("TIT2", "TIT2"));
  EXPECT_TRUE(IsId3UserFrame("TXXX"));
  EXPECT_FALSE(IsId3UserFrame("COMM"));
}

TEST(Id3FrameTexts, Encodings)
{
  struct Case
  {
    int encoding;
    const char* hex;
    QString text;
  };
  // Encoding 0 is ISO-8859-1, 1 is UTF-16 with a mark, 2 is big-endian UTF-16 without one and 3 is
  // UTF-8. A text ends at its first zero, which in UTF-16 must be a whole zero unit: in 41 00 42
  // 00 00 00 43 00 the single zero bytes do not count and the third unit ends the text. An unknown
  // encoding such as 7 gives an empty text.
  const Case cases[] = {
      {0, "43 61 66 E9", QString::fromUtf8("Café")},
      {0, "41 00 42", "A"},
      {3, "43 61 66 C3 A9 00 58", QString::fromUtf8("Café")},
      {1, "FF FE 41 00", "A"},
      {1, "FE FF 00 41 00 42", "AB"},
      {1, "41 00", "A"}, // no mark: little-endian
      {1, "41 00 42 00 00 00 43 00", "AB"},
      {1, "41 00 42", "A"}, // an odd last byte is ignored
      {2, "00 41", "A"},
      {2, "00 E9 00 00 00 42", QString::fromUtf8("é")},
      {7, "41 42", ""},
      {1, "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecodeId3Text(c.encoding, Hex(c.hex)), c.text) << c.encoding << " " << c.hex;
}

TEST(Id3FrameTexts, TerminatedTexts)
{
  QByteArray rest;
  // Wide terminators sit at an even distance from the start.
  EXPECT_EQ(ReadId3TerminatedText(1, Hex("00 FF FE 00 41 00 00 42 43"), 1, &rest), QString(QChar(0x4100)));
  // From offset 1 the units are FF FE, 00 41 and 00 00. The first is the little-endian mark, the
  // second reads as U+4100 and the third ends the text, which leaves 42 43. Taking the first pair
  // of zero bytes at another alignment would cut the rest wrongly.
  EXPECT_EQ(rest, Hex("42 43"));
  EXPECT_EQ(ReadId3TerminatedText(0, Hex("00 4D 00 76"), 1, &rest), "M");
  EXPECT_EQ(rest, "v");
  // No terminator: the text takes the rest of the payload.
  EXPECT_EQ(ReadId3TerminatedText(1, Hex("01 FF FE 41 00 42"), 1, &rest), "A");
  // The odd last byte 42 is used up with the text and does not turn up as rest.
  EXPECT_TRUE(rest.isEmpty());
  // The start offset 5 lies past the one-byte payload and must give empty results.
  EXPECT_EQ(ReadId3TerminatedText(0, Hex("00"), 5, &rest), "");
  EXPECT_TRUE(rest.isEmpty());
}

TEST(Id3FrameTexts, FrameDisplayTexts)
{
  struct Case
  {
    const char* id;
    const char* hex;
    QString text;
    QString description;
  };
  // For COMM and USLT three language bytes follow the encoding byte, so 00 65 6E is too short and
  // gives nothing. In POPM the rating follows the zero that ends the first field: 80 is 128, and
  // 128 × 10 / 255 rounds to 5. Byte 01 rounds to a visible 0, but byte 00 shows as empty. In
  // UTF-16 the second text has a mark of its own.
  const Case cases[] = {
      {"TIT2", "00 54 69 74 6C 65", "Title", ""},
      {"TIT2", "03 54 69 74 6C 65", "Title", ""},
      {"TPE1", "03 41 00 42", "A", ""}, // several values: the first shows
      {"IPLS", "00 41 00 42", "A", ""},
      {"TXXX", "00 4D 6F 6F 64 00 63 61 6C 6D", "calm", "Mood"},
      {"TXXX", "01 FF FE 4D 00 00 00 FF FE 63 00", "c", "M"},
      {"COMM", "00 65 6E 67 00 48 69", "Hi", ""},
      {"USLT", "00 65 6E 67 64 00 6C 61", "la", "d"},
      {"COMM", "00 65 6E", "", ""},
      {"WOAR", "68 74 74 70", "http", ""},
      {"WXXX", "01 FF FE 53 00 00 00 E9 62", QString::fromUtf8("éb"), "S"}, // the URL is ISO-8859-1
      {"POPM", "61 40 62 00 FF 00 00 00 00", "10", ""},
      {"POPM", "00 80", "5", ""},
      {"POPM", "00 01", "0", ""},
      {"POPM", "00 00", "", ""},
      {"POPM", "61 62", "", ""},
      {"TIT", "00 41", "", ""},
      {"TIT2", "", "", ""},
      {"PRIV", "00 41", "", ""},
      // A description without terminator takes the rest; the text is empty.
      {"TXXX", "01 FF FE 4D 00 4E 00", "", "MN"},
  };
  for (const Case& c : cases) {
    // A new string for each row, so that a description left from the row before cannot pass for
    // this one.
    QString description;
    EXPECT_EQ(DecodeId3FrameText(c.id, Hex(c.hex), &description), c.text) << c.id << " " << c.hex;
    EXPECT_EQ(description, c.description) << c.id << " " << c.hex;
  }
}
