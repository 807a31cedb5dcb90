/*
 * Checks a pattern language in which a slash escapes the next character and braces capture, by
 * translating it to ordinary regular expression syntax and by searching with it. Parse returns 0
 * on success and must come before Search; captures and match positions then describe the last
 * search.
 */
#include "foundation/core/TRegExpr.h"

#include <gtest/gtest.h>

TEST(TRegExpr, DefaultChannelPatternCapturesTheLetterAfterASeparator)
{
  TRegExpr<char16_t> expr;
  ASSERT_EQ(expr.Parse("[/./-/_]{.}$"), 0);
  struct Case
  {
    const char* text;
    bool match;
    const char* capture;
    int length;
  };
  // The length counts the separator and the letter, so "take-l" matches 2 characters but captures
  // 1. "take-lx" fails because the pattern allows one character between separator and end.
  const Case cases[] = {
      {"take-l", true, "l", 2}, {"take_r", true, "r", 2},  {"take.l", true, "l", 2},
      {"takel", false, "", 0},  {"take-lx", false, "", 0}, {"take+l", false, "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(expr.Search(c.text), c.match) << c.text;
    EXPECT_EQ(expr.Captured(1), QString(c.capture)) << c.text;
    if (c.match) {
      EXPECT_EQ(expr.MatchLength(), c.length) << c.text;
    }
  }
}

TEST(TRegExpr, TranslationOfTheLanguage)
{
  EXPECT_EQ(TRegExprBase::Translate("[/./-/_]{.}$"), "[\\.\\-_](.)$");
  EXPECT_EQ(TRegExprBase::Translate("a//b"), "a\\/b");
  // Round brackets only group, so they become non-capturing and the braces keep capture number 1.
  EXPECT_EQ(TRegExprBase::Translate("(ab){c}"), "(?:ab)(c)");
  // Inside a character class, braces are plain characters and stay as they are.
  EXPECT_EQ(TRegExprBase::Translate("[{}]"), "[{}]");
  EXPECT_EQ(TRegExprBase::Translate("(?i)x"), "(?i)x");

  TRegExpr<char16_t> expr;
  ASSERT_EQ(expr.Parse("(ab)+{c}"), 0);
  ASSERT_TRUE(expr.Search("xxababc"));
  EXPECT_EQ(expr.Captured(1), "c");
  // The match starts at the first "ab", index 2 of "xxababc", because the repeat takes in both
  // pairs.
  EXPECT_EQ(expr.MatchStart(), 2);
}

TEST(TRegExpr, InvalidPatternsAreReportedAndMatchNothing)
{
  TRegExpr<char16_t> expr;
  // The closing slash has no character left to escape.
  EXPECT_EQ(expr.Parse("abc/"), 1);
  EXPECT_NE(expr.Parse("{unclosed"), 0);
  EXPECT_NE(expr.Parse("[a-"), 0);
  EXPECT_FALSE(expr.IsValid());
  EXPECT_FALSE(expr.Search("unclosed"));
  EXPECT_EQ(expr.MatchStart(), -1);
  EXPECT_EQ(expr.Parse(""), 0) << "an empty pattern compiles; callers refuse it themselves";
}

TEST(TRegExpr, CaseInsensitiveOption)
{
  TRegExpr<char16_t> expr;
  ASSERT_EQ(expr.Parse("-{l}$", false), 0);
  EXPECT_TRUE(expr.Search("Take-L"));
  EXPECT_EQ(expr.Captured(1), "L");
}
