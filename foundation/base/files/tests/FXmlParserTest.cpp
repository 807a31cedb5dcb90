#include "foundation/base/files/FXmlParser.h"
#include "foundation/base/files/FMemoryStream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Context
{
  std::string name;
};

// Parses the content of the elements named in m_descend with a context of
// their own and skips those in m_skip; records every call with its context.
class RecordingParser : public FXmlParser
{
public:
  using FXmlParser::FXmlParser;

  std::string m_events;
  std::string m_descend = "member";
  std::string m_skip = "skipped";
  std::string m_refuse;
  std::vector<std::int32_t> m_textLengths;

protected:
  bool startElement(const char* name, const FXmlAttributeList& attributes, bool empty, void* context) override
  {
    m_events += label(context) + "<" + name;
    for (const auto& [key, value] : attributes)
      m_events += " " + key + "=" + value;
    m_events += empty ? "/>" : ">";
    if (m_refuse == name)
      return false;
    if (m_descend == name) {
      Context inner{attributes.empty() ? name : attributes.front().second};
      return parseContent(&inner);
    }
    if (m_skip == name)
      return skipContent();
    return true;
  }
  bool endElement(const char* name, void* context) override
  {
    m_events += label(context) + "</" + name + ">";
    return true;
  }
  bool characters(const char* text, std::int32_t length, void* context) override
  {
    m_textLengths.push_back(length);
    m_events += label(context) + "'" + std::string(text, static_cast<std::size_t>(length)) + "'";
    return true;
  }

private:
  static std::string label(void* context)
  {
    return context ? static_cast<Context*>(context)->name + ":" : "";
  }
};

struct Fixture
{
  explicit Fixture(const std::string& text)
  {
    stream.writeRaw(text.data(), static_cast<std::int32_t>(text.size()));
    stream.rewind();
  }
  FMemoryStream stream;
  RecordingParser parser{stream};
};

} // namespace

TEST(FXmlParserTest, NestedContentReceivesItsOwnContextAndTheRestIsFlat)
{
  Fixture f("<root><member name=\"m1\"><int/><member name=\"m2\"><x></x></member></member>"
            "<skipped><a><b/></a></skipped><plain><y/></plain></root>");
  Context top{"doc"};
  EXPECT_TRUE(f.parser.parse(&top));
  EXPECT_EQ(f.parser.m_events, "doc:<root>doc:<member name=m1>m1:<int/>m1:<member name=m2>m2:<x>m2:</x>"
                               "doc:<skipped>doc:<plain>doc:<y/>doc:</plain>doc:</root>");
}

TEST(FXmlParserTest, DecodesAttributesButDeliversTextRawInChunks)
{
  const std::string big(5000, 'x');
  Fixture f("<a v=\"&lt;&amp;&quot;&dollar;&circ;&grave;&nl;&cr;&#65;&#x42;&#xe9;&bogus;\">&amp;" + big +
            "<b/></a>");
  EXPECT_TRUE(f.parser.parse());
  EXPECT_EQ(f.parser.m_events.rfind("<a v=<&\"$^`\n\rAB\xE9&bogus;>'&amp;xx", 0), 0u);
  EXPECT_EQ(f.parser.m_textLengths, (std::vector<std::int32_t>{4096, 909, 0}));

  std::string text = "x &lt;&#x41;&nbsp; &unknown; &amp";
  EXPECT_EQ(FXmlParser::decodeEntities(text.data(), static_cast<std::int32_t>(text.size())), 20);
  EXPECT_STREQ(text.c_str(), "x <A\xFF &unknown; &amp");
}

TEST(FXmlParserTest, CodePageFollowsTheDeclaredEncoding)
{
  struct Case
  {
    const char* document;
    std::int32_t codePage;
  };
  for (const Case& c : {Case{"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", 65001},
                        Case{"<?xml version='1.0' encoding='utf-8'?>\r<a/>", 65001},
                        Case{"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", 0},
                        Case{"<!-- none --><!DOCTYPE a [<!ELEMENT a ANY>]><a/>", 0}}) {
    Fixture f(c.document);
    EXPECT_TRUE(f.parser.parse()) << c.document;
    EXPECT_EQ(f.parser.codePage(), c.codePage) << c.document;
    EXPECT_EQ(f.parser.m_events.substr(f.parser.m_events.size() - 4), "<a/>") << c.document;
  }
}

TEST(FXmlParserTest, BrokenDocumentsAndRefusalsSetTheErrorFlag)
{
  for (const char* document : {"<a><b></a></b>", "<a>", "<a></a></b>", "<a x=1/>", "<a x=\"1/>",
                               "<a><!-- open", "<a/ >", "< a/>", "</a>"}) {
    Fixture f(document);
    EXPECT_FALSE(f.parser.parse()) << document;
    EXPECT_TRUE(f.parser.hasError()) << document;
  }
  Fixture refused("<a><b/><c/></a>");
  refused.parser.m_refuse = "b";
  EXPECT_FALSE(refused.parser.parse());
  EXPECT_EQ(refused.parser.m_events, "<a><b/>");
}

TEST(FXmlParserTest, CountsLinesEndedByCarriageReturns)
{
  Fixture f("<a>\r<b>\r\n<c>\n</a>");
  EXPECT_FALSE(f.parser.parse());
  EXPECT_EQ(f.parser.line(), 4);
}
