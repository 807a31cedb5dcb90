// The naming schemes: their stored form as presets and inside the render
// options, the shipped factory schemes, and the titles they make.
#include "engine/render/TNamingSchemeConfig.h"
#include "engine/render/TRenderOptions.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/variables/TContextualVariableSet.h"

#include <gtest/gtest.h>

namespace {

TNamingToken Token(qint32 kind, const QString& text = QString())
{
  TNamingToken token;
  token.kind = kind;
  token.text = text;
  return token;
}

// The scheme is taken by value, so the caller's copy stays as it was while its fields serve as the
// state before the read. A failed read is reported with EXPECT because a fatal assertion cannot be
// used in a function that returns a value.
TNamingSchemeConfig ReadBack(const QByteArray& bytes, TNamingSchemeConfig into = {})
{
  TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
  EXPECT_TRUE(into.ReadSection(in, "nsh"));
  return into;
}

// Mode and section key must match those in ReadBack, or the round trips below fail.
QByteArray Written(const TNamingSchemeConfig& scheme)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "NamingScheme");
  scheme.WriteSection(out, "nsh");
  return out.GetAsByteArray();
}

} // namespace

TEST(NamingScheme, TheDefaultIsTheUnchangedNameAndStoresOneToken)
{
  const TNamingSchemeConfig scheme;
  EXPECT_EQ(TNamingSchemeConfig::NameOfDefaultSettings(), "Unchanged Name");
  ASSERT_EQ(scheme.tokens.size(), 1);
  EXPECT_EQ(scheme.tokens.at(0).kind, TNamingToken::kUnchangedName);
  // The record is walked key by key here, since a round trip alone would still pass if writer and
  // reader changed their keys together.
  TTaggedInputStream in(TTaggedStream::kBinaryMode, Written(scheme));
  ASSERT_TRUE(in.MoveDown("nsh"));
  ASSERT_TRUE(in.MoveDown("tok"));
  EXPECT_EQ(in.GetValue(0, "cnt"), 1);
  ASSERT_TRUE(in.MoveDown("itm", 0));
  // A literal instead of the enumerator: renumbering the token kinds fails here, though the round
  // trip would not notice it.
  EXPECT_EQ(in.GetValue(0, "typ"), 3);
  EXPECT_FALSE(scheme.IsDifferent(ReadBack(Written(scheme))));
}

TEST(NamingScheme, StoredFieldsComeBackAndMissingOnesKeepTheirValues)
{
  TNamingSchemeConfig scheme;
  scheme.tokens = {Token(TNamingToken::kNumber), Token(TNamingToken::kText, "@Date12@")};
  scheme.counter = 7;
  scheme.separator = " _ ";
  scheme.digits = 3;
  scheme.ics = false;
  EXPECT_FALSE(scheme.IsDifferent(ReadBack(Written(scheme))));

  // No tokens: no "tok", and none read back, whatever was held before.
  TNamingSchemeConfig empty;
  empty.tokens.clear();
  TTaggedInputStream noTokens(TTaggedStream::kBinaryMode, Written(empty));
  ASSERT_TRUE(noTokens.MoveDown("nsh"));
  EXPECT_FALSE(noTokens.ExistKey("tok"));
  EXPECT_TRUE(ReadBack(Written(empty), scheme).tokens.isEmpty());

  // A record without "sep" keeps the separator it had.
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "NamingScheme");
  out.MoveDown("nsh");
  out.SetValue(4, "dig");
  out.ExitXmlSection();
  // Only "dig" was stored, so digits goes from 3 to 4, while the counter 7 and the separator come
  // from the scheme passed in.
  const TNamingSchemeConfig partial = ReadBack(out.GetAsByteArray(), scheme);
  EXPECT_EQ(partial.separator, " _ ");
  EXPECT_EQ(partial.digits, 4);
  EXPECT_EQ(partial.counter, 7);

  // The copies differ only in the letter case of one token's text, which must count as a change.
  TNamingSchemeConfig otherCase = scheme;
  otherCase.tokens[1].text = "@date12@";
  EXPECT_TRUE(otherCase.IsDifferent(scheme));
}

