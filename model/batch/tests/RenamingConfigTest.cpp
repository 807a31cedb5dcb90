// The batch renaming preset as its owners rely on it: every value written
// comes back in both stored forms, a missing tag leaves its value as it was,
// a partial read keeps the file selection, the test text never makes two
// presets different, and a reset can spare the file selection.
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "model/batch/TRenamingConfig.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the given writer on a fresh stream and returns its bytes. The reading stream has to be
// opened in the same mode.
QByteArray Written(TTaggedStream::EStreamMode mode, const std::function<void(TTaggedOutputStream&)>& write)
{
  TTaggedOutputStream out(mode, QStringLiteral("Test"));
  write(out);
  return out.GetAsByteArray();
}

// Builds an operation whose opc, co7 and enabled follow the seed: seed 0 gives opc 3 and enabled,
// seed 1 gives opc 4 and disabled. Mixed-up list entries therefore show.
TRenameOperation SomeOperation(int seed)
{
  TRenameOperation o;
  o.opc = 3 + seed;
  o.co7 = QStringLiteral("co7 %1").arg(seed);
  o.sr = 1;
  o.sf = 2;
  o.st = 3;
  o.rp = QStringLiteral("Take");
  o.rpf = QStringLiteral("from");
  o.rpt = QStringLiteral("to é");
  o.cfs = 4;
  o.cfe = 5;
  o.nch = 7;
  o.sp = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
  o.cv = 9;
  o.op = {true, false};
  o.enabled = seed % 2 == 0;
  return o;
}

// Every selection value here differs from its default (sli is false, air is 0, tm is 5), so a tag
// lost in writing or reading shows up as a difference instead of hiding behind the default.
TRenamingConfig SomePreset()
{
  TRenamingConfig c;
  c.SetTitle(QStringLiteral("Tracks"));
  c.path = TFileName(QStringLiteral("/music/in"));
  c.sub = c.fbe = c.fbn = c.nex = true;
  c.sli = false;
  c.fex = QStringLiteral("aif");
  c.nfe = QStringLiteral("bak");
  c.fnc = 4;
  c.fp = QStringLiteral("*take*");
  c.tm = 5;
  c.tm2 = 6;
  c.air = 0;
  c.tst = QStringLiteral("Take 1.wav");
  c.operations = {SomeOperation(0), SomeOperation(1)};
  return c;
}

TEST(RenamingConfig, EveryValueComesBackInBothStoredForms)
{
  const TRenamingConfig written = SomePreset();
  for (const auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    TTaggedInputStream in(mode,
                          Written(mode, [&](TTaggedOutputStream& out) { written.WriteState(out, "rcf"); }));
    // Starts from defaults, so matching values can only have come from the stream.
    TRenamingConfig read;
    ASSERT_TRUE(read.RestoreState(in, "rcf"));
    EXPECT_FALSE(read.IsDifferent(written));
    // The comparison skips the test text and the title, so both are checked on their own.
    EXPECT_EQ(read.tst, written.tst);
    EXPECT_EQ(read.GetTitle(), QStringLiteral("Tracks"));
    ASSERT_EQ(read.operations.size(), 2u);
    // The second operation is the disabled one, the opposite of what a missing "ena" gives.
    EXPECT_EQ(read.operations[1], written.operations[1]);
  }
}

TEST(RenamingConfig, MissingTagsKeepTheirValuesAndAMissingSectionChangesNothing)
{
  // Writes the sections by hand to leave tags out: a list "ops" with its count "cnt" and one item
  // "itm" at index 0 that holds nothing but "opc". The scopes nest in order of declaration and
  // close together at the end of the lambda.
  const QByteArray bytes = Written(TTaggedStream::kBinaryMode, [](TTaggedOutputStream& out) {
    TTaggedSectionScope preset(out, "rcf");
    out.SetValue(true, "sub");
    TTaggedSectionScope list(out, "ops");
    out.SetValue(1, "cnt");
    TTaggedSectionScope item(out, "itm", 0);
    out.SetValue(12, "opc");
  });
  TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
  TRenamingConfig read;
  ASSERT_TRUE(read.RestoreState(in, "rcf"));
  EXPECT_TRUE(read.sub);
  EXPECT_EQ(read.fex, QStringLiteral("wav")) << "a preset without \"fex\" keeps the default";
  EXPECT_EQ(read.tm, -2);
  ASSERT_EQ(read.operations.size(), 1u);
  EXPECT_EQ(read.operations[0].opc, 12);
  EXPECT_EQ(read.operations[0].nch, 1) << "an operation without \"nch\" has 1";
  EXPECT_TRUE(read.operations[0].enabled) << "an operation without \"ena\" is applied";

  // Uses a filled preset, because a default one could not show whether the failed read had reset
  // anything.
  TRenamingConfig untouched = SomePreset();
  TTaggedInputStream other(TTaggedStream::kBinaryMode, bytes);
  EXPECT_FALSE(untouched.RestoreState(other, "rce"));
  EXPECT_FALSE(untouched.IsDifferent(SomePreset()));
}

