/*
 * Checks that a section read into a TKeptSection and written back reproduces the stream byte for
 * byte. OwnerStream builds the same surroundings around either literal values or a kept section,
 * so whole byte arrays can be compared.
 */
#include "foundation/core/TKeptSection.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <gtest/gtest.h>

namespace {

// A stream holding, in "owner", a section "kept" with values and a nested
// section, in the mode given.
QByteArray OwnerStream(TTaggedStream::EStreamMode mode, const TKeptSection* kept)
{
  TTaggedOutputStream out(mode, QStringLiteral("K"));
  TTaggedSectionScope owner(out, "owner");
  out.SetValue(7, "before");
  if (kept) {
    kept->Write(out, "kept", 2);
  } else {
    TTaggedSectionScope section(out, "kept", 2);
    // The values probe what a copy could lose: a non-ASCII character, an integer beyond 32 bits, a
    // float and a nested section with its own index.
    out.SetValue(QStringLiteral("text \u00e9"), "txt");
    out.SetValue(qint64(1) << 40, "big");
    out.SetValue(1.5f, "flt");
    TTaggedSectionScope nested(out, "sub", 4);
    out.SetValue(true, "on");
  }
  return out.GetAsByteArray();
}

} // namespace

TEST(TKeptSection, ASectionKeptAndWrittenBackGivesTheSameStreamInEitherMode)
{
  for (const auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    const QByteArray original = OwnerStream(mode, nullptr);
    TTaggedInputStream in(mode, original);
    ASSERT_TRUE(in.MoveDown("owner"));
    TKeptSection kept;
    ASSERT_TRUE(kept.Read(in, "kept", 2));
    const TKeptSection copy = kept; // deep: outlives the stream it came from
    kept.Clear();
    EXPECT_TRUE(kept.IsEmpty());
    EXPECT_EQ(OwnerStream(mode, &copy), original) << int(mode);
    // The stream holds "kept" only at index 2, so index 0 finds nothing and the object stays
    // empty.
    EXPECT_FALSE(kept.Read(in, "kept", 0)) << "another index is another section";
    EXPECT_TRUE(kept.IsEmpty());
  }
}

TEST(TKeptSection, NothingKeptIsWrittenAsAnEmptySection)
{
  const TKeptSection none;
  TTaggedInputStream in(TTaggedStream::kBinaryMode, OwnerStream(TTaggedStream::kBinaryMode, &none));
  ASSERT_TRUE(in.MoveDown("owner"));
  // The move succeeds only if the section itself was written, even with nothing in it.
  ASSERT_TRUE(in.MoveDown("kept", 2));
  EXPECT_TRUE(in.GetCurrentSection()->Values().empty());
  EXPECT_TRUE(in.GetCurrentSection()->Children().empty());
}
