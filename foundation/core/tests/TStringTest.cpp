/*
 * Checks the text class for conversion between QString and byte or UTF-16 units, searching,
 * quoting and digit grouping, then the exception that TExceptionThrower builds and throws. Each
 * test makes its own strings, so nothing is shared and order does not matter.
 */
#include "foundation/core/TString.h"
#include "foundation/core/TExceptionThrower.h"

#include <gtest/gtest.h>

TEST(TString, ConvertsBothWidthsThroughQString)
{
  // The literal is split before the e because a hex escape takes in each hex digit that follows
  // it.
  const QString text = QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                                         "e");
  const TString<char> narrow(text);
  EXPECT_EQ(narrow, "Gr\xc3\xbc\xc3\x9f"
                    "e");
  EXPECT_EQ(narrow.qString(), text);
  const TString<char16_t> wide(text);
  // Five UTF-16 units, though the same text takes seven bytes in the narrow string.
  EXPECT_EQ(wide.size(), 5u);
  EXPECT_EQ(wide.qString(), text);
}

TEST(TString, FindFirstAndQuoted)
{
  const TString<char16_t> list(u"wav;AIFF;mp3");
  EXPECT_EQ(list.FindFirst(u"aiff"), -1);
  EXPECT_EQ(list.FindFirst(u"aiff", false), 4);
  // The search starts at index 1, past the match at 0.
  EXPECT_EQ(list.FindFirst(u"wav", true, 1), -1);
  EXPECT_EQ(TString<char>("x y").Quoted(), "\"x y\"");
}

TEST(TString, NiceIntegerGroupsDigitsByThree)
{
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {44100, "44,100"},
      {-1234567, "-1,234,567"},
      {-100, "-100"},
      {INT64_MIN, "-9,223,372,036,854,775,808"},
  };
  for (const auto& [value, text] : cases) {
    // The old content must be replaced, not added to.
    TString<char> s("old");
    EXPECT_EQ(s.SetNiceInteger(value), text) << value;
  }
}

TEST(TException, CarriesMessageAndCodeAndMayBeSilent)
{
  try {
    TExceptionThrower::SetAndThrow(QString::fromUtf8("Disk full: \xc3\xa9"), TException::kDiskFullCode);
    FAIL();
  } catch (const std::exception& e) {
    const auto* ex = dynamic_cast<const TException*>(&e);
    ASSERT_NE(ex, nullptr);
    EXPECT_EQ(ex->GetCode(), 112);
    EXPECT_FALSE(ex->IsSilent());
    EXPECT_STREQ(e.what(), "Disk full: \xc3\xa9");
  }
  try {
    TExceptionThrower::SetAndThrow();
  } catch (const TException& e) {
    EXPECT_TRUE(e.IsSilent());
    EXPECT_EQ(e.GetCode(), 0);
  }
}