// Which values a read with the restore flags replaces.
TEST(RenamingConfig, APartialReadKeepsTheFileSelectionButTakesTheTextAndTheOperations)
{
  TRenamingConfig stored;
  stored.path = TFileName(QStringLiteral("/elsewhere"));
  stored.fex = QStringLiteral("flac");
  stored.tst = QStringLiteral("new text");
  stored.operations = {SomeOperation(4)};
  const QByteArray bytes =
      Written(TTaggedStream::kBinaryMode, [&](TTaggedOutputStream& out) { stored.WriteState(out, "rcf"); });
  struct TCase
  {
    unsigned flags;
    bool selectionKept;
  };
  // Covers no flags, each partial flag alone, and a partial flag overruled by kWhole.
  for (const TCase c :
       {TCase{0, false}, TCase{TRenamingConfig::kPartial, true}, TCase{TRenamingConfig::kPartialOther, true},
        TCase{TRenamingConfig::kPartial | TRenamingConfig::kWhole, false}}) {
    // Names the flags in a failure message, as the loop shares its checks between the cases.
    SCOPED_TRACE(c.flags);
    TRenamingConfig read = SomePreset();
    TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
    ASSERT_TRUE(read.RestoreState(in, "rcf", 0, c.flags));
    // One check serves both outcomes: the path equals the old one exactly when the selection is
    // kept.
    EXPECT_EQ(read.path == SomePreset().path, c.selectionKept);
    EXPECT_EQ(read.fex, c.selectionKept ? QStringLiteral("aif") : QStringLiteral("flac"));
    EXPECT_EQ(read.tst, QStringLiteral("new text"));
    // The preset held two operations before, so a size of 1 proves that the list is replaced and
    // not appended to.
    ASSERT_EQ(read.operations.size(), 1u);
    EXPECT_EQ(read.operations[0], SomeOperation(4));
  }
}

TEST(RenamingConfig, ComparisonLeavesTheTestTextOutAndSeesEveryOperationValue)
{
  TRenamingConfig a = SomePreset(), b = SomePreset();
  b.tst = QStringLiteral("something else");
  EXPECT_FALSE(a.IsDifferent(b));
  // SomeOperation sets op to true, false; flipping the second flag is the smallest change inside
  // an operation.
  b.operations[1].op[1] = true;
  EXPECT_TRUE(a.IsDifferent(b));
  // Starting again from SomePreset leaves one difference per check, so each result has a single
  // cause.
  b = SomePreset();
  b.operations.pop_back();
  EXPECT_TRUE(a.IsDifferent(b));
  b = SomePreset();
  b.air = 2;
  EXPECT_TRUE(a.IsDifferent(b));
}

TEST(RenamingConfig, AResetOfTheOperationsAloneSparesTheRest)
{
  TRenamingConfig c = SomePreset();
  ASSERT_TRUE(c.ResetToDefault(true));
  EXPECT_TRUE(c.operations.empty());
  EXPECT_EQ(c.fex, QStringLiteral("aif"));
  EXPECT_EQ(c.GetTitle(), QStringLiteral("Tracks"));
  ASSERT_TRUE(c.ResetToDefaults());
  // This comparison cannot see a leftover title, hence the separate check that follows. Kind and
  // folder survive the reset because the constructor sets them again.
  EXPECT_FALSE(c.IsDifferent(TRenamingConfig()));
  EXPECT_TRUE(c.GetTitle().isEmpty());
  EXPECT_EQ(c.Kind(), QStringLiteral("BatchRenameFiles"));
  EXPECT_EQ(c.Folder(), QStringLiteral("Presets/Renaming"));
}

} // namespace
