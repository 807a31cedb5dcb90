// The renaming of track names by number patterns and the messages of a
// failed reading.
#include "gui/cd/import/CdTrackExtraction.h"

#include <gtest/gtest.h>

namespace {

TEST(CdTrackNames, RenumberingTrimsOnlyNumbersThatEveryNameCarries)
{
  // One call of RenumberTrackNames and its result; "before" puts the filled pattern ahead of the
  // name instead of after it, and "name" only labels a failure.
  struct TCase
  {
    const char* name;
    QStringList names;
    const char* pattern;
    bool before;
    QStringList expected;
  };
  // The first three cases differ in how many names carry a number. If all do, the old numbers are
  // dropped before the new ones are added; if only one does, it stays as part of the name, hence
  // "Intro 01 01".
  const TCase cases[] = {
      {"numbers at the end come back the same",
       {"Intro 01", "Song 02"},
       " %s",
       false,
       {"Intro 01", "Song 02"}},
      {"numbers at the start move to the end",
       {"01 Intro", "02 Song"},
       " %s",
       false,
       {"Intro 01", "Song 02"}},
      {"some numbers: nothing is trimmed", {"Intro 01", "Song"}, " %s", false, {"Intro 01 01", "Song 02"}},
      {"in parentheses before", {"Intro", "Song"}, "(%s) ", true, {"(01) Intro", "(02) Song"}},
      {"underscore after", {"Intro", "Song"}, "_%s", false, {"Intro_01", "Song_02"}},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(RenumberTrackNames(test.names, QString::fromLatin1(test.pattern), test.before), test.expected);
  }
  // The width of the numbers follows the count of names: two digits above, three for 120 names, so
  // the first is 001.
  QStringList many;
  for (int i = 0; i < 120; ++i)
    many << QStringLiteral("T");
  EXPECT_EQ(RenumberTrackNames(many, QStringLiteral(" %s"), false).front(), QStringLiteral("T 001"));
}

TEST(CdTrackNames, AFailedReadingNamesItsCauseAndTheDriversWords)
{
  // Even with driver text given, a cancellation yields no message.
  EXPECT_TRUE(CdImportErrorText(ECdReadError::kCancelled, "x").isEmpty()) << "a cancellation says nothing";
  EXPECT_EQ(CdImportErrorText(ECdReadError::kReadFailed, {}), QStringLiteral("A read error was detected."));
  // The driver's words are added under their own heading only when there are some; the check
  // above, without them, ends after the first sentence.
  EXPECT_EQ(CdImportErrorText(ECdReadError::kReadFailed, "sector 12"),
            QStringLiteral("A read error was detected.\nError information provided by the CD recorder's "
                           "driver:\nsector 12"));
  EXPECT_TRUE(CdImportErrorText(ECdReadError::kUltraSafeFailed, {})
                  .startsWith("The Ultra-Safe procedure has failed!"));
  EXPECT_EQ(CdImportErrorText(ECdReadError::kCannotOpen, {}),
            QStringLiteral("The CD could not be opened for reading."));
}

} // namespace
