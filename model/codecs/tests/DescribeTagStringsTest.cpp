/*
 * Checks how a set of tags becomes HTML summary lines and how a single line can go into a table of
 * variables instead of the text.
 */
#include "model/codecs/DescribeTagStrings.h"
#include "model/codecs/MetaDataLines.h"
#include "model/codecs/tests/TagStringTable.h"

#include <gtest/gtest.h>

using namespace TagStringTests;

TEST(DescribeTagStrings, KnownTagsInTableOrderThenTheOthers)
{
  // The text starts filled to show that an empty set answers false and leaves the string alone.
  QString text = QStringLiteral("before");
  EXPECT_FALSE(DescribeTagStrings(kTable, {}, text));
  EXPECT_EQ(text, QStringLiteral("before"));

  TTags tags;
  // The tags are set out of table order, and COMMENT is empty and must give no line. MOOD is not
  // in the table, so it comes last under its own name.
  tags.SetTagString(T(u"MOOD"), T(u"calm & <dark>"));
  tags.SetTagString(T(u"ARTIST"), T(u"Ana"));
  tags.SetTagString(T(u"COMMENT"), T(u""));
  tags.SetTagString(T(u"TITLE"), T(u"Song"));
  text.clear();
  ASSERT_TRUE(DescribeTagStrings(kTable, tags, text));
  const QString color = MetaDataLabelColor();
  auto line = [&](const char* label, const char* value) {
    return QStringLiteral("<span style=\"color:%1\">%2</span>: %3<br>").arg(color, label, value);
  };
  EXPECT_EQ(text, line("Title", "Song") + line("Artist", "Ana") + line("MOOD", "calm &amp; &lt;dark&gt;"));
}

TEST(MetaDataLines, TableTakesTheValueInsteadOfTheText)
{
  // Once a table is passed, the text stays empty. An empty value makes no entry, and a repeated
  // name keeps the later value, y.
  QString text;
  TMetaDataVariables table;
  AppendMetaDataLine(text, QStringLiteral("Title"), QString(), QStringLiteral("#000"), QStringLiteral("@a@"),
                     &table);
  EXPECT_TRUE(table.isEmpty());
  AppendMetaDataLine(text, QStringLiteral("Title"), QStringLiteral("x"), QStringLiteral("#000"),
                     MetaDataVariableName("Id3v1_", "Title"), &table);
  AppendMetaDataLine(text, QStringLiteral("Title"), QStringLiteral("y"), QStringLiteral("#000"),
                     MetaDataVariableName("Id3v1_", "Title"), &table);
  EXPECT_TRUE(text.isEmpty());
  EXPECT_EQ(table.value(QStringLiteral("@Id3v1_Title@")), QStringLiteral("y"));
}
