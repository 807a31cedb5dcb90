/*
 * Keeps a calendar date as a single day number and does the Gregorian arithmetic in both
 * directions. A day, month and year go through dayNumberOf, which answers 0 for a day that does
 * not exist; the getters run the number back through calendarOf. Equality and order between dates,
 * hashing and storage work on the number alone. Setting one field takes the date apart, swaps that
 * field and puts it together again, so a refused change leaves the date as it was.
 */
#include "foundation/base/objects/CmDate.h"

#include "foundation/base/ClassFactory.h"
#include "foundation/base/String.h"
#include "foundation/base/objects/CmAttributeAccess.h"
#include "foundation/base/objects/FArchive.h"
#include "foundation/base/objects/FStreamer.h"

#include <unicode/udat.h>

#include <algorithm>
#include <ctime>

MetaClass CmDate::metaClassRecord(
    "CmDate", [] { return static_cast<FObject*>(new CmDate); }, nullptr, &CmObject::metaClassRecord);

namespace {

const char* const kWeekdays[] = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                 "FRIDAY", "SATURDAY", "SUNDAY"};
const char* const kMonths[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                               "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
constexpr std::int32_t kMonthLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// The day number of 1 January 1970.
constexpr std::int64_t kUnixEpochDay = 2440588;

std::int32_t fullYear(std::int32_t year)
{
  return year < 100 ? year + 1900 : year;
}

// Compares whole names after upper-casing a copy, since the tables are in capitals; an
// abbreviation such as JAN finds nothing. The answer is one above the table index, so that 0 can
// mean no match.
template <std::size_t N> std::int32_t findName(const String& name, const char* const (&table)[N])
{
  String upper(name);
  upper.makeWide(0);
  upper.toUpper();
  for (std::size_t i = N; i-- > 0;)
    if (upper.compare(String(table[i])) == 0)
      return static_cast<std::int32_t>(i + 1);
  return 0;
}

// Records without a name, found by interface id. The factory answers
// FObjects: callers ask the object for the interface.
FObject* newDate()
{
  return new CmDate;
}

const TUID& rawId(const FUID& id, TUID& storage)
{
  id.copyTo(storage);
  return storage;
}

// Declared before the two records, because statics of one file are initialised in order and rawId
// fills these while the records are built.
TUID s_dateId, s_dateModifierId;
MetaClass s_dateRecord(nullptr, newDate, rawId(IDate::iid, s_dateId));
MetaClass s_dateModifierRecord(nullptr, newDate, rawId(IDateModifier::iid, s_dateModifierId));

} // namespace

CmDate::CmDate(std::int32_t dayOfYear, std::int32_t year)
{
  if (year == 0) {
    m_dayNumber = static_cast<std::uint32_t>(dayOfYear + static_cast<std::int64_t>(kEpochDay));
    return;
  }
  if (year >= 1 && year <= 100)
    year += 1900;
  std::int64_t y = year - 1;
  // Adds the days of the full years before. For day 1 of 1901, y is 1900: 1 + 0 + 693960 + 1721425
  // = 2415386, which is kEpochDay. The day is not checked against the year's length, so day 366 of
  // 1901 is 1 January 1902.
  m_dayNumber =
      static_cast<std::uint32_t>(dayOfYear + ((y % 100) * 1461) / 4 + ((y / 100) * 146097) / 4 + 1721425);
}

CmDate::CmDate(std::int32_t day, std::int32_t month, std::int32_t year)
    : m_dayNumber(dayNumberOf(day, month, fullYear(year)))
{
}

CmDate::CmDate(std::int32_t day, const String& monthName, std::int32_t year)
    : CmDate(day, monthFromName(monthName), year)
{
}

