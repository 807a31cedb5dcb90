/*
 * Checks how names such as Take-L.wav and Take-R.wav are joined into one union, which rules take
 * part, and how rules are stored. The tests work on names alone and create no audio files. Names
 * builds a list, GroupFileNames turns it into unions, and its second argument decides whether
 * names without a partner come back as unions of one or are left out. Position in the rule list
 * matters throughout: the first rule supplies the suffixes for naming, and recognition starts with
 * the second.
 */
#include "foundation/core/TTaggedSectionScope.h"
#include "model/file/TAudioFileNameUnionParser.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

TFileNameList Names(std::initializer_list<const char*> names)
{
  TFileNameList list;
  for (const char* name : names)
    list.append(TFileName(QString::fromUtf8(name)));
  return list;
}

} // namespace

TEST(FileNameUnion, PairsAreLeftFirstWhateverTheOrder)
{
  const TAudioFileNameUnionParser parser;
  for (const TFileNameList& names :
       {Names({"/rec/Take-L.wav", "/rec/Take-R.wav"}), Names({"/rec/Take-R.wav", "/rec/Take-L.wav"})}) {
    const QList<TFileNameUnion> unions = parser.GroupFileNames(names, false);
    ASSERT_EQ(unions.size(), 1);
    EXPECT_EQ(unions[0].GetDisplayName(), "Take.wav");
    EXPECT_EQ(unions[0].Members(), (QStringList{"Take-L.wav", "Take-R.wav"}));
    // FileName keeps the full path, while Members and the display name hold titles without the
    // folder.
    EXPECT_EQ(unions[0].FileName(1).GetString().qString(), "/rec/Take-R.wav");
  }
  // Keys are compared in lower case, the captured mark ignoring case.
  const QList<TFileNameUnion> mixed =
      parser.GroupFileNames(Names({"/rec/take_l.wav", "/rec/Take_R.WAV"}), false);
  ASSERT_EQ(mixed.size(), 1);
  // The members keep the spelling of their files; lower case serves the comparison alone.
  EXPECT_EQ(mixed[0].Members(), (QStringList{"take_l.wav", "Take_R.WAV"}));
}

TEST(FileNameUnion, NamesThatDoNotPairStaySingle)
{
  const TAudioFileNameUnionParser parser;
  struct Case
  {
    const char* name;
    TFileNameList names;
  };
  // Each row breaks one condition of a pair. With A-L, A-R and a-l under one key it is unclear
  // which left belongs to the right, so the whole group stays single instead of yielding a pair
  // and a rest.
  const Case cases[] = {
      {"two folders", Names({"/a/Take-L.wav", "/b/Take-R.wav"})},
      {"three with one key", Names({"/a/A-L.wav", "/a/A-R.wav", "/a/a-l.wav"})},
      {"two lefts", Names({"/a/A-L.wav", "/a/a_L.wav"})},
      {"alone", Names({"/a/A-L.wav"})},
      {"no separator", Names({"/a/TakeL.wav", "/a/TakeR.wav"})},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(parser.GroupFileNames(c.names, false).isEmpty()) << c.name;
    const QList<TFileNameUnion> singles = parser.GroupFileNames(c.names, true);
    // Equal sizes, with one member in each union, show that no name is dropped or used twice.
    ASSERT_EQ(singles.size(), c.names.size()) << c.name;
    EXPECT_TRUE(std::all_of(singles.begin(), singles.end(), [](const auto& u) { return u.Count() == 1; }));
  }
  // A pair next to names that fit no rule.
  const QList<TFileNameUnion> unions =
      parser.GroupFileNames(Names({"/a/x.wav", "/a/Take-L.wav", "/a/Take-R.wav"}), true);
  // The pair comes before the single name although x.wav stood first in the input.
  ASSERT_EQ(unions.size(), 2);
  EXPECT_EQ(unions[0].Count(), 2);
  EXPECT_EQ(unions[1].Members(), QStringList{"x.wav"});
  // The three names make two unions, so there is no one union to answer and the result is empty.
  EXPECT_TRUE(parser.UnionOfFileNames(Names({"/a/x.wav", "/a/Take-L.wav", "/a/Take-R.wav"}), true).IsEmpty());
  EXPECT_EQ(parser.UnionOfFileNames(Names({"/a/Take-L.wav", "/a/Take-R.wav"}), true).Count(), 2);
}

