#include "foundation/base/files/FXmlParser2.h"
#include "foundation/base/StringObject.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/XmlHandler.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void load(FMemoryStream& stream, const std::string& text)
{
  ASSERT_EQ(stream.writeRaw(text.data(), static_cast<std::int32_t>(text.size())),
            static_cast<std::int32_t>(text.size()));
  stream.rewind();
}

// Records the events as one line of text each.
class RecordingHandler : public XmlHandler
{
public:
  void startElement(FXmlParser2* parser, const char* name, const char** attributes) override
  {
    flushText();
    std::string line = std::string("<") + name;
    for (const char** p = attributes; *p; p += 2)
      line += std::string(" ") + p[0] + "=" + p[1];
    m_events += line + "\n";
    if (m_stopAt == name)
      parser->stop();
  }
  void endElement(FXmlParser2*, const char* name) override
  {
    flushText();
    m_events += std::string("</") + name + "\n";
  }
  void characterData(FXmlParser2*, const char* text, std::int32_t length) override
  {
    m_text.append(text, static_cast<std::size_t>(length));
  }
  void comment(FXmlParser2*, const char* text) override { m_events += std::string("#") + text + "\n"; }

  void flushText()
  {
    if (!m_text.empty())
      m_events += "'" + m_text + "'\n";
    m_text.clear();
  }

  std::string m_events;
  std::string m_text;
  std::string m_stopAt;
};

struct Fixture
{
  IPtr<RecordingHandler> handler = IPtr<RecordingHandler>::adopt(new RecordingHandler);
  FMemoryStream stream;
};

} // namespace

TEST(FXmlParser2Test, ForwardsElementsTextAndCommentsAsUtf8)
{
  Fixture f;
  load(f.stream, "<?xml version=\"1.0\"?>\n<a x=\"1 &amp; 2\" y='\xC3\xA9'><!--note--><b/>t&lt;u</a>");
  FXmlParser2 parser(f.handler.get(), "UTF-8");
  EXPECT_TRUE(parser.parse(f.stream));
  EXPECT_EQ(f.handler->m_events, "<a x=1 & 2 y=\xC3\xA9\n#note\n<b\n</b\n't<u'\n</a\n");
  StringObject error;
  EXPECT_FALSE(parser.getErrorText(error));
  EXPECT_TRUE(error.isEmpty());
}

TEST(FXmlParser2Test, ReadsDocumentsLongerThanOneBlock)
{
  Fixture f;
  std::string text = "<a>";
  while (text.size() < 3 * FXmlParser2::kBlockSize)
    text += "<item value=\"0123456789\"/>";
  text += "</a>";
  load(f.stream, text);
  FXmlParser2 parser(f.handler.get(), "UTF-8");
  ASSERT_TRUE(parser.parse(f.stream));
  const std::size_t items = (text.size() - 7) / 26;
  std::size_t seen = 0;
  for (std::size_t at = 0; (at = f.handler->m_events.find("</item\n", at)) != std::string::npos; ++at)
    ++seen;
  EXPECT_EQ(seen, items);
  EXPECT_EQ(f.handler->m_events.substr(f.handler->m_events.size() - 4), "</a\n");
}

TEST(FXmlParser2Test, StopsAtTextAfterTheRootAndLeavesTheStreamThere)
{
  Fixture f;
  load(f.stream, "<a/>\n  REST");
  FXmlParser2 parser(f.handler.get(), "UTF-8");
  EXPECT_TRUE(parser.parse(f.stream));
  char rest[5] = {};
  EXPECT_EQ(f.stream.readRaw(rest, 4), 4);
  EXPECT_STREQ(rest, "REST");
}

TEST(FXmlParser2Test, ReportsSyntaxErrorsWithTheLine)
{
  Fixture f;
  load(f.stream, "<a>\n<b></a>");
  FXmlParser2 parser(f.handler.get(), "UTF-8");
  EXPECT_FALSE(parser.parse(f.stream));
  EXPECT_EQ(parser.getErrorLine(), 2);
  StringObject error;
  ASSERT_TRUE(parser.getErrorText(error));
  EXPECT_STREQ(error.text8(), "Xml Error: mismatched tag \r\nLine: 2");
}

TEST(FXmlParser2Test, AStopFromTheHandlerEndsTheParseForGood)
{
  Fixture f;
  f.handler->m_stopAt = "b";
  load(f.stream, "<a>\n\n<b/><c/></a>");
  FXmlParser2 parser(f.handler.get(), "UTF-8");
  EXPECT_FALSE(parser.parse(f.stream));
  EXPECT_EQ(f.handler->m_events.find("<c"), std::string::npos);
  // The stop is counted on the line before the one it happened on.
  EXPECT_EQ(parser.getErrorLine(), 2);
  f.stream.rewind();
  EXPECT_FALSE(parser.parse(f.stream));
}

TEST(FXmlParser2Test, HandlerInterfaceHasItsFixedId)
{
  const std::uint8_t expected[16] = {0x8B, 0xC2, 0xE9, 0xB8, 0x99, 0x10, 0x4B, 0x12,
                                     0xAB, 0x35, 0x40, 0xEA, 0x0F, 0x9D, 0xD7, 0xE1};
  EXPECT_TRUE(INewXmlHandler::iid == expected);
  IPtr<XmlHandler> handler = IPtr<XmlHandler>::adopt(new XmlHandler);
  void* answer = nullptr;
  ASSERT_EQ(handler->queryInterface(expected, &answer), resultOk);
  static_cast<INewXmlHandler*>(answer)->release();
  EXPECT_EQ(handler->refCount(), 1);
  EXPECT_EQ(handler->objects().delta(), 10);
  EXPECT_TRUE(handler->isKindOf("CmObject"));
  EXPECT_FALSE(handler->isKindOf("CmObject", false));
}