CmDate::CmDate(const CmDate& date, const String& weekdayName) : m_dayNumber(0)
{
  std::int64_t weekday = weekdayFromName(weekdayName);
  if (weekday == 0)
    return;
  std::int64_t j = date.m_dayNumber;
  // A day number modulo 7 is 0 on a Monday. From Thursday 1 January 1970 (2440588, remainder 3),
  // WEDNESDAY goes back 1 day and THURSDAY goes back 7; the added 1 keeps the result before the
  // date.
  m_dayNumber = static_cast<std::uint32_t>(j - (((j % 7) - weekday + 7) % 7 + 1));
}

std::int32_t CmDate::monthFromName(const String& name)
{
  return findName(name, kMonths);
}

std::int32_t CmDate::weekdayFromName(const String& name)
{
  return findName(name, kWeekdays);
}

bool CmDate::isLeapYear(std::int32_t year)
{
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::int32_t CmDate::monthLength(std::int32_t month, std::int32_t year)
{
  if (month < 1 || month > 12)
    return 0;
  return month == 2 && isLeapYear(year) ? 29 : kMonthLengths[month - 1];
}

// Counts years from March, so that a leap day falls at the end of a year and January and February
// belong to the year before. For 1 January 1970, y is 1969 and m is 10: 1 + 306 + 25202 + 693960 +
// 1721119 = 2440588. The year is taken as given, without the 1900 rule.
std::uint32_t CmDate::dayNumberOf(std::int32_t day, std::int32_t month, std::int32_t year)
{
  if (day < 1 || day > monthLength(month, year))
    return 0;
  std::int64_t y = year;
  std::int64_t m = month;
  if (m < 3) {
    y -= 1;
    m += 9;
  } else {
    m -= 3;
  }
  return static_cast<std::uint32_t>(day + (153 * m + 2) / 5 + ((y % 100) * 1461) / 4 +
                                    ((y / 100) * 146097) / 4 + 1721119);
}

// Undoes dayNumberOf, counting in quarter days. For 2440588, t is 2877875, c is 19, r is 102035, d
// is 306 and x is 1532, which gives 1 January 1970. The number must be at least 1721120, 1 March
// of year 0, or the unsigned subtraction wraps.
void CmDate::calendarOf(std::uint32_t dayNumber, std::int32_t& day, std::int32_t& month, std::int32_t& year)
{
  std::uint32_t t = 4 * dayNumber - 6884477;
  std::uint32_t c = t / 146097;
  // Setting the two low bits makes r four times the day within the century plus 3, the form that
  // the split into years of 1461 quarter days needs.
  std::uint32_t r = (t - c * 146097) | 3;
  std::uint32_t d = (r % 1461) / 4;
  std::uint32_t x = 5 * d + 2;
  year = static_cast<std::int32_t>(r / 1461 + 100 * c + (d > 305 ? 1 : 0));
  month = static_cast<std::int32_t>(x < 1530 ? x / 153 + 3 : x / 153 - 9);
  day = static_cast<std::int32_t>((x % 153 + 5) / 5);
}

std::int32_t CmDate::yearOf(std::uint32_t dayNumber)
{
  std::int32_t day, month, year;
  calendarOf(dayNumber, day, month, year);
  return year;
}

std::int32_t CmDate::day() const
{
  std::int32_t day, month, year;
  calendarOf(m_dayNumber, day, month, year);
  return day;
}

std::int32_t CmDate::month() const
{
  std::int32_t day, month, year;
  calendarOf(m_dayNumber, day, month, year);
  return month;
}

bool CmDate::isEqual(const CmObject* other) const
{
  auto* date = FCast<CmDate>(other);
  return date ? date->m_dayNumber == m_dayNumber : other == this;
}

std::int32_t CmDate::compare(const CmObject* other) const
{
  auto* date = FCast<CmDate>(other);
  if (!date)
    return CmObject::compare(other);
  if (m_dayNumber == date->m_dayNumber)
    return 0;
  return m_dayNumber > date->m_dayNumber ? 1 : -1;
}

std::uint32_t CmDate::hash(std::uint32_t tableSize) const
{
  return tableSize ? m_dayNumber % tableSize : 0;
}

bool CmDate::writeArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  return stream && stream->writeUInt32(m_dayNumber);
}

