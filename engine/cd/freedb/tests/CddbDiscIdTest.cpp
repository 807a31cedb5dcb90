#include "engine/cd/freedb/CddbDiscId.h"

#include <gtest/gtest.h>

namespace {

// The published algorithm, written out from its description: for each
// track the sum of the decimal digits of its start in whole seconds (the
// 150-frame pause counted), summed over the tracks, modulo 255; then the
// seconds from the first track to the lead-out; then the track count.
uint32_t ReferenceDiscId(const QVector<int>& starts, int leadOut)
{
  int digits = 0;
  for (int start : starts) {
    for (QChar digit : QString::number((start + 150) / 75))
      digits += digit.digitValue();
  }
  const int seconds = (leadOut + 150) / 75 - (starts.first() + 150) / 75;
  return uint32_t(digits % 255) * 0x1000000u + uint32_t(seconds) * 0x100u + uint32_t(starts.size());
}

Cddb::TTableOfContents Toc(const QVector<int>& starts, int leadOut)
{
  Cddb::TTableOfContents toc;
  toc.trackStarts = starts;
  toc.leadOut = leadOut;
  return toc;
}

} // namespace

TEST(CddbDiscId, MatchesThePublishedAlgorithm)
{
  QVector<int> ninetyNine;
  for (int i = 0; i < 99; ++i)
    ninetyNine << i * 3000 + (i % 7) * 11;
  const std::vector<std::pair<QVector<int>, int>> discs{
      {{0}, 30000}, // one track, id with leading zero digits
      {{0, 18641, 34667, 56350, 77006, 106094}, 125000},
      {{182, 20000, 40012}, 60000},      // a first track after a longer pause
      {{0, 75 * 60 * 10}, 75 * 60 * 79}, // a full disc
      {ninetyNine, 99 * 3000 + 500},     // the most tracks, digit sums past 255
  };
  for (const auto& [starts, leadOut] : discs) {
    SCOPED_TRACE(starts.size());
    EXPECT_EQ(Cddb::DiscId(Toc(starts, leadOut)), ReferenceDiscId(starts, leadOut));
  }
  EXPECT_EQ(Cddb::DiscId(Toc({0}, 30000)), 0x02019001u);
}

TEST(CddbDiscId, RefusesATableOfContentsNoDiscCanHave)
{
  QVector<int> hundred;
  for (int i = 0; i < 100; ++i)
    hundred << i * 1000;
  const std::vector<std::pair<QVector<int>, int>> broken{
      {{}, 1000},               // no track
      {{0, 5000, 5000}, 9000},  // two tracks at one sector
      {{0, 6000, 5000}, 9000},  // out of order
      {{-1, 5000}, 9000},       // before the program area
      {{0, 5000}, 5000},        // lead-out not after the last track
      {{0}, 100 * 60 * 75 + 1}, // longer than any disc
      {hundred, 200000},        // more than 99 tracks
  };
  for (const auto& [starts, leadOut] : broken) {
    SCOPED_TRACE(starts.size());
    EXPECT_EQ(Cddb::DiscId(Toc(starts, leadOut)), 0u);
    EXPECT_EQ(Cddb::IdentityFromToc(Toc(starts, leadOut)), Cddb::DiscIdentity{});
  }
}

TEST(CddbDiscId, IdentityHoldsOffsetsWithThePauseAndTheLengthInSeconds)
{
  const Cddb::TTableOfContents toc = Toc({0, 18641, 34667}, 60000);
  const Cddb::DiscIdentity identity = Cddb::IdentityFromToc(toc);
  EXPECT_EQ(uint32_t(identity[0]), Cddb::DiscId(toc));
  EXPECT_EQ(identity[1], 3);
  EXPECT_EQ(identity[2], 150);
  EXPECT_EQ(identity[3], 18791);
  EXPECT_EQ(identity[4], 34817);
  EXPECT_EQ(identity[5], 60150 / 75);
  EXPECT_EQ(identity[6], 0);

  // A record takes the identity over and keeps what a look-up found.
  Cddb::DiscInfo disc;
  disc.tracks = {
      {1, QStringLiteral("One")}, {2, QStringLiteral("Two")}, {3, {}}, {4, QStringLiteral("Four")}};
  disc.year = 1999;
  disc.SetFromDiscIdentity(identity);
  EXPECT_EQ(disc.discId, Cddb::DiscId(toc));
  EXPECT_EQ(disc.trackCount, 3);
  EXPECT_EQ(disc.discLength, 802);
  ASSERT_EQ(disc.tracks.size(), 4);
  EXPECT_EQ(disc.tracks[1].frameOffset, 18791);
  EXPECT_EQ(disc.tracks[1].title, QStringLiteral("Two"));
  EXPECT_EQ(disc.tracks[3].frameOffset, 4);
  EXPECT_EQ(disc.year, 1999);

  Cddb::DiscInfo untouched = disc;
  untouched.SetFromDiscIdentity(Cddb::DiscIdentity{});
  EXPECT_EQ(untouched.discId, disc.discId);
}
