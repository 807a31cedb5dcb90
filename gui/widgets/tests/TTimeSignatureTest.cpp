/*
 * Follows a time signature from typed text to a pair of numbers. ParseTimeSignature turns the text
 * into a usable pair and reports whether it had to correct anything, the validator decides what
 * may be typed, and the field announces a signature only when no correction was needed.
 */
#include "gui/widgets/TTimeSignature.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(ParseTimeSignature, ReadsAndCorrects)
{
  const struct
  {
    // Beats are limited to 1 to 16, so "17/4" gives 16 and "0/4" gives 1. Extra separators are
    // skipped without counting as a correction, as in "//3//8".
    const char* text;
    int beats, unit;
    bool corrected;
  } cases[] = {
      {"7/8", 7, 8, false},     {"3 8", 3, 8, false}, {"12:16", 12, 16, false}, {"2;2", 2, 2, false},
      {" 5 , 4 ", 5, 4, false}, {"7", 7, 4, true},    {"", 4, 4, true},         {"0/4", 1, 4, true},
      {"17/4", 16, 4, true},    {"4/3", 4, 4, true},  {"x/8", 1, 8, true},      {"//3//8", 3, 8, false},
  };
  for (const auto& c : cases) {
    int beats = 0, unit = 0;
    // Starts as the opposite of the expected value, so a parser that never sets the flag fails.
    bool corrected = !c.corrected;
    ParseTimeSignature(c.text, &beats, &unit, &corrected);
    EXPECT_EQ(beats, c.beats) << c.text;
    EXPECT_EQ(unit, c.unit) << c.text;
    EXPECT_EQ(corrected, c.corrected) << c.text;
  }
}

TEST(TTimeSignatureValidator, StatesAndRewrites)
{
  TTimeSignatureValidator validator;
  const struct
  {
    // Intermediate means that more typing can still help: "4/1" may become "4/16", whereas "4/3"
    // cannot become valid. Acceptable text gets "/" as its separator.
    const char* text;
    QValidator::State state;
    const char* after;
  } cases[] = {
      {"7/8", QValidator::Acceptable, "7/8"},       {"3 4", QValidator::Acceptable, "3/4"},
      {"16,16", QValidator::Acceptable, "16/16"},   {"4/1", QValidator::Intermediate, "4/1"},
      {"4/", QValidator::Intermediate, "4/"},       {"", QValidator::Intermediate, ""},
      {"1/2/3", QValidator::Intermediate, "1/2/3"}, {"4/3", QValidator::Invalid, "4/3"},
      {"0/4", QValidator::Invalid, "0/4"},          {"17/4", QValidator::Invalid, "17/4"},
      {"17/1", QValidator::Invalid, "17/1"},        {"a/4", QValidator::Invalid, "a/4"},
  };
  for (const auto& c : cases) {
    QString text = QString::fromLatin1(c.text);
    int pos = text.size();
    EXPECT_EQ(validator.validate(text, pos), c.state) << c.text;
    EXPECT_EQ(text, QString::fromLatin1(c.after)) << c.text;
  }
  QString incomplete = "7";
  validator.fixup(incomplete);
  EXPECT_EQ(incomplete, "7/4");
  QString fine = "3 8";
  validator.fixup(fine); // nothing to correct: left as typed
  EXPECT_EQ(fine, "3 8");
}

TEST(TTimeSignature, AnnouncesOnlySignaturesThatNeedNoCorrection)
{
  TTimeSignature field;
  // Set before the spy exists, so this change is not among the recorded signals.
  SetTimeSignature(&field, 6, 8);
  EXPECT_EQ(field.text(), "6/8");
  int beats = 0, unit = 0;
  GetTimeSignature(&field, &beats, &unit);
  EXPECT_EQ(beats, 6);
  EXPECT_EQ(unit, 8);

  QSignalSpy spy(&field, &TTimeSignature::SignalNewSignature);
  field.clear();
  QTest::keyClicks(&field, "5/16");
  // ASSERT, because last() must not be called on an empty list.
  ASSERT_FALSE(spy.isEmpty());
  EXPECT_EQ(spy.last().at(0).toInt(), 5);
  EXPECT_EQ(spy.last().at(1).toInt(), 16);
  // "5/1" on the way was incomplete and not announced as 5/4.
  for (const auto& call : spy)
    EXPECT_NE(call.at(1).toInt(), 4);
  QTest::keyClicks(&field, "3"); // 5/163 can never be valid: refused
  EXPECT_EQ(field.text(), "5/16");
}
