// Date texts, their zone suffix and parsing, and the GUID generator.
#include "model/podcast/PodcastDates.h"

#include <gtest/gtest.h>

namespace {

// The options are shared by the whole process. The destructor puts them back even when a failed
// assertion leaves the test early, so no test sees another's settings.
struct TOptionsGuard
{
  TPodcastOptions saved = PodcastOptions();
  ~TOptionsGuard() { PodcastOptions() = saved; }
};

TEST(PodcastDates, TheDateTextHasTheRfc822FormAndTheCustomOffsetItsSuffix)
{
  const TOptionsGuard guard;
  // Day, hour, minute and second are all below ten, which shows the padding with zeros.
  const QDateTime date(QDate(2013, 3, 5), QTime(9, 7, 2));
  EXPECT_EQ(PodcastDateText(date, false), "Tue, 05 Mar 2013 09:07:02");
  PodcastOptions().customGmt = true;
  // The custom offset is in whole hours: 2 becomes +0200, 10 needs no padding, and 0 is written as
  // GMT instead of +0000.
  const struct
  {
    int gmt;
    const char* suffix;
  } cases[] = {{2, " +0200"}, {-5, " -0500"}, {10, " +1000"}, {0, " GMT"}};
  for (const auto& c : cases) {
    PodcastOptions().gmt = c.gmt;
    EXPECT_EQ(PodcastDateText(date, true), QByteArray("Tue, 05 Mar 2013 09:07:02") + c.suffix) << c.gmt;
  }
}

TEST(PodcastDates, TheSystemOffsetKeepsItsMinutesAndTheDefaultGmtIsTheSystemsHours)
{
  const TOptionsGuard guard;
  PodcastOptions().customGmt = false;
  QByteArray text;
  AppendGmtOffset(text);
  const int minutes = SystemGmtOffsetMinutes();
  if (minutes == 0) {
    EXPECT_EQ(text, " GMT");
  } else {
    // An offset of 330 minutes gives +0530. The sign is taken off before dividing, so -210 gives
    // -0330 with a single minus.
    const QByteArray expected = QByteArray(minutes > 0 ? " +" : " -") +
                                QByteArray::number(std::abs(minutes) / 60).rightJustified(2, '0') +
                                QByteArray::number(std::abs(minutes) % 60).rightJustified(2, '0');
    EXPECT_EQ(text, expected);
  }
  // Turning the custom offset on without touching it keeps whole-hour zones' suffix.
  PodcastOptions() = TPodcastOptions();
  PodcastOptions().gmt = SystemGmtOffsetMinutes() / 60;
  PodcastOptions().customGmt = true;
  QByteArray custom;
  AppendGmtOffset(custom);
  // The division above cuts 330 minutes to 5 hours, which cannot give +0530 again, so zones with
  // odd minutes are left out.
  if (minutes % 60 == 0)
    EXPECT_EQ(custom, text);
}

TEST(PodcastDates, ParsingTakesTheMonthInAnyCaseAndSecondsWhenGiven)
{
  EXPECT_EQ(ParsePodcastDate("Tue, 05 mar 2013 09:07"), QDateTime(QDate(2013, 3, 5), QTime(9, 7, 0)));
  // The zone in the text is not applied: the clock time stays 09:07:02 whatever the +0100 says.
  EXPECT_EQ(ParsePodcastDate("Tue, 05 Mar 2013 09:07:02 +0100"),
            QDateTime(QDate(2013, 3, 5), QTime(9, 7, 2)));
  EXPECT_EQ(ParsePodcastDate("Sun, 31 Xyz 1999 23:59:58").date(), QDate(1999, 1, 31))
      << "an unknown month is January";
  // Texts without a usable date and time give the present moment. The window has a second to spare
  // on both sides because the clock runs on during the test.
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  for (const char* text : {"", "Tue, 05 Mar 2013", "garbage"}) {
    const QDateTime parsed = ParsePodcastDate(text);
    EXPECT_GE(parsed, before) << text;
    EXPECT_LE(parsed, QDateTime::currentDateTime().addSecs(1)) << text;
  }
  // A date text written and read back is the same moment.
  const QDateTime date(QDate(2026, 12, 31), QTime(23, 5, 9));
  // Holds with the zone suffix written, as parsing passes over it, and for a time of whole
  // seconds, as the text has nothing finer.
  EXPECT_EQ(ParsePodcastDate(PodcastDateText(date, true)), date);
}

TEST(PodcastDates, GuidsAreSixteenCharactersOfTheAlphabetAndFollowTheLehmerGenerator)
{
  SeedEpisodeGuids(0, 0);
  const QByteArray first = MakeEpisodeGuid();
  const QByteArray second = MakeEpisodeGuid();
  EXPECT_NE(first, second);
  for (const QByteArray& guid : {first, second}) {
    ASSERT_EQ(guid.size(), 16);
    for (char c : guid)
      EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << guid.constData();
  }
  // Both states at 1 (the seed 2^31 - 2 wraps to it): the draws alternate
  // between them, 1 -> 16807 ("5", 31) -> 282475249 ("Z", 25).
  SeedEpisodeGuids(2147483646u, 2147483646u);
  // Both states are equal, so each character comes twice. Index 31 lies five past the 26 letters
  // and is "5"; 25 is the last letter, "Z".
  EXPECT_EQ(MakeEpisodeGuid().left(4), "55ZZ");
  // Takes the shared generator off the fixed sequence above.
  SeedEpisodeGuids(0, 0);
}

} // namespace
