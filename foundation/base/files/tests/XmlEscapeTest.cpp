#include "foundation/base/files/XmlEscape.h"
#include "foundation/base/Buffer.h"
#include "foundation/base/files/FXmlParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string text(const Buffer& buffer)
{
  return std::string(buffer.str8(), buffer.fillSize());
}

} // namespace

TEST(XmlEscapeTest, EightBitTextsBecomePlainAsciiAndDecodeBack)
{
  Buffer buffer;
  ASSERT_TRUE(XmlEscape::appendEscaped8(buffer, "a\"&<>$^`\n\r\xFF\x80\xE9z'"));
  EXPECT_EQ(text(buffer), "a&quot;&amp;&lt;&gt;&dollar;&circ;&grave;&nl;&cr;&nbsp;&#x80;&#xe9;z'");

  std::string all;
  for (int c = 1; c < 256; ++c)
    all += static_cast<char>(c);
  Buffer every;
  ASSERT_TRUE(XmlEscape::appendEscaped8(every, all.c_str()));
  for (std::uint32_t i = 0; i < every.fillSize(); ++i)
    EXPECT_LT(every.data()[i], 128u);
  std::string decoded = text(every);
  FXmlParser::decodeEntities(decoded);
  EXPECT_EQ(decoded, all);
}

TEST(XmlEscapeTest, SixteenBitTextsEscapeOnlyMarkupAndBecomeUtf8)
{
  Buffer buffer;
  buffer.put("x=");
  ASSERT_TRUE(XmlEscape::appendEscaped16(buffer, u"a&<>\"$'\u00e9\u20ac"));
  EXPECT_EQ(text(buffer), "x=a&amp;&lt;&gt;&quot;$'\xC3\xA9\xE2\x82\xAC");
  Buffer empty;
  EXPECT_TRUE(XmlEscape::appendEscaped16(empty, nullptr));
  EXPECT_TRUE(XmlEscape::appendEscaped8(empty, "ab", 0));
  EXPECT_EQ(empty.fillSize(), 0u);
}
