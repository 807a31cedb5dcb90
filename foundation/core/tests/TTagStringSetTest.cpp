/*
 * Exercises an ordered set of tag and text pairs: setting, replacing inside a text, and the trip
 * through the flat buffer that Externalize makes and InitFromBuffer reads back. Damaged buffers
 * must be refused as a whole, leaving the set empty.
 */
#include "foundation/core/TTagStringSet.h"

#include <gtest/gtest.h>

using TTags = TTagStringSet<char16_t>;

TEST(TTagStringSet, KeepsOrderAndReplacesInPlace)
{
  TTags tags;
  EXPECT_TRUE(tags.IsEmpty());
  tags.SetTagString(u"TITLE", u"Song %FileName1%");
  tags.SetTagString(u"ARTIST", u"Band");
  tags.SetTagString(u"TITLE", u"%FileName1% (live) %FileName1%");
  ASSERT_EQ(tags.Count(), 2);
  EXPECT_EQ(tags.Tag(0), u"TITLE");
  EXPECT_EQ(tags.GetStringFromTag(u"missing"), u"");

  // The new text contains the text searched for, so this holds only if inserted text is not
  // searched again.
  EXPECT_TRUE(tags.ReplaceString(u"TITLE", u"%FileName1%", u"Take%FileName1%"));
  EXPECT_EQ(tags.GetStringFromTag(u"TITLE"), u"Take%FileName1% (live) Take%FileName1%");
  EXPECT_FALSE(tags.ReplaceString(u"ARTIST", u"%x%", u"y"));
  EXPECT_FALSE(tags.ReplaceString(u"missing", u"a", u"b"));
}

TEST(TTagStringSet, ExternalizedFormRoundTrips)
{
  TTags tags;
  tags.SetTagString(u"TITLE", u"Gr\u00fc\u00dfe \U0001F3B5");
  // The explicit length keeps the zero unit inside the text; without it the string would end after
  // the a.
  tags.SetTagString(u"COMMENT", std::u16string(u"a\0b", 3));
  tags.SetTagString(u"EMPTY", u"");
  const QByteArray bytes = tags.Externalize();

  // Pinned layout: length as two little-endian units, then the units.
  EXPECT_EQ(bytes.left(14), QByteArray("\x05\0\0\0T\0I\0T\0L\0E\0", 14));

  TTags back;
  ASSERT_TRUE(
      back.InitFromBuffer(reinterpret_cast<const char16_t*>(bytes.constData()), int(bytes.size() / 2)));
  EXPECT_EQ(back, tags);
  EXPECT_EQ(back.GetStringFromTag(u"COMMENT").size(), 3u);

  TTags empty;
  EXPECT_TRUE(empty.InitFromBuffer(QByteArray()));
  EXPECT_TRUE(empty.IsEmpty());
}

TEST(TTagStringSet, DamagedBufferGivesAnEmptySet)
{
  TTags tags;
  tags.SetTagString(u"TITLE", u"Song");
  const QByteArray bytes = tags.Externalize();

  TTags back;
  EXPECT_FALSE(back.InitFromBuffer(bytes.left(bytes.size() - 2)));
  EXPECT_TRUE(back.IsEmpty());
  EXPECT_FALSE(back.InitFromBuffer(bytes.left(bytes.size() - 1)));
  QByteArray huge = bytes;
  // Byte 2 is the low byte of the length's upper unit, so the length 5 becomes 0x7F0005, or
  // 8323077 units.
  huge[2] = '\x7f'; // tag length far beyond the buffer
  EXPECT_FALSE(back.InitFromBuffer(huge));
}
