/*
 * Builds small XML trees with FXmlDocument, saves them to a memory stream and loads them again,
 * checking both the text and the nodes. A broken document and calls to FXmlWriter in the wrong
 * order test the error paths. The last test pins the names and type codes that XmlFileTypes
 * reports.
 */
#include "foundation/base/files/FXmlDocument.h"
#include "foundation/base/files/FFileType.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FXmlWriter.h"
#include "foundation/base/files/XmlFileTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads the whole stream from the start and leaves the position at its end, so a caller must
// rewind before loading from the same stream.
std::string contents(FMemoryStream& stream)
{
  std::string text(static_cast<std::size_t>(stream.getSize()), '\0');
  stream.rewind();
  stream.readRaw(text.data(), static_cast<std::int32_t>(text.size()));
  return text;
}

} // namespace

TEST(FXmlDocumentTest, WritesTheTreeIndentedAndReadsItBack)
{
  FXmlDocument document;
  FXmlNode* root = document.setRoot("settings");
  root->setAttribute("version", "2");
  FXmlNode* group = root->addChild("group");
  group->setAttribute("name", "a<b & \"c\"");
  // An element with text stays on one line, because indentation inside it would become part of the
  // text. The two UTF-8 bytes pass through unchanged while the markup characters are escaped.
  group->addChild("value")->setText("\xC3\xA9 & <x>");
  group->addChild("empty");
  root->addChild("last");

  FMemoryStream stream;
  ASSERT_TRUE(document.save(stream));
  EXPECT_EQ(contents(stream), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                              "<settings version=\"2\">\n"
                              "   <group name=\"a&lt;b &amp; &quot;c&quot;\">\n"
                              "      <value>\xC3\xA9 &amp; &lt;x&gt;</value>\n"
                              "      <empty/>\n"
                              "   </group>\n"
                              "   <last/>\n"
                              "</settings>");

  stream.rewind();
  FXmlDocument read;
  ASSERT_TRUE(read.load(stream)) << read.errorText();
  ASSERT_NE(read.root(), nullptr);
  EXPECT_EQ(*read.root()->attribute("version"), "2");
  FXmlNode* readGroup = read.root()->child("group");
  ASSERT_NE(readGroup, nullptr);
  EXPECT_EQ(*readGroup->attribute("name"), "a<b & \"c\"");
  EXPECT_EQ(readGroup->child("value")->text(), "\xC3\xA9 & <x>");
  // The line breaks and indentation between the elements do not count as children, so just "value"
  // and "empty" remain.
  EXPECT_EQ(readGroup->children().size(), 2u);
  EXPECT_EQ(read.root()->attribute("missing"), nullptr);
}

// The end tag on the third line meets the still open <b>, which gives the line number in the
// message. The earlier root must be gone too, so that a failed load cannot be mistaken for the old
// content.
TEST(FXmlDocumentTest, ABrokenDocumentLeavesNoTreeAndSaysWhy)
{
  FMemoryStream stream;
  const std::string text = "<a>\n<b>\n</a>";
  stream.writeRaw(text.data(), static_cast<std::int32_t>(text.size()));
  stream.rewind();
  FXmlDocument document;
  document.setRoot("old");
  EXPECT_FALSE(document.load(stream));
  EXPECT_EQ(document.root(), nullptr);
  EXPECT_EQ(document.errorText(), "Xml Error: mismatched tag \r\nLine: 3");
}

TEST(FXmlDocumentTest, WriterRefusesCallsOutOfOrder)
{
  FMemoryStream stream;
  FXmlWriter writer(stream, "\t", "\r");
  EXPECT_TRUE(writer.startElement("a"));
  EXPECT_TRUE(writer.writeText("t"));
  // Attributes belong in the start tag, which writing text has already closed. The refusal also
  // turns isOk() false, so the next check uses a new writer.
  EXPECT_FALSE(writer.addAttribute("late", "1"));
  EXPECT_FALSE(writer.isOk());
  FXmlWriter balanced(stream);
  // No element is open, so there is nothing to end.
  EXPECT_FALSE(balanced.endElement());
}

TEST(FXmlDocumentTest, ArchiveFileTypes)
{
  // Both sides are wrapped in std::u16string so that the characters are compared and not the
  // pointers.
  EXPECT_EQ(std::u16string(XmlFileTypes::xmlFile().getName().text16()),
            std::u16string(u"Vantorell XML File"));
  EXPECT_EQ(XmlFileTypes::xmlFile().getMacType(), FFileType::macTypeFromText(u"TEXT"));
  EXPECT_EQ(std::u16string(XmlFileTypes::xmlFile().getUnixType().text16()), std::u16string(u"xml"));
  EXPECT_EQ(std::u16string(XmlFileTypes::xmlBackupFile().getName().text16()),
            std::u16string(u"Vantorell XML File (Backup)"));
  // The type holds the whole double extension, without a leading dot.
  EXPECT_EQ(std::u16string(XmlFileTypes::xmlBackupFile().getDosType().text16()),
            std::u16string(u"xml.backup"));
}
