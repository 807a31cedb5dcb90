/*
 * Checks calendar dates and times against known day numbers, daylight-saving changes and range
 * limits. Dates are compared by day number, times by seconds counted from CmDate::kEpochDay. Tests
 * that depend on the local zone set TZ through a scope object, which has to stay alive while the
 * times are built and read, because both steps follow the zone in force.
 */
#include "foundation/base/ClassFactory.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/String.h"
#include "foundation/base/objects/CmDate.h"
#include "foundation/base/objects/CmTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Sets the process's time zone for one test.
class ZoneScope
{
public:
  explicit ZoneScope(const char* zone)
  {
    const char* old = std::getenv("TZ");
    m_hadZone = old != nullptr;
    // Copied at once, because setenv may invalidate the pointer that getenv gave.
    if (old)
      m_old = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneScope()
  {
    // An unset variable differs from an empty one, so a zone that was not there is removed and not
    // set to empty text.
    if (m_hadZone)
      setenv("TZ", m_old.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

private:
  bool m_hadZone = false;
  std::string m_old;
};

struct Calendar
{
  std::int32_t day, month, year;
};

// Goes through the day number, so a round trip tests both directions of the conversion.
Calendar calendarOf(const CmDate& date)
{
  Calendar c{};
  CmDate::calendarOf(date.dayNumber(), c.day, c.month, c.year);
  return c;
}

} // namespace

TEST(CmDateTest, CalendarConversions)
{
  struct Case
  {
    std::int32_t day, month, year;
    std::uint32_t dayNumber; // 0: invalid
  };
  // Year 0 means 1900. 1900 and 2100 are divisible by 100 but not by 400, so they have no 29
  // February, while 2000 has one: 2451545 + 31 + 28 = 2451604.
  const Case cases[] = {
      {1, 1, 2000, 2451545},  {1, 1, 0, 2415021},      {29, 2, 1900, 0}, {29, 2, 2100, 0},
      {29, 2, 2000, 2451604}, {31, 4, 2001, 0},        {0, 5, 2001, 0},  {1, 13, 2001, 0},
      {1, 1, 1901, 2415386},  {31, 12, 2037, 2465424},
  };
  for (const Case& c : cases) {
    CmDate date(c.day, c.month, c.year);
    EXPECT_EQ(date.dayNumber(), c.dayNumber) << c.day << "." << c.month << "." << c.year;
    if (c.dayNumber) {
      Calendar back = calendarOf(date);
      EXPECT_EQ(back.day, c.day);
      EXPECT_EQ(back.month, c.month);
      EXPECT_EQ(back.year, c.year < 100 ? c.year + 1900 : c.year);
    }
  }
  EXPECT_EQ(CmDate(1, String("january"), 0).dayNumber(), 2415021u);
  EXPECT_EQ(CmDate(1, String(u"DeCeMbEr"), 2000).month(), 12);
  EXPECT_EQ(CmDate(1, String("janvier"), 2000).dayNumber(), 0u);
  EXPECT_EQ(CmDate(0, 0).dayNumber(), CmDate::kEpochDay);
  EXPECT_EQ(CmDate(1, 2000).dayNumber(), 2451545u) << "day of year";
  EXPECT_EQ(CmDate(1, 100).dayNumber(), 2451545u) << "years 1 to 100 count from 1900";
  EXPECT_EQ(CmDate(CmDate::kEpochDay).year(), 1901);
}

TEST(CmDateTest, WeekdayBefore)
{
  CmDate monday(3, 1, 2000); // a Monday
  // Day numbers divisible by 7 are Mondays: 2451547 = 7 * 350221.
  EXPECT_EQ(monday.dayNumber() % 7, 0u);
  // The search goes strictly backwards: a Monday asked for from a Monday is a full week earlier,
  // not the same day.
  EXPECT_EQ(CmDate(monday, String("monday")).dayNumber(), monday.dayNumber() - 7);
  CmDate tuesday(monday.dayNumber() + 1);
  EXPECT_EQ(CmDate(tuesday, String("Monday")).dayNumber(), monday.dayNumber());
  EXPECT_EQ(CmDate(tuesday, String("Sunday")).dayNumber(), monday.dayNumber() - 1);
  EXPECT_EQ(CmDate(tuesday, String("someday")).dayNumber(), 0u);
  EXPECT_EQ(CmDate::weekdayFromName(String("SUNDAY")), 7);
  EXPECT_EQ(CmDate::monthFromName(String("")), 0);
}

TEST(CmDateTest, SettersRefuseDaysThatDoNotExist)
{
  CmDate date(31, 1, 2001);
  EXPECT_EQ(date.setMonth(2), resultFalse) << "31 February would lose the date";
  EXPECT_EQ(date.dayNumber(), CmDate(31, 1, 2001).dayNumber());
  EXPECT_EQ(date.setMonth(13), resultFalse);
  EXPECT_EQ(date.setMonth(3), resultOk);
  EXPECT_EQ(date.month(), 3);

  // 29 February exists in 2000 but not in 2001; the 4 passed below means 1904, a leap year, so it
  // is accepted.
  CmDate leap(29, 2, 2000);
  EXPECT_EQ(leap.setYear(2001), resultFalse);
  EXPECT_EQ(leap.year(), 2000);
  EXPECT_EQ(leap.setYear(4), resultOk);
  EXPECT_EQ(leap.year(), 1904);
  EXPECT_EQ(leap.setDay(30), resultFalse);
  EXPECT_EQ(leap.setDay(0), resultFalse);
  EXPECT_EQ(leap.setDay(1), resultOk);
  std::int32_t day = 0, month = 0, year = 0;
  EXPECT_EQ(leap.getDay(&day), resultOk);
  leap.getMonth(&month);
  leap.getYear(&year);
  // Packs the three parts into one number: 1 February 1904 gives 1 * 10000 + 2 * 100 + 4 = 10204.
  EXPECT_EQ(day * 10000 + month * 100 + (year - 1900), 10204);
}

TEST(CmDateTest, ValueSemanticsAndInterfaces)
{
  CmDate a(1, 1, 2000), b(1, 1, 2000), c(2, 1, 2000);
  EXPECT_TRUE(a.isEqual(&b));
  EXPECT_EQ(a.compare(&c), -1);
  EXPECT_EQ(c.compare(&a), 1);
  EXPECT_EQ(a.hash(10), 2451545u % 10);
  CmTime time;
  EXPECT_FALSE(a.isEqual(&time));

  for (const FUID* id : {&IDate::iid, &IDateModifier::iid}) {
    FObject* made = ClassFactory::instance()->createInstanceById(*id);
    ASSERT_NE(made, nullptr);
    void* answer = nullptr;
    ASSERT_EQ(made->queryInterface(*id, &answer), resultOk);
    // The interface answered holds a reference of its own, so it is released besides the object
    // made.
    static_cast<IDate*>(answer)->release();
    made->release();
  }
  FObject* madeTime = ClassFactory::instance()->createInstanceById(ITime::iid);
  ASSERT_NE(madeTime, nullptr);
  EXPECT_TRUE(madeTime->isKindOf("CmTime"));
  madeTime->release();
}

TEST(CmDateTest, TodayAndText)
{
  const auto localDay = [] {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return CmDate::dayNumberOf(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
  };
  // Read just before and just after: midnight may pass in between.
  const std::uint32_t before = localDay();
  CmDate today;
  today.setToday();
  const std::uint32_t after = localDay();
  EXPECT_TRUE(today.dayNumber() == before || today.dayNumber() == after)
      << today.day() << "." << today.month() << "." << today.year();

  // 24 appears in neither the month 12 nor the year 2001, so finding it shows that the day was
  // written, whatever the order of the parts.
  CmDate date(24, 12, 2001);
  for (std::int32_t style :
       {IDateModifier::kShortText, IDateModifier::kMediumText, IDateModifier::kLongText}) {
    char16_t text[IDateModifier::kTextCapacity] = {u'?'};
    EXPECT_EQ(date.getText(style, text), resultOk);
    String shown(text);
    shown.makeNarrow(65001);
    EXPECT_NE(std::string(shown.text8()).find("24"), std::string::npos) << style << ": " << shown.text8();
  }
  EXPECT_EQ(date.getText(0, nullptr), resultInvalidArgument);
}

TEST(CmTimeTest, DaylightSavingStartOfTheTraditionalRule)
{
  auto startOf = [](std::int32_t year) {
    std::int64_t seconds = CmTime::daylightSavingStart(year);
    // Splits the seconds into a day number and the second within that day; 7200 below is two in
    // the morning.
    return std::pair(CmDate::kEpochDay + seconds / 86400, seconds % 86400);
  };
  // The rule differs by year: the first Sunday of April in 1990, the last Sunday of April in 1985,
  // and the early dates 23 February 1975 and 6 January 1974.
  auto start1990 = startOf(1990);
  EXPECT_EQ(start1990.first, CmDate(1, 4, 1990).dayNumber());
  EXPECT_EQ(start1990.second, 7200);
  EXPECT_EQ(startOf(1985).first, CmDate(28, 4, 1985).dayNumber());
  EXPECT_EQ(startOf(1975).first, CmDate(23, 2, 1975).dayNumber());
  EXPECT_EQ(startOf(1974).first, CmDate(6, 1, 1974).dayNumber());
}

TEST(CmTimeTest, ZoneWithoutDaylightSaving)
{
  ZoneScope zone("UTC0");
  CmTime time(3600 * 25);
  EXPECT_EQ(time.hour(), 1);
  CmDate date(CmDate::kEpochDay);
  CmTime built(date, 13, 14, 15);
  EXPECT_EQ(built.seconds(), 13u * 3600 + 14 * 60 + 15);
  std::int32_t hour = 0, minute = 0, second = 0;
  built.getHour(&hour);
  built.getMinute(&minute);
  built.getSecond(&second);
  EXPECT_EQ(hour * 10000 + minute * 100 + second, 131415);

  // Starts on another day, so the expected result can only come from getDate.
  CmDate target(5);
  EXPECT_EQ(CmTime(0).getDate(static_cast<FObject*>(&target)), resultOk);
  EXPECT_EQ(target.dayNumber(), CmDate::kEpochDay);
  EXPECT_EQ(time.getDate(nullptr), resultInvalidArgument);
  EXPECT_EQ(time.getDate(static_cast<FObject*>(&time)), resultInvalidArgument);
}

TEST(CmTimeTest, DaylightSavingFollowsTheZonesOwnRules)
{
  // Daylight-saving time here starts on the second Sunday of March, weeks
  // before the traditional rule's April start.
  ZoneScope zone("EST5EDT,M3.2.0,M11.1.0");
  CmDate march(20, 3, 2010);
  CmTime noon(march, 12, 0, 0);
  EXPECT_TRUE(CmTime::isDaylightSaving(noon.seconds()));
  EXPECT_EQ(noon.hour(), 12) << "reads back as the wall-clock hour";
  // Both times lie on 20 March, after the change of 14 March 2010, so they are shifted alike and
  // differ by exactly 12 hours.
  CmTime standard(march, 0, 0, 0);
  EXPECT_EQ(noon.seconds() - standard.seconds(), 12u * 3600) << "stored in standard time";
  CmDate january(20, 1, 2010);
  EXPECT_FALSE(CmTime::isDaylightSaving(CmTime(january, 12, 0, 0).seconds()));
  CmDate day;
  noon.getDate(static_cast<FObject*>(&day));
  EXPECT_EQ(day.dayNumber(), march.dayNumber());

  // Opened after the first scope and closed before it, so each restores what it found. The minus
  // sign in the zone means east of Greenwich, and January falls between its October start and
  // April end.
  ZoneScope southern("AEST-10AEDT,M10.1.0,M4.1.0/3");
  EXPECT_TRUE(CmTime::isDaylightSaving(CmTime(january, 12, 0, 0).seconds())) << "southern summer";
  EXPECT_EQ(CmTime(january, 12, 0, 0).hour(), 12);
}

TEST(CmTimeTest, ArithmeticDoesNotOverflowAtTheEndOfTheRange)
{
  ZoneScope zone("EST5EDT,M3.2.0,M11.1.0");
  // The largest count is 49710 days and some hours, a little over 136 years, which leads from 1901
  // into 2037.
  CmTime last(UINT32_MAX);
  EXPECT_GE(last.hour(), 0);
  EXPECT_LT(last.hour(), 24);
  CmDate date;
  EXPECT_EQ(last.getDate(static_cast<FObject*>(&date)), resultOk);
  EXPECT_GE(date.year(), 2037);
  // 2100 lies past that limit and 1800 before the epoch, so the seconds stop at either end of the
  // range.
  CmTime beyond(CmDate(1, 1, 2100), 0, 0, 0);
  EXPECT_EQ(beyond.seconds(), UINT32_MAX) << "clamped, not wrapped back to 1901";
  CmTime before(CmDate(1, 1, 1800), 0, 0, 0);
  EXPECT_EQ(before.seconds(), 0u);
  CmTime a(5), b(7);
  EXPECT_EQ(a.compare(&b), -1);
  auto copy = IPtr<CmObject>::adopt(a.clone());
  EXPECT_TRUE(copy->isEqual(&a));
}
