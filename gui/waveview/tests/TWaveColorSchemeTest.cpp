/*
 * Checks how wave colour schemes and styles are stored, read back and chosen for a recording.
 * Written and RoundTrip pass an object through a tagged stream in memory, so a test can compare
 * what comes out with what went in or feed the reader hand-made tags. StyleWith builds styles
 * whose condition is then scored against a TWaveStyleSubject, and ChooseWaveStyle picks an index
 * from such scores. Conditions keep their words as text plus a derived list, and the matching
 * depends on that list being up to date.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "gui/waveview/TWaveStyle.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// The bytes are taken after the callback returns, so the callback may leave a section open, as the
// missing-tags test does with MoveDown.
QByteArray Written(const std::function<void(TTaggedOutputStream&)>& write,
                   TTaggedStream::EStreamMode mode = TTaggedStream::kBinaryMode)
{
  TTaggedOutputStream out(mode, "Test");
  write(out);
  return out.GetAsByteArray();
}

TWaveColorScheme RoundTrip(const TWaveColorScheme& scheme, TTaggedStream::EStreamMode mode)
{
  // Reader and writer must use the same mode, so the one argument goes to both.
  TTaggedInputStream in(mode,
                        Written([&](TTaggedOutputStream& out) { scheme.WriteState(out, "wcs", 3); }, mode));
  TWaveColorScheme read;
  EXPECT_TRUE(read.RestoreState(in, "wcs", 3));
  return read;
}

} // namespace

TEST(TWaveColorScheme, DefaultsMirrorTheLowerLaneGradient)
{
  const TWaveColorScheme scheme;
  EXPECT_EQ(scheme.lanes[0].backTop.nor.rgba(), 0xFF676F83u);
  EXPECT_EQ(scheme.lanes[0].backTop.sel.rgba(), 0xFFACACCCu);
  EXPECT_EQ(scheme.lanes[0].backBottom.sel.rgba(), 0xFF000028u);
  // Lane 1 runs its gradient the other way round, so the two lanes meet in the same colour.
  EXPECT_EQ(scheme.lanes[1].backTop, scheme.lanes[0].backBottom);
  EXPECT_EQ(scheme.lanes[1].backBottom, scheme.lanes[0].backTop);
  EXPECT_EQ(scheme.lanes[1].wave, scheme.lanes[0].wave);
  // The values are alpha, red, green, blue: 0x96C80000 is red 200 at alpha 150, so the cursor lets
  // the wave show through.
  EXPECT_EQ(scheme.cursorFocused.rgba(), 0x96C80000u);
  EXPECT_EQ(scheme.rulerMarkLine.rgba(), 0x64B400B4u);
  EXPECT_EQ(scheme.labelBackground.alpha(), 0);
  EXPECT_EQ(scheme.npo, 66);
  EXPECT_EQ(scheme.cursorWidth, 2);
  EXPECT_TRUE(scheme.lanes[0].ShowsLevelLines());
  EXPECT_TRUE(scheme.lanes[0].LevelLinesDotted());
  EXPECT_FALSE(scheme.lanes[0].AxisDotted());
}

TEST(TWaveColorScheme, RoundTripsInBothStreamModes)
{
  TWaveColorScheme scheme;
  scheme.name = QStringLiteral("Night");
  // An alpha of 0x80 shows that the transparency is stored too and not just the RGB part.
  scheme.lanes[1].wave.sel = QColor::fromRgba(0x80123456);
  scheme.lanes[0].axisStyle = 4;
  scheme.condition.extensionText = QStringLiteral("wav aif");
  scheme.condition.testExtensions = true;
  scheme.timeRuler.mode = 1;
  scheme.levelRuler.style = 2;
  scheme.playbackCursor = Qt::green;
  scheme.cursorWidth = 3;
  for (auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    const TWaveColorScheme read = RoundTrip(scheme, mode);
    EXPECT_EQ(read, scheme);
    // The words are derived on reading: this test sets only extensionText and never calls
    // UpdateWordLists on the scheme it writes.
    EXPECT_EQ(read.condition.extensionWords, (QStringList{"wav", "aif"}));
  }
  EXPECT_EQ(RoundTrip(TWaveColorScheme(), TTaggedStream::kBinaryMode), TWaveColorScheme());
}

TEST(TWaveColorScheme, MissingTagsKeepValuesAndMissingSectionAnswersFalse)
{
  // The section holds a single tag, so everything else in the scheme must come through
  // RestoreState untouched.
  TTaggedInputStream in(TTaggedStream::kBinaryMode, Written([](TTaggedOutputStream& out) {
                          out.MoveDown("wcs");
                          out.SetValue(5, "cw");
                        }));
  TWaveColorScheme scheme;
  scheme.playbackCursor = Qt::red;
  EXPECT_TRUE(scheme.RestoreState(in, "wcs"));
  EXPECT_EQ(scheme.cursorWidth, 5);
  EXPECT_EQ(scheme.playbackCursor, QColor(Qt::red));
  EXPECT_FALSE(scheme.RestoreState(in, "other"));
}

namespace {

// Translates the colour words into French.
class TColourTranslator : public QTranslator
{
public:
  QString translate(const char*, const char* source, const char*, int) const override
  {
    const QString text = QString::fromLatin1(source);
    if (text == "Blue")
      return QStringLiteral("Bleu");
    if (text == "Grey")
      return QStringLiteral("Gris");
    // A null string means "no translation"; Qt then falls back to the source text, which is why
    // "Dark" stays English.
    return QString();
  }
  // The base class reports empty while no translation file is loaded, and installTranslator()
  // would then return false and send no language change event.
  bool isEmpty() const override { return false; }
};

} // namespace

TEST(TWaveColorScheme, ColourWordsOfTheNameAreTranslatedOnce)
{
  EXPECT_EQ(TWaveColorScheme::TranslateColorWords("Dark Blue"), QStringLiteral("Dark Blue"));
  TColourTranslator french;
  QCoreApplication::installTranslator(&french);
  EXPECT_EQ(TWaveColorScheme::TranslateColorWords("Dark Blue"), QStringLiteral("Dark Bleu"));
  // Only the first occurrence of a word is replaced, while different colour words in one name are
  // each translated, as "Grey Blue" shows below.
  EXPECT_EQ(TWaveColorScheme::TranslateColorWords("Grey on Grey"), QStringLiteral("Gris on Grey"));
  EXPECT_EQ(TWaveColorScheme::TranslateColorWords("Mine"), QStringLiteral("Mine"));
  // Reading a scheme translates its name.
  TWaveColorScheme scheme;
  scheme.name = QStringLiteral("Grey Blue");
  EXPECT_EQ(RoundTrip(scheme, TTaggedStream::kBinaryMode).name, QStringLiteral("Gris Bleu"));
  QCoreApplication::removeTranslator(&french);
}

TEST(TWaveStyleCondition, WordListsSplitAtBlanksCommasAndSemicolons)
{
  TWaveStyleCondition condition;
  condition.extensionText = QStringLiteral("wav, aif;mp3");
  // The doubled separator must not leave an empty word in the list: the copy below holds exactly
  // two.
  condition.keyWordText = QStringLiteral("Take;;Mix");
  condition.UpdateWordLists();
  EXPECT_EQ(condition.extensionWords, (QStringList{"wav", "aif", "mp3"}));
  // Extensions are compared without regard to case, and a key word may stand anywhere in the name.
  EXPECT_TRUE(condition.MatchesExtension(QStringLiteral("WAV")));
  EXPECT_FALSE(condition.MatchesExtension(QStringLiteral("flac")));
  EXPECT_TRUE(condition.ContainsKeyword(QStringLiteral("Final Mix 3")));
  // Copies rebuild the derived lists.
  TWaveStyleCondition copy;
  copy = condition;
  EXPECT_EQ(copy.keyWords, (QStringList{"Take", "Mix"}));
}

namespace {

TWaveStyle StyleWith(const std::function<void(TWaveStyleCondition&)>& set)
{
  TWaveStyle style;
  set(style.schemes[0].condition);
  // The callbacks write only the texts; without this call the extension and key word lists would
  // not follow them.
  style.schemes[0].condition.UpdateWordLists();
  return style;
}

} // namespace

TEST(TWaveStyle, ScoresConditionsByPassedTests)
{
  TWaveStyleSubject take{"Take 1", "WAV", 96000, 24, 2, false};
  struct Case
  {
    const char* what;
    std::function<void(TWaveStyleCondition&)> set;
    int score;
  };
  // The score is the number of tests passed, or -1 as soon as one fails. A test that cannot apply
  // (an empty word list, Mid/Side that is not shown) counts neither way and leaves 0.
  const Case cases[] = {
      {"nothing tested", [](TWaveStyleCondition&) {}, 0},
      {"rate outside",
       [](TWaveStyleCondition& c) {
         c.testRate = true;
         c.lowestRate = 44100;
         c.highestRate = 48000;
       },
       -1},
      {"negative bit range",
       [](TWaveStyleCondition& c) {
         c.testBits = true;
         // Negative bounds are compared by absolute value: 24 bits lie within 16 to 24, although
         // -16 is the larger number.
         c.lowestBits = -16;
         c.highestBits = -24;
       },
       1},
      {"extension and channels",
       [](TWaveStyleCondition& c) {
         c.testExtensions = true;
         c.extensionText = "wav";
         c.testChannels = true;
       },
       2},
      {"empty word list skipped", [](TWaveStyleCondition& c) { c.testKeyWords = true; }, 0},
      {"key word missing",
       [](TWaveStyleCondition& c) {
         c.testKeyWords = true;
         c.keyWordText = "Mix";
       },
       -1},
      {"Mid/Side not shown", [](TWaveStyleCondition& c) { c.midSide = true; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ScoreWaveStyleCondition(StyleWith(c.set).schemes[0].condition, take), c.score);
  }
  take.showsMidSide = true;
  EXPECT_EQ(ScoreWaveStyleCondition(
                StyleWith([](TWaveStyleCondition& c) { c.midSide = true; }).schemes[0].condition, take),
            1);
}

// A stored condition is read into what the style page offers: a bit bound
// of INT_MIN (whose absolute value overflows) keeps the bound it had, rates
// and channels are held to the page's ranges.
TEST(TWaveStyleCondition, StoredBoundsAreReadIntoWhatThePageOffers)
{
  const int lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
  TTaggedInputStream in(TTaggedStream::kBinaryMode, Written([&](TTaggedOutputStream& out) {
                          TTaggedSectionScope section(out, "cnd");
                          out.SetValue(lowest, "sr1");
                          out.SetValue(highest, "sr2");
                          out.SetValue(lowest, "bi1");
                          out.SetValue(-64, "bi2");
                          out.SetValue(lowest, "ch");
                          out.SetValue(true, "cbi");
                        }));
  TWaveStyleCondition read;
  ASSERT_TRUE(read.RestoreState(in, "cnd"));
  EXPECT_EQ(read.lowestRate, TWaveStyleCondition::kLowestRate);
  EXPECT_EQ(read.highestRate, TWaveStyleCondition::kHighestRate);
  EXPECT_EQ(read.lowestBits, 8) << "not a choice: the bound it had";
  EXPECT_EQ(read.highestBits, -64);
  EXPECT_EQ(read.channels, 1);
  // Only the bit test is switched on by the stored tags. 24 lies between the kept 8 and the
  // absolute value of -64, so it scores 1.
  EXPECT_EQ(ScoreWaveStyleCondition(read, TWaveStyleSubject{"Take", "wav", 48000, 24, 2, false}), 1);
}

TEST(TWaveStyle, ChoiceTakesTheHighestScoreAndTheLowerNumberOnTies)
{
  const TWaveStyleSubject take{"Take 1", "wav", 44100, 16, 2, false};
  // Only the switches are set, so the default bounds have to accept 44100 Hz, 16 bits and two
  // channels for the scores below to come out.
  auto twoTests = [](TWaveStyleCondition& c) {
    c.testRate = true;
    c.testChannels = true;
  };
  std::vector<TWaveStyle> styles(6);
  EXPECT_EQ(ChooseWaveStyle(styles, take), 0); // score 0 never beats style 0
  styles[3] = StyleWith(twoTests);
  styles[4] = StyleWith(twoTests);
  styles[2] = StyleWith([](TWaveStyleCondition& c) { c.testRate = true; });
  // Styles 3 and 4 both score 2 and style 2 scores 1; the lower of the tied numbers wins.
  EXPECT_EQ(ChooseWaveStyle(styles, take), 3);
  styles[5] = StyleWith([&](TWaveStyleCondition& c) {
    twoTests(c);
    c.testBits = true;
  });
  EXPECT_EQ(ChooseWaveStyle(styles, take), 5);
  // An empty list also answers 0, so the result alone does not prove that a style with that index
  // exists.
  EXPECT_EQ(ChooseWaveStyle({}, take), 0);
}

TEST(TWaveStyle, RoundTripsNameAndBothSchemes)
{
  TWaveStyle style;
  style.name = QStringLiteral("Podcast");
  style.schemes[1].cursorWidth = 4;
  TTaggedInputStream in(TTaggedStream::kBinaryMode,
                        Written([&](TTaggedOutputStream& out) { style.WriteState(out, "E", 2); }));
  TWaveStyle read;
  EXPECT_TRUE(read.RestoreState(in, "E", 2));
  EXPECT_EQ(read.name, style.name);
  EXPECT_EQ(read.schemes[1].cursorWidth, 4);
  // The number is part of the section's key: what was written as 2 is not found as 3.
  EXPECT_FALSE(read.RestoreState(in, "E", 3));
}
