// The private attribute list inside iXML texts.
#include "model/formats/IxmlPrivateBlock.h"

#include <gtest/gtest.h>

namespace {

// Wraps the given ATTR elements in the private element and its list, so a test spells out only
// what it varies.
QByteArray Block(const QByteArray& attrs)
{
  return "<VANTORELL><ATTR_LIST>" + attrs + "</ATTR_LIST></VANTORELL>";
}

// Starts from an empty list, so the result can only stem from the text.
TIxmlAttributes Parse(const QByteArray& ixml)
{
  TIxmlAttributes attributes;
  return ParseIxmlPrivateBlock(attributes, ixml);
}

} // namespace

TEST(IxmlPrivateBlock, ReadsTheAttributesAndTheirValues)
{
  const QByteArray ixml =
      "<?xml version=\"1.0\"?><BWFXML><TRACK_LIST><TRACK><NAME>Kick</NAME></TRACK></TRACK_LIST>" +
      Block("<ATTR><X/><NAME>GACProjectPath</NAME><Y>z</Y><VALUE>/p/song.prj</VALUE></ATTR>\n"
            "<ATTR><NAME>GACProjectPath</NAME><VALUE>/second</VALUE></ATTR>"
            "<ATTR><NAME>GACAssetLength</NAME><VALUE>12.5</VALUE></ATTR>"
            "<ATTR><NAME>GACAssetStartTime</NAME><VALUE>soon</VALUE></ATTR>"
            "<ATTR><NAME>Blank</NAME><VALUE>   </VALUE></ATTR>"
            "<ATTR><NAME>Only</NAME></ATTR>") +
      "</BWFXML>";
  const TIxmlAttributes attributes = Parse(ixml);
  // Every ATTR gives one entry in document order. The repeated GACProjectPath is kept, and the
  // path lookup takes the first, /p/song.prj.
  ASSERT_EQ(attributes.size(), 6);
  // A track's NAME outside the private element does not disturb it.
  EXPECT_EQ(FindIxmlProjectPath(attributes), "/p/song.prj");
  EXPECT_DOUBLE_EQ(IxmlAssetLength(attributes), 12.5);
  // The value "soon" is not a number and reads as 0, the same answer as a missing name.
  EXPECT_DOUBLE_EQ(IxmlAssetStartTime(attributes), 0.0);
  EXPECT_DOUBLE_EQ(IxmlValueAsDouble(attributes, "Missing"), 0.0);
  EXPECT_EQ(attributes[4].second, "");
  // An ATTR without a VALUE still makes an entry. QString compares null and empty as equal, so
  // this does not tell them apart.
  EXPECT_EQ(attributes[5], qMakePair(QString("Only"), QString()));
}

TEST(IxmlPrivateBlock, BrokenOrAbsentBlocksGiveNothing)
{
  TIxmlAttributes kept{{"a", "b"}};
  // Without a private element the list passed in comes back as it was.
  EXPECT_EQ(ParseIxmlPrivateBlock(kept, "<BWFXML><NOTE>n</NOTE></BWFXML>"), kept);
  for (const QByteArray& ixml :
       {QByteArray("<VANTORELL><ATTR><NAME>a</NAME></ATTR></VANTORELL>"),                 // no ATTR_LIST
        Block("<ATTR><NAME>a</NAME><VALUE>b</VALUE></ATTR>").replace("</ATTR_LIST>", ""), // malformed
        QByteArray("<VANTORELL><ATTR_LIST><NAME>a</NAME></ATTR_LIST></VANTORELL>"),
        QByteArray("<VANTORELL>") + QByteArray(1, '\0') + "</VANTORELL>"}) {
    // For a broken block the returned list is empty, yet the list passed in keeps its entry.
    TIxmlAttributes attributes{{"a", "b"}};
    EXPECT_TRUE(ParseIxmlPrivateBlock(attributes, ixml).isEmpty()) << ixml.constData();
    EXPECT_EQ(attributes.size(), 1);
  }
}
