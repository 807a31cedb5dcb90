/*
 * Runs a table of argument lists through TCommandLine::Parse and compares the switches, the
 * self-test mode and the remaining files with what the row expects. The lists hold no program
 * name, so their first element is already the first argument that the parser judges.
 */
#include "app/shell/TCommandLine.h"

#include <gtest/gtest.h>

TEST(TCommandLine, RecognisesTheSwitchesAndKeepsTheRestAsFiles)
{
  struct TCase
  {
    QStringList arguments;
    TCommandLine::ESelfTests selfTests;
    bool oneShot;
    bool sequencer;
    QStringList files;
  };
  // The two rows that begin with -NSDocumentRevisionsDebugMode and hold a.wav differ in what
  // follows the switch: YES is dropped together with it, while a.wav is kept as a file. Skipping
  // two arguments blindly would lose the file in the second of them.
  const TCase cases[] = {
      {{}, TCommandLine::kNoSelfTests, false, false, {}},
      {{"a.wav", "b c.wav"}, TCommandLine::kNoSelfTests, false, false, {"a.wav", "b c.wav"}},
      {{"--oneShot", "a.wav"}, TCommandLine::kNoSelfTests, true, false, {"a.wav"}},
      {{"sxex", "a.wav"}, TCommandLine::kNoSelfTests, false, true, {"a.wav"}},
      {{"-NSDocumentRevisionsDebugMode", "YES", "a.wav"},
       TCommandLine::kNoSelfTests,
       false,
       false,
       {"a.wav"}},
      {{"-NSDocumentRevisionsDebugMode", "a.wav"}, TCommandLine::kNoSelfTests, false, false, {"a.wav"}},
      // The self-test switches count only as the first argument, and then nothing else is read.
      {{"-testNoUi", "a.wav", "--oneShot"}, TCommandLine::kSelfTestsWithoutUi, false, false, {}},
      {{"-testUi"}, TCommandLine::kSelfTestsWithUi, false, false, {}},
      {{"a.wav", "-testNoUi"}, TCommandLine::kNoSelfTests, false, false, {"a.wav", "-testNoUi"}},
      // After "--" every argument is a file, the switches' names too; a second "--" as well.
      {{"--oneShot", "--", "sxex", "--oneShot", "--", "a.wav"},
       TCommandLine::kNoSelfTests,
       true,
       false,
       {"sxex", "--oneShot", "--", "a.wav"}},
      {{"--", "-NSDocumentRevisionsDebugMode", "YES"},
       TCommandLine::kNoSelfTests,
       false,
       false,
       {"-NSDocumentRevisionsDebugMode", "YES"}},
  };
  for (const TCase& c : cases) {
    const TCommandLine line = TCommandLine::Parse(c.arguments);
    const std::string label = c.arguments.join(' ').toStdString();
    EXPECT_EQ(line.selfTests, c.selfTests) << label;
    EXPECT_EQ(line.oneShot, c.oneShot) << label;
    EXPECT_EQ(line.startedBySequencer, c.sequencer) << label;
    EXPECT_EQ(line.files, c.files) << label;
  }
  // Checked outside the table, which has no column for these arguments. The list holds what
  // follows the switch, without the switch itself.
  EXPECT_EQ(TCommandLine::Parse({"-testNoUi", "-v2"}).selfTestArguments, QStringList{"-v2"});
}