TEST(FileNameUnion, NamingRuleIsNotARecognitionRule)
{
  TAudioFileNameUnionParser parser;
  parser.SetRules({TFileNameUnionRule("-L", "-R")});
  // The marks would fit both names, but the rule stands at index 0 and so serves naming only.
  EXPECT_TRUE(parser.GroupFileNames(Names({"/a/T-L.wav", "/a/T-R.wav"}), false).isEmpty());
  EXPECT_FALSE(parser.FindBaseName(TFileName("/a/T-L.wav"), 0, nullptr));
  EXPECT_EQ(parser.GetChannelSuffix(1), "-R");

  parser.SetRules({TFileNameUnionRule("_left", "_right"), TFileNameUnionRule("-LEFT", "-RIGHT")});
  EXPECT_EQ(parser.GetChannelSuffix(0), "_left");
  QString base;
  EXPECT_TRUE(parser.FindBaseName(TFileName("/a/Song-Right.aif"), 1, &base));
  // The mark matches ignoring case and is cut out before the extension, so Song-Right.aif gives
  // Song.aif.
  EXPECT_EQ(base, "Song.aif");
  EXPECT_FALSE(parser.FindBaseName(TFileName("/a/Song-Right.aif"), 0, &base));

  // Without rules the suffixes fall back to -L and -R, yet nothing is recognised.
  parser.SetRules({});
  EXPECT_EQ(parser.GetChannelSuffix(0), "-L");
  EXPECT_EQ(parser.GetChannelSuffix(1), "-R");
  EXPECT_TRUE(parser.GroupFileNames(Names({"/a/T-L.wav", "/a/T-R.wav"}), false).isEmpty());
}

TEST(FileNameUnion, UnusableRulesMatchNothingAndBadPatternsAreReported)
{
  struct Case
  {
    const char* name;
    TFileNameUnionRule rule;
  };
  const Case cases[] = {
      {"marks equal ignoring case", TFileNameUnionRule("L", "l", true, "[/./-/_]{.}$")},
      {"empty mark", TFileNameUnionRule("", "R")},
      {"empty pattern", TFileNameUnionRule("L", "R", true, "")},
      {"pattern ends in an escape", TFileNameUnionRule("L", "R", true, "[/./-/_]{.}$/")},
      {"unbalanced pattern", TFileNameUnionRule("L", "R", true, "{[-_](.}$")},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.rule.IsUsable()) << c.name;
    TAudioFileNameUnionParser parser;
    // The rule under test has to stand at index 1, because a rule at index 0 would match nothing
    // even if it were usable.
    parser.SetRules({TFileNameUnionRule("-L", "-R"), c.rule});
    EXPECT_TRUE(parser.GroupFileNames(Names({"/a/T-L.wav", "/a/T-R.wav"}), false).isEmpty()) << c.name;
  }
  EXPECT_FALSE(TFileNameUnionRule::PatternError("{[-_](.}$").isEmpty());
  EXPECT_FALSE(TFileNameUnionRule::PatternError("").isEmpty());
  // This is the pattern of the first case above, so that rule is unusable for its marks and not
  // for its pattern.
  EXPECT_TRUE(TFileNameUnionRule::PatternError("[/./-/_]{.}$").isEmpty());

  // A later usable rule still works.
  TAudioFileNameUnionParser parser;
  // The index picks the unbalanced pattern, so reordering the table changes what is tested here.
  // The search has to go past that rule to the usable one behind it.
  parser.SetRules({TFileNameUnionRule("-L", "-R"), cases[4].rule, TFileNameUnionRule("-L", "-R")});
  EXPECT_EQ(parser.GroupFileNames(Names({"/a/T-L.wav", "/a/T-R.wav"}), false).size(), 1);
}

TEST(FileNameUnion, StoredRulesReplaceTheDefaults)
{
  TAudioFileNameUnionParser written;
  written.SetRules({TFileNameUnionRule("_a", "_b"), TFileNameUnionRule("1", "2", true, "{.}$")});
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Test");
  written.WriteState(out);
  {
    // The stored layout, pinned.
    TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
    TTaggedSectionScope parserSection(in, "Parser");
    ASSERT_TRUE(parserSection.Exists());
    // Rules are numbered from 0 inside the parser section, so 1 is the second rule, the one with a
    // pattern. Renaming a section or key would make states already stored unreadable.
    TTaggedSectionScope rule(in, "uni", 1);
    ASSERT_TRUE(rule.Exists());
    EXPECT_EQ(in.GetValue(QString(), "L"), "1");
    EXPECT_EQ(in.GetValue(QString(), "R"), "2");
    EXPECT_TRUE(in.GetValue(false, "adv"));
    EXPECT_EQ(in.GetValue(QString(), "pat"), "{.}$");
  }
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  TAudioFileNameUnionParser read;
  ASSERT_TRUE(read.RestoreState(in));
  EXPECT_EQ(read.Rules(), written.Rules());
  // The pattern captures the last character before the extension: T1 and t2 give the marks 1 and 2
  // and the same key, t.wav.
  EXPECT_EQ(read.GroupFileNames(Names({"/a/T1.wav", "/a/t2.wav"}), false).size(), 1);

  TTaggedInputStream empty(TTaggedStream::kBinaryMode,
                           TTaggedOutputStream(TTaggedStream::kBinaryMode, "Test").GetAsByteArray());
  TAudioFileNameUnionParser defaults;
  // A stream without the parser section answers false and leaves the two default rules in place.
  EXPECT_FALSE(defaults.RestoreState(empty));
  EXPECT_EQ(defaults.Rules().size(), 2);
}