bool CmDate::readArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  return stream && stream->readUInt32(m_dayNumber);
}

ResultCode CmDate::getDay(std::int32_t* day)
{
  if (!day)
    return resultInvalidArgument;
  *day = this->day();
  return resultOk;
}

ResultCode CmDate::getMonth(std::int32_t* month)
{
  if (!month)
    return resultInvalidArgument;
  *month = this->month();
  return resultOk;
}

ResultCode CmDate::getYear(std::int32_t* year)
{
  if (!year)
    return resultInvalidArgument;
  *year = this->year();
  return resultOk;
}

ResultCode CmDate::setToday()
{
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) {
    now = 1;
    localtime_r(&now, &local);
  }
  m_dayNumber = dayNumberOf(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
  return resultOk;
}

ResultCode CmDate::getText(std::int32_t style, char16_t* buffer)
{
  if (!buffer)
    return resultInvalidArgument;
  buffer[0] = 0;
  UDateFormatStyle dateStyle = style == kMediumText ? UDAT_MEDIUM
                               : style == kLongText ? UDAT_LONG
                                                    : UDAT_SHORT;
  UErrorCode status = U_ZERO_ERROR;
  // The day is formatted at its midnight in UTC, so that the text shows the
  // stored date whatever the zone's offset.
  const UChar utc[] = u"UTC";
  UDateFormat* format = udat_open(UDAT_NONE, dateStyle, nullptr, utc, -1, nullptr, 0, &status);
  if (U_FAILURE(status))
    return resultOk;
  UDate when = static_cast<UDate>((static_cast<std::int64_t>(m_dayNumber) - kUnixEpochDay) * 86400000.0);
  UChar text[kTextCapacity] = {};
  std::int32_t length = udat_format(format, when, text, kTextCapacity - 1, nullptr, &status);
  udat_close(format);
  if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR)
    return resultOk;
  // On overflow ICU answers the length the full text would need, which can exceed what text holds.
  length = std::clamp(length, 0, kTextCapacity - 1);
  std::copy(text, text + length, buffer);
  buffer[length] = 0;
  return resultOk;
}

ResultCode CmDate::setCalendar(std::int32_t day, std::int32_t month, std::int32_t year)
{
  std::uint32_t changed = dayNumberOf(day, month, year);
  // 0 means there is no such day, such as 31 April.
  if (changed == 0)
    return resultFalse;
  m_dayNumber = changed;
  return resultOk;
}

ResultCode CmDate::setDay(std::int32_t day)
{
  std::int32_t oldDay, month, year;
  calendarOf(m_dayNumber, oldDay, month, year);
  return setCalendar(day, month, year);
}

ResultCode CmDate::setMonth(std::int32_t month)
{
  std::int32_t day, oldMonth, year;
  calendarOf(m_dayNumber, day, oldMonth, year);
  return setCalendar(day, month, year);
}

ResultCode CmDate::setYear(std::int32_t year)
{
  std::int32_t day, month, oldYear;
  calendarOf(m_dayNumber, day, month, oldYear);
  // Moving 29 February 2000 to year 1 means 1901, which has no such day, so it is refused.
  return setCalendar(day, month, fullYear(year));
}

bool CmDate::storeAttributes(FAttributes& attributes)
{
  ICmAttributeAccess* access = ICmAttributeAccess::installed();
  return access && access->setInt(attributes, "Julian", m_dayNumber);
}

bool CmDate::restoreAttributes(FAttributes& attributes)
{
  ICmAttributeAccess* access = ICmAttributeAccess::installed();
  std::int64_t day = 0;
  // Read into a local first, so that a missing attribute leaves the date unchanged.
  if (!access || !access->getInt(attributes, "Julian", day))
    return false;
  m_dayNumber = static_cast<std::uint32_t>(day);
  return true;
}