TEST(NamingScheme, TheRenderOptionsKeepTheirSchemeAndAnOldRecordHasTheDefault)
{
  TRenderOptions options;
  options.namingScheme.tokens = {Token(TNamingToken::kNumber), Token(TNamingToken::kUnchangedName)};
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Render");
  options.Write(out, "wave");
  TRenderOptions back;
  // Set to a value the written options do not have, so the comparison passes only if the read
  // replaces it.
  back.namingScheme.separator = "changed";
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  ASSERT_TRUE(back.Read(in, false, "wave"));
  EXPECT_FALSE(back.namingScheme.IsDifferent(options.namingScheme));

  TTaggedOutputStream old(TTaggedStream::kBinaryMode, "Render");
  old.MoveDown("wave");
  old.SetValue(QString("take"), "FileTitle");
  old.ExitXmlSection();
  TTaggedInputStream oldIn(TTaggedStream::kBinaryMode, old.GetAsByteArray());
  // The same object is read again while it still holds the two tokens of the first read. Equality
  // with the default therefore shows that a record without a scheme resets it, unlike a scheme
  // section that lacks single fields.
  ASSERT_TRUE(back.Read(oldIn, false, "wave"));
  EXPECT_FALSE(back.namingScheme.IsDifferent(TNamingSchemeConfig()));
}

TEST(NamingScheme, TheFactorySchemesAreShippedAsTheirPresets)
{
  const QList<TNamingSchemeConfig> factory = TNamingSchemeConfig::FactoryPresets();
  ASSERT_EQ(factory.size(), 3);
  for (const TNamingSchemeConfig& expected : factory) {
    TNamingSchemeConfig shipped;
    // The file is found by the title the scheme has in code, so a changed title needs a preset
    // file of the same name.
    const QString file = QStringLiteral("%factory%/") + expected.GetTitle(true) + ".dat";
    ASSERT_TRUE(shipped.LoadFromRelativeFileName(file)) << file.toStdString();
    EXPECT_EQ(shipped.Type(), TAbstractPreset::kFactoryPreset);
    EXPECT_FALSE(shipped.IsDifferent(expected)) << file.toStdString();
    // These literals hold for code and file alike; comparing the two with each other would miss a
    // change made to both.
    EXPECT_EQ(shipped.separator, "-");
    EXPECT_EQ(shipped.counter, 1);
    EXPECT_EQ(shipped.digits, 0);
  }
  EXPECT_FALSE(factory.at(0).ics);
  EXPECT_EQ(factory.at(1).tokens.at(0).kind, TNamingToken::kNumber);
}

TEST(NamingScheme, TitlesMadeByTheSchemes)
{
  TContextualVariableSet context(EVariableUsage::kFileName);
  // A fixed time makes the expected date 2026-03-05 and time 09.00 independent of when the test
  // runs.
  context.SetFixedTime(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
  TCdTrackVariables cd;
  cd.isrc = "DEA120000005";
  context.SetCdTrack(cd);
  const QList<TNamingSchemeConfig> factory = TNamingSchemeConfig::FactoryPresets();
  TNamingSchemeConfig padded;
  padded.tokens = {Token(TNamingToken::kUnchangedName), Token(TNamingToken::kNumber),
                   Token(TNamingToken::kText, "@Time1@")};
  // The number is the counter plus the index: index 2 gives 9 + 2 = 11, which three digits pad to
  // "011". The factory schemes, with counter 1 and digits 0, turn index 11 into a plain "12".
  padded.counter = 9;
  padded.digits = 3;
  padded.separator = " ";
  const struct
  {
    // A reference, so the list and the padded scheme must outlive the table; the temporary default
    // scheme lives as long as the array because brace initialization of an aggregate extends it.
    const TNamingSchemeConfig& scheme;
    int index;
    const char* out;
  } cases[] = {
      {TNamingSchemeConfig(), 4, "Take"},
      {factory.at(0), 0, "Take-2026-03-05"},
      {factory.at(1), 0, "1-Take"},
      {factory.at(1), 11, "12-Take"},
      {factory.at(2), 0, "Take-DEA120000005"},
      {padded, 2, "Take 011 09.00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.scheme.Apply("Take", c.index, &context), c.out) << c.out;
  // An empty part leaves no separator behind; no context keeps the text.
  EXPECT_EQ(factory.at(2).Apply("Take", 0, nullptr), "Take-@ISRC@");
  // Unlike the null pointer above, this context exists but was given no CD track, so the variable
  // is replaced by nothing.
  TContextualVariableSet noIsrc;
  EXPECT_EQ(factory.at(2).Apply("Take", 0, &noIsrc), "Take");
}
