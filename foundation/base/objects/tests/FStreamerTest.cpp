/*
 * Fixes the byte layout that FStreamer's typed layer reads and writes, using VectorStreamer so
 * that the raw bytes can be inspected. Covered are byte order, short reads, and strings with their
 * length prefix, terminator and encoding mark. Stored data depends on these forms, so a changed
 * expectation here means that existing data reads differently.
 */
#include "foundation/base/String.h"
#include "foundation/base/objects/tests/CmTestObjects.h"

#include <gtest/gtest.h>

using Bytes = std::vector<unsigned char>;

TEST(FStreamerTest, ByteOrderZeroIsLittleEndianOtherIsBigEndian)
{
  VectorStreamer little(0);
  little.writeInt32(0x01020304);
  little.writeInt16(0x0506);
  little.writeBool(true);
  // A bool takes two bytes in the stream's byte order, hence the final 1, 0.
  EXPECT_EQ(little.bytes, (Bytes{4, 3, 2, 1, 6, 5, 1, 0}));

  VectorStreamer big(1);
  big.writeInt32(0x01020304);
  big.writeInt64(0x1122334455667788);
  big.writeBool(false);
  EXPECT_EQ(big.bytes, (Bytes{1, 2, 3, 4, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0, 0}));

  // Reads and writes share one position, so it must go back to the start first.
  big.seek(0, FStreamer::kFromStart);
  std::int32_t i32 = 0;
  std::int64_t i64 = 0;
  bool flag = true;
  EXPECT_TRUE(big.readInt32(i32));
  EXPECT_TRUE(big.readInt64(i64));
  EXPECT_TRUE(big.readBool(flag));
  EXPECT_EQ(i32, 0x01020304);
  EXPECT_EQ(i64, 0x1122334455667788);
  EXPECT_FALSE(flag);
}

TEST(FStreamerTest, ValuesRoundTripAndShortReadsGiveZero)
{
  VectorStreamer stream(1);
  stream.writeDouble(-2.5);
  stream.writeUInt32(0xFFFFFFFEu);
  stream.writeInt16(-3);
  stream.writeInt16(2); // a bool other than 1 still reads true
  stream.seek(0, FStreamer::kFromStart);
  double d = 0;
  std::uint32_t u = 0;
  std::int16_t s = 0;
  bool flag = false;
  EXPECT_TRUE(stream.readDouble(d));
  EXPECT_TRUE(stream.readUInt32(u));
  EXPECT_TRUE(stream.readInt16(s));
  EXPECT_TRUE(stream.readBool(flag));
  EXPECT_EQ(d, -2.5);
  EXPECT_EQ(u, 0xFFFFFFFEu);
  EXPECT_EQ(s, -3);
  EXPECT_TRUE(flag);

  // The 8 + 4 + 2 + 2 bytes written earlier have all been read, so this appends at offset 16;
  // seeking to -2 from the end returns there.
  stream.writeInt16(7); // two bytes left: a 32-bit read is short
  stream.seek(-2, FStreamer::kFromEnd);
  std::int32_t i = 99;
  EXPECT_FALSE(stream.readInt32(i));
  // A short read overwrites the 99 with 0. It also uses up the two bytes, so the bool read that
  // follows finds nothing.
  EXPECT_EQ(i, 0);
  EXPECT_FALSE(stream.readBool(flag));
  EXPECT_FALSE(flag);
}

TEST(FStreamerTest, StringWireForms)
{
  struct Case
  {
    const char* name;
    String text;
    Bytes expected;
  };
  // The length prefix counts the text in UTF-8, its zero and, for 16-bit strings, the three mark
  // bytes: "abc" gives 3 + 1 = 4 or 3 + 1 + 3 = 7. An empty string is just a length of 0.
  const Case cases[] = {
      {"8-bit", String("abc"), {4, 0, 0, 0, 'a', 'b', 'c', 0}},
      {"empty 8-bit", String(""), {0, 0, 0, 0}},
      {"16-bit", String(u"abc"), {7, 0, 0, 0, 'a', 'b', 'c', 0, 0xEF, 0xBB, 0xBF}},
      {"16-bit non-ASCII", String(u"\u00e9"), {6, 0, 0, 0, 0xC3, 0xA9, 0, 0xEF, 0xBB, 0xBF}},
  };
  for (const Case& c : cases) {
    VectorStreamer stream;
    EXPECT_TRUE(stream.writeString(c.text)) << c.name;
    EXPECT_EQ(stream.bytes, c.expected) << c.name;
    stream.seek(0, FStreamer::kFromStart);
    // Starting from wide text shows that reading replaces both the content and the width, even for
    // an empty string.
    String back(u"junk");
    EXPECT_TRUE(stream.readString(back)) << c.name;
    EXPECT_EQ(back.isWide(), c.text.isWide()) << c.name;
    EXPECT_EQ(back.compare(c.text), 0) << c.name;
  }
  VectorStreamer nullText;
  // Null text is written like an empty string, as a zero length with no bytes after it.
  EXPECT_TRUE(nullText.writeString8(nullptr));
  EXPECT_TRUE(nullText.writeString16(nullptr));
  EXPECT_EQ(nullText.bytes, (Bytes{0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(FStreamerTest, ReadingAcceptsLeadingMarkAndUnterminatedText)
{
  VectorStreamer stream;
  stream.bytes = {6, 0, 0, 0, 0xEF, 0xBB, 0xBF, 'h', 'i', 0, // leading mark: 16-bit
                  2, 0, 0, 0, 'o',  'k'};                    // no zero: 8-bit of both bytes
  String text;
  ASSERT_TRUE(stream.readString(text));
  EXPECT_TRUE(text.isWide());
  EXPECT_EQ(text.compare(String(u"hi")), 0);
  // The second string starts right after the six counted bytes of the first, and reading it must
  // clear the wide state left in text.
  ASSERT_TRUE(stream.readString(text));
  EXPECT_FALSE(text.isWide());
  EXPECT_STREQ(text.text8(), "ok");
}

TEST(FStreamerTest, OverlongStringIsSkippedWhole)
{
  VectorStreamer stream;
  stream.writeInt32(50001);
  stream.bytes.resize(4 + 50001, 'x');
  // Resizing does not move the position, so it is set to the end by hand; otherwise the next
  // integer would overwrite the string body.
  stream.position = stream.bytes.size();
  stream.writeInt32(1234);
  stream.seek(0, FStreamer::kFromStart);
  String text;
  // The read fails but must still step over all 50001 bytes, or the integer after them would be
  // read from the wrong place.
  EXPECT_FALSE(stream.readString(text));
  std::int32_t next = 0;
  EXPECT_TRUE(stream.readInt32(next));
  EXPECT_EQ(next, 1234);

  VectorStreamer truncated;
  // The prefix promises 10 bytes and only 2 follow, so the read must fail.
  truncated.bytes = {10, 0, 0, 0, 'a', 'b'};
  EXPECT_FALSE(truncated.readString(text));
}
